/*
 * Carries a video settings set into the engine's quality and screen state, and fills the set with
 * defaults chosen from graphics memory and the display's modes. Loading defaults changes only the
 * fields; the engine sees them once Apply runs, so the wrapper calls the two in that order. Light
 * and shadow levels go through table lookups that reject values outside 0 to 4.
 */
#include "framework/input/CSettingsDataVideoBase.h"

#include "framework/utils/CUtils.h"

#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

#include <array>
#include <stdexcept>
#include <string>

namespace TolvarEngine
{

namespace
{
// Turns a level into an index for the five-entry tables below. An enum variable can hold any int,
// so without the check a level of 5 would read past a table's end.
template <class E> std::size_t QualityIndex(E pQuality, const char* pWhat)
{
    const int index = static_cast<int>(pQuality);
    if (index < 0 || index > 4)
        throw std::out_of_range(std::string(pWhat) + " quality " + std::to_string(index) +
                                " is outside 0..4");
    return static_cast<std::size_t>(index);
}
} // namespace

void CSettingsDataVideoBase::Apply()
{
    using engine::QualitySettings;
    // The preset goes first, so if switching it alters individual values, the ones compared and
    // set below still win.
    if (QualitySettings::GetQualityLevel() != static_cast<int>(QualityLevel))
        QualitySettings::SetQualityLevel(static_cast<int>(QualityLevel));
    const int vSync = VerticalSync ? 1 : 0;
    if (QualitySettings::vSyncCount() != vSync) QualitySettings::SetVSyncCount(vSync);
    // The limit runs opposite to the quality: Ultra (3) gives 0, Height (2) gives 1, Low (0) gives
    // 3.
    const int textureLimit = 3 - static_cast<int>(Texture);
    if (QualitySettings::masterTextureLimit() != textureLimit)
        QualitySettings::SetMasterTextureLimit(textureLimit);
    if (QualitySettings::anisotropicFiltering() != AnisotropicFiltering)
        QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering);
    // One differing value sets all three together; an unchanged mode also skips the Prefs save in
    // SetScreenResolution.
    if (engine::Screen::width() != Width || engine::Screen::height() != Height ||
        engine::Screen::fullScreen() != FullScreen)
        SetScreenResolution(Width, Height, FullScreen);
    AppyLightsQuality(Lights);
    AppyShadowsQuality(Shadows);
}

void CSettingsDataVideoBase::LoadDefaults()
{
    QualityLevel = EOverallQuality::Height;
    AnisotropicFiltering = engine::AnisotropicFiltering::ForceEnable;
    if (engine::SystemInfo::graphicsMemorySize() <= 1900)
    {
        Shadows = EShadowsQuality::Medium;
        Lights = ELightsQuality::Medium;
        Texture = ETextureQuality::Height;
    }
    else
    {
        Shadows = EShadowsQuality::Ultra;
        Lights = ELightsQuality::Ultra;
        Texture = ETextureQuality::Ultra;
    }
    FullScreen = true;
    VerticalSync = false;
    SetDefaultResolution();
}

void CSettingsDataVideoBase::SetScreenResolution(int pWidth, int pHeight, bool pFullScreen)
{
    engine::Screen::SetResolution(pWidth, pHeight, pFullScreen);
    engine::Prefs::Save();
}

void CSettingsDataVideoBase::SetDefaultResolution()
{
    const std::vector<engine::Resolution> usable = CUtils::GetAvalibleResolutions();
    if (usable.empty())
    {
        // A display that offers no landscape mode of 800 pixels or more keeps what it runs at.
        SetResolution(engine::Screen::width(), engine::Screen::height());
        return;
    }
    // The list keeps the order the screen reported, so the last entry is taken without comparing
    // sizes.
    SetResolution(usable.back().width, usable.back().height);
}

void CSettingsDataVideoBase::AppyLightsQuality(ELightsQuality pQuality)
{
    static constexpr std::array<int, 5> kPixelLights = {0, 2, 5, 10, 15};
    engine::QualitySettings::SetPixelLightCount(kPixelLights[QualityIndex(pQuality, "Lights")]);
}

void CSettingsDataVideoBase::AppyShadowsQuality(EShadowsQuality pQuality)
{
    using engine::ShadowResolution;
    static constexpr std::array<float, 5> kDistance = {0, 10, 20, 50, 100};
    // The renderer splits shadows into 0 (one map), 2 or 4 cascades only.
    static constexpr std::array<int, 5> kCascades = {0, 2, 4, 4, 4};
    static constexpr std::array<ShadowResolution, 5> kResolution = {
        ShadowResolution::Low, ShadowResolution::Low, ShadowResolution::Medium, ShadowResolution::High,
        ShadowResolution::VeryHigh};
    // Checked before the first setter, so a bad level throws with the shadow values untouched.
    // Height (3) gives distance 50, 4 cascades and high resolution.
    const std::size_t index = QualityIndex(pQuality, "Shadows");
    engine::QualitySettings::SetShadowDistance(kDistance[index]);
    engine::QualitySettings::SetShadowCascades(kCascades[index]);
    engine::QualitySettings::SetShadowResolution(kResolution[index]);
}

} // namespace TolvarEngine
