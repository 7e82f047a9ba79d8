#pragma once

#include "framework/input/CSettingsDataBase.h"

#include "engine/core/Json.h"
#include "engine/platform/QualitySettings.h"

namespace TolvarEngine
{

/// The video settings set: screen mode, vertical sync and the quality values the renderer reads.
class CSettingsDataVideoBase : public CSettingsDataBase
{
public:
    enum class ETextureQuality
    {
        Low = 0,
        Medium = 1,
        Height = 2,
        Ultra = 3
    };
    enum class ELightsQuality
    {
        None = 0,
        Low = 1,
        Medium = 2,
        Height = 3,
        Ultra = 4
    };
    enum class EShadowsQuality
    {
        None = 0,
        Low = 1,
        Medium = 2,
        Height = 3,
        Ultra = 4
    };
    /// Index of the platform's quality preset.
    enum class EOverallQuality
    {
        Low = 0,
        Medium = 1,
        Height = 2,
        Ultra = 3
    };

    bool FullScreen = true;
    bool VerticalSync = false;
    int Width = 0;
    int Height = 0;
    ETextureQuality Texture = ETextureQuality::Ultra;
    ELightsQuality Lights = ELightsQuality::Ultra;
    engine::AnisotropicFiltering AnisotropicFiltering = engine::AnisotropicFiltering::ForceEnable;
    EShadowsQuality Shadows = EShadowsQuality::Ultra;
    EOverallQuality QualityLevel = EOverallQuality::Height;

    std::unique_ptr<CSettingsDataBase> Clone() const override
    {
        return std::make_unique<CSettingsDataVideoBase>(*this);
    }
    /// Writes each platform value that differs from the set; lights and shadows are always written.
    void Apply() override;
    /// Preset Height, forced anisotropic filtering, full screen without vertical sync, the largest usable
    /// resolution, and lights, shadows and textures by the graphics memory (Medium/Medium/Height up to
    /// 1900 MB, Ultra above).
    void LoadDefaults() override;

    void SetResolution(int pWidth, int pHeight)
    {
        Width = pWidth;
        Height = pHeight;
    }
    void SetAnisotropicFiltering(bool pValue)
    {
        AnisotropicFiltering =
            pValue ? engine::AnisotropicFiltering::ForceEnable : engine::AnisotropicFiltering::Disable;
    }
    /// Sets the screen mode and saves the settings store.
    void SetScreenResolution(int pWidth, int pHeight, bool pFullScreen);
    /// The last of the usable resolutions; the current screen size when none is usable.
    void SetDefaultResolution();
    /// Per-pixel light count 0, 2, 5, 10, 15; std::out_of_range outside None..Ultra.
    static void AppyLightsQuality(ELightsQuality pQuality);
    /// Shadow distance 0, 10, 20, 50, 100; cascades 0, 2, 4, 4, 4; map resolution low, low, medium, high,
    /// very high. std::out_of_range outside None..Ultra.
    static void AppyShadowsQuality(EShadowsQuality pQuality);

    VM_JSON_FIELDS(CSettingsDataVideoBase, FullScreen, VerticalSync, Width, Height, Texture, Lights,
                   AnisotropicFiltering, Shadows, QualityLevel)
};

} // namespace TolvarEngine
