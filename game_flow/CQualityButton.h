#pragma once

#include "engine/scene/Ref.h"
#include "framework/ui/CSwitchButtonBase.h"

class CUIOptionsMenu;

/// The three-step graphics preset of the options screen; the last choice is stored.
class CQualityButton : public TolvarEngine::CSwitchButtonBase
{
public:
    static constexpr const char* C_LAST_QUALITY_KEY = "LastQualityGFX";

    /// Set by the scene.
    engine::Ref<CUIOptionsMenu> optionsMenu;

    void Awake() override;
    void OnEnable() override;
    /// The preset of the current step becomes the stored quality and moves the options' sliders.
    void RefreshComponent() override;
};
