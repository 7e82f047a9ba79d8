/*
 * Carries a carving request from acceptance to placed fragments. AddDestruction checks it,
 * DestructionRoutine waits for the shape job, starts the fragmenter and then empties the cells,
 * and Update later collects the fragmenter's result and places the fragments over one or more
 * frames. destructionActive and fragmenterActive refuse a second request while either stage runs,
 * and the two isolator locks hold back the inherited isolation pass during the routine. Teardown
 * has to reset these flags together with the jobs they stand for.
 */
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "voxel_objects/VoxelManager.h"
#include "voxel_objects/destruction/Fragmenters.h"
#include "voxel_objects/destruction/VoxelDestructor.h"
#include "voxel_objects/objects/VoxelFrameBudget.h"

#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"


namespace Shardwork
{
// The copy takes over the settings pointer and the listeners, but its jobs, running flags,
// miniActiveCount and waiting fragments start at their defaults, so it needs its own CreateJobs
// call.
DynamicVoxelObj::DynamicVoxelObj(const DynamicVoxelObj& pOther)
    : IsolatedVoxelObj(pOther), dynamicSettings(pOther.dynamicSettings), destroyScore(pOther.destroyScore),
      activeCount(pOther.activeCount), undestruction(pOther.undestruction),
      onVoxelDestruction(pOther.onVoxelDestruction), onVoxelsRemoved(pOther.onVoxelsRemoved),
      onFragmentSpawned(pOther.onFragmentSpawned)
{
}

DynamicVoxelObj::~DynamicVoxelObj()
{
    // The members are held by their interfaces, so the job side is reached by a cast, which also
    // gives null for an empty pointer.
    if (auto* job = dynamic_cast<VoxelJob*>(destructor.get())) job->Dispose();
    if (auto* job = dynamic_cast<VoxelJob*>(fragmenter.get())) job->Dispose();
}

bool DynamicVoxelObj::AddDestruction(DestructionData pData, const FragmentSettings& pFragmenterSettings)
{
    if (destructionActive || fragmenterActive || !isValidObject || !pData.IsValidData()) return false;
    if (undestruction)
    {
        VoxelObjectHost::Current().PostMessage(kProtectedMessage);
        return false;
    }
    VoxDestructionEventArgs args;
    args.DestructionDate = pData;
    if (!onVoxelDestruction.empty())
    {
        // Iterates over a copy, so a listener may add or remove listeners during the call. All of
        // them run, even after one has set BlockDestruction.
        const auto listeners = onVoxelDestruction;
        for (const auto& listener : listeners)
            listener(*this, args);
        if (args.BlockDestruction) return false;
    }
    // Tested after the listeners, because one of them may have switched the object off.
    if (!isActiveAndEnabled()) return false;
    lastDestructionPoint = pData.start;
    // The locks and the flag are set before the routine starts, so they already hold if it runs
    // its first part at once.
    lockIsolatorRun = lockIsolatorRebuild = true;
    destructionActive = true;
    StartRoutine(DestructionRoutine(pData, pFragmenterSettings));
    return true;
}

bool DynamicVoxelObj::AddDestruction_Sphere(engine::Vector3 pPosition, float pSphereRadius,
                                            const FragmentSettings& pFragmenterSettings)
{
    return AddDestruction(
        DestructionData(DestructionType::Sphere, pPosition, engine::Vector3::zero(), pSphereRadius),
        pFragmenterSettings);
}

bool DynamicVoxelObj::AddDestruction_Cube(engine::Vector3 pPosition, float pCubeHalfExtends,
                                          const FragmentSettings& pFragmenterSettings)
{
    return AddDestruction(
        DestructionData(DestructionType::Cube, pPosition, engine::Vector3::zero(), pCubeHalfExtends),
        pFragmenterSettings);
}

bool DynamicVoxelObj::AddDestruction_Line(engine::Vector3 pStart, engine::Vector3 pEnd, float pRadius,
                                          const FragmentSettings& pFragmenterSettings)
{
    return AddDestruction(DestructionData(DestructionType::Line, pStart, pEnd, pRadius), pFragmenterSettings);
}

engine::Routine DynamicVoxelObj::DestructionRoutine(DestructionData pData, FragmentSettings pSettings)
{
    const float voxelSize = GetSingleVoxelSize();
    const engine::Ref<engine::Transform> space = VoxelSpace();
    // From world space to voxel units: a local coordinate of 3 with a voxel size of 0.5 becomes 6.
    // The end point is converted only for a line, the one shape here that passes a real one.
    pData.start = space->InverseTransformPoint(pData.start) / voxelSize;
    if (pData.destructionType == DestructionType::Line)
        pData.end = space->InverseTransformPoint(pData.end) / voxelSize;

    destructor->Prepare(pData);
    // The object may end as a whole (and let its jobs go) while the shape job runs.
    while (destructor && !destructor->isFinished())
        co_await engine::NextFrame{};
    // The object may have lost its grid while the shape job ran (a new grid, or its end).
    if (!voxelData || !destructor)
    {
        // Without this release the object would go on refusing requests and starting no isolation
        // pass.
        destructionActive = false;
        lockIsolatorRun = lockIsolatorRebuild = false;
        co_return;
    }
    const engine::NativeList<int>& removed = destructor->GetData();
    // A view into the destructor's list, not a copy, so it is used up before the routine ends and
    // is not held across a wait.
    const std::span<const int> removedCells = removed.AsSpan();

    // The whole-object tests count the selected cells that are filled: a hit mostly in the air must not end
    // a small object.
    const DestructionMode mode = destructionMode();
    if (mode == DestructionMode::Remove || mode == DestructionMode::SphereBasedFragments)
    {
        int selectedActive = 0;
        for (int index : removedCells)
            if (index >= 0 && index < voxelData->cellCount() && voxelData->voxels[index].active != 0)
                ++selectedActive;
        const int active = CurrentActiveCount();
        bool whole = false;
        if (mode == DestructionMode::Remove)
            whole = active <= selectedActive;
        else
        {
            const auto* sphere = std::get_if<SphereFragmenterData>(&pSettings);
            const int m =
                sphere ? sphere->minSphereRadius : dynamicSettings->defaultSphereSettings.minSphereRadius;
            whole = active <= m && selectedActive > m;
        }
        if (whole)
        {
            // The isolator locks stay set here, so UpdateIsolation starts no new pass while the
            // requested end is pending.
            objectDestructionRequested = true;
            destructionActive = false;
            co_return;
        }
    }

    if (mode != DestructionMode::Remove && fragmenter)
    {
        // The caller's settings count only when their type fits the mode; otherwise the object's
        // defaults for that mode replace them, which also covers a request made without settings.
        FragmentSettings settings = pSettings;
        if (mode == DestructionMode::SphereBasedFragments &&
            !std::holds_alternative<SphereFragmenterData>(pSettings))
            settings = dynamicSettings->defaultSphereSettings;
        else if (mode == DestructionMode::VoxelFragment &&
                 !std::holds_alternative<VoxelFragmenterData>(pSettings))
            settings = dynamicSettings->defaultVoxelSettings;
        // Has to come before the emptying below: the fragmenter is handed the grid while the
        // selected cells still hold their voxels.
        fragmenter->StartFragmenting(*voxelData, removedCells, settings);
        fragmenterActive = true;
    }

    const int cells = voxelData->cellCount();
    for (int index : removedCells)
        if (index >= 0 && index < cells) voxelData->voxels[index] = Voxel::emptyVoxel();
    // Keeps the isolator's occupancy in step with the grid; the remaining-voxel test below may
    // count from it.
    if (isolator) isolator->EmptyCells(removedCells);
    {
        const auto callbacks = onVoxelsRemoved;
        for (const auto& callback : callbacks)
            callback(removedCells);
    }

    if (activeCount && !CurrentActiveCountLarger(miniActiveCount))
    {
        objectDestructionRequested = true;
        destructionActive = false;
        co_return;
    }
    destructionActive = false;
    lockIsolatorRun = lockIsolatorRebuild = false;
    // A hit that selected no cell changed nothing, so it asks for neither a mesh nor an isolation
    // pass. The locks are already open here, so the next UpdateIsolation can serve the request.
    if (!removedCells.empty())
    {
        meshRegenerationRequested = true;
        if (isolationMode() != IsolationMode::None) isolatorRequested = true;
    }
}

// Collects the fragmenter's result in one of two forms: grids with positions, placed from the
// fragment template, or positions alone, placed from the voxel template. Each way out without
// anything to place clears fragmenterActive itself, since SpawnPendingFragments is then not
// reached to do it.
void DynamicVoxelObj::FinishFragmenting()
{
    VM_PROFILE_ZONE("VoxelObj/Fragments");
    if (!voxelData || !fragmenter)
    {
        fragmenterActive = false;
        return;
    }
    std::vector<engine::Vector3> positions;
    std::vector<std::unique_ptr<VoxelData>> fragments = fragmenter->CreateFragments(*voxelData, positions);
    mPendingFragments.clear();
    mNextFragment = 0;
    // Read once, so fragments placed in later frames keep the orientation that belongs to their
    // stored positions even if this object turns meanwhile.
    mFragmentRotation = transform()->rotation();
    mFragmentTemplate = nullptr;
    if (!fragments.empty())
    {
        if (destroyScore) VoxelObjectHost::Current().AddDestroyScore(static_cast<int>(fragments.size()));
        mFragmentTemplate = engine::Templates::Load(dynamicSettings->fragmentTemplate);
        if (!mFragmentTemplate)
        {
            engine::log::Warning("No fragment template \"" + dynamicSettings->fragmentTemplate + "\"",
                                 name());
            fragmenterActive = false;
            return;
        }
        mPendingFragments.reserve(fragments.size());
        for (std::size_t i = 0; i < fragments.size(); ++i)
            mPendingFragments.push_back({std::move(fragments[i]), VoxelToWorld(positions[i])});
    }
    else if (!positions.empty() && fragmenter->UseVoxelFragments())
    {
        // These entries carry no grid, and the template left null above sends them to the voxel
        // template branch when they are placed.
        mPendingFragments.reserve(positions.size());
        for (const engine::Vector3& position : positions)
            mPendingFragments.push_back({nullptr, VoxelToWorld(position)});
    }
    if (mPendingFragments.empty())
    {
        fragmenterActive = false;
        return;
    }
    // Has to be set before the call, whose loop runs only while it is true.
    mSpawning = true;
    SpawnPendingFragments();
}

void DynamicVoxelObj::SpawnPendingFragments()
{
    VM_PROFILE_ZONE("VoxelObj/Fragments");
    const VoxelObjectHost& host = VoxelObjectHost::Current();
    int placed = 0;
    // A callback may end the object (and drop the list) or its spawning; each fragment is taken out first.
    while (mSpawning && mNextFragment < mPendingFragments.size())
    {
        // The first four go ahead whatever the budget says; from the fifth on it decides. With the
        // budget already spent, ten fragments take three frames: 4, 4 and 2.
        if (placed >= kFragmentsPerFrame && !VoxelFrameBudget::Allows()) return;
        ++placed;
        // Lives until the end of the iteration, so the time of the callbacks counts too, and a
        // skipped fragment is also charged.
        const VoxelFrameBudget::Step step;
        PendingFragment pending = std::move(mPendingFragments[mNextFragment++]);
        engine::Ref<engine::GameObject> fragment;
        if (mFragmentTemplate)
        {
            fragment = host.TakeFromPool(mFragmentTemplate, pending.position, mFragmentRotation);
            // Only this fragment is lost; its grid is freed with the local entry and the loop goes
            // on.
            if (!fragment) continue;
            if (auto voxelObj = fragment->GetComponent<VoxelObjBase>())
            {
                // Scale and parent are set before the grid is handed over, so it arrives at an
                // object that is already configured.
                voxelObj->scaleType = ScaleType::Voxel;
                voxelObj->objectScale = dynamicScale;
                if (auto isolated = voxelObj.As<IsolatedVoxelObj>()) isolated->fragmentParent = fragmentParent;
                voxelObj->AssignVoxelData(std::move(pending.data), false);
            }
        }
        else
        {
            fragment = engine::Templates::Instantiate(dynamicSettings->voxelTemplate, pending.position,
                                                      mFragmentRotation, fragmentParent);
            if (!fragment)
            {
                engine::log::Warning("No voxel template \"" + dynamicSettings->voxelTemplate + "\"", name());
                // Leaves the loop with mSpawning still true, so the cleanup below drops the
                // remaining entries and frees the object for new requests.
                break;
            }
            // There is no grid to carry a scale, so the transform gives the single voxel its size.
            const float voxelSize = GetSingleVoxelSize();
            fragment->transform()->SetLocalScale(engine::Vector3(voxelSize, voxelSize, voxelSize));
        }
        const auto callbacks = onFragmentSpawned;
        for (const auto& callback : callbacks)
            callback(fragment);
    }
    // False here means that a callback ended the spawning, for example through DisposeAll, which
    // has already cleared the list and the flags.
    if (!mSpawning) return;
    mSpawning = false;
    mPendingFragments.clear();
    mFragmentTemplate = nullptr;
    fragmenterActive = false;
}

void DynamicVoxelObj::CreateJobs()
{
    IsolatedVoxelObj::CreateJobs();
    if (!voxelData) return;
    if (!destructor) destructor = std::make_unique<VoxelDestructor>(voxelData->length);
    // An existing fragmenter is kept, so a later change of mode has no effect until DisposeAll has
    // dropped it. The Remove mode leaves the pointer null, which the routine and Update both test
    // for.
    if (!fragmenter) switch (destructionMode())
        {
        case DestructionMode::SphereBasedFragments:
            fragmenter = std::make_unique<SphereFragmenter>(*voxelData);
            break;
        case DestructionMode::SingleFragment:
            fragmenter = std::make_unique<SingleFragmenter>(*voxelData);
            break;
        case DestructionMode::VoxelFragment:
            fragmenter = std::make_unique<VoxelFragmenter>(*voxelData);
            break;
        case DestructionMode::Remove:
            break;
        }
    // Whole-number half: 101 voxels give 50, so the object lives on with 51 left and ends with 50.
    if (activeCount) miniActiveCount = voxelData->GetActiveVoxelCount() / 2;
}

void DynamicVoxelObj::QuickSetup(const engine::Ref<VoxelManager>& pManager)
{
    IsolatedVoxelObj::QuickSetup(pManager);
    if (pManager) dynamicSettings = pManager->standardDynamicSettings;
}

void DynamicVoxelObj::DestroyVoxObj()
{
    // With these cleared, CanDestroyObject no longer waits for the fragmenter when the base step
    // runs.
    destructionActive = fragmenterActive = false;
    IsolatedVoxelObj::DestroyVoxObj();
}

// A running fragmenter or fragments still waiting to be placed hold back the end, because
// DisposeAll would drop them.
bool DynamicVoxelObj::CanDestroyObject() const
{
    return IsolatedVoxelObj::CanDestroyObject() && !fragmenterActive;
}

void DynamicVoxelObj::DisposeAll()
{
    if (auto* job = dynamic_cast<VoxelJob*>(destructor.get())) job->Dispose();
    // An empty destructor also ends the wait in DestructionRoutine, which then releases its flag
    // and locks.
    destructor.reset();
    if (auto* job = dynamic_cast<VoxelJob*>(fragmenter.get())) job->Dispose();
    fragmenter.reset();
    fragmenterActive = false;
    // Fragments still waiting to be placed go with the grid they came from.
    mSpawning = false;
    mPendingFragments.clear();
    mFragmentTemplate = nullptr;
    IsolatedVoxelObj::DisposeAll();
}

void DynamicVoxelObj::Update()
{
    IsolatedVoxelObj::Update();
    // fragmenterActive stays set while fragments are being placed, so mSpawning is tested first;
    // otherwise FinishFragmenting could collect the same result again.
    if (mSpawning)
        SpawnPendingFragments();
    else if (fragmenterActive && fragmenter && fragmenter->IsFinished())
        FinishFragmenting();
}

bool DynamicVoxelObj::AssertVoxelObject()
{
    if (!dynamicSettings)
    {
        engine::log::Error("No dynamic Voxel object settings assigned!", name());
        return false;
    }
    return IsolatedVoxelObj::AssertVoxelObject();
}

void DynamicVoxelObj::OnDisable()
{
    IsolatedVoxelObj::OnDisable();
    // The carving routine ended with the deactivation: nothing may believe it still runs, or a pooled
    // object would refuse every request and never isolate again.
    destructionActive = false;
    // fragmenterActive is left alone: Update polls that work, not the routine, so it can still be
    // finished once the object updates again.
    lockIsolatorRun = lockIsolatorRebuild = false;
}
} // namespace Shardwork
