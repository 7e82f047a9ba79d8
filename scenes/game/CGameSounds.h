#pragma once

#include <memory>
#include <vector>

namespace engine
{
class AudioMixer;
}

namespace TolvarEngine::Audio
{
class CAudioClipBase;
class CAudioMusicClipBase;
} // namespace TolvarEngine::Audio

/// The voxel game's sound package: one asset per sound id with its takes, volume and pitch ranges and
/// mixer group, and the four music loops.
struct CGameSounds
{
    /// Every sound asset of the game, routed to the mixer's effect and interface groups.
    static std::vector<std::shared_ptr<TolvarEngine::Audio::CAudioClipBase>> Assets(const engine::AudioMixer* pMixer);
    static std::vector<std::shared_ptr<TolvarEngine::Audio::CAudioMusicClipBase>> Music();
};
