#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "game_flow/CMenuBaseVN.h"

namespace engine
{
class Slider;
class Text;
class Toggle;
} // namespace engine

class CQualityButton;
class CWeatherController;

/// The options screen of both scenes: render distance, look sensitivity and volume sliders, the blood and
/// particle switches, and the graphics preset. Every change is stored at once; in the world scene render
/// distance, sensitivity and the weather follow at once too.
class CUIOptionsMenu : public CMenuBaseVN
{
public:
    /// The render-distance slider shows the distance divided by this.
    static constexpr float C_RENDER_DISTANCE_STEP = 10.0f;
    /// The slider positions of the presets low, medium and high.
    static constexpr float C_PRESET_SLIDER[] = {3.0f, 8.0f, 14.0f};

    // Set by the scene.
    engine::Ref<engine::Slider> renderDistanceSlider;
    engine::Ref<engine::Slider> sensitivitySlider;
    engine::Ref<engine::Slider> soundVolumeSlider;
    engine::Ref<engine::Toggle> bloodEnabled;
    engine::Ref<engine::Toggle> particlesEnabled;
    engine::Ref<engine::Text> qualityText;
    engine::Ref<CQualityButton> qualityButton;
    /// The world scene's weather; none in the menu scene.
    engine::Ref<CWeatherController> weatherController;

    CUIOptionsMenu() { id = EGameMenuId::Options; }

    void OnEnable() override;
    void OnClose(bool pCloseInterupted) override;

    /// Moves the render-distance slider to the stored preset's position.
    void SetQualitySettings();
    void RefreshQualityText();
    /// The label of a stored quality; empty for a value that has none.
    static std::string QualityName(int pQuality);

    void SliderRenderDistanceMove(float pValue);
    void SliderSensitivityMove(float pValue);
    void SliderSoundVolumeMove(float pValue);
    void ToggleBloodEnabled();
    void ToggleParticlesEnabled();
    void ButtonBack();
};
