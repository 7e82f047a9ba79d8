/*
 * Keeps one process-wide set of graphics quality values, which starts as a copy of the default
 * preset. Choosing a level overwrites the whole set from the preset table, so single-value changes
 * have to come after it; they leave the level index as it was. The getters read this working copy,
 * not the table. Nothing here locks, so use from several threads needs outside synchronisation.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>
#include <array>

namespace engine
{
namespace
{
struct Values
{
    int vSyncCount;
    int masterTextureLimit;
    AnisotropicFiltering anisotropicFiltering;
    int pixelLightCount;
    float shadowDistance;
    int shadowCascades;
    ShadowResolution shadowResolution;
};

// Rows are matched to names() by index and columns to Values by field order, so adding or moving a
// row needs the same change in names().
const std::array<Values, 4> kPresets = {{
    {0, 1, AnisotropicFiltering::Disable, 0, 15.0f, 1, ShadowResolution::Low},
    {1, 0, AnisotropicFiltering::Enable, 1, 20.0f, 1, ShadowResolution::Medium},
    {1, 0, AnisotropicFiltering::Enable, 2, 40.0f, 2, ShadowResolution::High},
    {1, 0, AnisotropicFiltering::ForceEnable, 4, 150.0f, 4, ShadowResolution::VeryHigh},
}};
constexpr int kDefaultLevel = 2;

struct State
{
    int level = kDefaultLevel;
    Values values = kPresets[kDefaultLevel];
};

State& S()
{
    static State state;
    return state;
}
} // namespace

const std::vector<std::string>& QualitySettings::names()
{
    static const std::vector<std::string> names = {"Low", "Medium", "High", "Ultra"};
    return names;
}

int QualitySettings::GetQualityLevel()
{
    return S().level;
}

void QualitySettings::SetQualityLevel(int pLevel, bool)
{
    State& s = S();
    // With four presets, -1 becomes 0 and 9 becomes 3, so the table index below stays in range.
    s.level = std::clamp(pLevel, 0, static_cast<int>(kPresets.size()) - 1);
    // Copies the row, so later setters change the working values and not the preset.
    s.values = kPresets[static_cast<size_t>(s.level)];
}

int QualitySettings::vSyncCount()
{
    return S().values.vSyncCount;
}

void QualitySettings::SetVSyncCount(int pCount)
{
    S().values.vSyncCount = std::clamp(pCount, 0, 4);
}

int QualitySettings::masterTextureLimit()
{
    return S().values.masterTextureLimit;
}

void QualitySettings::SetMasterTextureLimit(int pLimit)
{
    S().values.masterTextureLimit = std::max(0, pLimit);
}

AnisotropicFiltering QualitySettings::anisotropicFiltering()
{
    return S().values.anisotropicFiltering;
}

void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering pMode)
{
    S().values.anisotropicFiltering = pMode;
}

int QualitySettings::pixelLightCount()
{
    return S().values.pixelLightCount;
}

void QualitySettings::SetPixelLightCount(int pCount)
{
    S().values.pixelLightCount = std::max(0, pCount);
}

float QualitySettings::shadowDistance()
{
    return S().values.shadowDistance;
}

void QualitySettings::SetShadowDistance(float pDistance)
{
    // With 0 as the first argument a NaN distance also ends as 0, because the comparison with it
    // is false.
    S().values.shadowDistance = std::max(0.0f, pDistance);
}

int QualitySettings::shadowCascades()
{
    return S().values.shadowCascades;
}

void QualitySettings::SetShadowCascades(int pCascades)
{
    S().values.shadowCascades = std::max(0, pCascades);
}

ShadowResolution QualitySettings::shadowResolution()
{
    return S().values.shadowResolution;
}

void QualitySettings::SetShadowResolution(ShadowResolution pResolution)
{
    S().values.shadowResolution = pResolution;
}

void QualitySettings::Reset()
{
    S() = State{};
}
} // namespace engine
