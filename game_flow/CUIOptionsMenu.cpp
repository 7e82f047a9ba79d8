/*
 * Copies the stored settings into the sliders and toggles when the screen is enabled, and writes
 * each control's change back to the settings. In the world scene render distance and sensitivity
 * are also applied to the running game, and switching particles off hides the weather. Render
 * distance and quality are tied together: a slider move stores quality -1, so code that moves the
 * slider itself has to store the wanted quality again afterwards.
 */
#include "game_flow/CUIOptionsMenu.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/menus/CMenuManager.h"
#include "game_flow/CGameController.h"
#include "game_flow/CGameSettings.h"
#include "game_flow/CMenuManagerVN.h"
#include "game_flow/CQualityButton.h"
#include "game_flow/CSoundManager.h"
#include "game_flow/CVennmoor.h"
#include "game_flow/CWeatherController.h"

namespace
{
CVennmoor& Root()
{
    return *CVennmoor::Instance();
}

bool InGame()
{
    // Both conditions are needed, since callers go on to use the controller's instance without
    // another test.
    return Root().actualScene == CVennmoor::EGameScene::InGame && !CGameController::IsNull();
}
} // namespace

void CUIOptionsMenu::OnEnable()
{
    CGameSettings& settings = *Root().settings;
    // Setting the render-distance slider reads as a move and makes the quality custom; the stored preset
    // is put back afterwards.
    const int quality = settings.Quality();
    // The slider works in steps of ten: a stored distance of 80 puts it at 8, and
    // SliderRenderDistanceMove multiplies it back.
    if (renderDistanceSlider)
        renderDistanceSlider->SetValue(settings.RenderDistance() / C_RENDER_DISTANCE_STEP);
    if (sensitivitySlider) sensitivitySlider->SetValue(settings.TouchSensitivity());
    if (soundVolumeSlider) soundVolumeSlider->SetValue(settings.MasterVolume());
    if (bloodEnabled) bloodEnabled->SetIsOn(settings.BloodEnabled());
    if (particlesEnabled) particlesEnabled->SetIsOn(settings.ParticlesEnabled());
    settings.Quality(quality);
    RefreshQualityText();
    engine::log::Info("Options: render distance " +
                      std::to_string(static_cast<int>(settings.RenderDistance())) + ", quality " +
                      std::to_string(settings.Quality()));
}

void CUIOptionsMenu::OnClose(bool pCloseInterupted)
{
    const engine::Ref<CMenuManagerVN> menus = manager.As<CMenuManagerVN>();
    // Reopens the menu named by menuOnClose, not the base menu itself; the base id only tells
    // whether there is one to return to.
    if (menus && menus->GetBaseMenuId() != 0) menus->OpenMenu(static_cast<int>(menuOnClose), true, true);
    CMenuBaseVN::OnClose(pCloseInterupted);
}

std::string CUIOptionsMenu::QualityName(int pQuality)
{
    switch (pQuality)
    {
    case 0:
        return "低";
    case 1:
        return "中";
    case 2:
        return "高";
    case -1:
        return "自定义";
    default:
        // Empty makes RefreshQualityText leave the label as it was.
        return {};
    }
}

void CUIOptionsMenu::RefreshQualityText()
{
    const std::string name = QualityName(Root().settings->Quality());
    if (qualityText && !name.empty()) qualityText->SetText(name);
}

void CUIOptionsMenu::SetQualitySettings()
{
    CGameSettings& settings = *Root().settings;
    // Read before the slider moves, because the move stores -1. With quality 1 the slider goes to
    // 8, the move stores distance 80 and quality -1, and the last store brings 1 back. A custom
    // quality of -1 has no preset position, so the slider stays put.
    const int quality = settings.Quality();
    if (quality >= 0 && quality < static_cast<int>(std::size(C_PRESET_SLIDER)) && renderDistanceSlider)
        renderDistanceSlider->SetValue(C_PRESET_SLIDER[quality]);
    settings.Quality(quality);
    RefreshQualityText();
}

void CUIOptionsMenu::SliderRenderDistanceMove(float pValue)
{
    Root().settings->RenderDistance(pValue * C_RENDER_DISTANCE_STEP);
    if (InGame()) CGameController::Instance()->ApplyRenderDistance();
    // Moving the slider by hand leaves the presets, so the quality becomes custom, even if the
    // position equals a preset's.
    Root().settings->Quality(-1);
    RefreshQualityText();
}

void CUIOptionsMenu::SliderSensitivityMove(float pValue)
{
    Root().settings->TouchSensitivity(pValue);
    if (InGame()) CGameController::Instance()->ApplySensitivity();
}

void CUIOptionsMenu::SliderSoundVolumeMove(float pValue)
{
    Root().settings->MasterVolume(pValue);
    // Not tied to the world scene: the sound manager hangs on the root, so the volume changes in
    // the main menu too.
    if (Root().soundManager) Root().soundManager->MasterVolume(pValue);
}

void CUIOptionsMenu::ToggleBloodEnabled()
{
    if (bloodEnabled) Root().settings->BloodEnabled(bloodEnabled->isOn());
}

void CUIOptionsMenu::ToggleParticlesEnabled()
{
    if (!particlesEnabled) return;
    const bool on = particlesEnabled->isOn();
    Root().settings->ParticlesEnabled(on);
    // Only switching off acts on the weather here; switching on just stores the setting.
    if (!on && InGame() && weatherController) weatherController->HideWeather();
}

void CUIOptionsMenu::ButtonBack()
{
    CloseThisMenu();
}
