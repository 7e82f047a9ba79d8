#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Slider;
class Text;
} // namespace engine

class CDamageHandlerBase;

/// The health bar of the block or creature the hand aims at: "health / maximum" over a bar of 0..100.
class CHealthSlider : public CSceneComponent
{
public:
    /// Set by the scene.
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Slider> slider;
    /// The values shown; both -1 while the bar is hidden.
    int health = -1;
    int maxHealth = -1;

    /// Shows the bar for the holder unless it already shows the holder's values.
    void ShowSlider(const std::shared_ptr<CDamageHandlerBase>& pHolder);
    /// Refreshes the bar from the holder when it is the one the bar follows.
    void UpdateSlider(const std::shared_ptr<CDamageHandlerBase>& pHolder);
    void HideSlider();
    bool IsShown() const { return health != -1 || maxHealth != -1; }
    /// The holder the bar follows; empty once it is gone.
    std::shared_ptr<CDamageHandlerBase> lastTarget() const { return m_lastTarget.lock(); }

private:
    // Weak: a broken block's holder must not live on in the bar.
    std::weak_ptr<CDamageHandlerBase> m_lastTarget;
};
