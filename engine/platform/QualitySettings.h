#pragma once
// Graphics quality: the preset index and the values the renderer reads (shadows, lights, textures).
#include <string>
#include <vector>

namespace engine
{
enum class AnisotropicFiltering : unsigned char
{
    Disable,
    Enable,
    ForceEnable,
};

enum class ShadowResolution : unsigned char
{
    Low,
    Medium,
    High,
    VeryHigh,
};

/// The current quality values. Setting a preset loads its values; single values can then be changed.
class QualitySettings
{
public:
    /// Names of the presets, lowest first.
    static const std::vector<std::string>& names();
    /// Index of the current preset into names().
    static int GetQualityLevel();
    /// Loads preset pLevel (clamped to the valid range).
    static void SetQualityLevel(int pLevel, bool pApplyExpensiveChanges = true);

    /// Display frames to wait per drawn frame: 0 off, 1 every refresh. Usually 1.
    static int vSyncCount();
    static void SetVSyncCount(int pCount);
    /// Halvings of every texture's size: 0 full size.
    static int masterTextureLimit();
    static void SetMasterTextureLimit(int pLimit);
    static AnisotropicFiltering anisotropicFiltering();
    static void SetAnisotropicFiltering(AnisotropicFiltering pMode);
    /// Most lights that light a pixel.
    static int pixelLightCount();
    static void SetPixelLightCount(int pCount);
    /// Distance in world units up to which shadows are drawn.
    static float shadowDistance();
    static void SetShadowDistance(float pDistance);
    /// Number of shadow cascades.
    static int shadowCascades();
    static void SetShadowCascades(int pCascades);
    static ShadowResolution shadowResolution();
    static void SetShadowResolution(ShadowResolution pResolution);

    /// Back to the default preset.
    static void Reset();
};
} // namespace engine
