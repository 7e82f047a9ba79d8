/*
 * Keeps on/off settings as cached integers over the preference store, and the unlock list as JSON
 * text. Each switch goes through Read and Write with its own cache field and key, and the sound
 * and music setters then apply the new value at once. The unlock list has no cache and is parsed
 * at each call.
 */
#include "sandbox/DataMgr.h"

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/VoxelGameLink.h"

engine::Ref<DataMgr> DataMgr::instance;

DataMgr& DataMgr::Instance()
{
    if (!instance)
    {
        engine::Ref<engine::GameObject> go = engine::GameObject::Create("DataMgr");
        instance = go->AddComponent<DataMgr>();
        // Without this a scene load would destroy the object and its cached values.
        DontDestroyOnLoad(go);
    }
    return *instance;
}

bool DataMgr::Read(int& pCache, const char* pKey)
{
    // A negative cache means not read yet. A missing key gives 1, so sound and music start on and
    // the tutorials start as still to be shown.
    if (pCache < 0) pCache = engine::Prefs::GetInt(pKey, 1);
    return pCache == 1;
}

void DataMgr::Write(int& pCache, const char* pKey, bool pOn)
{
    pCache = pOn ? 1 : 0;
    engine::Prefs::SetInt(pKey, pCache);
}

bool DataMgr::Sound()
{
    return Read(Instance().soundValue, C_SOUND);
}

void DataMgr::Sound(bool pOn)
{
    Write(Instance().soundValue, C_SOUND, pOn);
    // Only the setter touches the volume; reading the switch does not apply it.
    VoxelGameLink::SetMasterVolume(pOn ? 1.0f : 0.0f);
}

bool DataMgr::Music()
{
    return Read(Instance().musicValue, C_MUSIC);
}

void DataMgr::Music(bool pOn)
{
    Write(Instance().musicValue, C_MUSIC, pOn);
    if (pOn)
        SoundMgr::Instance().PlayBgm();
    else
        SoundMgr::Instance().StopBgm();
}

bool DataMgr::CityGuided()
{
    return Read(Instance().cityGuided, C_CITY_GUIDED);
}

void DataMgr::CityGuided(bool pOn)
{
    Write(Instance().cityGuided, C_CITY_GUIDED, pOn);
}

bool DataMgr::BurstGuided()
{
    return Read(Instance().burstGuided, C_BURST_GUIDED);
}

void DataMgr::BurstGuided(bool pOn)
{
    Write(Instance().burstGuided, C_BURST_GUIDED, pOn);
}

SandboxSelectedData DataMgr::GetSelectedData()
{
    // The default is an empty selection as JSON, so a missing key parses normally and does not
    // reach the warning.
    const std::string text =
        engine::Prefs::GetString(C_SELECTED_DATA, engine::ToJsonText(SandboxSelectedData{}));
    if (auto data = engine::FromJsonText<SandboxSelectedData>(text)) return *data;
    engine::log::Warning("DataMgr: stored SelectedData is damaged; using an empty unlock list");
    return {};
}

void DataMgr::SetSelectedData(const SandboxSelectedData& pData)
{
    engine::Prefs::SetString(C_SELECTED_DATA, engine::ToJsonText(pData));
}
