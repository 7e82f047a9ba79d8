#pragma once
// Point-in-rectangle tests between screen points and layout rectangles (overlay canvases: world = screen).
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

namespace engine
{
class RectTransform;

namespace RectTransformUtility
{
/// True when the screen point lies inside the rectangle (edges included), also for rotated rectangles.
bool RectangleContainsScreenPoint(const Ref<RectTransform>& pRect, Vector2 pScreenPoint);
/// The screen point in the rectangle's local space (relative to its pivot); false when it cannot be mapped.
bool ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& pRect, Vector2 pScreenPoint, Vector2& pLocalPoint);
/// A world point as a screen point (the identity for overlay canvases).
Vector2 WorldToScreenPoint(Vector3 pWorldPoint);
} // namespace RectTransformUtility
} // namespace engine
