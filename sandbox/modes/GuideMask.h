#pragma once
// The tutorial's dimming overlay: four dim panels round a hole that follows a target rectangle, so the
// target shows and takes touches while the rest of the screen is dimmed (and, when blocking, touch-proof).
#include "engine/core/Rect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <array>

namespace engine
{
class Image;
class RectTransform;
} // namespace engine

class GuideMask : public engine::Behaviour
{
public:
    /// Bottom, top, left and right of the hole; children of this full-screen rectangle.
    std::array<engine::Ref<engine::Image>, 4> panels;
    /// The rectangle the hole follows; none dims the whole screen.
    engine::Ref<engine::RectTransform> target;

    /// Whether the dim panels take the touches outside the hole.
    void SetBlocking(bool pBlocking);
    void LateUpdate() override;
    /// Lays the panels round the target now.
    void Follow();
    /// The hole in screen pixels (empty without a target).
    engine::Rect hole() const { return m_hole; }

private:
    engine::Rect m_hole;
};
