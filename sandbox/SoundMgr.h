#pragma once
// The launcher's and the sandbox's sound: music on one source, effects as overlapping one-shots on another.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <map>
#include <memory>
#include <string>

namespace engine
{
class AudioClip;
class AudioSource;
} // namespace engine

class SoundMgr : public engine::Behaviour
{
public:
    static engine::Ref<SoundMgr> instance;

    /// The component on the persistent object "SoundMgr", made and initialised on first use.
    static SoundMgr& Instance();

    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> soundDict;
    engine::Ref<engine::AudioSource> audioBgm;
    engine::Ref<engine::AudioSource> audioSfx;

    /// Plays the sound once (one-shots overlap); nothing while the sound switch is off.
    void PlayOneShot(const std::string& pName);
    void PlayOneShot(const engine::Ref<engine::AudioSource>& pSource, const std::string& pName);
    /// Starts the music from the beginning while the music switch is on.
    void PlayBgm();
    /// Pauses and disables the music source, whatever the switch says.
    void StopBgm();

    /// Set while a once-per-burst explosion sound has just played; setting it true clears it 0.5 s later.
    static bool OncePlayed();
    static void OncePlayed(bool pValue);

    bool oncePlayed = false;

private:
    void Init();
};
