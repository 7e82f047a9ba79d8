/*
 * Plays music and effects through two audio sources on one object that survives scene changes. The
 * first call of Instance makes that object, and Init loads the clips of Sounds::table into a
 * dictionary by key. The play methods check the matching switch in DataMgr and then look the clip
 * up. A clip that failed to load costs a warning at loading and another at each attempt to play
 * it.
 */
#include "sandbox/SoundMgr.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "sandbox/DataMgr.h"
#include "sandbox/GlobalTool.h"
#include "sandbox/Sounds.h"

engine::Ref<SoundMgr> SoundMgr::instance;

namespace
{
engine::Ref<engine::AudioSource> MakeSource(const engine::Ref<engine::GameObject>& pParent, const char* pName,
                                            bool pLoop)
{
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(pName, pParent->transform());
    engine::Ref<engine::AudioSource> source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = pLoop;
    source->volume = 1.0f;
    return source;
}

void WarnMissing(const std::string& pName)
{
    engine::log::Warning("未找到" + pName + "音效");
}
} // namespace

SoundMgr& SoundMgr::Instance()
{
    if (!instance)
    {
        engine::Ref<engine::GameObject> go = engine::GameObject::Create("SoundMgr");
        instance = go->AddComponent<SoundMgr>();
        DontDestroyOnLoad(go);
        instance->Init();
    }
    return *instance;
}

void SoundMgr::Init()
{
    soundDict.clear();
    for (const Sounds::Entry& entry : Sounds::table)
        if (auto clip = engine::Resources::Load<engine::AudioClip>(entry.clip))
            soundDict.emplace(entry.key, std::move(clip));
        else
            engine::log::Warning(std::string("SoundMgr: clip ") + entry.clip + " is missing");
    // Both sources are made as children of this object, so they stay with it across scenes.
    audioBgm = MakeSource(gameObject(), "AudioBgm", true);
    audioSfx = MakeSource(gameObject(), "AudioSfx", false);
}

void SoundMgr::PlayOneShot(const std::string& pName)
{
    PlayOneShot(audioSfx, pName);
}

void SoundMgr::PlayOneShot(const engine::Ref<engine::AudioSource>& pSource, const std::string& pName)
{
    // The switch is read at each call: turning it off blocks new effects, but this check does not
    // cut one already playing.
    if (!DataMgr::Sound()) return;
    auto it = soundDict.find(pName);
    if (it == soundDict.end())
    {
        WarnMissing(pName);
        return;
    }
    if (pSource) pSource->PlayOneShot(it->second);
}

void SoundMgr::PlayBgm()
{
    if (!DataMgr::Music()) return;
    auto it = soundDict.find(Sounds::Bgm);
    if (it == soundDict.end())
    {
        WarnMissing(Sounds::Bgm);
        return;
    }
    if (!audioBgm) return;
    // StopBgm leaves the source disabled, so it has to be enabled again before Play.
    audioBgm->SetEnabled(true);
    audioBgm->clip = it->second;
    audioBgm->Play();
}

void SoundMgr::StopBgm()
{
    if (!audioBgm) return;
    audioBgm->Pause();
    audioBgm->SetEnabled(false);
}

bool SoundMgr::OncePlayed()
{
    return Instance().oncePlayed;
}

void SoundMgr::OncePlayed(bool pValue)
{
    if (pValue)
        GlobalTool::DelayInvoke(0.5f,
                                []
                                {
                                    // Tests the reference directly instead of calling Instance(),
                                    // so a late timer cannot create a new manager.
                                    if (instance) instance->oncePlayed = false;
                                });
    Instance().oncePlayed = pValue;
}
