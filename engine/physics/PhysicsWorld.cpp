/*
 * Runs the rigid body simulation on a Bullet world and answers ray, sweep and overlap queries
 * against it. Solid colliders under a registered body become children of that body's one compound
 * object; other colliders with a shape get their own Bullet object. A step copies transform
 * changes into Bullet, applies drag and wheel forces, simulates, writes poses back, then compares
 * touching pairs with the previous step's to send enter, stay and exit callbacks. Queries bring
 * Bullet up to date before they search. Bullet objects hold raw pointers to their owners, so
 * components must unregister before they are destroyed.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace engine
{

/// Friction of a car's grounded wheels, solved together: each wheel's contact should end the step without
/// sliding sideways (and, braking, without rolling), within its grip. Solving the wheels one after another
/// with the body's true response at each contact (mass and turning inertia) over a few passes lets them agree;
/// pushing each wheel alone by a share of the mass over-turns the body and tightens every circle it drives.
struct WheelSolver
{
    // One wheel's contact during a single step, with the friction found for it so far. Step builds
    // these anew each time, so no impulse carries over from the step before.
    struct Entry
    {
        WheelCollider* wheel;
        WheelCollider::Contact contact;
        float side = 0.0f;  // impulses found so far, newton seconds
        // Impulse along the contact's forward direction; stays 0 for a wheel whose brake is not
        // applied.
        float brake = 0.0f;
    };

    // Works on copies of the body's velocities: predicts them without friction, corrects them
    // wheel by wheel, then hands the result to the body as forces. The body itself moves only
    // later, in stepSimulation, so this must run before it.
    static void Solve(Rigidbody& pBody, std::vector<Entry>& pEntries, Vector3 pGravity, float pStep)
    {
        const btRigidBody& rb = *pBody.mBody;
        const float invMass = rb.getInvMass();
        // Bullet gives static and kinematic bodies an inverse mass of 0. No impulse could move
        // them, and their wheels get no Finish call for this step.
        if (invMass <= 0.0f) return;
        const btMatrix3x3& invInertia = rb.getInvInertiaTensorWorld();
        // Bullet's linear velocity is that of the centre of mass, so levers are measured from
        // there.
        const btVector3 centre = rb.getCenterOfMassPosition();
        // Velocities the step would end with from gravity, the springs and the motors alone.
        btVector3 v = rb.getLinearVelocity();
        btVector3 w = rb.getAngularVelocity();
        // stepSimulation adds gravity later, so the prediction has to include it here; otherwise
        // friction on a slope would not hold against the pull of that step.
        if (pBody.useGravity()) v += ToBt(pGravity) * pStep;
        // Applies an impulse J at lever r to the predicted motion: v grows by J / mass, w by the
        // inverse inertia times r x J.
        const auto push = [&](const btVector3& pLever, const btVector3& pImpulse)
        {
            v += pImpulse * invMass;
            w += invInertia * pLever.cross(pImpulse);
        };
        // Spring load and motor drive go in once, before any friction, so the passes below work
        // against the motion they cause.
        for (Entry& e : pEntries)
        {
            const auto& c = e.contact;
            // The tyre can pass on no more than its grip: a drive of 6000 N with a forward grip of
            // 4000 N pushes with 4000 N. std::clamp needs the grip to be non-negative.
            const float drive = std::clamp(c.drive, -c.forwardGrip, c.forwardGrip);
            push(ToBt(c.point) - centre, (ToBt(c.normal) * c.load + ToBt(c.forward) * drive) * pStep);
        }
        // Mass the body seems to have when pushed at this lever in this direction: 1 / (1/m + the
        // share that goes into turning). A push through the centre of a 1000 kg body gives 1000;
        // off the centre the body also turns, and the result is smaller.
        const auto effectiveMass = [&](const btVector3& pLever, const btVector3& pDir)
        {
            const btVector3 turn = (invInertia * pLever.cross(pDir)).cross(pLever);
            const float k = invMass + pDir.dot(turn);
            // Guards the division; a result of 0 makes the wheel's friction change nothing.
            return k > 1e-9f ? 1.0f / k : 0.0f;
        };
        // A wheel's push changes v and w, and with them the slip at wheels already solved, so the
        // round is repeated a fixed number of times.
        for (int pass = 0; pass < 8; ++pass)
            for (Entry& e : pEntries)
            {
                const auto& c = e.contact;
                const btVector3 lever = ToBt(c.point) - centre;
                const btVector3 side = ToBt(c.sideways);
                const btVector3 along = ToBt(c.forward);
                {
                    // Velocity of the body's point at the contact, turning included, measured
                    // along the sideways direction.
                    const float slip = (v + w.cross(lever)).dot(side);
                    // Grip is a force; times the step it becomes the largest impulse the contact
                    // may give in this step.
                    const float limit = c.sideGrip * pStep;
                    // The clamp is on the running total, not on this pass's change, so a later
                    // pass can take back what an earlier one gave. With an effective mass of 500
                    // kg, a slip of 0.4 m/s, 4000 N of grip and a 0.02 s step, -200 is wanted but
                    // the limit is 80, so the total is -80. If the next pass sees a slip of -0.1,
                    // the total eases to -30.
                    const float total = std::clamp(e.side - slip * effectiveMass(lever, side), -limit, limit);
                    // The prediction already contains the old total, so just the difference is
                    // pushed.
                    push(lever, side * (total - e.side));
                    e.side = total;
                }
                if (c.brake > 0.0f)
                {
                    const float roll = (v + w.cross(lever)).dot(along);
                    // A weak brake is limited by its own force, a strong one by the tyre's grip.
                    const float limit = std::min(c.brake, c.forwardGrip) * pStep;
                    // Aims at zero rolling speed at the contact, so a strong brake holds the wheel
                    // rather than driving it backwards.
                    const float total = std::clamp(e.brake - roll * effectiveMass(lever, along), -limit, limit);
                    push(lever, along * (total - e.brake));
                    e.brake = total;
                }
            }
        // Hands the agreed impulses to the body as forces. ForceMode::Force is scaled by the step
        // time, so they are divided by pStep: -80 newton seconds over 0.02 s becomes -4000 N.
        for (Entry& e : pEntries)
        {
            const auto& c = e.contact;
            // Must be the same clamp as in the prediction above, or the friction found would
            // answer a different drive than the one applied.
            const float drive = std::clamp(c.drive, -c.forwardGrip, c.forwardGrip);
            // The load along the ground's normal: a body leaning on its springs (its weight off the middle)
            // would otherwise push itself along the road through wheels that roll freely.
            pBody.AddForceAtPosition(c.normal * c.load + c.forward * (drive + e.brake / pStep) + c.sideways * (e.side / pStep),
                                     c.point, ForceMode::Force);
            // Finish receives the speeds the contact is predicted to have at the end of the step,
            // along the wheel and across it.
            const btVector3 lever = ToBt(c.point) - centre;
            const btVector3 velocity = v + w.cross(lever);
            e.wheel->Finish(c, velocity.dot(ToBt(c.forward)), velocity.dot(ToBt(c.sideways)), pStep);
        }
    }
};

btVector3 ToBt(Vector3 pV) { return btVector3(pV.x, pV.y, pV.z); }
btQuaternion ToBt(Quaternion pQ) { return btQuaternion(pQ.x, pQ.y, pQ.z, pQ.w); }
Vector3 FromBt(const btVector3& pV) { return Vector3(pV.x(), pV.y(), pV.z()); }
Quaternion FromBt(const btQuaternion& pQ) { return Quaternion(pQ.x(), pQ.y(), pQ.z(), pQ.w()); }
// btTransform takes the rotation first, the reverse of this function's own parameter order.
btTransform ToBt(Vector3 pPosition, Quaternion pRotation) { return btTransform(ToBt(pRotation), ToBt(pPosition)); }

namespace
{
// Values for a Bullet object's user index. They say which type its user pointer has, so pointer
// and index must be set together; a wrong index would cast to the wrong class.
constexpr int kOwnerCollider = 1;
constexpr int kOwnerBody = 2;
// Contacts closer than this count as touching (Bullet keeps points a little beyond contact).
constexpr float kContactSlop = 0.005f;
// Ray and sweep lengths are clamped so Bullet's broadphase stays in float range.
constexpr float kMaxQueryDistance = 1e5f;

// Created by the first Instance call and dropped by Shutdown; a later Instance call starts with a
// new, empty world.
std::unique_ptr<PhysicsWorld> gWorld;
// Stays true through Shutdown, so a world created afterwards does not add a second hook.
bool gResetHookAdded = false;

// Replaces Bullet's own group and mask test for new broadphase pairs with WantPair. It is asked
// when two boxes start to overlap, not on each step, so a change to what WantPair reads takes
// effect after Readd.
struct PairFilter : btOverlapFilterCallback
{
    // Borrowed: the world owns this filter and passes itself in.
    const PhysicsWorld* world;
    explicit PairFilter(const PhysicsWorld* pWorld) : world(pWorld) {}
    bool needBroadphaseCollision(btBroadphaseProxy* pA, btBroadphaseProxy* pB) const override
    {
        return world->WantPair(static_cast<const btCollisionObject*>(pA->m_clientObject),
                               static_cast<const btCollisionObject*>(pB->m_clientObject));
    }
};

// Layer of the component's object, or 0 when it has none.
int LayerOf(const Component* pComponent)
{
    const auto& go = pComponent->gameObject();
    return go ? go->layer() : 0;
}

Rigidbody* BodyOfObject(const btCollisionObject* pObject);
} // namespace

PhysicsWorld& PhysicsWorld::Instance()
{
    if (!gWorld) gWorld = std::make_unique<PhysicsWorld>();
    return *gWorld;
}

// Empties the world in an order that registers nothing again, then unhooks it from the frame loop
// and destroys it. Does nothing when no world exists.
void PhysicsWorld::Shutdown()
{
    if (!gWorld) return;
    // Bodies first, so their colliders do not move back into the world as static ones.
    while (!gWorld->mBodies.empty())
    {
        Rigidbody* body = gWorld->mBodies.back();
        // A copy, because unregistering a collider removes it from the body's own list.
        std::vector<Collider*> attached = body->mColliders;
        // Triggers riding on the body are not in its mColliders; they stand alone and point to it
        // through mBody.
        for (Collider* c : gWorld->mStandalone)
            if (c->mBody == body) attached.push_back(c);
        for (Collider* c : attached) gWorld->Unregister(*c);
        // With no collider left on the body, this call has nothing to register again. It also
        // takes the body out of mBodies, which ends the loop.
        gWorld->Unregister(*body);
    }
    while (!gWorld->mStandalone.empty()) gWorld->Unregister(*gWorld->mStandalone.back());
    // The frame loop knows the world by its address, so it has to let go before the world is
    // freed.
    if (FrameLoop::IsRegistered(gWorld.get())) FrameLoop::UnregisterSystem(gWorld.get());
    gWorld.reset();
}

// Builds the Bullet parts from the bottom up, since each later one is given raw pointers to
// earlier ones. Nothing is hooked to the frame loop yet; the first registration does that.
PhysicsWorld::PhysicsWorld()
{
    mConfig = std::make_unique<btDefaultCollisionConfiguration>();
    mDispatcher = std::make_unique<btCollisionDispatcher>(mConfig.get());
    mBroadphase = std::make_unique<btDbvtBroadphase>();
    mSolver = std::make_unique<btSequentialImpulseConstraintSolver>();
    mWorld = std::make_unique<btDiscreteDynamicsWorld>(mDispatcher.get(), mBroadphase.get(), mSolver.get(),
                                                       mConfig.get());
    // The pair cache keeps a raw pointer to the filter, so mFilter holds it for the life of the
    // world.
    mFilter = std::make_unique<PairFilter>(this);
    mWorld->getPairCache()->setOverlapFilterCallback(mFilter.get());
    // Static colliders are many (one per chunk); their boxes are refreshed only when they move.
    mWorld->setForceUpdateAllAabbs(false);
    // Bullet keeps its own copy of gravity; Step copies the field again so that later changes
    // count.
    mWorld->setGravity(ToBt(gravity));
}

PhysicsWorld::~PhysicsWorld()
{
    // The Bullet world still uses the dispatcher, broadphase and solver while it is destroyed, so
    // it goes first whatever the order of the members.
    mWorld.reset();
}

// Called by both Register overloads, so a world in which nothing was registered takes no steps.
void PhysicsWorld::EnsureHooked()
{
    if (!FrameLoop::IsRegistered(this)) FrameLoop::RegisterSystem(this, SystemOrder::kPhysics);
    if (!gResetHookAdded)
    {
        gResetHookAdded = true;
        // The hook captures nothing, so it does not depend on the world that added it.
        AddResetHook([] { Physics::Reset(); });
    }
}

// The set stores the pair with the lower address first, so the order of the arguments does not
// matter. Code that fills ignoredPairs has to use the same order.
bool PhysicsWorld::PairIgnored(const Collider* pA, const Collider* pB) const
{
    if (ignoredPairs.empty()) return false;
    const void* a = pA;
    const void* b = pB;
    // std::less orders unrelated pointers consistently, which a plain < does not promise.
    if (std::less<const void*>()(b, a)) std::swap(a, b);
    return ignoredPairs.count({a, b}) != 0;
}

namespace
{
// Null for a standalone object, even for a trigger riding on a body; callers that care about those
// look at the collider's mBody as well.
Rigidbody* BodyOfObject(const btCollisionObject* pObject)
{
    if (pObject->getUserIndex() == kOwnerBody) return static_cast<Rigidbody*>(pObject->getUserPointer());
    return nullptr;
}
} // namespace

// Decides whether two overlapping objects are worth testing for contacts. Cheap refusals come
// first and the search through ignored pairs last. It reads the synced layers rather than the live
// ones, and SyncTransforms re-adds an object when its layer changes.
bool PhysicsWorld::WantPair(const btCollisionObject* pA, const btCollisionObject* pB) const
{
    if (pA->getUserIndex() == 0 || pB->getUserIndex() == 0) return false;
    Collider* ca = pA->getUserIndex() == kOwnerCollider ? static_cast<Collider*>(pA->getUserPointer()) : nullptr;
    Collider* cb = pB->getUserIndex() == kOwnerCollider ? static_cast<Collider*>(pB->getUserPointer()) : nullptr;
    // A trigger riding on a body counts as part of that body through mBody, although it has its
    // own Bullet object.
    Rigidbody* ba = ca ? ca->mBody : BodyOfObject(pA);
    Rigidbody* bb = cb ? cb->mBody : BodyOfObject(pB);
    const bool moverA = ca && ca->actsAsKinematicBody();
    const bool moverB = cb && cb->actsAsKinematicBody();
    // Neither side can move by itself, such as two static boxes.
    if (!ba && !bb && !moverA && !moverB) return false;
    // Parts of one body do not meet: a trigger on a car does not fire for the car's own solid
    // colliders.
    if (ba && ba == bb) return false;
    // A compound is judged by its body's layer, a standalone object by its collider's own.
    const int la = ca ? ca->mSyncedLayer : ba->mSyncedLayer;
    const int lb = cb ? cb->mSyncedLayer : bb->mSyncedLayer;
    if (!LayersCollide(la, lb)) return false;
    const bool trigger = (ca && ca->isTrigger()) || (cb && cb->isTrigger());
    // Solid contact needs a non-kinematic body on at least one side, so a kinematic body against a
    // static wall makes no pair. Triggers skip this test and do report such meetings.
    if (!trigger)
    {
        const bool dynamic = (ba && !ba->isKinematic()) || (bb && !bb->isKinematic());
        if (!dynamic) return false;
    }
    if (!ignoredPairs.empty())
    {
        // A body's colliders share one Bullet object: the pair is dropped when every collider pair is ignored.
        std::vector<Collider*> left, right;
        CollidersOf(pA, left);
        CollidersOf(pB, right);
        // Starts false when either side has no colliders, so an empty body is not mistaken for one
        // that is fully ignored. For a body with colliders A and B against a wall W, ignoring A
        // with W keeps the pair until B with W is ignored too.
        bool all = !left.empty() && !right.empty();
        for (Collider* l : left)
            for (Collider* r : right) all = all && PairIgnored(l, r);
        if (all) return false;
    }
    return true;
}

// Appends without clearing, so Ray can gather the colliders of several objects into one list.
void PhysicsWorld::CollidersOf(const btCollisionObject* pObject, std::vector<Collider*>& pOut)
{
    if (pObject->getUserIndex() == kOwnerCollider)
        pOut.push_back(static_cast<Collider*>(pObject->getUserPointer()));
    else if (pObject->getUserIndex() == kOwnerBody)
        for (Collider* c : static_cast<Rigidbody*>(pObject->getUserPointer())->mColliders) pOut.push_back(c);
}

// Turns a Bullet object and child index into a collider. This relies on RebuildCompound adding the
// children in the order of mColliders.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* pObject, int pChildIndex)
{
    if (pObject->getUserIndex() == kOwnerCollider) return static_cast<Collider*>(pObject->getUserPointer());
    if (pObject->getUserIndex() == kOwnerBody)
    {
        auto* body = static_cast<Rigidbody*>(pObject->getUserPointer());
        if (pChildIndex >= 0 && pChildIndex < static_cast<int>(body->mColliders.size()))
            return body->mColliders[static_cast<std::size_t>(pChildIndex)];
        // Without a usable index a body with one collider is still unambiguous; with several the
        // answer is null, and callers skip the contact.
        if (body->mColliders.size() == 1) return body->mColliders[0];
    }
    return nullptr;
}

// Filter shared by the queries: the collider must be registered, its layer's bit set in the mask,
// and triggers wanted. A mask of 5, binary 101, accepts layers 0 and 2; -1 accepts the full range.
bool PhysicsWorld::Accepts(const Collider* pCollider, std::int32_t pLayerMask, QueryTriggerInteraction pTriggers) const
{
    if (!pCollider || !pCollider->mRegistered) return false;
    // The & 31 keeps the shift inside the 32 bits of the mask; shifting by more would be
    // undefined.
    if (!((static_cast<std::uint32_t>(pLayerMask) >> (pCollider->mSyncedLayer & 31)) & 1u)) return false;
    if (pCollider->isTrigger())
    {
        const bool hit = pTriggers == QueryTriggerInteraction::Collide ||
                         (pTriggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
        if (!hit) return false;
    }
    return true;
}

// Sets just the two references, leaving distance, point and normal to the caller. The collider
// must not be null; a null mBody gives an empty rigidbody.
void PhysicsWorld::FillHit(RaycastHit& pHit, Collider* pCollider)
{
    pHit.collider = Ref<Collider>(pCollider);
    pHit.rigidbody = pCollider->mBody ? Ref<Rigidbody>(pCollider->mBody) : Ref<Rigidbody>();
}

// --- Registration ----------------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& pCollider)
{
    if (pCollider.mRegistered) return;
    EnsureHooked();
    Rigidbody* body = nullptr;
    // Only a registered body takes colliders: without one on this object or above it, the component search
    // through the parents (a chunk holds hundreds of boxes, each added and reshaped one at a time) would
    // find nothing that counts.
    bool bodyAbove = false;
    // Walks up from the collider's own transform and stops at the first one that carries a
    // registered body. With no bodies in the world the walk is skipped.
    for (const Transform* t = pCollider.transform().Get(); t && !bodyAbove && !mBodies.empty(); t = t->parentRaw())
        for (const Rigidbody* registered : mBodies)
            if (registered->transform().Get() == t)
            {
                bodyAbove = true;
                break;
            }
    // The component search can return a body that is not registered, hence the second test.
    if (bodyAbove)
        if (auto rb = pCollider.GetComponentInParent<Rigidbody>(); rb && rb->mRegistered) body = rb.Get();
    Vector3 position, scale;
    Quaternion rotation;
    pCollider.GetWorldPose(position, rotation, scale);
    // The shape is built for this world scale. Keeping the scale lets SyncTransforms notice when
    // the shape no longer fits.
    pCollider.mShape = pCollider.CreateShape(scale);
    pCollider.mSyncedScale = scale;
    pCollider.mSyncedLayer = LayerOf(&pCollider);
    pCollider.mTransform = pCollider.transform().Get();
    // Starting point for spotting later moves: SyncTransforms compares the transform's count with
    // this one.
    pCollider.mSyncedChange = pCollider.mTransform->changeCount();
    pCollider.mBody = body;
    pCollider.mRegistered = true;
    // Wheels are listed although they may have no shape; Step lets them probe for the ground.
    if (auto* wheel = dynamic_cast<WheelCollider*>(&pCollider)) mWheels.push_back(wheel);
    if (pCollider.actsAsKinematicBody()) mControllers.push_back(&pCollider);
    if (!pCollider.mShape) return; // nothing to collide with (a wheel, or a mesh collider without mesh)
    // Bullet's no-contact-response flag covers a whole object, so a trigger cannot be a child of a
    // solid compound. It gets its own object even when it belongs to a body.
    if (body && !pCollider.isTrigger())
    {
        body->mColliders.push_back(&pCollider);
        // Marking instead of rebuilding means ten colliders added in a row cost one rebuild at the
        // next sync.
        MarkCompoundDirty(*body);
    }
    else
        AddStandalone(pCollider);
}

// Bodies are tested by their position alone, controllers by their bounds. A body whose position
// lies just outside the box is not found, even if a collider of it reaches in.
bool PhysicsWorld::AnyMoverIn(const Bounds& pBox) const
{
    for (const Rigidbody* body : mBodies)
        if (pBox.Contains(body->position())) return true;
    for (const Collider* controller : mControllers)
        if (pBox.Intersects(controller->bounds())) return true;
    return false;
}

// Takes the collider out of everything that holds its address, then frees its shape. Its touching
// pairs are forgotten without an exit callback.
void PhysicsWorld::Unregister(Collider& pCollider)
{
    if (!pCollider.mRegistered) return;
    // mPairs holds raw pointers, and Deliver would build references from them on the next step.
    ForgetPairsOf(&pCollider);
    mWheels.erase(std::remove(mWheels.begin(), mWheels.end(), &pCollider), mWheels.end());
    std::erase(mControllers, &pCollider);
    if (pCollider.mObject) RemoveStandalone(pCollider);
    if (Rigidbody* body = pCollider.mBody)
    {
        auto& list = body->mColliders;
        auto it = std::find(list.begin(), list.end(), &pCollider);
        // A trigger riding on the body is not in this list, nor is a collider without a shape.
        if (it != list.end())
        {
            // When the body itself is leaving, Unregister(Rigidbody) has already cleared its
            // mRegistered, so no rebuild follows for each of its colliders.
            list.erase(it);
            // The compound still points at this collider's shape: rebuild before the shape goes.
            if (body->mRegistered) RebuildCompound(*body);
        }
    }
    pCollider.mBody = nullptr;
    pCollider.mChildIndex = -1;
    // By now neither a standalone object nor a compound in the world uses the shape.
    pCollider.mShape.reset();
    pCollider.mRegistered = false;
}

// Gives the collider a new shape and looks up its body and layer again. Since its pairs are
// forgotten, a contact that lasts through this is reported as an enter on the next step.
void PhysicsWorld::Refresh(Collider& pCollider)
{
    if (!pCollider.mRegistered) return;
    Unregister(pCollider);
    Register(pCollider);
}

// Gives the collider its own Bullet object. The object borrows the shape, so mShape must stay
// alive until RemoveStandalone has run.
void PhysicsWorld::AddStandalone(Collider& pCollider)
{
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(pCollider.mShape.get());
    // Owner pointer and index go in before the object joins the world, because PairFilter reads
    // them as soon as the broadphase looks for pairs.
    object->setUserPointer(&pCollider);
    object->setUserIndex(kOwnerCollider);
    Vector3 position, scale;
    Quaternion rotation;
    pCollider.GetWorldPose(position, rotation, scale);
    object->setWorldTransform(ToBt(position, rotation));
    int flags = 0;
    // Contacts are still found for a trigger, which CollectContacts needs, but they push nothing.
    if (pCollider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (pCollider.mBody || pCollider.actsAsKinematicBody())
    {
        // A trigger riding on a body, or a self-moving collider: moved every step like a kinematic object.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet skips pairs in which both sides sleep, so a moving trigger has to stay awake to
        // be noticed.
        object->setActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Bullet's box refresh passes over sleeping objects, which keeps static ones out of it;
        // SyncTransforms updates their boxes by hand when they move.
        object->setActivationState(ISLAND_SLEEPING);
    }
    object->setCollisionFlags(flags);
    // Group and mask let everything through; which pairs form is left to WantPair.
    mWorld->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    pCollider.mObject = std::move(object);
    mStandalone.push_back(&pCollider);
}

// Takes the object out of the Bullet world before freeing it, since the world holds a raw pointer.
void PhysicsWorld::RemoveStandalone(Collider& pCollider)
{
    mWorld->removeCollisionObject(pCollider.mObject.get());
    pCollider.mObject.reset();
    // The last entry fills the gap, so nothing is shifted but the order changes: removing B from
    // A, B, C, D leaves A, D, C.
    auto it = std::find(mStandalone.begin(), mStandalone.end(), &pCollider);
    if (it != mStandalone.end())
    {
        *it = mStandalone.back();
        mStandalone.pop_back();
    }
}

// Makes the broadphase ask WantPair again about this collider. For a solid collider on a body that
// means the whole body; a collider with neither object nor body passes null, which Readd ignores.
void PhysicsWorld::RefreshPairs(const Collider& pCollider)
{
    btCollisionObject* object = pCollider.mObject ? pCollider.mObject.get()
                                : pCollider.mBody && pCollider.mBody->mBody ? pCollider.mBody->mBody.get()
                                                                            : nullptr;
    Readd(object);
}

// Takes an object out of the world and puts it back with the same group and mask, so its pairs are
// formed afresh under the current rules.
void PhysicsWorld::Readd(btCollisionObject* pObject)
{
    // No broadphase handle means the object is not in the world, so there is nothing to renew.
    if (!pObject || !pObject->getBroadphaseHandle()) return;
    // Removing only the pairs is not enough: the broadphase finds pairs again only when a box moves.
    const int group = pObject->getBroadphaseHandle()->m_collisionFilterGroup;
    // Both values are read before the removal, which destroys the handle.
    const int mask = pObject->getBroadphaseHandle()->m_collisionFilterMask;
    // Bullet keeps rigid bodies in lists of their own, so they have their own remove and add
    // calls.
    if (auto* body = btRigidBody::upcast(pObject))
    {
        mWorld->removeRigidBody(body);
        mWorld->addRigidBody(body, group, mask);
    }
    else
    {
        mWorld->removeCollisionObject(pObject);
        mWorld->addCollisionObject(pObject, group, mask);
    }
}

// Puts off the rebuild until the next SyncTransforms or SyncForQuery. Marking a body twice has no
// further effect, as mDirtyBodies is a set.
void PhysicsWorld::MarkCompoundDirty(Rigidbody& pBody)
{
    pBody.mCompoundDirty = true;
    mDirtyBodies.insert(&pBody);
}

// Creates the Bullet body, takes over the colliders below it, and lets RebuildCompound put it into
// the world.
void PhysicsWorld::Register(Rigidbody& pBody)
{
    if (pBody.mRegistered) return;
    EnsureHooked();
    // Bullet reads a kinematic body's pose from its motion state, which is why SyncTransforms
    // writes move targets there.
    pBody.mMotion = std::make_unique<KinematicMotionState>();
    // Mass 0 and no shape are placeholders; RebuildCompound sets the shape and applies the mass
    // before the body enters the world.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, pBody.mMotion.get(), nullptr);
    pBody.mBody = std::make_unique<btRigidBody>(info);
    pBody.mBody->setUserPointer(&pBody);
    pBody.mBody->setUserIndex(kOwnerBody);
    // The flag and the entry in mBodies must both be in place before the loop below, because
    // Register(Collider) looks for them when it searches for its body.
    pBody.mRegistered = true;
    pBody.mSyncedLayer = LayerOf(&pBody);
    mBodies.push_back(&pBody);
    // Colliders below now move with this body instead of standing still (or riding a body further up).
    for (auto& c : pBody.GetComponentsInChildren<Collider>())
        if (c && c->mRegistered)
        {
            Unregister(*c);
            Register(*c);
        }
    // Runs even without colliders, since this is what adds the body to the world. It also clears
    // the dirty mark the loop above may have set.
    RebuildCompound(pBody);
    // Gives the new Bullet body the velocities kept on the component, such as those saved when it
    // was last unregistered.
    pBody.mBody->setLinearVelocity(ToBt(pBody.mPendingVelocity));
    pBody.mBody->setAngularVelocity(ToBt(pBody.mPendingAngularVelocity));
}

// Removes the body and frees its Bullet parts, then registers its enabled colliders again without
// it.
void PhysicsWorld::Unregister(Rigidbody& pBody)
{
    if (!pBody.mRegistered) return;
    // Saved on the component because the Bullet body is about to go; Register restores them.
    pBody.mPendingVelocity = FromBt(pBody.mBody->getLinearVelocity());
    pBody.mPendingAngularVelocity = FromBt(pBody.mBody->getAngularVelocity());
    // Copied first, since unregistering the colliders changes both this list and mStandalone.
    std::vector<Collider*> attached = pBody.mColliders;
    for (Collider* c : mStandalone)
        if (c->mBody == &pBody) attached.push_back(c);
    // The body leaves the world and loses its flag before its colliders go. With the flag still
    // set, Unregister(Collider) would rebuild the compound and add the body back for each one.
    RemoveBodyFromWorld(pBody);
    pBody.mRegistered = false;
    mDirtyBodies.erase(&pBody);
    mBodies.erase(std::remove(mBodies.begin(), mBodies.end(), &pBody), mBodies.end());
    for (Collider* c : attached) Unregister(*c);
    pBody.mColliders.clear();
    // The Bullet body goes before the compound and motion state it points to.
    pBody.mBody.reset();
    pBody.mCompound.reset();
    pBody.mMotion.reset();
    // What stays enabled stands still now (or joins a body further up).
    for (Collider* c : attached)
        if (c->isActiveAndEnabled()) Register(*c);
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& pBody)
{
    mWorld->addRigidBody(pBody.mBody.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& pBody)
{
    if (pBody.mBody && pBody.mBody->isInWorld()) mWorld->removeRigidBody(pBody.mBody.get());
}

// Builds the body's shape anew from mColliders, places it at the transform's pose and puts it back
// into the world. The pairs of its colliders are forgotten, so contacts that continue are reported
// as enters.
void PhysicsWorld::RebuildCompound(Rigidbody& pBody)
{
    // The mark is cleared first, so the loops that empty mDirtyBodies end even when this returns
    // early.
    mDirtyBodies.erase(&pBody);
    pBody.mCompoundDirty = false;
    const bool inWorld = pBody.mBody->isInWorld();
    // Shape, pose and mass change while the body is out of the world; adding it at the end gives
    // it a new broadphase box and new pairs.
    if (inWorld) mWorld->removeRigidBody(pBody.mBody.get());
    for (Collider* c : pBody.mColliders) ForgetPairsOf(c);

    const auto& tr = pBody.transform();
    // An object being torn down loses its transform before its remaining colliders: the body is going too.
    if (!tr) return;
    const Vector3 position = tr->position();
    const Quaternion rotation = tr->rotation();
    Vector3 com = pBody.mCenterOfMass;
    if (!pBody.mCustomCenterOfMass)
    {
        // Volume-weighted centre of the colliders, in the transform's local frame.
        Vector3 sum = Vector3::zero();
        float volume = 0.0f;
        for (Collider* c : pBody.mColliders)
        {
            Vector3 p, s;
            Quaternion r;
            c->GetWorldPose(p, r, s);
            // The floor of 1e-6 gives flat colliders a little weight and keeps the division below
            // from being by zero. fabs handles mirrored objects, whose scales multiply to a
            // negative number.
            const float v = std::max(1e-6f, c->localVolume() * std::fabs(s.x * s.y * s.z));
            // Takes out position and rotation but not scale, which matches how com is turned back
            // with rotation * com. Volumes 1 at x = 0 and 3 at x = 4 give (0 + 12) / 4 = 3.
            sum += Quaternion::Inverse(rotation) * (p - position) * v;
            volume += v;
        }
        com = volume > 0 ? sum / volume : Vector3::zero();
        // Stored because SyncTransforms and Step use it to convert between the transform and the
        // Bullet pose.
        pBody.mCenterOfMass = com;
    }
    // Bullet places a body by its centre of mass, not by the transform. With the transform at y =
    // 1 and the centre 0.5 above it, the Bullet body sits at 1.5, and Step subtracts 0.5 again
    // when writing back.
    const btTransform bodyPose = ToBt(position + rotation * com, rotation);
    const btTransform inverse = bodyPose.inverse();

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(pBody.mColliders.size()));
    int index = 0;
    for (Collider* c : pBody.mColliders)
    {
        Vector3 p, s;
        Quaternion r;
        c->GetWorldPose(p, r, s);
        // Children are placed relative to the centre of mass. The compound borrows their shapes,
        // so it must be rebuilt before one of them is freed.
        compound->addChildShape(inverse * ToBt(p, r), c->mShape.get());
        // Matches the position in mColliders, which is how ColliderOf finds the collider for a
        // contact.
        c->mChildIndex = index++;
    }
    pBody.mCompound = std::move(compound);
    pBody.mBody->setCollisionShape(pBody.mCompound.get());
    // Pose, interpolation pose and motion target are set alike, so the rebuild itself does not
    // look like movement to Bullet.
    pBody.mBody->setWorldTransform(bodyPose);
    pBody.mBody->setInterpolationWorldTransform(bodyPose);
    static_cast<KinematicMotionState*>(pBody.mMotion.get())->target = bodyPose;
    // The body now matches its transform, so SyncTransforms will not take older changes for a move
    // by hand.
    pBody.mSyncedChange = tr->changeCount();
    // Mass and constraints are applied before the add, because Bullet sorts static and moving
    // bodies apart when they enter.
    pBody.ApplyMassProperties();
    pBody.ApplyConstraints();
    if (pBody.mColliders.empty())
    {
        // A body without colliders still falls, but touches nothing.
        pBody.mBody->setCollisionFlags(pBody.mBody->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        mWorld->addRigidBody(pBody.mBody.get(), 0, 0);
    }
    else
    {
        pBody.mBody->setCollisionFlags(pBody.mBody->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        AddBodyToWorld(pBody);
    }
    // The colliders under or around the body may have changed, so a sleeping body is woken to
    // settle again.
    pBody.mBody->activate(true);
}

// Removes the pairs without sending exits. The collider can be either half of a key, so the whole
// map is searched.
void PhysicsWorld::ForgetPairsOf(const Collider* pCollider)
{
    for (auto it = mPairs.begin(); it != mPairs.end();)
        if (it->first.a == pCollider || it->first.b == pCollider)
            it = mPairs.erase(it);
        else
            ++it;
}

// --- Step ------------------------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms()
{
    while (!mDirtyBodies.empty()) RebuildCompound(**mDirtyBodies.begin());

    // Brings the bodies up to date with their transforms. A kinematic body gets a target to move
    // to during the step; another one is placed at once if its transform changed.
    for (Rigidbody* body : mBodies)
    {
        const auto& tr = body->transform();
        const int layer = LayerOf(body);
        if (layer != body->mSyncedLayer)
        {
            body->mSyncedLayer = layer;
            // Accepts reads the layer from the collider, so the children are refreshed along with
            // the body.
            for (Collider* c : body->mColliders) c->mSyncedLayer = LayerOf(c);
            Readd(body->mBody.get());
        }
        const Quaternion rotation = tr->rotation();
        const Vector3 com = body->mCenterOfMass;
        auto* motion = static_cast<KinematicMotionState*>(body->mMotion.get());
        if (body->isKinematic())
        {
            Vector3 position = tr->position();
            Quaternion targetRotation = rotation;
            if (body->mHasMoveTarget) position = body->mMovePosition;
            if (body->mHasMoveRotation) targetRotation = body->mMoveRotation;
            // Bullet picks this up during the step and works out the body's velocity from the
            // distance moved, so that it can push what it meets.
            motion->target = ToBt(position + targetRotation * com, targetRotation);
        }
        else if (tr->changeCount() != body->mSyncedChange || body->mHasMoveTarget || body->mHasMoveRotation)
        {
            // Moved by hand: the body jumps there and keeps its velocity.
            Vector3 position = body->mHasMoveTarget ? body->mMovePosition : tr->position();
            Quaternion r = body->mHasMoveRotation ? body->mMoveRotation : rotation;
            const btTransform pose = ToBt(position + r * com, r);
            body->mBody->setWorldTransform(pose);
            body->mBody->setInterpolationWorldTransform(pose);
            body->mBody->activate(true);
            // The targets are used up here. Those of a kinematic body stay until Step has written
            // the pose to the transform.
            body->mHasMoveTarget = body->mHasMoveRotation = false;
            // Updates the broadphase box now, so that a query before the next step finds the body
            // at its new place.
            if (body->mBody->isInWorld()) mWorld->updateSingleAabb(body->mBody.get());
            body->mSyncedChange = tr->changeCount();
        }
    }

    for (Collider* c : mStandalone)
    {
        Transform* tr = c->mTransform;
        const int layer = c->gameObject().GetUnchecked()->layer();
        if (layer != c->mSyncedLayer)
        {
            c->mSyncedLayer = layer;
            Readd(c->mObject.get());
        }
        // An untouched collider costs no more than this comparison and the layer check above.
        if (tr->changeCount() == c->mSyncedChange) continue;
        c->mSyncedChange = tr->changeCount();
        Vector3 position, scale;
        Quaternion rotation;
        c->GetWorldPose(position, rotation, scale);
        if (scale != c->mSyncedScale)
        {
            // A new scale needs a new shape; the object is rebuilt in place.
            Collider& collider = *c;
            // Refresh removes the collider from mStandalone and appends it again, which upsets the
            // loop running over that list, so the sync starts over. It comes to an end because
            // Register has stored the new scale.
            Refresh(collider);
            return SyncTransforms();
        }
        c->mObject->setWorldTransform(ToBt(position, rotation));
        mWorld->updateSingleAabb(c->mObject.get());
    }
}

// Without autoSyncTransforms a query sees the poses of the last sync, but changed compounds are
// still rebuilt, as child indices must match mColliders.
void PhysicsWorld::SyncForQuery()
{
    if (autoSyncTransforms)
        SyncTransforms();
    else
        while (!mDirtyBodies.empty()) RebuildCompound(**mDirtyBodies.begin());
}

void PhysicsWorld::FixedStep(float pFixedDeltaTime)
{
    // With autoSimulation off, the world advances only through direct calls to Step.
    if (autoSimulation) Step(pFixedDeltaTime);
}

// Advances the world by one step. The order matters: transforms go in first, drag and wheel forces
// come before the simulation that uses them, poses are written back before contacts are reported,
// and callbacks run last.
void PhysicsWorld::Step(float pStep)
{
    // Refuses a call made from inside a running step. The flag is cleared before Deliver, so a
    // callback may step the world again.
    if (mStepping || pStep <= 0.0f) return;
    mStepping = true;
    SyncTransforms();
    mWorld->setGravity(ToBt(gravity));
    for (Rigidbody* body : mBodies)
    {
        btRigidBody& rb = *body->mBody;
        // Deliver reports relative velocities from before the impact, which the solver will have
        // changed by then.
        body->mVelocityBeforeStep = FromBt(rb.getLinearVelocity());
        if (body->isKinematic() || !rb.isActive()) continue;
        // Drag as v / (1 + drag * dt), so large drag values slow bodies without reversing them.
        if (body->mDrag > 0) rb.setLinearVelocity(rb.getLinearVelocity() / (1.0f + body->mDrag * pStep));
        // Same formula for turning: a drag of 100 with a 0.02 s step divides by 3, where
        // multiplying by 1 - 2 would reverse the spin.
        if (body->mAngularDrag > 0)
            rb.setAngularVelocity(rb.getAngularVelocity() / (1.0f + body->mAngularDrag * pStep));
    }
    if (!mWheels.empty())
    {
        // Wheels probe first and push after, so every wheel of a car sees the same pose.
        for (WheelCollider* wheel : mWheels) wheel->mGrounded = wheel->mBody && wheel->Probe();
        // Keeps the cars in the order their first wheel appears, since the order of an
        // unordered_map is not fixed.
        std::vector<Rigidbody*> cars;
        std::unordered_map<Rigidbody*, std::vector<WheelSolver::Entry>> contacts;
        for (WheelCollider* wheel : mWheels)
        {
            WheelCollider::Contact contact;
            // A wheel that has nothing to solve in this step is left out.
            if (!wheel->Prepare(pStep, contact)) continue;
            auto& list = contacts[wheel->mBody];
            if (list.empty()) cars.push_back(wheel->mBody);
            list.push_back({wheel, contact});
        }
        // One call per car, because the wheels of a body affect each other through it.
        for (Rigidbody* car : cars) WheelSolver::Solve(*car, contacts[car], gravity, pStep);
    }
    // With 0 as the maximum number of substeps, Bullet takes exactly one step of the given length
    // and does no interpolation.
    mWorld->stepSimulation(pStep, 0, pStep);
    for (Rigidbody* body : mBodies)
    {
        const auto& tr = body->transform();
        if (body->isKinematic())
        {
            const btTransform& target = static_cast<KinematicMotionState*>(body->mMotion.get())->target;
            // Without a move target the transform was the source of the pose, so there is nothing
            // to write back.
            if (body->mHasMoveTarget || body->mHasMoveRotation)
            {
                const Quaternion r = FromBt(target.getRotation());
                // Undoes the centre of mass offset added in SyncTransforms.
                tr->SetPositionAndRotation(FromBt(target.getOrigin()) - r * body->mCenterOfMass, r);
                body->mHasMoveTarget = body->mHasMoveRotation = false;
            }
            // Read after the write above, so that the next sync does not take this change for a
            // move by hand.
            body->mSyncedChange = tr->changeCount();
            continue;
        }
        // A sleeping body whose transform is untouched already matches it.
        if (!body->mBody->isActive() && body->mSyncedChange == tr->changeCount()) continue;
        const btTransform& pose = body->mBody->getWorldTransform();
        const Quaternion r = FromBt(pose.getRotation());
        tr->SetPositionAndRotation(FromBt(pose.getOrigin()) - r * body->mCenterOfMass, r);
        body->mSyncedChange = tr->changeCount();
    }
    std::map<PairKey, PairState> now;
    CollectContacts(now);
    // Cleared before the callbacks, which may call Step.
    mStepping = false;
    Deliver(now);
}

// Gathers this step's touching points by collider pair. One manifold covers two whole Bullet
// objects, so with compounds its points can belong to several pairs.
void PhysicsWorld::CollectContacts(std::map<PairKey, PairState>& pOut)
{
    const int manifolds = mDispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        const btPersistentManifold* m = mDispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j)
        {
            const btManifoldPoint& p = m->getContactPoint(j);
            // The distance is negative when the shapes overlap: -0.01 and 0.003 count, 0.02 does
            // not.
            if (p.getDistance() > kContactSlop) continue;
            Collider* c0 = ColliderOf(o0, p.m_index0);
            Collider* c1 = ColliderOf(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Bullet may report the two sides in either order; sorting by address gives a pair the
            // same key on each step, and Deliver depends on that to find it again.
            const bool firstIsA = std::less<const Collider*>()(c0, c1);
            Collider* a = firstIsA ? c0 : c1;
            Collider* b = firstIsA ? c1 : c0;
            PairState& state = pOut[PairKey{a, b}];
            state.a = a;
            state.b = b;
            state.trigger = a->isTrigger() || b->isTrigger();
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 normal = FromBt(p.m_normalWorldOnB) * (firstIsA ? 1.0f : -1.0f);
            ContactPoint cp;
            cp.point = FromBt(p.getPositionWorldOnB());
            cp.normal = normal;
            cp.separation = p.getDistance();
            state.points.push_back(cp);
            // Sum over the points, along normals that point towards a. The impulse read here is
            // the one along the normal, so friction is not included.
            state.impulse += normal * p.getAppliedImpulse();
        }
    }
}

namespace
{
enum class Phase
{
    Enter,
    Stay,
    Exit
};

// One callback to be sent, seen from side a. It holds references and copies because callbacks run
// one after another and may destroy the objects or change the pairs meanwhile.
struct Event
{
    Phase phase;
    bool trigger;
    Ref<Collider> a, b;
    Ref<GameObject> aObject, bObject, aBodyObject, bBodyObject;
    Ref<Rigidbody> aBody, bBody;
    Vector3 aVelocity, bVelocity;
    // Empty for an exit.
    std::vector<ContactPoint> points;
    Vector3 impulse;
};

Behaviour::PhysicsCallback CallbackOf(const Event& pEvent)
{
    if (pEvent.trigger)
        return pEvent.phase == Phase::Enter  ? Behaviour::kTriggerEnter
               : pEvent.phase == Phase::Stay ? Behaviour::kTriggerStay
                                             : Behaviour::kTriggerExit;
    return pEvent.phase == Phase::Enter  ? Behaviour::kCollisionEnter
           : pEvent.phase == Phase::Stay ? Behaviour::kCollisionStay
                                         : Behaviour::kCollisionExit;
}

// The behaviours of an active object that take the callback, held before any of them runs (a callback may
// add or destroy components).
void CollectReceivers(const Ref<GameObject>& pObject, Behaviour::PhysicsCallback pCallback,
                      std::vector<Ref<Behaviour>>& pOut)
{
    // The list is a buffer shared by many sends, so it is emptied even when the object turns out
    // to be gone or inactive.
    pOut.clear();
    if (!pObject || !pObject->activeInHierarchy()) return;
    pObject->ForEachBehaviour(
        [&](Behaviour* pBehaviour)
        {
            if (pBehaviour->TakesPhysicsCallback(pCallback)) pOut.emplace_back(pBehaviour);
        });
}

// Calls the receivers of the side's object, then those of its body's object; `pCall` gets the receiver
// and builds what it hands over only when someone takes it.
template <class F> void SendToSide(const Event& pEvent, bool pToA, std::vector<Ref<Behaviour>>& pReceivers, F&& pCall)
{
    const Behaviour::PhysicsCallback callback = CallbackOf(pEvent);
    const Ref<GameObject>& object = pToA ? pEvent.aObject : pEvent.bObject;
    const Ref<GameObject>& bodyObject = pToA ? pEvent.aBodyObject : pEvent.bBodyObject;
    auto send = [&](const Ref<GameObject>& pTo)
    {
        CollectReceivers(pTo, callback, pReceivers);
        // Checked again just before the call, since a receiver called earlier may have destroyed
        // this one.
        for (const Ref<Behaviour>& behaviour : pReceivers)
            if (behaviour && !behaviour->destroyRequested()) pCall(*behaviour);
    };
    send(object);
    // When collider and body sit on the same object, its behaviours are called once.
    if (bodyObject && !(bodyObject == object)) send(bodyObject);
}

// Describes the contact from the receiving side. The event is stored as a sees it, so velocity,
// impulse and normals are turned round for b: with a moving at (3, 0, 0) and b still, a gets (3,
// 0, 0) and b gets (-3, 0, 0).
void BuildCollision(const Event& pEvent, bool pToA, Collision& pCollision)
{
    const Ref<Collider>& self = pToA ? pEvent.a : pEvent.b;
    const Ref<Collider>& other = pToA ? pEvent.b : pEvent.a;
    pCollision.collider = other;
    pCollision.rigidbody = pToA ? pEvent.bBody : pEvent.aBody;
    pCollision.gameObject = pToA ? pEvent.bObject : pEvent.aObject;
    // The other object may have been destroyed by an earlier callback.
    if (pCollision.gameObject) pCollision.transform = pCollision.gameObject->transform();
    pCollision.relativeVelocity =
        pToA ? pEvent.aVelocity - pEvent.bVelocity : pEvent.bVelocity - pEvent.aVelocity;
    pCollision.impulse = pToA ? pEvent.impulse : -pEvent.impulse;
    pCollision.contacts.reserve(pEvent.points.size());
    // Points are copied, as the same event is used again for the other side.
    for (ContactPoint cp : pEvent.points)
    {
        if (!pToA) cp.normal = -cp.normal;
        cp.thisCollider = self;
        cp.otherCollider = other;
        pCollision.contacts.push_back(cp);
    }
}

void SendCollision(const Event& pEvent, bool pToA, std::vector<Ref<Behaviour>>& pReceivers)
{
    std::optional<Collision> collision;
    SendToSide(pEvent, pToA, pReceivers,
               [&](Behaviour& pReceiver)
               {
                   // Built for the first receiver and then shared by the rest of this side; with
                   // no receiver it is not built.
                   if (!collision) BuildCollision(pEvent, pToA, collision.emplace());
                   if (pEvent.phase == Phase::Enter)
                       pReceiver.OnCollisionEnter(*collision);
                   else if (pEvent.phase == Phase::Stay)
                       pReceiver.OnCollisionStay(*collision);
                   else
                       pReceiver.OnCollisionExit(*collision);
               });
}

void SendTrigger(const Event& pEvent, bool pToA, std::vector<Ref<Behaviour>>& pReceivers)
{
    const Ref<Collider>& other = pToA ? pEvent.b : pEvent.a;
    SendToSide(pEvent, pToA, pReceivers,
               [&](Behaviour& pReceiver)
               {
                   // An earlier receiver may have destroyed the other collider, and the callbacks
                   // take a reference, which cannot be null.
                   if (!other) return;
                   if (pEvent.phase == Phase::Enter)
                       pReceiver.OnTriggerEnter(*other);
                   else if (pEvent.phase == Phase::Stay)
                       pReceiver.OnTriggerStay(*other);
                   else
                       pReceiver.OnTriggerExit(*other);
               });
}
} // namespace

// Compares this step's pairs with the last step's. If P and Q touched before and Q and R touch
// now, Q is a stay, R an enter and P an exit. The events are all prepared before the first
// callback runs.
void PhysicsWorld::Deliver(std::map<PairKey, PairState>& pNow)
{
    std::vector<Event> events;
    events.reserve(pNow.size());
    auto make = [&](Phase pPhase, PairState& pState)
    {
        Event e;
        e.phase = pPhase;
        e.trigger = pState.trigger;
        // The raw pointers are still good here: Unregister removes a collider's pairs, and no
        // callback has run since the contacts were collected.
        e.a = Ref<Collider>(pState.a);
        e.b = Ref<Collider>(pState.b);
        e.aObject = pState.a->gameObject();
        e.bObject = pState.b->gameObject();
        if (pState.a->mBody)
        {
            e.aBody = Ref<Rigidbody>(pState.a->mBody);
            e.aBodyObject = pState.a->mBody->gameObject();
            e.aVelocity = pState.a->mBody->mVelocityBeforeStep;
        }
        if (pState.b->mBody)
        {
            e.bBody = Ref<Rigidbody>(pState.b->mBody);
            e.bBodyObject = pState.b->mBody->gameObject();
            e.bVelocity = pState.b->mBody->mVelocityBeforeStep;
        }
        // The pairs kept for the next step need no points: an exit hands over none.
        if (pPhase != Phase::Exit) e.points = std::move(pState.points);
        // For an exit this is the impulse of the last step in which the pair touched.
        e.impulse = pState.impulse;
        events.push_back(std::move(e));
    };
    for (auto& [key, state] : pNow) make(mPairs.count(key) ? Phase::Stay : Phase::Enter, state);
    for (auto& [key, state] : mPairs)
        if (!pNow.count(key)) make(Phase::Exit, state);
    // Replaced before any callback runs, so a collider unregistered by one is forgotten from the
    // new pairs and cannot turn up on the next step.
    mPairs = std::move(pNow);
    std::vector<Ref<Behaviour>> receivers;
    for (const Event& e : events)
    {
        // Side a hears of an event before side b does, and enters and stays go out before exits.
        if (e.trigger)
        {
            SendTrigger(e, true, receivers);
            SendTrigger(e, false, receivers);
        }
        else
        {
            SendCollision(e, true, receivers);
            SendCollision(e, false, receivers);
        }
    }
}

// --- Queries ---------------------------------------------------------------------------------------------

namespace
{
// Collects the objects whose broadphase boxes the ray crosses. The boxes are only a rough test;
// Ray checks the real shapes afterwards.
struct RayCandidates : btBroadphaseRayCallback
{
    std::vector<const btCollisionObject*> objects;
    RayCandidates(const btVector3& pFrom, const btVector3& pTo)
    {
        // Needs two different points; Ray makes sure of this by refusing empty directions and
        // distances.
        btVector3 dir = (pTo - pFrom).normalized();
        for (int i = 0; i < 3; ++i)
        {
            // Bullet's box test multiplies by the inverse direction, so a zero component gets a
            // huge value instead of a division by zero.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0 ? 1u : 0u;
        }
        // Length of the ray. From the origin to (0, 0, -10) the direction is -1 in z, the inverse
        // -1, the sign 1 and this value 10.
        m_lambda_max = dir.dot(pTo - pFrom);
    }
    bool process(const btBroadphaseProxy* pProxy) override
    {
        objects.push_back(static_cast<const btCollisionObject*>(pProxy->m_clientObject));
        return true;
    }
};

// Puts the nearest hit first and, unless all are wanted, keeps just that one. Hits at equal
// distance come in no fixed order.
void SortAndTrim(std::vector<RaycastHit>& pHits, bool pAll)
{
    std::sort(pHits.begin(), pHits.end(),
              [](const RaycastHit& pA, const RaycastHit& pB) { return pA.distance < pB.distance; });
    if (!pAll && pHits.size() > 1) pHits.resize(1);
}
} // namespace

std::vector<RaycastHit> PhysicsWorld::Ray(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance,
                                          std::int32_t pLayerMask, QueryTriggerInteraction pTriggers, bool pAll)
{
    std::vector<RaycastHit> hits;
    const Vector3 dir = pDirection.normalized();
    // Written as a negated comparison so that a NaN distance is refused too.
    if (dir.sqrMagnitude() == 0.0f || !(pMaxDistance > 0.0f)) return hits;
    // An infinite distance is accepted and becomes kMaxQueryDistance.
    const float maxDistance = std::min(pMaxDistance, kMaxQueryDistance);
    SyncForQuery();
    RayCandidates candidates(ToBt(pOrigin), ToBt(pOrigin + dir * maxDistance));
    mBroadphase->rayTest(ToBt(pOrigin), ToBt(pOrigin + dir * maxDistance), candidates);
    std::vector<Collider*> colliders;
    // A body has one box for all its colliders, so each of them has to be tested on its own.
    for (const btCollisionObject* object : candidates.objects) CollidersOf(object, colliders);
    // In a search for the nearest hit this shrinks with each one found, so farther shapes can be
    // rejected early.
    float best = maxDistance;
    for (Collider* c : colliders)
    {
        if (!Accepts(c, pLayerMask, pTriggers)) continue;
        float distance = 0.0f;
        Vector3 normal;
        int triangle = -1;
        if (!c->RaycastShape(pOrigin, dir, pAll ? maxDistance : best, distance, normal, triangle)) continue;
        if (distance > maxDistance) continue;
        RaycastHit hit;
        hit.distance = distance;
        hit.point = pOrigin + dir * distance;
        hit.normal = normal;
        hit.triangleIndex = triangle;
        FillHit(hit, c);
        if (!pAll) best = std::min(best, distance);
        // Even a nearest search can add several hits, each closer than the one before; SortAndTrim
        // leaves the closest.
        hits.push_back(std::move(hit));
    }
    SortAndTrim(hits, pAll);
    return hits;
}

namespace
{
// Notes which objects and parts touch the query shape. Filtering by layer and trigger is left to
// Overlap, after Bullet's test has finished.
struct OverlapCallback : btCollisionWorld::ContactResultCallback
{
    const btCollisionObject* query = nullptr;
    const Rigidbody* skipBody = nullptr;
    std::vector<std::pair<const btCollisionObject*, int>> touched;

    bool needsCollision(btBroadphaseProxy* pProxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(pProxy->m_clientObject);
        if (object->getUserIndex() == 0) return false;
        // Catches the body's compound; triggers riding on the body are sorted out in Overlap
        // through mBody.
        if (skipBody && BodyOfObject(object) == skipBody) return false;
        return true;
    }
    btScalar addSingleResult(btManifoldPoint& pPoint, const btCollisionObjectWrapper* pA, int, int pIndexA,
                             const btCollisionObjectWrapper* pB, int, int pIndexB) override
    {
        // Bullet also reports points with a small gap; up to 0.0001 still counts as touching.
        if (pPoint.getDistance() > 1e-4f) return 0;
        // Bullet may pass the query object as either side, so the other one has to be picked out.
        if (pA->getCollisionObject() == query)
            touched.emplace_back(pB->getCollisionObject(), pIndexB);
        else
            touched.emplace_back(pA->getCollisionObject(), pIndexA);
        return 0;
    }
};
} // namespace

// Calls pVisit once for each accepted collider touching the shape, however many contact points it
// has. The visits start after contactTest is done, so Bullet is not in the middle of a test when
// they run.
void PhysicsWorld::Overlap(const btCollisionShape& pShape, const btTransform& pPose, std::int32_t pLayerMask,
                           QueryTriggerInteraction pTriggers, const std::function<void(Collider*)>& pVisit,
                           const Rigidbody* pSkipBody, const Collider* pSkipCollider)
{
    SyncForQuery();
    // A temporary object that is not added to the world, so other queries and the simulation do
    // not see it.
    btCollisionObject query;
    query.setCollisionShape(const_cast<btCollisionShape*>(&pShape));
    query.setWorldTransform(pPose);
    OverlapCallback callback;
    callback.query = &query;
    callback.skipBody = pSkipBody;
    mWorld->contactTest(&query, callback);
    std::vector<Collider*> seen;
    for (const auto& [object, index] : callback.touched)
    {
        Collider* c = ColliderOf(object, index);
        if (!c || c == pSkipCollider || (pSkipBody && c->mBody == pSkipBody)) continue;
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        // Remembered before the filter, so a refused collider is not checked again for its further
        // points.
        seen.push_back(c);
        if (Accepts(c, pLayerMask, pTriggers)) pVisit(c);
    }
}

namespace
{
// Collects, for each overlapping point, the shift that would move the query shape out of the other
// collider. Triggers are left out, as they do not block.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback
{
    const btCollisionObject* query = nullptr;
    const Collider* skip = nullptr;
    const PhysicsWorld* world = nullptr;
    std::int32_t mask = -1;
    std::vector<Vector3> pushes;

    bool needsCollision(btBroadphaseProxy* pProxy) const override
    {
        return static_cast<const btCollisionObject*>(pProxy->m_clientObject)->getUserIndex() != 0;
    }
    btScalar addSingleResult(btManifoldPoint& pPoint, const btCollisionObjectWrapper* pA, int, int pIndexA,
                             const btCollisionObjectWrapper* pB, int, int pIndexB) override
    {
        // Touching without overlap needs no push.
        if (pPoint.getDistance() >= 0.0f) return 0;
        const bool queryIsA = pA->getCollisionObject() == query;
        Collider* c = queryIsA ? PhysicsWorld::ColliderOf(pB->getCollisionObject(), pIndexB)
                               : PhysicsWorld::ColliderOf(pA->getCollisionObject(), pIndexA);
        if (!c || c == skip || !world->Accepts(c, mask, QueryTriggerInteraction::Ignore)) return 0;
        // The normal points from B towards A; push the query away from the other collider.
        const Vector3 normal = FromBt(pPoint.m_normalWorldOnB) * (queryIsA ? 1.0f : -1.0f);
        // The distance is negative here, so this is the depth along the normal: -0.03 with an
        // upward normal gives (0, 0.03, 0).
        pushes.push_back(normal * -pPoint.getDistance());
        return 0;
    }
};

} // namespace

// Returns one push per contact point, not per collider. A box 0.02 deep in a floor with four
// points yields four pushes of 0.02 upwards, so adding them up would move it four times too far.
std::vector<Vector3> PhysicsWorld::Penetrations(const btCollisionShape& pShape, const btTransform& pPose,
                                                std::int32_t pLayerMask, const Collider* pSkipCollider)
{
    SyncForQuery();
    btCollisionObject query;
    query.setCollisionShape(const_cast<btCollisionShape*>(&pShape));
    query.setWorldTransform(pPose);
    PenetrationCallback callback;
    callback.query = &query;
    callback.skip = pSkipCollider;
    callback.world = this;
    callback.mask = pLayerMask;
    mWorld->contactTest(&query, callback);
    return callback.pushes;
}

namespace
{
// Receives hits from Bullet's sweep. The value returned, a fraction of the path, tells Bullet how
// far hits are still of interest.
struct SweepCallback : btCollisionWorld::ConvexResultCallback
{
    PhysicsWorld* world = nullptr;
    std::int32_t mask = -1;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    const Rigidbody* skipBody = nullptr;
    const std::vector<Collider*>* skipColliders = nullptr;
    bool all = false;
    Vector3 direction;
    float maxDistance = 0;
    std::vector<RaycastHit> hits;

    bool needsCollision(btBroadphaseProxy* pProxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(pProxy->m_clientObject);
        if (object->getUserIndex() == 0) return false;
        return !(skipBody && BodyOfObject(object) == skipBody);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& pResult, bool pNormalInWorldSpace) override
    {
        const btCollisionObject* object = pResult.m_hitCollisionObject;
        // A child index for a body's compound, a triangle index for a mesh, or -1 when Bullet
        // names no part.
        const int part = pResult.m_localShapeInfo ? pResult.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(object, part);
        // Returning the unchanged fraction keeps a refused collider from shortening the sweep and
        // hiding what lies behind it.
        if (!c || !world->Accepts(c, mask, triggers)) return m_closestHitFraction;
        // Catches triggers riding on the skipped body, which have Bullet objects of their own.
        if (skipBody && c->attachedRigidbody().Get() == skipBody) return m_closestHitFraction;
        if (skipColliders && std::find(skipColliders->begin(), skipColliders->end(), c) != skipColliders->end())
            return m_closestHitFraction;
        RaycastHit hit;
        // The fraction is relative to the whole path: 0.25 of a 40 unit sweep is a distance of 10.
        hit.distance = pResult.m_hitFraction * maxDistance;
        hit.point = FromBt(pResult.m_hitPointLocal);
        // Bullet gives some normals in the object's own frame, and these still have to be turned
        // into world space.
        btVector3 normal = pNormalInWorldSpace ? pResult.m_hitNormalLocal
                                               : object->getWorldTransform().getBasis() * pResult.m_hitNormalLocal;
        hit.normal = FromBt(normal).normalized();
        // On a body the part is a child index, which must not be passed on as a triangle.
        hit.triangleIndex = object->getUserIndex() == kOwnerCollider ? part : -1;
        PhysicsWorld::FillHit(hit, c);
        // The nearest hit replaces the earlier one, and its smaller fraction lets Bullet drop
        // whatever is farther away.
        if (!all)
        {
            m_closestHitFraction = pResult.m_hitFraction;
            hits.clear();
            hits.push_back(std::move(hit));
            return pResult.m_hitFraction;
        }
        // One collider can be hit on several triangles; it keeps a single entry with the shortest
        // distance.
        for (auto& existing : hits)
            if (existing.collider == hit.collider)
            {
                if (hit.distance < existing.distance) existing = std::move(hit);
                return m_closestHitFraction;
            }
        hits.push_back(std::move(hit));
        return m_closestHitFraction;
    }
};
} // namespace

// Moves a convex shape along a line and returns what it meets, nearest first. Colliders already
// touching at the start are found separately, because the sweep is told to skip them.
std::vector<RaycastHit> PhysicsWorld::Sweep(const btConvexShape& pShape, const btTransform& pFrom, Vector3 pDirection,
                                            float pMaxDistance, std::int32_t pLayerMask,
                                            QueryTriggerInteraction pTriggers, bool pAll, const Rigidbody* pSkipBody,
                                            bool pReportStartOverlap, const Collider* pSkipCollider)
{
    const Vector3 dir = pDirection.normalized();
    const float maxDistance = std::min(std::max(pMaxDistance, 0.0f), kMaxQueryDistance);
    // Colliders touched at the start: skipped by shape casts, reported at distance 0 by body sweeps.
    std::vector<Collider*> atStart;
    // Overlap also brings the world up to date, so it has to come before the sweep below.
    Overlap(pShape, pFrom, pLayerMask, pTriggers, [&](Collider* pCollider) { atStart.push_back(pCollider); },
            pSkipBody, pSkipCollider);
    // The caller's own collider is never an obstacle.
    if (pSkipCollider) atStart.push_back(const_cast<Collider*>(pSkipCollider));
    std::vector<RaycastHit> hits;
    if (pReportStartOverlap)
        for (Collider* c : atStart)
        {
            if (c == pSkipCollider) continue;
            RaycastHit hit;
            hit.distance = 0.0f;
            // A start overlap has no single contact point, so the shape's origin and the reversed
            // direction stand for point and normal.
            hit.point = FromBt(pFrom.getOrigin());
            hit.normal = -dir;
            FillHit(hit, c);
            hits.push_back(std::move(hit));
        }
    // In a nearest search a start overlap at distance 0 cannot be beaten, so the sweep is skipped.
    // A zero direction or distance still returns the overlaps.
    if (dir.sqrMagnitude() > 0.0f && maxDistance > 0.0f && (pAll || hits.empty()))
    {
        SweepCallback callback;
        callback.world = this;
        callback.mask = pLayerMask;
        callback.triggers = pTriggers;
        callback.skipBody = pSkipBody;
        callback.skipColliders = &atStart;
        callback.all = pAll;
        callback.direction = dir;
        callback.maxDistance = maxDistance;
        btTransform to = pFrom;
        // The rotation stays as it was; the shape only slides.
        to.setOrigin(pFrom.getOrigin() + ToBt(dir * maxDistance));
        mWorld->convexSweepTest(&pShape, pFrom, to, callback, 0.0f);
        for (auto& hit : callback.hits) hits.push_back(std::move(hit));
    }
    SortAndTrim(hits, pAll);
    return hits;
}

} // namespace engine
