/*
 * Runs the search for loose parts as a chain of steps polled once per Update. A request starts the
 * isolator, FinishIsolation empties the loose cells and, in the Fragment mode, passes the labels
 * to the processor, and FinishFragmentProcessing turns the finished parts into new objects. The
 * active flags mark which stage is running; they keep a second pass from starting and hold back
 * the object's end. A derived class can delay a pass through lockIsolatorRun without losing the
 * request.
 */
#include "voxel_objects/objects/IsolatedVoxelObj.h"

#include "voxel_objects/VoxelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

namespace Shardwork
{
IsolatedVoxelObj::IsolatedVoxelObj(const IsolatedVoxelObj& pOther)
    : VoxelObjBase(pOther), isoSettings(pOther.isoSettings), isolationOrigin(pOther.isolationOrigin),
      fragmentParent(pOther.fragmentParent), onIsolationFragmentCreated(pOther.onIsolationFragmentCreated),
      onIsolationDataReturned(pOther.onIsolationDataReturned)
{
}

IsolatedVoxelObj::~IsolatedVoxelObj()
{
    if (isolator) isolator->Dispose();
    if (isolationProcessor) isolationProcessor->Dispose();
}

void IsolatedVoxelObj::Start()
{
    VoxelObjBase::Start();
    // Only sets the request; the pass itself begins in a later UpdateIsolation, once no lock or
    // running stage stands in the way.
    if (isValidObject && isoSettings && isoSettings->runIsolationOnStart && isolationMode() != IsolationMode::None)
        isolatorRequested = true;
}

void IsolatedVoxelObj::CreateJobs()
{
    VoxelObjBase::CreateJobs();
    // In the None mode the isolator stays null, and the active counts fall back to scanning the
    // grid.
    if (!voxelData || isolationMode() == IsolationMode::None) return;
    if (!isolator) isolator = std::make_unique<CCL_Isolator>(isolationOrigin, *voxelData);
    if (isolationMode() == IsolationMode::Fragment && !isolationProcessor)
        isolationProcessor = std::make_unique<IsolationProcessor>(*voxelData);
}

void IsolatedVoxelObj::QuickSetup(const engine::Ref<VoxelManager>& pManager)
{
    VoxelObjBase::QuickSetup(pManager);
    if (!pManager) return;
    isoSettings = pManager->standardIsolationSettings;
    fragmentParent = pManager->fragmentParent;
}

void IsolatedVoxelObj::DestroyVoxObj()
{
    // Clears what CanDestroyObject tests, and the request too, so no new pass begins for an object
    // that is ending.
    isolatorActive = isolationProcessorActive = isolatorRequested = false;
    VoxelObjBase::DestroyVoxObj();
}

bool IsolatedVoxelObj::CanDestroyObject() const { return !isolatorActive && !isolationProcessorActive; }

void IsolatedVoxelObj::DisposeAll()
{
    if (isolationProcessor) isolationProcessor->Dispose();
    isolationProcessor.reset();
    if (isolator) isolator->Dispose();
    isolator.reset();
    // The jobs these flags stood for are gone with their owners.
    isolatorActive = isolationProcessorActive = false;
    VoxelObjBase::DisposeAll();
}

void IsolatedVoxelObj::Update()
{
    VoxelObjBase::Update();
    UpdateIsolation();
}

void IsolatedVoxelObj::UpdateIsolation()
{
    if (!isValidObject) return;
    if (isolatorRequested && !isolatorActive && !isolationProcessorActive && !lockIsolatorRun)
    {
        if (isolationMode() == IsolationMode::None) return;
        // Cleared at the start of the pass, not at its end, so a request made while the pass runs
        // survives and leads to another one.
        isolatorRequested = false;
        if (isolator && voxelData)
        {
            VM_PROFILE_ZONE("VoxelObj/IsolationStart");
            isolatorActive = true;
            isolator->BeginTracked(*voxelData);
        }
    }
    // The two stages are polled in this order, so a processor started by FinishIsolation can be
    // collected in the same call if it is already done.
    if (isolatorActive && isolator && isolator->IsFinished()) FinishIsolation();
    if (isolationProcessorActive && isolationProcessor && isolationProcessor->ProcessorCompleted())
        FinishFragmentProcessing();
}

void IsolatedVoxelObj::FinishIsolation()
{
    VM_PROFILE_ZONE("VoxelObj/Isolation");
    const std::span<const IsolationLabel> labels = isolator->GetResults();
    // Done before the mesh is requested below, so the next mesh no longer contains the loose
    // parts.
    if (voxelData) isolator->EmptyLooseCells(voxelData->voxels.AsSpan());
    {
        const auto callbacks = onIsolationDataReturned;
        for (const auto& callback : callbacks)
            callback(labels);
    }
    // In the other modes the chain ends here and the loose cells simply vanish.
    if (isolationMode() == IsolationMode::Fragment && isolationProcessor)
    {
        isolationProcessor->ProcessIsolationData(labels);
        isolationProcessorActive = true;
    }
    if (!lockIsolatorRebuild) meshRegenerationRequested = true;
    isolatorActive = false;
}

void IsolatedVoxelObj::FinishFragmentProcessing()
{
    VM_PROFILE_ZONE("VoxelObj/LooseParts");
    // Cleared first, so the early returns below cannot leave the object waiting for a stage that
    // is over.
    isolationProcessorActive = false;
    if (!voxelData) return;
    std::vector<engine::Vector3> positions;
    std::vector<std::unique_ptr<VoxelData>> parts = isolationProcessor->CreateFragments(*voxelData, positions);
    if (parts.empty()) return;
    const std::string& templatePath = isoSettings->isolationFragmentTemplate;
    const engine::Quaternion rotation = transform()->rotation();
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        std::unique_ptr<VoxelData>& part = parts[i];
        // With a minimum of 5, a part of 5 voxels is dropped and one of 6 is kept; 0 keeps every
        // part. The cells of a dropped part have already been emptied in FinishIsolation, so it
        // disappears.
        if (isoSettings->minVoxelCount > 0 && !part->ActiveCountLarger(isoSettings->minVoxelCount)) continue;
        const engine::Ref<engine::GameObject> instance =
            engine::Templates::Instantiate(templatePath, VoxelToWorld(positions[i]), rotation, fragmentParent);
        if (!instance)
        {
            engine::log::Warning("No isolation fragment template \"" + templatePath + "\"", name());
            continue;
        }
        if (auto voxelObj = instance->GetComponent<VoxelObjBase>())
        {
            voxelObj->setPivot = false;
            voxelObj->scaleType = ScaleType::Voxel;
            // Hands on this object's voxel size, so the part is not rescaled when it breaks off.
            voxelObj->objectScale = GetSingleVoxelSize();
            if (auto isolated = voxelObj.As<IsolatedVoxelObj>()) isolated->fragmentParent = fragmentParent;
            // Moves the grid out, so parts[i] is empty from here on.
            voxelObj->AssignVoxelData(std::move(part), false);
        }
        // The list is copied for each part, so a callback may change it and the next part sees the
        // change.
        const auto callbacks = onIsolationFragmentCreated;
        for (const auto& callback : callbacks)
            callback(instance);
    }
}

int IsolatedVoxelObj::CurrentActiveCount() const
{
    // A negative count means that no occupancy is kept yet, so the grid itself is counted. Zero is
    // a valid result and must not trigger the scan.
    const int tracked = isolator ? isolator->TrackedActiveCount(*voxelData) : -1;
    return tracked >= 0 ? tracked : voxelData->GetActiveVoxelCount();
}

bool IsolatedVoxelObj::CurrentActiveCountLarger(int pMin) const
{
    const int tracked = isolator ? isolator->TrackedActiveCount(*voxelData) : -1;
    return tracked >= 0 ? tracked > pMin : voxelData->ActiveCountLarger(pMin);
}

bool IsolatedVoxelObj::AssertVoxelObject()
{
    if (!isoSettings)
    {
        engine::log::Error("No isolation settings assigned!", name());
        return false;
    }
    return VoxelObjBase::AssertVoxelObject();
}
} // namespace Shardwork
