#pragma once

#include "framework/base/CExtendedComponent.h"
#include "framework/decals/CDecalMeshCutter.h"

#include <atomic>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

namespace TolvarEngine
{

/// Takes decal requests and cuts them on threads of their own, at most threadCount at a time; every scene
/// object is made on the main thread, in the first frame after its cutting ended.
class CDecalManager : public CExtendedComponent
{
public:
    /// A running cutter and the thread that computes it.
    struct CDecalThread
    {
        std::unique_ptr<CDecalMeshCutter> Cutter;
        std::thread Thread;
        /// Set by the thread as its last step: the thread is no longer doing anything.
        std::shared_ptr<std::atomic<bool>> Finished;
    };

    /// Most cutters computed at once (0..6); 0 cuts each request at once on the caller's thread. Set by the
    /// scene.
    int threadCount = 0;

    static constexpr int kMaxThreads = 6;
    /// Above this the surface offset starts again from its first step, so late decals never float.
    static constexpr float kMaxOffset = 0.01f;

    CDecalManager() = default;
    /// A copy (an instantiated template) keeps the settings and starts without requests.
    CDecalManager(const CDecalManager& pOther) : CExtendedComponent(pOther), threadCount(pOther.threadCount)
    {
    }
    CDecalManager& operator=(const CDecalManager&) = delete;

    void Awake() override;
    void Update() override;
    /// Waits for the running cutters; their decals are not made any more.
    void OnDestroy() override;

    /// Queues a decal on the targets, or cuts and makes it at once when threadCount is 0 (the made object,
    /// null when no triangle met the cube; always null when queued).
    engine::Ref<engine::GameObject> AddDecal(const std::vector<engine::Ref<engine::Transform>>& pTargets,
                                             engine::Vector3 pMidPoint, engine::Quaternion pDecalRotation,
                                             std::shared_ptr<engine::Material> pMaterial, float pSize);
    engine::Ref<engine::GameObject> AddDecal(const engine::Ref<engine::Transform>& pTargets,
                                             engine::Vector3 pMidPoint, engine::Quaternion pDecalRotation,
                                             std::shared_ptr<engine::Material> pMaterial, float pSize);

    /// The next surface offset: one step of 0.0001 up to 0.001, then two steps at a time; past kMaxOffset it
    /// starts again at 0.0001.
    float offset();

    std::size_t QueuedCount() const { return queuedDecals.size(); }
    /// Slots computing a cutter now.
    int RunningCount() const;

private:
    int SlotCount() const;

    std::vector<CDecalThread> runningThreads;
    std::deque<std::unique_ptr<CDecalMeshCutter>> queuedDecals;
    float _offset = 0.0f;
};

} // namespace TolvarEngine
