/*
 * Picks a clip by swapping a random later entry into the front, so the list order itself remembers
 * the last choice.
 */
#include "framework/audio/CAudioClipRoot.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

#include <utility>

namespace TolvarEngine::Audio
{
std::shared_ptr<engine::AudioClip> CAudioClipRoot::GetClip()
{
    if (clips.empty())
        return nullptr;
    if (clips.size() == 1)
        return clips.front();
    // Starting at 1 leaves out the front clip: with A, B, C a draw of 2 leaves C, B, A and returns
    // C.
    const int index = engine::Random::Range(1, static_cast<int>(clips.size()));
    std::swap(clips[0], clips[static_cast<std::size_t>(index)]);
    return clips.front();
}
} // namespace TolvarEngine::Audio
