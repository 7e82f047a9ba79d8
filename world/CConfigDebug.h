#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "blocks/CTexturePackManager.h"
#include "blocks/EBlockType.h"
#include "engine/core/Json.h"
#include "framework/base/CScriptableSingleton.h"
#include "gamecore/EGameMode.h"
#include "world/EBiomeType.h"
#include "world/services/EMovingState.h"
#include "world/services/ENpcType.h"

/// The developer's switch board: one configuration asset that every part of the voxel game may read.
/// Every switch is off (or None) unless the packaged asset turns it on. It lives below the world so the
/// chunk, the storage, the streamer and the generators read the same switches as the game flow.
class CConfigDebug : public TolvarEngine::CScriptableSingleton<CConfigDebug>
{
public:
    /// One bit per developer, for log filters.
    enum class EDeveloper : std::int32_t
    {
        None = 0,
        Developer1 = 1,
        Developer2 = 2,
        Developer3 = 4,
        Developer4 = 8,
        AllLogs = 15,
    };

    /// Forced day and night behaviour (used only while enabled).
    struct DayNight
    {
        bool enabled = false;
        /// A day of 10 real seconds.
        bool quickDay = false;
        bool nonstopDay = false;
        bool nonstopNight = false;
        /// The day the clock starts on.
        int dayCount = 1;

        DayNight() = default;
        explicit DayNight(bool pEnabled) : enabled(pEnabled) {}
        VM_JSON_FIELDS(DayNight, enabled, quickDay, nonstopDay, nonstopNight, dayCount)
    };

    struct PlayerMoveSettings
    {
        bool enabled = false;
        float runningSpeed = 0.0f;
        VM_JSON_FIELDS(PlayerMoveSettings, enabled, runningSpeed)
    };

    static TolvarEngine::CAssetPathAttribute AssetPathAttribute()
    {
        return TolvarEngine::CAssetPathAttribute("CConfigDebug");
    }

    EDeveloper developer = EDeveloper::None;
    bool mobileMode = false;
    /// Copied to the sound manager's Debug flag.
    bool soundLogging = true;
    bool logToConsole = false;
    bool logToFile = true;
    bool immortality = false;
    /// Fly mode in every game mode.
    bool flyMode = false;
    /// None: no mode is forced. EditorPoi and EditorMap show the editor helpers; EditorMap also picks the
    /// map editor's plain level.
    EGameMode gameMode = EGameMode::None;
    /// None: no pack is forced.
    CTexturePackManager::ETexturePack texturePack = CTexturePackManager::ETexturePack::None;
    /// New worlds are named "World_" and a random number.
    bool randomWorldName = false;
    DayNight dayNight{false};
    /// The first biome cell's biome when not None.
    EBiomeType biome = EBiomeType::None;
    PlayerMoveSettings playerMovement;
    bool noShowHelp = false;
    bool noShowAds = false;
    bool allowAnalyticsInEditor = false;
    /// No trees and no cacti.
    bool noGenerateTrees = false;
    bool noWeather = false;
    bool noFog = false;
    /// No prepared structures.
    bool noGeneratePOI = false;
    bool noGenerateEnemies = false;
    /// The editor helper objects stay hidden.
    bool noEditorModeHelpers = false;
    /// No chunk file or record is written; the streamer may take back chunks in any save state.
    bool readOnly = false;
    EBlockType itemType = EBlockType::None;
    std::string itemName;
    ENpcType npcType = ENpcType::None;
    EMovingState npcState = EMovingState::None;

    VM_JSON_FIELDS(CConfigDebug, developer, mobileMode, soundLogging, logToConsole, logToFile, immortality,
                   flyMode, gameMode, texturePack, randomWorldName, dayNight, biome, playerMovement,
                   noShowHelp, noShowAds, allowAnalyticsInEditor, noGenerateTrees, noWeather, noFog,
                   noGeneratePOI, noGenerateEnemies, noEditorModeHelpers, readOnly, itemType, itemName,
                   npcType, npcState)

    /// Every switch off: None for the forced mode, pack and biome, day one for the clock.
    void ResetDefaults();
    /// Log filters are not used: nothing to apply.
    void ApplyLogSettings() {}

    /// The packaged switches, or all switches off (as ResetDefaults leaves them) while the asset is
    /// missing. Tests change switches through here and reset them afterwards.
    static CConfigDebug& Get();
};
