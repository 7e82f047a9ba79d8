/*
 * Builds small physics scenes and records what happens in them. The shape helpers stack up: Place
 * makes an object, AddBox gives it a collider, and StaticBox joins the two into something without
 * a body. PhysicsTest opens an empty scene before each test, and ContactLog, put on an object,
 * counts the callbacks that arrive while the world is stepped. Tests advance time either through
 * the runner's frames or directly through Steps.
 */
#pragma once
// Scene pieces for the physics tests: static shapes, bodies and a behaviour that counts callbacks.
#include "engine/physics/BakedMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace physicstest
{
using namespace engine;

/// Counts the physics callbacks its object receives.
class ContactLog : public Behaviour
{
public:
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    std::vector<Collision> enters;
    std::vector<std::string> triggerOthers;

    void OnCollisionEnter(const Collision& pCollision) override
    {
        ++collisionEnter;
        // The record is copied, so tests can look at contacts and speeds long after the callback
        // has returned.
        enters.push_back(pCollision);
    }
    void OnCollisionStay(const Collision&) override { ++collisionStay; }
    void OnCollisionExit(const Collision&) override { ++collisionExit; }
    void OnTriggerEnter(Collider& pOther) override
    {
        ++triggerEnter;
        // The name is kept and not the collider, so the entry stays readable after the other
        // object is destroyed.
        triggerOthers.push_back(pOther.name());
    }
    void OnTriggerStay(Collider&) override { ++triggerStay; }
    void OnTriggerExit(Collider&) override { ++triggerExit; }
};

inline Ref<GameObject> Place(const std::string& pName, Vector3 pPosition, int pLayer = 0)
{
    auto go = GameObject::Create(pName);
    go->transform()->SetPosition(pPosition);
    go->SetLayer(pLayer);
    return go;
}

inline Ref<BoxCollider> AddBox(const Ref<GameObject>& pObject, Vector3 pSize, bool pTrigger = false)
{
    auto box = pObject->AddComponent<BoxCollider>();
    box->SetSize(pSize);
    box->SetIsTrigger(pTrigger);
    return box;
}

inline Ref<BoxCollider> StaticBox(const std::string& pName, Vector3 pPosition, Vector3 pSize, int pLayer = 0,
                                  bool pTrigger = false)
{
    // No body is added, which is what makes the box static. The collider is returned because tests
    // compare query hits with it.
    return AddBox(Place(pName, pPosition, pLayer), pSize, pTrigger);
}

/// Closed axis-aligned cube of edge pSize around the origin, triangles facing outwards.
inline std::shared_ptr<Mesh> CubeMesh(float pSize, Vector3 pOffset = Vector3::zero())
{
    const float h = pSize * 0.5f;
    std::vector<Vector3> v;
    std::vector<int> t;
    // Each face: four corners seen from outside in clockwise order, split as (0,1,2) and (0,2,3).
    auto face = [&](Vector3 pA, Vector3 pB, Vector3 pC, Vector3 pD)
    {
        // Indices of a face count from its first corner: the second face starts at 4, so its
        // triangles are 4,5,6 and 4,6,7. Faces share no corners, giving 24 vertices and 36 indices
        // in all.
        const int base = static_cast<int>(v.size());
        for (Vector3 p : {pA, pB, pC, pD}) v.push_back(p + pOffset);
        for (int i : {0, 1, 2, 0, 2, 3}) t.push_back(base + i);
    };
    // The corner order sets which way a face looks. Changing it in one of these lines would turn
    // that side of the cube inwards.
    face({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}); // -z
    face({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});     // +z
    face({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}); // -x
    face({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});     // +x
    face({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});     // +y
    face({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}); // -y
    auto mesh = std::make_shared<Mesh>("cube");
    mesh->SetVertices(v);
    mesh->SetTriangles(t, 0);
    return mesh;
}

class PhysicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Frames last 0.02 s, the same as the step used in Steps, so counts mean the same time in
        // both.
        runner = std::make_unique<TestRunner>(0.02f);
        runner->LoadScene([] {}, "Physics");
    }
    void Steps(int pCount)
    {
        // Drives the physics world directly, without the runner's frame loop. Tests that depend on
        // a behaviour's Update use RunFrames instead.
        for (int i = 0; i < pCount; ++i) Physics::Simulate(0.02f);
    }

    std::unique_ptr<TestRunner> runner;
};
} // namespace physicstest
