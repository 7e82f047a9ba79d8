/*
 * Keeps the audio sources of one scene object, reuses an idle one before adding another, and runs
 * the timer that disables idle ones. Playback itself goes through the manager, which finds the
 * asset and configures the source. The handle and its cleanup component refer to each other, so
 * the destructor breaks that link.
 */
#include "framework/audio/CAudioHandleBase.h"

#include "framework/audio/CAudioCleanup.h"
#include "framework/audio/CSoundManagerBase.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace TolvarEngine::Audio
{
CAudioHandleBase::CAudioHandleBase(const engine::Ref<engine::GameObject>& pObject, std::optional<float> pCleanupPeriod)
    : m_soundSource(pObject)
{
    if (pCleanupPeriod && pObject)
    {
        m_cleanup = pObject->AddComponent<CAudioCleanup>();
        if (m_cleanup)
            m_cleanup->Init(this, *pCleanupPeriod);
    }
}

CAudioHandleBase::~CAudioHandleBase()
{
    // The component sits on the scene object and can outlast the handle, so its raw pointer is
    // cleared and CleanUp then returns early. The comparison spares a component that Init has
    // since given to another handle.
    if (m_cleanup && m_cleanup->handle == this)
        m_cleanup->handle = nullptr;
}

engine::Ref<engine::AudioSource> CAudioHandleBase::GetNewSource()
{
    return m_soundSource ? m_soundSource->AddComponent<engine::AudioSource>() : engine::Ref<engine::AudioSource>();
}

engine::Ref<engine::AudioSource> CAudioHandleBase::PlaySound(int pCategory, int pId, bool pLoop, bool pIs2D,
                                                             std::optional<float> pOverridePitch)
{
    // Indexing creates an empty list the first time a sound is requested.
    auto& list = m_sources[pCategory][pId];
    for (const auto& source : list)
        if (source && !source->isPlaying())
        {
            PlaySound(source, pCategory, pId, pIs2D, pLoop, pOverridePitch);
            return source;
        }
    engine::Ref<engine::AudioSource> source = GetNewSource();
    if (!source)
        return source;
    // Stored so that later calls can reuse it; the list grows only when all its sources are busy.
    list.push_back(source);
    PlaySound(source, pCategory, pId, pIs2D, pLoop, pOverridePitch);
    return source;
}

void CAudioHandleBase::PlaySound(const engine::Ref<engine::AudioSource>& pSource, int pCategory, int pId, bool pIs2D,
                                 bool pLoop, std::optional<float> pOverridePitch)
{
    if (const engine::Ref<CSoundManagerBase> manager = GetManager())
        manager->PlaySound(pSource, pCategory, pId, pIs2D, pLoop, pOverridePitch);
}

void CAudioCleanup::Init(CAudioHandleBase* pHandle, float pInterval)
{
    handle = pHandle;
    cleanupInterval = pInterval;
    cleanupTime = engine::Time::unscaledTime() + pInterval;
}

void CAudioCleanup::Update()
{
    const float now = engine::Time::unscaledTime();
    if (now > cleanupTime)
    {
        CleanUp();
        // Counted from now, not from the missed due time, so a long frame causes one cleanup: due
        // at 10 with interval 5 but run at 12, the next is due at 17.
        cleanupTime = now + cleanupInterval;
    }
}

void CAudioCleanup::CleanUp()
{
    if (!handle)
        return;
    for (const auto& [category, ids] : handle->Sources())
        for (const auto& [id, list] : ids)
            for (const auto& source : list)
                if (source && !source->isPlaying())
                    source->SetEnabled(false);
}
} // namespace TolvarEngine::Audio
