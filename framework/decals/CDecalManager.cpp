/*
 * Cuts decal meshes on worker threads, or directly inside AddDecal when no slots are configured.
 * Queued cutters wait until Update hands them to free slots, where a worker runs GetDecalRenderer
 * and then raises the slot's flag. A later Update joins that worker and calls CreateDecal on its
 * own thread.
 */
#include "framework/decals/CDecalManager.h"

#include <algorithm>

namespace TolvarEngine
{

int CDecalManager::SlotCount() const
{
    return std::clamp(threadCount, 0, kMaxThreads);
}

void CDecalManager::Awake()
{
    runningThreads = std::vector<CDecalThread>(static_cast<std::size_t>(SlotCount()));
}

float CDecalManager::offset()
{
    _offset += 0.0001f;
    // A step that ends above 0.001 is doubled, so 0.0012 is followed by 0.0014. Past kMaxOffset
    // the sequence starts over at 0.0001.
    if (_offset > 0.001f) _offset += 0.0001f;
    if (_offset > kMaxOffset) _offset = 0.0001f;
    return _offset;
}

engine::Ref<engine::GameObject> CDecalManager::AddDecal(const engine::Ref<engine::Transform>& pTargets,
                                                        engine::Vector3 pMidPoint,
                                                        engine::Quaternion pDecalRotation,
                                                        std::shared_ptr<engine::Material> pMaterial,
                                                        float pSize)
{
    return AddDecal(std::vector<engine::Ref<engine::Transform>>{pTargets}, pMidPoint, pDecalRotation,
                    std::move(pMaterial), pSize);
}

engine::Ref<engine::GameObject>
CDecalManager::AddDecal(const std::vector<engine::Ref<engine::Transform>>& pTargets,
                        engine::Vector3 pMidPoint, engine::Quaternion pDecalRotation,
                        std::shared_ptr<engine::Material> pMaterial, float pSize)
{
    auto cutter = std::make_unique<CDecalMeshCutter>(pTargets, pMidPoint, pDecalRotation,
                                                     std::move(pMaterial), pSize, offset());
    if (SlotCount() == 0)
    {
        cutter->GetDecalRenderer();
        return cutter->CreateDecal();
    }
    queuedDecals.push_back(std::move(cutter));
    // The decal does not exist yet, so callers get an empty reference in the queued case.
    return {};
}

int CDecalManager::RunningCount() const
{
    return static_cast<int>(std::count_if(runningThreads.begin(), runningThreads.end(),
                                          [](const CDecalThread& s) { return s.Cutter != nullptr; }));
}

void CDecalManager::Update()
{
    if (SlotCount() <= 0) return;
    for (CDecalThread& slot : runningThreads)
    {
        // Finished is set only together with a cutter, so Cutter is tested first. Testing the flag
        // before the join keeps Update from waiting on a cut still under way.
        if (!slot.Cutter || !slot.Finished->load(std::memory_order_acquire)) continue;
        slot.Thread.join();
        slot.Cutter->CreateDecal();
        // Emptying the slot lets the loop below refill it in the same Update. The join has to come
        // first, as assigning over a joinable std::thread terminates the program.
        slot = CDecalThread{};
    }
    for (CDecalThread& slot : runningThreads)
    {
        if (queuedDecals.empty()) break;
        if (slot.Cutter) continue;
        slot.Cutter = std::move(queuedDecals.front());
        queuedDecals.pop_front();
        slot.Finished = std::make_shared<std::atomic<bool>>(false);
        // The worker borrows the cutter by raw pointer, so the slot must own it until the join;
        // the flag is shared.
        slot.Thread = std::thread(
            [cutter = slot.Cutter.get(), finished = slot.Finished]
            {
                cutter->GetDecalRenderer();
                finished->store(true, std::memory_order_release);
            });
    }
}

void CDecalManager::OnDestroy()
{
    // Workers are joined before their cutters and threads are destroyed. Decals still queued or
    // not yet created are dropped.
    for (CDecalThread& slot : runningThreads)
        if (slot.Thread.joinable()) slot.Thread.join();
    runningThreads.clear();
    queuedDecals.clear();
}

} // namespace TolvarEngine
