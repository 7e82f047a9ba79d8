#pragma once

#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Scrollbar;
}

/// A step button beside a scroll bar: a tenth of the way up or down per press.
class CScrollbarButton : public CSceneComponent
{
public:
    static constexpr float C_STEP = 0.1f;

    /// Set by the scene.
    engine::Ref<engine::Scrollbar> scrollBar;

    void OnScrollButtonClick(bool pIsButtonDown);
};
