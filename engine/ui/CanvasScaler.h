#pragma once
// Scales a canvas with the screen: a constant factor, or so a reference resolution fills the screen.
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"

namespace engine
{
class CanvasScaler : public Behaviour
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize,
        ScaleWithScreenSize,
        ConstantPhysicalSize
    };
    enum class ScreenMatchMode
    {
        MatchWidthOrHeight,
        Expand,
        Shrink
    };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// The factor of ConstantPixelSize.
    float scaleFactor = 1.0f;
    /// The layout's design size for ScaleWithScreenSize.
    Vector2 referenceResolution = Vector2(800.0f, 600.0f);
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height, between blends them logarithmically.
    float matchWidthOrHeight = 0.0f;
    /// Dots per inch the layout was made for (ConstantPhysicalSize).
    float defaultSpriteDPI = 96.0f;

    /// The canvas scale for a screen of that size.
    float ScaleFor(Vector2 pScreenSize, float pDpi) const;
};
} // namespace engine
