#pragma once
// The sandbox's and the launcher's stored settings, each read from the store at most once per run.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "sandbox/SandboxSelected.h"

class DataMgr : public engine::Behaviour
{
public:
    static engine::Ref<DataMgr> instance;
    /// Seconds before a weapon pickup stand offers its weapon again.
    static inline int HolderCooldown = 45;
    /// The sandbox mode chosen in the launcher: 1 City, 2 Burst. Not stored.
    static inline int GameModeSelected = 1;

    static constexpr const char* C_SOUND = "Sound";
    static constexpr const char* C_MUSIC = "Music";
    static constexpr const char* C_CITY_GUIDED = "CityGuided";
    static constexpr const char* C_BURST_GUIDED = "BurstGuided";
    static constexpr const char* C_SELECTED_DATA = "SelectedData";

    /// The component on the persistent object "DataMgr", made on first use.
    static DataMgr& Instance();

    /// The app-wide sound switch; writing it also sets the voxel game's master volume to 1 or 0.
    static bool Sound();
    static void Sound(bool pOn);
    /// The launcher's and sandbox's music; writing it plays or stops the music.
    static bool Music();
    static void Music(bool pOn);
    /// The mode's tutorial is still to be shown.
    static bool CityGuided();
    static void CityGuided(bool pOn);
    static bool BurstGuided();
    static void BurstGuided(bool pOn);

    /// The unlock list; an empty one when nothing is stored or the stored text is damaged.
    static SandboxSelectedData GetSelectedData();
    static void SetSelectedData(const SandboxSelectedData& pData);

    int soundValue = -1;
    int musicValue = -1;
    int cityGuided = -1;
    int burstGuided = -1;

private:
    static bool Read(int& pCache, const char* pKey);
    static void Write(int& pCache, const char* pKey, bool pOn);
};
