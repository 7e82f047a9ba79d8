// The components a template puts next to a voxel object: carving on contact, pushing fragments, small
// objects that shrug off hits, and the effect at an object's end.
#include "VoxelTestGrids.h"

#include "voxel_objects/modification/Mod_DestroyParticleEffect.h"
#include "voxel_objects/modification/Mod_DestructionForce.h"
#include "voxel_objects/modification/Mod_SmallFragment.h"
#include "voxel_objects/modification/VoxCollider.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Shardwork;
using voxeltest::Solid;

namespace
{
// SetUp registers the templates under these names and the settings refer to them by string, so
// both sides must use the same constant.
constexpr const char* kFragmentTemplate = "Test/PushedFragment";
constexpr const char* kEffectTemplate = "Test/DustEffect";

/// A carvable object with its "Voxel Mesh" child, as the object templates lay it out.
engine::Ref<DynamicVoxelObj> AddObject(const engine::Ref<engine::GameObject>& pObject, bool pBoxCollider,
                                       bool pThreadedBake = true)
{
    const auto child = engine::GameObject::Create("Voxel Mesh", pObject->transform());
    auto obj = pObject->AddComponent<DynamicVoxelObj>();
    // The filter's transform is also what Cell uses to turn cell positions into world positions.
    obj->targetFilter = child->AddComponent<engine::MeshFilter>();
    if (pBoxCollider)
        obj->targetCollider = child->AddComponent<engine::BoxCollider>();
    else
        obj->targetCollider = child->AddComponent<engine::MeshCollider>();
    // Each object gets settings of its own, so a test can change one, such as the destruction
    // mode, without touching other objects.
    obj->meshSettings = std::make_shared<MeshSettingsObj>();
    obj->meshSettings->useThreadedCollisionBaking = pThreadedBake;
    obj->isoSettings = std::make_shared<IsoSettings>();
    obj->isoSettings->isolationMode = IsolationMode::None;
    obj->dynamicSettings = std::make_shared<DynSettings>();
    // A hit on such an object spawns fragments from the template; the small-object test switches
    // to Remove instead.
    obj->dynamicSettings->destructionMode = DestructionMode::SphereBasedFragments;
    obj->dynamicSettings->fragmentTemplate = kFragmentTemplate;
    return obj;
}

// Gravity is off so that a measured velocity comes from pushes alone and can be compared with an
// exact vector.
engine::Ref<engine::Rigidbody> AddBody(const engine::Ref<engine::GameObject>& pObject)
{
    auto body = pObject->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    return body;
}

class Modifications : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Current() gives access to shared state by reference. It is emptied here and again in
        // TearDown, so nothing set in one test reaches the next.
        VoxelObjectHost::Current() = {};
        // Fragments with a body that stays kinematic until their collider is baked on a worker.
        engine::Templates::Register(kFragmentTemplate,
                                    [](const engine::Ref<engine::GameObject>& pRoot)
                                    {
                                        // The mesh collider and the default threaded bake are what
                                        // give these fragments a time in which they are held
                                        // kinematic.
                                        AddObject(pRoot, false);
                                        AddBody(pRoot);
                                    });
        engine::Templates::Register(kEffectTemplate, [](const engine::Ref<engine::GameObject>& pRoot)
                                    { pRoot->AddComponent<engine::ParticleSystem>()->main.loop = false; });
    }
    void TearDown() override { VoxelObjectHost::Current() = {}; }

    // Requested flags count as busy as well as active ones. Otherwise a wait could end in the gap
    // between one step finishing and the queued one starting.
    static bool Idle(const DynamicVoxelObj& pObj)
    {
        return !pObj.meshRegenerationActive && !pObj.meshRegenerationRequested && !pObj.destructionActive &&
               !pObj.fragmenterActive && !pObj.colliderBakeActive && !pObj.colliderBakeRequested &&
               !pObj.objectDestructionRequested;
    }
    // Runs the scene until the object has no work left. An object that was destroyed or disabled
    // also counts as settled, and the reference is tested first so that a dead one is not read.
    void Settle(const engine::Ref<DynamicVoxelObj>& pObj)
    {
        ASSERT_TRUE(
            runner.RunUntil([&] { return !pObj || !pObj->isActiveAndEnabled() || Idle(*pObj); }, 100000));
    }
    // Scales a cell position by the voxel size in the mesh child's local space and then takes it
    // to the world. At a voxel size of 0.5, cell (5, 9.5, 5) is local point (2.5, 4.75, 2.5).
    static engine::Vector3 Cell(const engine::Ref<DynamicVoxelObj>& pObj, engine::Vector3 pCell)
    {
        return pObj->targetFilter->transform()->TransformPoint(pCell * pObj->GetSingleVoxelSize());
    }

    engine::TestRunner runner;
};

// Builds a collision with a single contact by hand, so that the carving rule can be tested without
// running physics.
engine::Collision Contact(engine::Vector3 pRelativeVelocity, engine::Vector3 pPoint, engine::Vector3 pNormal)
{
    engine::Collision collision;
    collision.relativeVelocity = pRelativeVelocity;
    engine::ContactPoint contact;
    contact.point = pPoint;
    contact.normal = pNormal;
    collision.contacts.push_back(contact);
    return collision;
}
} // namespace

TEST_F(Modifications, VoxColliderRangeFollowsSpeedAndVoxelSize)
{
    struct Case
    {
        const char* name;
        float speed;
        bool relative;
        bool objScale;
        float voxelSize;
        // When this is false no request exists, and the range of that row is not looked at.
        bool requests;
        float range;
    };
    // The ranges follow from a radius of 10 and a minimum speed of 1, which the collider has by
    // default. Relative speed 2 gives 2 * 0.1 * 10 = 2; a voxel size of 0.25 gives 10 / 0.25 = 40;
    // both rules at speed 5 and voxel size 0.5 give 5 * 0.1 * 10 / 0.5 = 10.
    const Case cases[] = {
        {"relative speed 0.5 is below the minimum", 0.5f, true, false, 1.0f, false, 0},
        {"relative speed 2 gives a tenth of it times the radius", 2.0f, true, false, 1.0f, true, 2.0f},
        {"speed exactly at the minimum carves", 1.0f, false, false, 1.0f, true, 10.0f},
        {"fixed range at any speed above the minimum", 30.0f, false, false, 1.0f, true, 10.0f},
        {"radius in world units over voxels of 0.25", 5.0f, false, true, 0.25f, true, 40.0f},
        {"both rules", 5.0f, true, true, 0.5f, true, 10.0f},
    };
    auto collider = engine::GameObject::Create("Ball")->AddComponent<VoxCollider>();
    const engine::Vector3 point(1, 2, 3);
    const engine::Vector3 normal(0, 1, 0);
    for (const Case& c : cases)
    {
        collider->useRelativeVelocity = c.relative;
        collider->useObjScale = c.objScale;
        collider->destructionType = DestructionType::Line;
        // The velocity runs along x while the normal points along y, so it is the length of the
        // velocity that counts, not its share towards the surface.
        const auto request = collider->RequestFor(Contact({c.speed, 0, 0}, point, normal), c.voxelSize);
        // An ASSERT, because the lines below read the request and must not run on an empty one
        // when a request was expected.
        ASSERT_EQ(request.has_value(), c.requests) << c.name;
        if (!request) continue;
        EXPECT_FLOAT_EQ(request->range, c.range) << c.name;
        EXPECT_EQ(request->destructionType, DestructionType::Line) << c.name;
        // The point has y 2 and the normal points up, so a range of 10 ends the line at y -8.
        EXPECT_EQ(request->start, point) << c.name;
        // The line runs from the contact into the object, against the normal.
        EXPECT_NEAR(request->end.y, point.y - c.range, 1e-4f) << c.name;
    }
    // A contact without a point asks for nothing.
    engine::Collision empty;
    // Speed 20 is far above the minimum, so only the missing contact point can be the reason for
    // the refusal.
    empty.relativeVelocity = {20, 0, 0};
    EXPECT_FALSE(collider->RequestFor(empty, 1.0f));
}

TEST_F(Modifications, ABallThatHitsAnObjectFastCarvesItAndASlowOneDoesNot)
{
    for (const float speed : {0.5f, 12.0f})
    {
        // A 10 x 10 x 10 block with its box collider; the block sits on nothing and is not a body.
        auto obj = AddObject(engine::GameObject::Create("Block"), true);
        obj->AssignVoxelData(Solid({10, 10, 10}), false);
        Settle(obj);
        const float top = Cell(obj, {5, 9.5f, 5}).y;

        // Just above the top face: the slow ball touches it within the run too.
        auto ball = engine::GameObject::Create("Ball");
        // The radius is 0.4, so the ball's lowest point starts 0.05 above the reference height. At
        // speed 0.5 the slow ball can travel 0.25 in the half second, enough to touch the block.
        ball->transform()->SetPosition(Cell(obj, {5, 9.5f, 5}) + engine::Vector3(0, 0.45f, 0));
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        auto body = AddBody(ball);
        body->SetVelocity({0, -speed, 0});
        auto carver = ball->AddComponent<VoxCollider>();
        carver->destructionRadius = 2.0f;

        runner.RunSeconds(0.5f);
        // The contact only starts the carving; its work may go on after the half second, so the
        // count is read once the object is idle.
        Settle(obj);
        if (speed < 1.0f)
        {
            // All 10 * 10 * 10 voxels are still there: the touch alone does not carve.
            EXPECT_EQ(obj->ActiveVoxelCount(), 1000) << "speed " << speed;
        }
        else
        {
            EXPECT_LT(obj->ActiveVoxelCount(), 1000) << "speed " << speed;
            EXPECT_NEAR(obj->lastDestructionPoint.y, top, 0.5f);
        }
        // Ball and block both go, so the next speed meets an empty scene.
        engine::Object::DestroyImmediate(ball);
        engine::Object::DestroyImmediate(obj->gameObject());
    }
}

TEST_F(Modifications, DestructionForcePushesAKinematicFragmentOnceItIsReleased)
{
    auto obj = AddObject(engine::GameObject::Create("Building"), false);
    auto force = obj->gameObject()->AddComponent<Mod_DestructionForce>();
    force->destructionForce = 6.0f;
    obj->AssignVoxelData(Solid({4, 4, 4}), false);
    Settle(obj);
    // Set by hand in place of a real hit; the pushes below are measured from this point.
    obj->lastDestructionPoint = {0, 0, 0};

    struct Case
    {
        const char* name;
        engine::Vector3 position;
        bool inverse;
        engine::Vector3 push;
    };
    // The push is the unit direction from the hit times the force, so distance does not matter:
    // (0, 0, 3) becomes (0, 0, 1) and then (0, 0, 6). The inverse flag flips the sign, so (4, 0,
    // 0) gives (-6, 0, 0). A fragment at the hit has no direction and must end with a zero
    // velocity, not an invalid one.
    const Case cases[] = {
        {"away from the hit", {0, 0, 3}, false, {0, 0, 6}},
        {"towards the hit", {4, 0, 0}, true, {-6, 0, 0}},
        {"at the hit itself", {0, 0, 0}, false, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        force->inverseDirection = c.inverse;
        auto fragment = engine::GameObject::Create("Fragment");
        fragment->transform()->SetPosition(c.position);
        fragment->AddComponent<engine::SphereCollider>();
        auto body = AddBody(fragment);
        body->SetIsKinematic(true);
        // Calls the handler directly, so the test decides when the body is held and when it is
        // released.
        force->OnFragmentSpawned(fragment);
        // Held while its collider is baked: nothing moves, the push waits.
        runner.RunFrames(10);
        EXPECT_EQ(body->velocity(), engine::Vector3::zero()) << c.name;
        EXPECT_EQ(force->cachedFragments.size(), 1u) << c.name;

        // Releasing the body is what lets the waiting push through; the cache entry goes with it.
        body->SetIsKinematic(false);
        runner.RunFrames(3);
        EXPECT_NEAR((body->velocity() - c.push).magnitude(), 0.0f, 1e-3f) << c.name;
        EXPECT_TRUE(force->cachedFragments.empty()) << c.name;
        // Exactly once: later steps add nothing.
        runner.RunFrames(10);
        // A push repeated on later steps would show here, for instance as a speed of 12 instead of
        // 6.
        EXPECT_NEAR((body->velocity() - c.push).magnitude(), 0.0f, 1e-3f) << c.name;
        engine::Object::DestroyImmediate(fragment);
    }

    // A fragment that goes back to the pool while still held leaves the cache and keeps no push.
    auto pooled = engine::GameObject::Create("Fragment");
    pooled->transform()->SetPosition({0, 5, 0});
    auto body = AddBody(pooled);
    body->SetIsKinematic(true);
    force->OnFragmentSpawned(pooled);
    // The body stays kinematic, so the entry can leave the cache only because the fragment became
    // inactive, not because it was released.
    pooled->SetActive(false);
    runner.RunFrames(3);
    EXPECT_TRUE(force->cachedFragments.empty());
}

TEST_F(Modifications, FragmentsOfAHitFlyAwayFromIt)
{
    auto obj = AddObject(engine::GameObject::Create("Building"), false);
    auto force = obj->gameObject()->AddComponent<Mod_DestructionForce>();
    force->destructionForce = 8.0f;
    obj->AssignVoxelData(Solid({12, 12, 12}), false);
    Settle(obj);

    std::vector<engine::Ref<engine::GameObject>> fragments;
    obj->onFragmentSpawned.push_back([&](const engine::Ref<engine::GameObject>& pFragment)
                                     { fragments.push_back(pFragment); });
    // Cell layers run from 0 to 11, so this is the middle of the top layer.
    const engine::Vector3 hit = Cell(obj, {6, 11, 6});
    ASSERT_TRUE(obj->AddDestruction_Sphere(hit, 4.0f));
    Settle(obj);
    // Without this check the loop below would pass without having tested a single fragment.
    ASSERT_FALSE(fragments.empty());
    // Every fragment gets its push once its own collider is baked.
    ASSERT_TRUE(runner.RunUntil([&] { return force->cachedFragments.empty(); }, 100000));
    // An empty cache says that the pushes were handed over; the extra frames let them show up in
    // the velocities.
    runner.RunFrames(2);
    for (const auto& fragment : fragments)
    {
        const auto body = fragment->GetComponent<engine::Rigidbody>();
        ASSERT_TRUE(body);
        EXPECT_FALSE(body->isKinematic());
        const engine::Vector3 away = fragment->transform()->position() - hit;
        // A fragment practically at the hit has no usable direction to compare with.
        if (away.magnitude() < 0.01f) continue;
        // A positive dot product asks only for a course within 90 degrees of straight away, which
        // leaves room for fragments that touch one another.
        EXPECT_GT(engine::Vector3::Dot(body->velocity(), away.normalized()), 0.0f) << fragment->name();
    }
}

TEST_F(Modifications, NoCarvableObjectIsToldAndNothingIsPushed)
{
    // The object has no DynamicVoxelObj, so the component has nothing to attach itself to and must
    // stay idle without failing.
    auto plain = engine::GameObject::Create("Plain");
    auto force = plain->AddComponent<Mod_DestructionForce>();
    runner.RunFrames(1);
    EXPECT_FALSE(force->dyn_targetObj());
    EXPECT_TRUE(force->cachedFragments.empty());
}

TEST_F(Modifications, SmallObjectsShrugOffHitsAtRandomAndAreAlwaysKnockedAway)
{
    struct Case
    {
        const char* name;
        int voxels;
        float roll;
        bool carved;
        bool knocked;
    };
    // Eight voxels are a cube with edge 2 and lie below the limit of 10; 27 are a cube with edge 3
    // and lie above it. For small objects a roll of 0.3 lets the hit through and 0.7 refuses it,
    // yet both are knocked away.
    const Case cases[] = {
        {"small, roll above the share", 8, 0.7f, false, true},
        {"small, roll below the share", 8, 0.3f, true, true},
        {"large objects are always carved and never knocked", 27, 0.9f, true, false},
    };
    for (const Case& c : cases)
    {
        auto object = engine::GameObject::Create("Piece");
        auto obj = AddObject(object, true, false);
        obj->dynamicSettings->destructionMode = DestructionMode::Remove;
        auto body = AddBody(object);
        auto mod = object->AddComponent<Mod_SmallFragment>();
        const int edge = c.voxels == 8 ? 2 : 3;
        obj->AssignVoxelData(Solid({edge, edge, edge}), false);
        Settle(obj);
        ASSERT_EQ(mod->isSmallFragment, c.voxels < 10) << c.name;

        // Put in place only after the object has settled, so that nothing before the hit can use
        // up the single scripted roll.
        engine::ScriptedRandomSource rolls;
        rolls.PushValue(c.roll);
        engine::ScopedRandomSource scoped(rolls);
        // The hit lies 3 units from the object towards negative z, so "away from the hit" is
        // straight along positive z.
        const engine::Vector3 start = object->transform()->position() + engine::Vector3(0, 0, -3);
        // The call returns false when the component refuses the hit.
        EXPECT_EQ(obj->AddDestruction_Sphere(start, 1.0f), c.carved) << c.name;
        // A small object uses up the roll. For a large one it is still pending, so its size is
        // decided on before any random number is drawn.
        EXPECT_EQ(rolls.Pending(), c.voxels < 10 ? 0u : 1u) << c.name;
        runner.RunFrames(3);
        // The knock gives a speed of 10 although the hit is 3 units away, so distance does not
        // scale it.
        const engine::Vector3 expected = c.knocked ? engine::Vector3(0, 0, 10) : engine::Vector3::zero();
        EXPECT_NEAR((body->velocity() - expected).magnitude(), 0.0f, 1e-3f) << c.name;
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(Modifications, APooledObjectTakesItsSizeAgainWithEveryNewGrid)
{
    auto object = engine::GameObject::Create("Piece");
    auto obj = AddObject(object, true, false);
    auto mod = object->AddComponent<Mod_SmallFragment>();
    obj->AssignVoxelData(Solid({2, 2, 2}), false);
    Settle(obj);
    EXPECT_TRUE(mod->isSmallFragment);
    // Back from the pool with a large grid.
    object->SetActive(false);
    object->SetActive(true);
    obj->AssignVoxelData(Solid({4, 4, 4}), false);
    // Read with no frame run in between: the size must be taken during the assignment itself, not
    // when the mesh is done. The new grid has 64 voxels.
    EXPECT_FALSE(mod->isSmallFragment);
}

TEST_F(Modifications, AnObjectsEndPlaysItsEffectInOneOfItsColours)
{
    for (const bool tint : {true, false})
    {
        auto object = engine::GameObject::Create("Crate");
        object->transform()->SetPosition({3, 1, -2});
        auto obj = AddObject(object, true, false);
        auto effect = object->AddComponent<Mod_DestroyParticleEffect>();
        effect->particleEffect = kEffectTemplate;
        effect->setParticleColor = tint;
        obj->AssignVoxelData(voxeltest::Grid({3, 3, 3}, [](int, int, int) { return Voxel(2, 1); }), false);
        Settle(obj);
        runner.RunFrames(1);
        // Registering the template makes no instance, and none may appear while the object is
        // alive.
        ASSERT_TRUE(engine::GameObject::FindObjectsOfType<engine::ParticleSystem>().empty());

        obj->DestroyVoxObj();
        // Searched for without running a frame, so the effect has to be created within
        // DestroyVoxObj.
        const auto systems = engine::GameObject::FindObjectsOfType<engine::ParticleSystem>();
        ASSERT_EQ(systems.size(), 1u) << tint;
        EXPECT_EQ(systems[0]->transform()->position(), engine::Vector3(3, 1, -2));
        const engine::Color colour = systems[0]->main.startColor;
        if (tint)
        {
            // One of the palette's colours of the test grids (r in quarters, g 0.25, b 0.5).
            EXPECT_FLOAT_EQ(colour.g, 0.25f);
            EXPECT_FLOAT_EQ(colour.b, 0.5f);
            // Red is a multiple of 0.25, so four times red is a whole number; 0.75 * 4 = 3 leaves
            // a remainder of 0.
            EXPECT_FLOAT_EQ(std::fmod(colour.r * 4.0f, 1.0f), 0.0f);
        }
        else
        {
            EXPECT_EQ(colour, engine::Color::white());
        }
        // The instance goes after destroyTime.
        runner.RunSeconds(1.9f);
        // After 1.9 seconds the effect is still there and after 2.1 it is gone, so the default
        // destroyTime lies between the two.
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<engine::ParticleSystem>().size(), 1u);
        runner.RunSeconds(0.2f);
        EXPECT_TRUE(engine::GameObject::FindObjectsOfType<engine::ParticleSystem>().empty());
        engine::Object::DestroyImmediate(object);
    }
}
