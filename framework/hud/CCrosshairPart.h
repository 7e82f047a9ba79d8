#pragma once
// One piece of a crosshair; it moves outward along its own x axis as the spread grows.
#include "framework/base/CExtendedComponent.h"

#include "engine/core/Vector.h"

namespace engine
{
class RectTransform;
}

namespace TolvarEngine
{
class CCrosshairPart : public CExtendedComponent
{
public:
    engine::Ref<engine::RectTransform> rect;
    /// Local rest position.
    engine::Vector3 defaultPosition;

    /// Takes the rectangle and its current position as the rest position.
    void Init();
};
} // namespace TolvarEngine
