#pragma once
// Sizes its rectangle to what the object's content asks for (a label's text, a layout group's children).
#include "engine/scene/Behaviour.h"

namespace engine
{
class ContentSizeFitter : public Behaviour
{
public:
    enum class FitMode
    {
        Unconstrained,
        MinSize,
        PreferredSize
    };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Applies the fit now (the UI system calls it each frame before layout groups place children).
    void SetLayout();
};
} // namespace engine
