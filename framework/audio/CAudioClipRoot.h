#pragma once
// A sound asset: the clips one sound id chooses from at random.
#include <memory>
#include <vector>

namespace engine
{
class AudioClip;
}

namespace TolvarEngine::Audio
{
class CAudioClipRoot
{
public:
    virtual ~CAudioClipRoot() = default;

    std::vector<std::shared_ptr<engine::AudioClip>> clips;

    /// The asset's enable step (nothing to do).
    virtual void OnEnable() {}
    /// One clip: the only one; with more, a random one other than the clip at the front, which is then put at
    /// the front, so two calls in a row never give the same clip. Null when there are no clips.
    std::shared_ptr<engine::AudioClip> GetClip();
};
} // namespace TolvarEngine::Audio
