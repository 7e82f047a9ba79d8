/*
 * Hands each non-null asset in its list to the manager on waking; without a manager nothing is
 * registered.
 */
#include "framework/audio/CAudioObserverBase.h"

#include "framework/audio/CSoundManagerBase.h"

namespace TolvarEngine::Audio
{
void CAudioObserverBase::Awake()
{
    const engine::Ref<CSoundManagerBase> manager = GetManager();
    if (!manager)
        return;
    for (const auto& clip : clips)
        if (clip)
            manager->RegisterClip(clip);
}
} // namespace TolvarEngine::Audio
