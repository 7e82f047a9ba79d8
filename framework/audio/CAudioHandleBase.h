#pragma once
// The sound emitter of one scene object: reusable audio sources, one list per category and id, so a sound
// never creates a source while one of its own is idle.
#include "engine/scene/GameObject.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace engine
{
class AudioSource;
}

namespace TolvarEngine::Audio
{
class CAudioCleanup;
class CSoundManagerBase;

class CAudioHandleBase
{
public:
    using SourceTable = std::unordered_map<int, std::unordered_map<int, std::vector<engine::Ref<engine::AudioSource>>>>;

    /// Sources go onto pObject; with a period, a CAudioCleanup disables idle ones that often (seconds).
    explicit CAudioHandleBase(const engine::Ref<engine::GameObject>& pObject,
                              std::optional<float> pCleanupPeriod = std::nullopt);
    virtual ~CAudioHandleBase();
    CAudioHandleBase(const CAudioHandleBase&) = delete;
    CAudioHandleBase& operator=(const CAudioHandleBase&) = delete;

    virtual engine::Ref<CSoundManagerBase> GetManager() const = 0;

    /// Plays (category, id) on an idle source of that sound, or on a new one; answers the source used.
    engine::Ref<engine::AudioSource> PlaySound(int pCategory, int pId, bool pLoop, bool pIs2D,
                                               std::optional<float> pOverridePitch = std::nullopt);
    /// A new source on the handle's object.
    engine::Ref<engine::AudioSource> GetNewSource();
    /// Plays (category, id) on the given source through the manager.
    void PlaySound(const engine::Ref<engine::AudioSource>& pSource, int pCategory, int pId, bool pIs2D, bool pLoop,
                   std::optional<float> pOverridePitch = std::nullopt);

    const engine::Ref<engine::GameObject>& soundSource() const { return m_soundSource; }
    const SourceTable& Sources() const { return m_sources; }

private:
    engine::Ref<engine::GameObject> m_soundSource;
    SourceTable m_sources;
    engine::Ref<CAudioCleanup> m_cleanup;
};
} // namespace TolvarEngine::Audio
