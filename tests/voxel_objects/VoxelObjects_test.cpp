#include "VoxelTestGrids.h"

#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

using namespace Shardwork;
using voxeltest::Grid;
using voxeltest::Solid;

namespace
{
constexpr const char* kFragmentTemplate = "Test/VoxelFragment";
constexpr const char* kLooseTemplate = "Test/LoosePart";

struct ObjectSetup
{
    DestructionMode destruction = DestructionMode::SingleFragment;
    IsolationMode isolation = IsolationMode::None;
    bool activeCount = false;
    bool destroyScore = true;
    EmptyAction emptyAction = EmptyAction::Deactive;
    bool boxCollider = false;
};

/// Adds the "Voxel Mesh" child with holder and collider, as the object templates do.
template <class T>
engine::Ref<T> AddVoxelObject(const engine::Ref<engine::GameObject>& pObject, const ObjectSetup& pSetup)
{
    const auto child = engine::GameObject::Create("Voxel Mesh", pObject->transform());
    auto obj = pObject->AddComponent<T>();
    obj->targetFilter = child->AddComponent<engine::MeshFilter>();
    if (pSetup.boxCollider)
        obj->targetCollider = child->AddComponent<engine::BoxCollider>();
    else
        obj->targetCollider = child->AddComponent<engine::MeshCollider>();
    auto mesh = std::make_shared<MeshSettingsObj>();
    mesh->emptyAction = pSetup.emptyAction;
    obj->meshSettings = mesh;
    if constexpr (std::is_base_of_v<IsolatedVoxelObj, T>)
    {
        auto iso = std::make_shared<IsoSettings>();
        iso->isolationMode = pSetup.isolation;
        iso->isolationFragmentTemplate = kLooseTemplate;
        obj->isoSettings = iso;
    }
    if constexpr (std::is_base_of_v<DynamicVoxelObj, T>)
    {
        auto dyn = std::make_shared<DynSettings>();
        dyn->destructionMode = pSetup.destruction;
        dyn->fragmentTemplate = kFragmentTemplate;
        obj->dynamicSettings = dyn;
        obj->activeCount = pSetup.activeCount;
        obj->destroyScore = pSetup.destroyScore;
    }
    return obj;
}

class VoxelObjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VoxelObjectHost::Current() = {};
        VoxelObjectHost::Current().postMessage = [this](const std::string& pText)
        { toasts.push_back(pText); };
        VoxelObjectHost::Current().addDestroyScore = [this](int pAdd) { score += pAdd; };
        engine::Templates::Register(kFragmentTemplate, [](const engine::Ref<engine::GameObject>& pRoot)
                                    { AddVoxelObject<VoxelObjBase>(pRoot, {}); });
        engine::Templates::Register(kLooseTemplate,
                                    [](const engine::Ref<engine::GameObject>& pRoot)
                                    {
                                        ObjectSetup setup;
                                        setup.isolation = IsolationMode::Remove;
                                        AddVoxelObject<DynamicVoxelObj>(pRoot, setup);
                                    });
    }
    void TearDown() override { VoxelObjectHost::Current() = {}; }

    engine::Ref<DynamicVoxelObj> Make(std::unique_ptr<VoxelData> pGrid, const ObjectSetup& pSetup = {})
    {
        auto obj = AddVoxelObject<DynamicVoxelObj>(engine::GameObject::Create("Building"), pSetup);
        obj->AssignVoxelData(std::move(pGrid), false);
        return obj;
    }

    static bool Idle(const DynamicVoxelObj& pObj)
    {
        return !pObj.meshRegenerationActive && !pObj.meshRegenerationRequested && !pObj.destructionActive &&
               !pObj.fragmenterActive && !pObj.isolatorActive && !pObj.isolationProcessorActive &&
               !pObj.isolatorRequested && !pObj.colliderBakeActive && !pObj.colliderBakeRequested &&
               !pObj.objectDestructionRequested;
    }
    /// Frames until every job of the object has ended (the jobs run on workers; the frames only poll).
    void Settle(const engine::Ref<DynamicVoxelObj>& pObj)
    {
        ASSERT_TRUE(
            runner.RunUntil([&] { return !pObj || !pObj->isActiveAndEnabled() || Idle(*pObj); }, 100000));
    }
    /// World point of a cell centre of the object.
    static engine::Vector3 Cell(const engine::Ref<DynamicVoxelObj>& pObj, engine::Vector3 pCell)
    {
        return pObj->targetFilter->transform()->TransformPoint(pCell * pObj->GetSingleVoxelSize());
    }

    engine::TestRunner runner;
    std::vector<std::string> toasts;
    int score = 0;
};
} // namespace

TEST_F(VoxelObjects, RequestsAreAcceptedOnlyWhenIdleValidAndUnprotected)
{
    enum class Change
    {
        None,
        Protected,
        SmallRange,
        Disabled,
        Deactivated,
        ListenerCancels,
        BusyInTheSameFrame
    };
    struct Case
    {
        const char* name;
        Change change;
        bool accepted;
        int toasts;
    };
    const Case cases[] = {
        {"idle", Change::None, true, 0},
        {"protected", Change::Protected, false, 1},
        {"range 0.5", Change::SmallRange, false, 0},
        {"disabled", Change::Disabled, false, 0},
        {"inactive", Change::Deactivated, false, 0},
        {"listener cancels", Change::ListenerCancels, false, 0},
        {"second hit in the same frame", Change::BusyInTheSameFrame, false, 0},
    };
    for (const Case& c : cases)
    {
        toasts.clear();
        auto obj = Make(Solid({8, 8, 8}));
        Settle(obj);
        const engine::Vector3 centre = Cell(obj, {4, 4, 4});
        float range = 2.0f;
        switch (c.change)
        {
        case Change::None:
            break;
        case Change::Protected:
            obj->undestruction = true;
            break;
        case Change::SmallRange:
            range = 0.5f;
            break;
        case Change::Disabled:
            obj->SetEnabled(false);
            break;
        case Change::Deactivated:
            obj->gameObject()->SetActive(false);
            break;
        case Change::ListenerCancels:
            obj->onVoxelDestruction.push_back(
                [](DynamicVoxelObj&, VoxDestructionEventArgs& pArgs)
                { pArgs.BlockDestruction = pArgs.DestructionDate.range > 1.0f; });
            break;
        case Change::BusyInTheSameFrame:
            ASSERT_TRUE(obj->AddDestruction_Sphere(centre, 1.0f));
            break;
        }
        const int before = c.change == Change::BusyInTheSameFrame ? 512 - 7 : 512;
        EXPECT_EQ(obj->AddDestruction_Sphere(centre, range), c.accepted) << c.name;
        EXPECT_EQ(static_cast<int>(toasts.size()), c.toasts) << c.name;
        if (c.toasts > 0)
        {
            EXPECT_EQ(toasts[0], "请先摧毁其他部位");
        }
        // A refused request changes nothing; an object switched off accepts again once it is back on.
        if (c.change == Change::Disabled) obj->SetEnabled(true);
        if (c.change == Change::Deactivated) obj->gameObject()->SetActive(true);
        Settle(obj);
        EXPECT_EQ(obj->ActiveVoxelCount(), c.accepted ? 512 - 33 : before) << c.name;
        if (c.change == Change::Disabled || c.change == Change::Deactivated)
        {
            EXPECT_TRUE(obj->AddDestruction_Sphere(centre, range)) << c.name;
            Settle(obj);
            EXPECT_EQ(obj->ActiveVoxelCount(), 512 - 33) << c.name;
        }
        engine::Object::DestroyImmediate(obj->gameObject());
    }
}

TEST_F(VoxelObjects, AnObjectEndsWholeOnceHalfOfItsVoxelsAreGone)
{
    // 1,000 voxels at job creation (miniActiveCount 500). The cube takes the layers y = 0..4 of a 10 x 10
    // block: 500 cells. With one of them missing and put on top instead, it takes 499 and leaves 501.
    for (const bool leaves501 : {true, false})
    {
        auto grid = Grid({10, 11, 10},
                         [&](int x, int y, int z)
                         {
                             if (leaves501 && x == 0 && z == 0 && (y == 0 || y == 10))
                                 return y == 10 ? Voxel(1, 1) : Voxel();
                             return y < 10 ? Voxel(1, 1) : Voxel();
                         });
        ObjectSetup setup;
        setup.activeCount = true;
        auto obj = Make(std::move(grid), setup);
        Settle(obj);
        ASSERT_EQ(obj->miniActiveCount, 500);
        score = 0;
        std::vector<engine::Ref<engine::GameObject>> spawned;
        obj->onFragmentSpawned.push_back([&](const engine::Ref<engine::GameObject>& pFragment)
                                         { spawned.push_back(pFragment); });
        int destroyed = 0;
        obj->onVoxelDestroy.push_back([&] { ++destroyed; });
        ASSERT_EQ(obj->ActiveVoxelCount(), 1000);
        int removedCount = -1;
        obj->onVoxelsRemoved.push_back([&](std::span<const int> pCells)
                                       { removedCount = static_cast<int>(pCells.size()); });
        ASSERT_TRUE(obj->AddDestruction_Cube(Cell(obj, {4.5f, -0.5f, 4.5f}), 5.0f));
        Settle(obj);
        EXPECT_EQ(removedCount, 500);
        // Both hits spawn their one fragment and count it; only the second ends the object.
        EXPECT_EQ(score, 1) << leaves501;
        ASSERT_EQ(spawned.size(), 1u) << leaves501;
        EXPECT_EQ(destroyed, leaves501 ? 0 : 1);
        EXPECT_EQ(obj->gameObject()->activeSelf(), leaves501);
        if (leaves501)
        {
            EXPECT_EQ(obj->ActiveVoxelCount(), 501);
        }
        else
        {
            EXPECT_FALSE(obj->voxelData);
        }
        engine::Object::DestroyImmediate(obj->gameObject());
    }
}

TEST_F(VoxelObjects, WholeObjectTestsCountOnlyFilledSelectedCells)
{
    // 8 filled cells in a 10^3 grid. Mode Remove ends the object when the shape covers all 8; a bigger
    // shape that covers only 2 of them in a lot of air carves them.
    struct Case
    {
        const char* name;
        DestructionMode mode;
        engine::Vector3 centre;
        float range;
        bool endsWhole;
        int left;
    };
    const Case cases[] = {
        {"remove, all filled cells covered", DestructionMode::Remove, {4.5f, 4.5f, 4.5f}, 2.0f, true, 0},
        {"remove, two filled cells in air", DestructionMode::Remove, {1.0f, 4.5f, 4.0f}, 3.1f, false, 6},
        // The sphere test with minSphereRadius 5: more than 5 filled cells selected of at most 5.
        {"spheres, 8 filled cells",
         DestructionMode::SphereBasedFragments,
         {4.5f, 4.5f, 4.5f},
         2.0f,
         false,
         0},
    };
    for (const Case& c : cases)
    {
        auto grid =
            Grid({10, 10, 10}, [](int x, int y, int z)
                 { return x >= 4 && x < 6 && y >= 4 && y < 6 && z >= 4 && z < 6 ? Voxel(1, 1) : Voxel(); });
        ObjectSetup setup;
        setup.destruction = c.mode;
        auto obj = Make(std::move(grid), setup);
        Settle(obj);
        int destroyed = 0;
        obj->onVoxelDestroy.push_back([&] { ++destroyed; });
        int removedLists = 0;
        obj->onVoxelsRemoved.push_back([&](std::span<const int>) { ++removedLists; });
        ASSERT_TRUE(obj->AddDestruction_Sphere(Cell(obj, c.centre), c.range)) << c.name;
        Settle(obj);
        EXPECT_EQ(destroyed, c.endsWhole || c.left == 0 ? 1 : 0) << c.name;
        // A whole-object end leaves the grid as it was: nothing is reported removed.
        EXPECT_EQ(removedLists, c.endsWhole ? 0 : 1) << c.name;
        if (c.left > 0)
        {
            EXPECT_EQ(obj->ActiveVoxelCount(), c.left) << c.name;
        }
        engine::Object::DestroyImmediate(obj->gameObject());
    }
}

TEST_F(VoxelObjects, OneHitCarvesMeshesBakesSpawnsAndDropsLooseParts)
{
    // A 12 x 12 x 4 wall; a line through its lower middle cuts the upper left part free of the ground.
    ObjectSetup setup;
    setup.isolation = IsolationMode::Fragment;
    auto obj = Make(Solid({12, 12, 4}), setup);
    Settle(obj);
    const auto firstMesh = obj->cMesh;
    ASSERT_TRUE(firstMesh);
    auto collider = obj->targetCollider.As<engine::MeshCollider>();
    EXPECT_EQ(collider->sharedMesh(), firstMesh);

    std::vector<engine::Ref<engine::GameObject>> loose;
    obj->onIsolationFragmentCreated.push_back([&](const engine::Ref<engine::GameObject>& pPart)
                                              { loose.push_back(pPart); });
    score = 0;
    ASSERT_TRUE(obj->AddDestruction_Cube(Cell(obj, {3.0f, 5.5f, 1.5f}), 3.0f));
    ASSERT_TRUE(obj->destructionActive);
    Settle(obj);
    // The cube removed x 0..6, y 3..8 (z all): the part above, x 0..6, y 9..11, hangs only on x 7..11 and
    // stays; nothing is loose yet.
    EXPECT_TRUE(loose.empty());
    EXPECT_EQ(obj->ActiveVoxelCount(), 12 * 12 * 4 - 7 * 6 * 4);
    EXPECT_EQ(score, 1);
    EXPECT_NE(obj->cMesh, firstMesh);
    EXPECT_EQ(collider->sharedMesh(), obj->cMesh);

    // A second cut through x 7..11 at the same height separates the top band from the ground.
    ASSERT_TRUE(
        obj->AddDestruction_Line(Cell(obj, {6.0f, 6.0f, 0.0f}), Cell(obj, {12.0f, 6.0f, 0.0f}), 3.0f));
    Settle(obj);
    ASSERT_EQ(loose.size(), 1u);
    const auto part = loose[0]->GetComponent<VoxelObjBase>();
    ASSERT_TRUE(part);
    ASSERT_TRUE(part->voxelData);
    // The loose part became its own object, and its voxels left this one.
    const int partVoxels = part->ActiveVoxelCount();
    EXPECT_GT(partVoxels, 0);
    EXPECT_EQ(part->GetSingleVoxelSize(), obj->GetSingleVoxelSize());
    for (int i = 0; i < obj->voxelData->cellCount(); ++i)
        if (obj->voxelData->voxels[i].active)
        {
            EXPECT_LT(VoxelObjBase::To3D(i, 12, 12).y, 6.0f);
        }
    EXPECT_EQ(score, 2);
}

TEST_F(VoxelObjects, AnObjectDeactivatedMidHitAcceptsHitsAgainWhenReused)
{
    ObjectSetup setup;
    setup.isolation = IsolationMode::Remove;
    auto obj = Make(Solid({16, 16, 16}), setup);
    Settle(obj);
    ASSERT_TRUE(obj->AddDestruction_Sphere(Cell(obj, {8, 8, 8}), 3.0f));
    // Back to the pool before the routine resumed: the routine ends with the deactivation.
    obj->gameObject()->SetActive(false);
    runner.RunFrames(2);
    obj->gameObject()->SetActive(true);
    obj->AssignVoxelData(Solid({6, 6, 6}), false);
    Settle(obj);
    EXPECT_FALSE(obj->destructionActive);
    ASSERT_TRUE(obj->AddDestruction_Sphere(Cell(obj, {3, 3, 3}), 1.0f));
    Settle(obj);
    EXPECT_EQ(obj->ActiveVoxelCount(), 216 - 7);
}

TEST_F(VoxelObjects, MeshPivotAndBoxColliderFollowTheGrid)
{
    ObjectSetup setup;
    setup.boxCollider = true;
    auto obj = Make(Solid({4, 6, 2}), setup);
    Settle(obj);
    const engine::Bounds first = obj->cMesh->bounds();
    const engine::Vector3 holder = obj->targetFilter->transform()->localPosition();
    // The first mesh's centre lands on the object's origin.
    const engine::Vector3 centre = holder + first.center;
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-5f);
    auto box = obj->targetCollider.As<engine::BoxCollider>();
    EXPECT_EQ(box->size(), first.size());
    // Carving the top layers keeps the rest in place and shrinks the box.
    ASSERT_TRUE(obj->AddDestruction_Cube(Cell(obj, {1.5f, 5.0f, 0.5f}), 2.0f));
    Settle(obj);
    EXPECT_EQ(obj->targetFilter->transform()->localPosition(), holder);
    EXPECT_EQ(obj->cMesh->bounds().min(), first.min());
    EXPECT_EQ(box->size(), obj->cMesh->bounds().size());
    EXPECT_LT(box->size().y, first.size().y);
}

TEST_F(VoxelObjects, EndingRecyclesTheUnitOrFollowsTheEmptyAction)
{
    struct Case
    {
        const char* name;
        EmptyAction action;
        bool carriesUnit;
        bool activeAfter;
        bool destroyedAfter;
    };
    const Case cases[] = {
        {"unit", EmptyAction::Destroy, true, true, false},
        {"deactivate", EmptyAction::Deactive, false, false, false},
        {"destroy", EmptyAction::Destroy, false, true, true},
        {"none", EmptyAction::None, false, true, false},
    };
    for (const Case& c : cases)
    {
        int recycled = 0;
        VoxelObjectHost::Current().recycleUnit = [&](const engine::Ref<engine::GameObject>&)
        {
            ++recycled;
            return c.carriesUnit;
        };
        ObjectSetup setup;
        setup.emptyAction = c.action;
        setup.destruction = DestructionMode::Remove;
        auto obj = Make(Solid({2, 2, 2}), setup);
        Settle(obj);
        // Removing every voxel ends the object in the per-frame step after the request.
        ASSERT_TRUE(obj->AddDestruction_Cube(Cell(obj, {0.5f, 0.5f, 0.5f}), 2.0f)) << c.name;
        const engine::Ref<engine::GameObject> object = obj->gameObject();
        Settle(obj);
        EXPECT_EQ(recycled, 1) << c.name;
        // Destroyed objects are released at the end of the frame.
        EXPECT_EQ(!object, c.destroyedAfter) << c.name;
        if (!object) continue;
        EXPECT_FALSE(obj->isValidObject) << c.name;
        EXPECT_EQ(object->activeSelf(), c.activeAfter) << c.name;
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(VoxelObjects, VoxelSizeAndSetUpChecks)
{
    auto obj = AddVoxelObject<DynamicVoxelObj>(engine::GameObject::Create("Units"), {});
    obj->scaleType = ScaleType::Units;
    obj->objectScale = 13.0f;
    obj->AssignVoxelData(Solid({3, 4, 12}), false);
    EXPECT_FLOAT_EQ(obj->GetSingleVoxelSize(), 1.0f);
    obj->scaleType = static_cast<ScaleType>(7);
    EXPECT_THROW(obj->GetSingleVoxelSize(), std::logic_error);

    struct Case
    {
        const char* message;
        std::function<void(DynamicVoxelObj&)> breakIt;
    };
    const Case cases[] = {
        {"No dynamic Voxel object settings assigned!", [](DynamicVoxelObj& o) { o.dynamicSettings.reset(); }},
        {"No isolation settings assigned!", [](DynamicVoxelObj& o) { o.isoSettings.reset(); }},
        {"Object scale can not be zero!", [](DynamicVoxelObj& o) { o.objectScale = 0.0f; }},
        {"Target filter is null!", [](DynamicVoxelObj& o) { o.targetFilter = nullptr; }},
        {"Mesh settings not assigned!", [](DynamicVoxelObj& o) { o.meshSettings.reset(); }},
        {"If setPivot is enabled the targetFilter needs to be on a child of the object!",
         [](DynamicVoxelObj& o) { o.targetFilter = o.gameObject()->AddComponent<engine::MeshFilter>(); }},
    };
    for (const Case& c : cases)
    {
        auto broken = AddVoxelObject<DynamicVoxelObj>(engine::GameObject::Create("Broken"), {});
        c.breakIt(*broken);
        engine::log::ScopedCapture log;
        broken->AssignVoxelData(Solid({2, 2, 2}), false);
        EXPECT_FALSE(broken->isCreated) << c.message;
        EXPECT_TRUE(log.Contains(engine::log::Level::Error, c.message)) << c.message;
        runner.RunFrames(3);
        EXPECT_FALSE(broken->cMesh) << c.message;
    }
}

TEST_F(VoxelObjects, AnObjectThatEndedIsHeldStillUntilItsNextColliderIsBaked)
{
    // An ended object goes back to the pool without its collider; the pool hands it out again with a new
    // grid, long after its start step. It must not fall through the world before the new collider is there.
    auto obj = Make(Solid({3, 3, 3}));
    auto body = obj->gameObject()->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    Settle(obj);
    ASSERT_FALSE(body->isKinematic());
    obj->DestroyVoxObj();
    ASSERT_FALSE(obj->gameObject()->activeSelf());
    ASSERT_FALSE(obj->targetCollider.As<engine::MeshCollider>()->sharedMesh());

    obj->gameObject()->SetActive(true);
    obj->AssignVoxelData(Solid({2, 2, 2}), false);
    EXPECT_TRUE(body->isKinematic());
    Settle(obj);
    EXPECT_TRUE(obj->targetCollider.As<engine::MeshCollider>()->sharedMesh());
    EXPECT_FALSE(body->isKinematic());
}

TEST_F(VoxelObjects, AnObjectEndedWhileItsJobsRunStaysSoundAndTakesANewGrid)
{
    // Ended as a whole in the frame a mesh or a hit of its own was still running, and kept active (empty
    // action None): the routines find their jobs gone and end, and the object lives on with a new grid.
    for (const bool hit : {false, true})
    {
        ObjectSetup setup;
        setup.emptyAction = EmptyAction::None;
        setup.destruction = DestructionMode::Remove;
        auto obj = AddVoxelObject<DynamicVoxelObj>(engine::GameObject::Create("Piece"), setup);
        obj->AssignVoxelData(Solid({24, 24, 24}), false);
        if (hit)
        {
            Settle(obj);
            ASSERT_TRUE(obj->AddDestruction_Sphere(Cell(obj, {12, 12, 12}), 4.0f));
        }
        obj->DestroyVoxObj();
        runner.RunFrames(5);
        EXPECT_FALSE(obj->destructionActive) << hit;
        EXPECT_FALSE(obj->meshRegenerationActive) << hit;
        obj->AssignVoxelData(Solid({4, 4, 4}), false);
        Settle(obj);
        EXPECT_TRUE(obj->cMesh) << hit;
        EXPECT_EQ(obj->ActiveVoxelCount(), 64) << hit;
        engine::Object::DestroyImmediate(obj->gameObject());
    }
}

namespace
{
/// A fragment that takes a while to place, so each frame's budget is spent after the fragments a frame
/// places at least.
class SlowToPlace : public engine::Behaviour
{
public:
    void Awake() override { std::this_thread::sleep_for(std::chrono::microseconds(400)); }
};
} // namespace

TEST_F(VoxelObjects, AHitsFragmentsArePlacedOverFramesWithinTheBudgetAndAllArrive)
{
    constexpr const char* kSlowFragment = "Test/SlowFragment";
    engine::Templates::Register(kSlowFragment,
                                [](const engine::Ref<engine::GameObject>& pRoot)
                                {
                                    AddVoxelObject<VoxelObjBase>(pRoot, {});
                                    pRoot->AddComponent<SlowToPlace>();
                                });
    ObjectSetup setup;
    setup.destruction = DestructionMode::SphereBasedFragments;
    auto obj = Make(Solid({16, 16, 16}), setup);
    obj->dynamicSettings->fragmentTemplate = kSlowFragment;
    Settle(obj);
    std::vector<engine::Ref<engine::GameObject>> spawned;
    obj->onFragmentSpawned.push_back([&](const engine::Ref<engine::GameObject>& pFragment)
                                     { spawned.push_back(pFragment); });
    score = 0;
    const engine::Vector3 origin = obj->transform()->position();
    ASSERT_TRUE(obj->AddDestruction_Sphere(Cell(obj, {8, 8, 8}), 7.0f, SphereFragmenterData{1, 1, 1.0f}));
    ASSERT_TRUE(runner.RunUntil([&] { return !spawned.empty(); }, 100000));
    // All are counted at once; four are placed in the frame, which their time fills.
    const int total = score;
    ASSERT_GT(total, 3 * DynamicVoxelObj::kFragmentsPerFrame);
    EXPECT_EQ(static_cast<int>(spawned.size()), DynamicVoxelObj::kFragmentsPerFrame);
    EXPECT_TRUE(obj->fragmenterActive);
    EXPECT_FALSE(obj->AddDestruction_Sphere(Cell(obj, {2, 2, 2}), 2.0f)) << "busy while placing";
    // The object moving on does not move where the rest of its fragments appear.
    obj->transform()->SetPosition(origin + engine::Vector3(100, 0, 0));
    std::size_t before = spawned.size();
    while (obj->fragmenterActive)
    {
        runner.Step();
        const std::size_t now = spawned.size();
        EXPECT_EQ(now - before,
                  std::min<std::size_t>(DynamicVoxelObj::kFragmentsPerFrame, static_cast<std::size_t>(total) - before));
        before = now;
    }
    ASSERT_EQ(static_cast<int>(spawned.size()), total);
    EXPECT_EQ(score, total);
    for (const auto& fragment : spawned)
        EXPECT_LT((fragment->transform()->position() - origin).magnitude(), 20.0f);
    Settle(obj);
    EXPECT_TRUE(obj->AddDestruction_Sphere(Cell(obj, {2, 2, 2}), 2.0f));
    Settle(obj);
}

TEST_F(VoxelObjects, ObjectsWhoseJobsEndTogetherShareEachFramesBudgetAndAllGetTheirMeshAndCollider)
{
    // Two dozen fragments get their grids in one frame. Taking a mesh costs at least 0.4 ms here, so a
    // frame's budget is spent after two: the rest wait for later frames, whatever the load, and every
    // fragment still ends with its mesh, its baked collider and its body let go.
    constexpr int kObjects = 24;
    std::vector<engine::Ref<VoxelObjBase>> objects;
    std::map<int, int> meshesInFrame;
    for (int i = 0; i < kObjects; ++i)
    {
        const auto go = engine::GameObject::Create("Fragment");
        go->AddComponent<engine::Rigidbody>();
        auto obj = AddVoxelObject<VoxelObjBase>(go, {});
        obj->onMeshGenerated.push_back(
            [&](const std::shared_ptr<engine::Mesh>&)
            {
                std::this_thread::sleep_for(std::chrono::microseconds(400));
                ++meshesInFrame[engine::Time::frameCount()];
            });
        objects.push_back(obj);
    }
    for (const auto& obj : objects)
        obj->AssignVoxelData(Solid({3, 3, 3}), false);
    auto done = [&]
    {
        return std::all_of(objects.begin(), objects.end(),
                           [](const engine::Ref<VoxelObjBase>& pObj)
                           {
                               return !pObj->meshRegenerationActive && !pObj->meshRegenerationRequested &&
                                      !pObj->colliderBakeActive && !pObj->colliderBakeRequested;
                           });
    };
    ASSERT_TRUE(runner.RunUntil(done, 100000));
    int meshes = 0;
    for (const auto& [frame, count] : meshesInFrame)
    {
        EXPECT_LE(count, 2) << "frame " << frame;
        meshes += count;
    }
    EXPECT_EQ(meshes, kObjects);
    EXPECT_GE(static_cast<int>(meshesInFrame.size()), kObjects / 2);
    for (const auto& obj : objects)
    {
        ASSERT_TRUE(obj->cMesh);
        EXPECT_GT(obj->cMesh->vertexCount(), 0);
        EXPECT_EQ(obj->targetCollider.As<engine::MeshCollider>()->sharedMesh(), obj->cMesh);
        EXPECT_FALSE(obj->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic());
    }
    for (const auto& obj : objects)
        engine::Object::DestroyImmediate(obj->gameObject());
}

TEST_F(VoxelObjects, EachGridAnObjectIsGivenIsMeshedAndBakedOnce)
{
    // A fresh object starts its mesh as it is created; one created before starts it in its next step. Either
    // way the grid's request is the one run, not a second mesh and bake of the same cells.
    for (const bool createdBefore : {false, true})
    {
        auto obj = AddVoxelObject<VoxelObjBase>(engine::GameObject::Create("Fragment"), {});
        int meshes = 0;
        obj->onMeshGenerated.push_back([&meshes](const std::shared_ptr<engine::Mesh>&) { ++meshes; });
        const auto idle = [&]
        {
            return !obj->meshRegenerationActive && !obj->meshRegenerationRequested && !obj->colliderBakeActive &&
                   !obj->colliderBakeRequested;
        };
        if (createdBefore)
        {
            obj->AssignVoxelData(Solid({3, 3, 3}), false);
            ASSERT_TRUE(runner.RunUntil(idle, 100000));
            meshes = 0;
        }
        obj->AssignVoxelData(Solid({4, 2, 3}), false);
        ASSERT_TRUE(runner.RunUntil(idle, 100000));
        EXPECT_EQ(meshes, 1) << (createdBefore ? "created before" : "fresh");
        ASSERT_TRUE(obj->cMesh);
        EXPECT_EQ(obj->targetCollider.As<engine::MeshCollider>()->sharedMesh(), obj->cMesh);
        engine::Object::DestroyImmediate(obj->gameObject());
    }
}

TEST_F(VoxelObjects, AnIsolatingObjectsWholeObjectTestCountsWhatItsHitsAndLoosePartsLeft)
{
    // A column of 2 x 6 x 2 on the ground and a loose block of 2 x 2 x 2 above it. The first hit takes the
    // column's top, and its isolation pass drops the block; the second hit's whole-object test must count
    // only what is left: covering it all ends the object as a whole, leaving the bottom layer out carves.
    struct Case
    {
        const char* name;
        float centreY;
        float halfExtends;
        bool endsWhole;
    };
    const Case cases[] = {{"covers what is left", 2.5f, 3.0f, true}, {"leaves the bottom layer", 3.0f, 2.5f, false}};
    for (const Case& c : cases)
    {
        auto grid = Grid({10, 10, 10}, [](int x, int y, int z)
                         {
                             const bool column = x >= 4 && x < 6 && z >= 4 && z < 6;
                             return column && (y < 6 || (y >= 8 && y < 10)) ? Voxel(1, 1) : Voxel();
                         });
        ObjectSetup setup;
        setup.destruction = DestructionMode::Remove;
        setup.isolation = IsolationMode::Remove;
        auto obj = Make(std::move(grid), setup);
        Settle(obj);
        ASSERT_TRUE(obj->AddDestruction_Sphere(Cell(obj, {4.5f, 5.0f, 4.5f}), 1.0f)) << c.name;
        Settle(obj);
        const int left = obj->ActiveVoxelCount();
        ASSERT_GT(left, 4) << c.name;
        ASSERT_LT(left, 24) << c.name << ": the block is gone and the top carved";
        int destroyed = 0;
        obj->onVoxelDestroy.push_back([&] { ++destroyed; });
        // Carving every cell would end the object too, but through its empty mesh, after reporting them.
        int removedLists = 0;
        obj->onVoxelsRemoved.push_back([&](std::span<const int>) { ++removedLists; });
        ASSERT_TRUE(obj->AddDestruction_Cube(Cell(obj, {4.5f, c.centreY, 4.5f}), c.halfExtends)) << c.name;
        Settle(obj);
        EXPECT_EQ(destroyed, c.endsWhole ? 1 : 0) << c.name;
        EXPECT_EQ(removedLists, c.endsWhole ? 0 : 1) << c.name;
        if (!c.endsWhole)
        {
            EXPECT_EQ(obj->ActiveVoxelCount(), 4) << c.name;
        }
        engine::Object::DestroyImmediate(obj->gameObject());
    }
}
