/*
 * Carries a voxel grid through meshing, mesh hand-over and collider baking, spread over frames.
 * AssignVoxelData takes a grid and raises a request; Create or a later Update then starts
 * GenerateMesh, which polls the mesher's jobs and ends in SetMesh. SetMesh feeds the filter and
 * the collider, or leaves a bake request that Update starts and later collects. Pairs of requested
 * and active flags hold this state between frames, so a change made during a run waits for the
 * next one. OnRecycle, Clear and DisposeAll undo the chain, and the mesher has to go before the
 * grid.
 */
#include "voxel_objects/objects/VoxelObjBase.h"

#include "voxel_objects/objects/VoxelFrameBudget.h"

#include "voxel_objects/VoxelManager.h"
#include "voxel_objects/meshing/GreedyMesher.h"
#include "voxel_objects/meshing/TripleGreedyMesher.h"

#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/vox/VoxFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace Shardwork
{
// The three callback lists are copied as well, so a listener registered on the source is also
// called by the copy. A scene value missing from this list would silently take its in-class
// default in the copy.
VoxelObjBase::VoxelObjBase(const VoxelObjBase& pOther)
    : engine::Behaviour(pOther), IVoxelDataTarget(), setPivot(pOther.setPivot),
      pivotPlacement(pOther.pivotPlacement), scaleType(pOther.scaleType), objectScale(pOther.objectScale),
      dynamicScale(pOther.dynamicScale), targetFilter(pOther.targetFilter),
      targetCollider(pOther.targetCollider), meshSettings(pOther.meshSettings),
      dynamicObstacle(pOther.dynamicObstacle), calculateVoxelCount(pOther.calculateVoxelCount),
      onMeshGenerated(pOther.onMeshGenerated), onVoxelDataLoaded(pOther.onVoxelDataLoaded),
      onVoxelDestroy(pOther.onVoxelDestroy)
{
}

VoxelObjBase::~VoxelObjBase()
{
    // Jobs may still read the buffers; the owners complete them before releasing anything.
    if (mesher) mesher->Dispose();
    // DisposeAll leaves the baker alone, so that a reused object keeps it; its disposal falls to
    // the destructor.
    if (colliderBaker) colliderBaker->Dispose();
}

float VoxelObjBase::GetSingleVoxelSize() const
{
    switch (scaleType)
    {
    case ScaleType::Voxel:
        return objectScale;
    case ScaleType::Units:
    {
        if (!voxelData) return objectScale;
        // With an objectScale of 10 and a grid of 2 x 3 x 6 the diagonal is sqrt(4 + 9 + 36) = 7,
        // so one voxel measures 10 / 7, about 1.43. A grid without extent gives 0, which
        // AssertVoxelObject rejects.
        const engine::Vector3Int l = voxelData->length;
        const float diagonal = std::sqrt(static_cast<float>(l.x * l.x + l.y * l.y + l.z * l.z));
        return diagonal > 0.0f ? objectScale / diagonal : 0.0f;
    }
    }
    throw std::logic_error("Unknown voxel object scale type");
}

void VoxelObjBase::Start()
{
    // An invalid object still answers a destruction request in Update, but neither meshes nor
    // bakes until AssignVoxelData brings a grid.
    if (!voxelData) isValidObject = false;
    FreezeUntilBaked();
}

void VoxelObjBase::FreezeUntilBaked()
{
    if (meshSettings && meshSettings->freezeRbWhileBaking && meshSettings->useThreadedCollisionBaking)
    {
        auto meshCollider = targetCollider.As<engine::MeshCollider>();
        // Only a collider without a mesh needs the hold: during later bakes the previous collision
        // mesh is still assigned. Update releases the body once the bake has been taken.
        if (meshCollider && !meshCollider->sharedMesh())
            if (auto body = gameObject()->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    }
}

bool VoxelObjBase::AssertVoxelObject()
{
    // Zero comes from objectScale itself or, with ScaleType::Units, from a grid whose diagonal is
    // zero.
    if (GetSingleVoxelSize() == 0.0f)
    {
        engine::log::Error("Object scale can not be zero!", name());
        return false;
    }
    if (!targetFilter)
    {
        engine::log::Error("Target filter is null!", name());
        return false;
    }
    if (!meshSettings)
    {
        engine::log::Error("Mesh settings not assigned!", name());
        return false;
    }
    // SetMesh places the pivot by moving the filter's node; on the object's own node that would
    // move the object itself. The filter was checked for null above, so it can be dereferenced
    // here.
    if (setPivot && targetFilter->gameObject() == gameObject())
    {
        engine::log::Error("If setPivot is enabled the targetFilter needs to be on a child of the object!",
                           name());
        return false;
    }
    return true;
}

// Makes only what is lacking, so it can be called again for each new grid. The voxel size is
// passed at construction and not to Prepare, so a changed scale needs a new mesher, for which
// DisposeAll makes room.
void VoxelObjBase::CreateJobs()
{
    if (!voxelData || !meshSettings) return;
    if (!mesher)
    {
        if (meshSettings->mesherType == MeshCalculationType::Parallel3)
            mesher = std::make_unique<TripleGreedyMesher>(GetSingleVoxelSize(), *voxelData);
        else
            mesher = std::make_unique<GreedyMesher>(GetSingleVoxelSize(), *voxelData);
    }
    if (meshSettings->useThreadedCollisionBaking && !colliderBaker &&
        targetCollider.As<engine::MeshCollider>())
        colliderBaker = std::make_unique<ColliderBaker>();
}

void VoxelObjBase::Create(bool pEditorMode)
{
    if (!isActiveAndEnabled()) return;
    if (!AssertVoxelObject())
    {
        isValidObject = false;
        return;
    }
    // Lets the next SetMesh place the pivot again, as the new grid may have other bounds.
    pivotInit = false;
    if (!voxelData)
    {
        engine::log::Warning("Trying to create a voxel object without a voxelData", name());
        return;
    }
    CreateJobs();
    // In editor mode GenerateMesh has no suspension point on its path, and the disposal that
    // follows counts on it having run through: the grid and mesher it reads are gone afterwards.
    // Outside the editor they stay for the jobs and later runs.
    if (!meshRegenerationActive) StartRoutine(GenerateMesh(pEditorMode));
    if (pEditorMode) DisposeAll();
    isCreated = true;
}

void VoxelObjBase::AssignVoxelData(std::unique_ptr<VoxelData> pData, bool pEditorMode)
{
    // The running routine and its jobs work on the present grid and mesher. A caller whose grid
    // must arrive has to check meshRegenerationActive first, because pData is destroyed on this
    // return.
    if (meshRegenerationActive) return;
    // The old grid goes before pData is checked, so a null pointer also empties the object and
    // leaves it invalid.
    DisposeAll();
    if (!pData)
    {
        engine::log::Error("AssignVoxelData without valid voxeldata called!", name());
        isValidObject = false;
        return;
    }
    voxelData = std::move(pData);
    // A fragment fresh from the pool gets its grid before its first physics step, and a reused one never
    // starts again: either would fall through the world, and lose the push of its hit, without a collider.
    FreezeUntilBaked();
    if (calculateVoxelCount) startVoxelCount = currentVoxelCount = voxelData->GetActiveVoxelCount();
    // Has to precede Create, which lowers the flag again when a check fails. The request raised
    // next is answered by the routine Create starts or, on an object already created, by the next
    // Update.
    isValidObject = true;
    meshRegenerationRequested = true;
    if (!isCreated)
        Create(pEditorMode);
    else if (!pEditorMode)
        CreateJobs();
    // A callback may replace or drop the grid; the list is walked over a copy for the same reason.
    const auto callbacks = onVoxelDataLoaded;
    for (const auto& callback : callbacks)
        if (voxelData) callback(*voxelData);
}

// Runs in stages: prepare the greedy job, wait for it, build the mesh at once or in a second job,
// then hand it to SetMesh. Other code can dispose the mesher at each suspension, so it is tested
// again after every wait before it is used.
engine::Routine VoxelObjBase::GenerateMesh(bool pEditorMode)
{
    // This run meshes the grid as it stands: a request made before it is answered, one made during it runs after.
    meshRegenerationActive = true;
    meshRegenerationRequested = false;
    if (calculateVoxelCount && voxelData) currentVoxelCount = voxelData->GetActiveVoxelCount();
    // Nothing to mesh counts as an empty mesh: SetMesh clears the targets and, outside the editor,
    // requests the object's end.
    if (!voxelData || !mesher || voxelData->IsEmpty())
    {
        SetMesh(nullptr, pEditorMode);
        meshRegenerationActive = false;
        co_return;
    }
    // Outside the editor each step of the routine on the main thread waits for a frame with budget left.
    if (!pEditorMode)
        while (!VoxelFrameBudget::Allows())
        {
            co_await engine::NextFrame{};
            if (!mesher || !voxelData) co_return;
        }
    {
        VM_PROFILE_ZONE("VoxelObj/MeshStart");
        // The braces end the step before the routine suspends, so the frames spent waiting lie
        // outside it.
        const VoxelFrameBudget::Step step;
        mesher->Prepare(*voxelData);
    }
    if (!pEditorMode)
        while (!mesher->IsGreedyJobFinished())
        {
            co_await engine::NextFrame{};
            // The object ended (and let its mesher go) while the job ran, and it stays active.
            if (!mesher) co_return;
        }
    // Without the mesh job the whole mesh is built here on the calling thread and passed on in the
    // same frame.
    if (pEditorMode || !meshSettings->meshConstructionJob)
    {
        SetMesh(mesher->CreateMeshInstantly(), pEditorMode);
        meshRegenerationActive = false;
        co_return;
    }
    while (!VoxelFrameBudget::Allows())
    {
        co_await engine::NextFrame{};
        if (!mesher) co_return;
    }
    {
        VM_PROFILE_ZONE("VoxelObj/MeshJobStart");
        const VoxelFrameBudget::Step step;
        mesher->StartBuildMesh();
    }
    std::shared_ptr<engine::Mesh> mesh;
    while (true)
    {
        // A finished mesh waits in its job for a frame with budget left.
        if (mesher->IsMeshJobFinished() && VoxelFrameBudget::Allows())
        {
            {
                VM_PROFILE_ZONE("VoxelObj/MeshTake");
                const VoxelFrameBudget::Step step;
                mesh = mesher->CompleteMeshBuilding();
            }
            // Taking the mesh and handing it to the scene fall in different frames, so that their
            // costs do not add up in one. The local pointer holds the mesh meanwhile and releases
            // it if the mesher is gone by then.
            co_await engine::NextFrame{};
            break;
        }
        co_await engine::NextFrame{};
        if (!mesher) co_return;
    }
    while (mesher && !VoxelFrameBudget::Allows())
        co_await engine::NextFrame{};
    if (!mesher) co_return;
    {
        const VoxelFrameBudget::Step step;
        SetMesh(std::move(mesh), pEditorMode);
    }
    // Lowered after SetMesh, so a request raised by one of its callbacks waits for Update and does
    // not start a second routine inside this one.
    meshRegenerationActive = false;
}

void VoxelObjBase::SetMesh(std::shared_ptr<engine::Mesh> pMesh, bool pEditorMode)
{
    VM_PROFILE_ZONE("VoxelObj/SetMesh");
    cMesh = std::move(pMesh);
    {
        // Listeners are also called for a null or empty mesh and have to accept both. The copy
        // lets them change the list while it is walked.
        const auto callbacks = onMeshGenerated;
        for (const auto& callback : callbacks)
            callback(cMesh);
    }
    const bool hasMesh = cMesh && cMesh->vertexCount() > 0;
    if (targetFilter) targetFilter->SetSharedMesh(hasMesh ? cMesh : nullptr);
    // Only a request: the object is ended in Update, outside the routine and the callbacks that
    // may be running now.
    if (!hasMesh && !pEditorMode) objectDestructionRequested = true;

    if (!pivotInit)
    {
        // Set even when no pivot is placed, so the node is moved at most once per Create.
        // Otherwise an object that loses voxels would jump whenever its bounds shrink.
        pivotInit = true;
        if (setPivot && hasMesh && targetFilter)
        {
            // On one axis with bounds from -0.5 to 3.5 and a pivot of 0.5, the offset is -(-0.5 +
            // 0.5 * 4) = -1.5, which puts the middle of the mesh at the parent's origin.
            const engine::Vector3 min = cMesh->bounds().min();
            const engine::Vector3 max = cMesh->bounds().max();
            const engine::Vector3 span = max - min;
            targetFilter->transform()->SetLocalPosition(
                -(min + engine::Vector3(pivotPlacement.x * span.x, pivotPlacement.y * span.y,
                                        pivotPlacement.z * span.z)));
        }
    }

    if (dynamicObstacle) dynamicObstacle->ResetObstacle();

    if (!targetCollider) return;
    if (auto meshCollider = targetCollider.As<engine::MeshCollider>())
    {
        // Removing the collision mesh needs no bake and happens at once. With threaded baking a
        // new mesh only raises the request, and the collider keeps its previous shape until the
        // bake is taken.
        if (!hasMesh)
            meshCollider->SetSharedMesh(nullptr);
        else if (pEditorMode || !meshSettings || !meshSettings->useThreadedCollisionBaking)
            meshCollider->SetSharedMesh(cMesh);
        else
            colliderBakeRequested = true;
    }
    else if (auto box = targetCollider.As<engine::BoxCollider>())
    {
        // A box needs only the bounds, so it follows the mesh without a bake; an empty mesh
        // shrinks it to zero size.
        if (hasMesh)
        {
            box->SetCenter(cMesh->bounds().center);
            box->SetSize(cMesh->bounds().size());
        }
        else
            box->SetSize(engine::Vector3::zero());
    }
}

void VoxelObjBase::Update()
{
    // Stands before the validity check so that an invalid object can still be ended. While
    // CanDestroyObject refuses, the request stays raised and is tried again each frame.
    if (objectDestructionRequested && CanDestroyObject()) DestroyVoxObj();
    if (!isValidObject) return;
    // However many changes arrive during a run, they leave one request and so cost one further
    // run.
    if (meshRegenerationRequested && !meshRegenerationActive)
    {
        meshRegenerationRequested = false;
        StartRoutine(GenerateMesh(false));
    }
    auto meshCollider = targetCollider.As<engine::MeshCollider>();
    // One bake runs at a time. A request made meanwhile waits, and the bake then takes whatever
    // cMesh is current, so meshes in between are skipped.
    if (colliderBakeRequested && !colliderBakeActive && meshCollider && VoxelFrameBudget::Allows())
    {
        colliderBakeRequested = false;
        if (!colliderBaker) colliderBaker = std::make_unique<ColliderBaker>();
        VM_PROFILE_ZONE("VoxelObj/StartBake");
        const VoxelFrameBudget::Step step;
        colliderBakeActive = true;
        colliderBaker->BakeCollider(meshCollider, cMesh, meshSettings ? meshSettings->cookingOptions : 0);
    }
    // A finished bake waits for a frame with budget left; the object stays held still until it is taken.
    if (colliderBakeActive && colliderBaker && colliderBaker->isCompleted() && VoxelFrameBudget::Allows())
    {
        VM_PROFILE_ZONE("VoxelObj/TakeBake");
        const VoxelFrameBudget::Step step;
        colliderBakeActive = false;
        // The bake is finished before the body is released; the other way round the body could
        // move without its collider.
        colliderBaker->FinishBaking();
        if (meshSettings && meshSettings->freezeRbWhileBaking)
            if (auto body = gameObject()->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
    }
}

void VoxelObjBase::OnRecycle()
{
    // Listeners are told first, while grid and mesh are still in place; Clear releases both at the
    // end.
    const auto callbacks = onVoxelDestroy;
    for (const auto& callback : callbacks)
        callback();
    objectDestructionRequested = isValidObject = meshRegenerationActive = colliderBakeActive = false;
    meshRegenerationRequested = colliderBakeRequested = false;
    Clear();
}

void VoxelObjBase::DestroyVoxObj()
{
    OnRecycle();
    // The host is asked after the cleanup and may end a whole unit with this object. Only when it
    // declines does the empty action decide, with Destroy as the default for an object without
    // settings.
    if (VoxelObjectHost::Current().RecycleUnit(gameObject())) return;
    switch (meshSettings ? meshSettings->emptyAction : EmptyAction::Destroy)
    {
    case EmptyAction::Deactive:
        gameObject()->SetActive(false);
        break;
    case EmptyAction::Destroy:
        engine::Object::Destroy(gameObject());
        break;
    // The object stays in the scene, emptied and invalid, and can take a new grid through
    // AssignVoxelData.
    case EmptyAction::None:
        break;
    }
}

void VoxelObjBase::ReleaseMeshFromTargets()
{
    if (targetFilter) targetFilter->SetSharedMesh(nullptr);
    if (auto meshCollider = targetCollider.As<engine::MeshCollider>())
        meshCollider->SetSharedMesh(nullptr);
    else if (auto box = targetCollider.As<engine::BoxCollider>())
        box->SetSize(engine::Vector3::zero());
}

void VoxelObjBase::Clear()
{
    cMesh.reset();
    ReleaseMeshFromTargets();
    // Sends the next AssignVoxelData through Create again, with its checks and a fresh pivot.
    isCreated = false;
    DisposeAll();
}

void VoxelObjBase::DisposeAll()
{
    // The mesher goes before the grid because its jobs may still read the grid's buffers. Empty
    // pointers are skipped, so repeated calls do no harm.
    if (mesher) mesher->Dispose();
    mesher.reset();
    voxelData.reset();
}

void VoxelObjBase::QuickSetup(const engine::Ref<VoxelManager>& pManager)
{
    if (!pManager)
    {
        engine::log::Warning("Add a Voxel Manager to the scene, if you want to use quick setup", name());
        return;
    }
    // Refusing here keeps a second call from adding another mesh child.
    if (targetFilter)
    {
        engine::log::Warning("Can not create a new target Filter, already exists!", name());
        return;
    }
    const engine::Ref<engine::GameObject> child = engine::GameObject::Create("Voxel Mesh", transform());
    child->transform()->SetLocalPosition(engine::Vector3::zero());
    targetFilter = child->AddComponent<engine::MeshFilter>();
    if (pManager->standardCollider != ColliderType::None)
    {
        auto collider = child->AddComponent<engine::MeshCollider>();
        // Every collider type other than Convex and None ends up as a non-convex mesh collider.
        collider->SetConvex(pManager->standardCollider == ColliderType::Convex);
        targetCollider = collider;
    }
    else
        targetCollider = nullptr;
    child->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(pManager->standardMaterial);
    meshSettings = pManager->standardMeshSettings;
}

void VoxelObjBase::OnDisable()
{
    // Deactivation ends the routines; an object taken from a pool later must not believe one still runs,
    // and its next grid is created afresh (pivot and checks) as after a Clear.
    if (meshRegenerationActive) meshRegenerationRequested = true;
    // The interrupted run was turned into a request above, so Update can mesh the grid again once
    // the object is active.
    meshRegenerationActive = false;
    isCreated = false;
}

void VoxelObjBase::OnDestroy()
{
    DisposeAll();
}

void VoxelObjBase::OnApplicationQuit()
{
    DisposeAll();
}

// Index order is x first, then y, then z. With pXMax 4 and pYMax 3, index 17 gives x = 17 % 4 = 1,
// y = (17 % 12) / 4 = 1 and z = 17 / 12 = 1. Both maxima must be above zero.
engine::Vector3 VoxelObjBase::To3D(int pIndex, int pXMax, int pYMax)
{
    return {static_cast<float>(pIndex % pXMax), static_cast<float>((pIndex % (pXMax * pYMax)) / pXMax),
            static_cast<float>(pIndex / (pXMax * pYMax))};
}

engine::Vector3 VoxelObjBase::To3D(int pIndex) const
{
    return voxelData ? To3D(pIndex, voxelData->length.x, voxelData->length.y) : engine::Vector3::zero();
}

// Inverse of To3D: (1, 1, 1) in a 4 x 3 layer gives 1 + (1 + 1 * 3) * 4 = 17. Nothing is
// range-checked, so x = 4 there would name the first cell of the next row. The sum is a float,
// exact for whole numbers up to 2^24.
int VoxelObjBase::To1D(engine::Vector3 pPoint, int pXMax, int pYMax)
{
    return static_cast<int>(pPoint.x +
                            (pPoint.y + pPoint.z * static_cast<float>(pYMax)) * static_cast<float>(pXMax));
}

// Each axis is minimised on its own, so the result need not be a voxel of the list: (0, 5, 2) and
// (3, 1, 4) give (0, 1, 2).
engine::Vector3 VoxelObjBase::GetMinV3(const std::vector<engine::vox::VoxVoxel>& pVoxels)
{
    if (pVoxels.empty()) return engine::Vector3::zero();
    int x = INT_MAX, y = INT_MAX, z = INT_MAX;
    for (const engine::vox::VoxVoxel& v : pVoxels)
    {
        x = std::min(x, static_cast<int>(v.x));
        y = std::min(y, static_cast<int>(v.y));
        z = std::min(z, static_cast<int>(v.z));
    }
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

engine::Color VoxelObjBase::GetColorFromVoxelData() const
{
    // White stands in when there is no palette to draw from. The draw below relies on Range
    // leaving out its upper bound.
    if (!voxelData || voxelData->palette.Length() == 0) return engine::Color(1, 1, 1, 1);
    return voxelData->palette[engine::Random::Range(0, voxelData->palette.Length())];
}

// The filter's node is preferred because the pivot offset is applied there and not to the object's
// own transform.
engine::Ref<engine::Transform> VoxelObjBase::VoxelSpace() const
{
    return targetFilter ? targetFilter->transform() : transform();
}

engine::Vector3 VoxelObjBase::VoxelToWorld(engine::Vector3 pVoxel) const
{
    // Scaled first, because the node's local space is measured in voxel sizes and not in cells.
    return VoxelSpace()->TransformPoint(pVoxel * GetSingleVoxelSize());
}
} // namespace Shardwork
