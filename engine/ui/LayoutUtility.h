#pragma once
// The sizes a rectangle asks for, gathered from the layout elements on its object.
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine::LayoutUtility
{
float GetMinSize(const RectTransform& pRect, int pAxis);
float GetPreferredSize(const RectTransform& pRect, int pAxis);
float GetFlexibleSize(const RectTransform& pRect, int pAxis);
inline float GetPreferredWidth(const RectTransform& pRect) { return GetPreferredSize(pRect, 0); }
inline float GetPreferredHeight(const RectTransform& pRect) { return GetPreferredSize(pRect, 1); }
/// True when a LayoutElement on the object asks layout groups to leave it alone.
bool IgnoresLayout(const RectTransform& pRect);
} // namespace engine::LayoutUtility
