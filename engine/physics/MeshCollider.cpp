/*
 * Turns a mesh, or its hull, into collision data and answers ray, bounds and Bullet shape requests
 * from it. The setters store the mesh, get a BakedMesh from the caller, the Physics cache or a
 * fresh build, and finish with ShapeChanged. The const methods take their geometry from mBaked
 * alone, so without a bake there is no hit, no shape and default bounds. Hull or triangle handling
 * follows the flag stored in the bake, not mConvex.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/BakedMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriangleMeshShape.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine
{


// Shares the const bake with the source collider, so copying cooks nothing.
MeshCollider::MeshCollider(const MeshCollider& pOther)
    : Collider(pOther), mMesh(pOther.mMesh), mBaked(pOther.mBaked), mConvex(pOther.mConvex)
{
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> pMesh)
{
    mMesh = std::move(pMesh);
    Rebake();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> pMesh, std::shared_ptr<const BakedMesh> pBaked)
{
    mMesh = std::move(pMesh);
    // Tests the newly assigned mesh, so the order of these two lines matters. A bake without a
    // mesh is dropped.
    mBaked = mMesh ? std::move(pBaked) : nullptr;
    ShapeChanged();
}

void MeshCollider::SetConvex(bool pConvex)
{
    // An unchanged flag must not trigger a costly rebuild, which would also discard a bake
    // supplied by the caller.
    if (mConvex == pConvex) return;
    mConvex = pConvex;
    Rebake();
}

void MeshCollider::Rebake()
{
    mBaked.reset();
    if (mMesh)
    {
        // A bake prepared by Physics::BakeMesh is used up here; cooking on the spot is the
        // fallback when none fits both the hull flag and the mesh version.
        mBaked = Physics::TakeBakedMesh(*mMesh, mConvex);
        if (!mBaked) mBaked = BakedMesh::Build(*mMesh, mConvex);
    }
    ShapeChanged();
}

Bounds MeshCollider::localBounds() const
{
    if (!mBaked || mBaked->vertices().empty()) return Bounds();
    // Starts from a real vertex, because starting at the origin would stretch the box of a mesh
    // that lies away from it.
    Bounds b(mBaked->vertices()[0], Vector3::zero());
    for (const auto& v : mBaked->vertices()) b.Encapsulate(v);
    return b;
}

float MeshCollider::localVolume() const
{
    // Volume of the bounding box, not of the mesh: a flat mesh in an axis plane gives 0.
    const Vector3 s = localBounds().size();
    return s.x * s.y * s.z;
}

bool MeshCollider::RaycastShape(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, float& pOutDistance,
                                Vector3& pOutNormal, int& pOutTriangle) const
{
    if (!mBaked || mBaked->empty()) return false;
    Vector3 position, scale;
    Quaternion rotation;
    GetWorldPose(position, rotation, scale);
    // toLocal divides by each scale component.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) return false;
    const Quaternion inverse = Quaternion::Inverse(rotation);
    auto toLocal = [&](Vector3 pV) { return Vector3(pV.x / scale.x, pV.y / scale.y, pV.z / scale.z); };
    // The segment keeps its parameter under the affine map, so fractions are shared by both spaces.
    const Vector3 from = toLocal(inverse * (pOrigin - position));
    // Covers the whole cast, so t runs from 0 to 1: with a unit direction, t = 0.25 of a 40 unit
    // cast is a distance of 10.
    const Vector3 delta = toLocal(inverse * (pDirection * pMaxDistance));
    // Normals take the inverse scale to stay perpendicular to the surface: with scale (2, 1, 1),
    // (1, 1, 0) becomes (0.5, 1, 0) before rotation and normalising.
    auto normalToWorld = [&](Vector3 pN) { return (rotation * toLocal(pN)).normalized(); };

    if (mBaked->convex())
    {
        if (mBaked->ContainsPoint(from)) return false;
        // Clips the segment against the plane of every hull face, whose winding must make n point
        // outwards. Entering a plane raises tEnter and leaving one lowers tExit; entering at 0.3
        // and leaving at 0.6 is a hit at 0.3, while leaving at 0.2 empties the interval and is a
        // miss.
        float tEnter = 0.0f, tExit = 1.0f;
        Vector3 enterNormal = Vector3::zero();
        const auto& indices = mBaked->indices();
        const auto& vertices = mBaked->vertices();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        {
            const Vector3 a = vertices[static_cast<std::size_t>(indices[i])];
            const Vector3 n = Vector3::Cross(vertices[static_cast<std::size_t>(indices[i + 1])] - a,
                                             vertices[static_cast<std::size_t>(indices[i + 2])] - a);
            // A degenerate triangle has no plane to clip against.
            if (n.sqrMagnitude() == 0.0f) continue;
            const float dist = Vector3::Dot(n, from - a);
            const float denom = Vector3::Dot(n, delta);
            if (std::fabs(denom) < 1e-12f)
            {
                // Running parallel outside one face means the segment can never enter the hull.
                if (dist > 0) return false;
                continue;
            }
            const float t = -dist / denom;
            if (denom < 0)
            {
                if (t > tEnter)
                {
                    tEnter = t;
                    enterNormal = n;
                }
            }
            else
                tExit = std::min(tExit, t);
            if (tEnter > tExit) return false;
        }
        // No face was crossed inwards after the start, so there is no surface to report.
        if (enterNormal.sqrMagnitude() == 0.0f) return false;
        pOutDistance = tEnter * pMaxDistance;
        pOutNormal = normalToWorld(enterNormal);
        // A hull face does not correspond to a triangle of the source mesh.
        pOutTriangle = -1;
        return true;
    }

    float t = 0.0f;
    Vector3 normal;
    if (!mBaked->tree().Raycast(from, delta, 1.0f, t, pOutTriangle, normal)) return false;
    pOutDistance = t * pMaxDistance;
    pOutNormal = normalToWorld(normal);
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 pScale) const
{
    if (!mBaked || mBaked->empty()) return nullptr;
    const btVector3 scale(pScale.x, pScale.y, pScale.z);
    if (mBaked->convex())
    {
        const auto& vertices = mBaked->vertices();
        // Bullet steps through the points by the Vector3 stride and copies them, so the hull does
        // not rely on the bake's vertex array afterwards.
        auto hull = std::make_unique<btConvexHullShape>(&vertices[0].x, static_cast<int>(vertices.size()),
                                                        static_cast<int>(sizeof(Vector3)));
        hull->setLocalScaling(scale);
        hull->setMargin(0.01f);
        return hull;
    }
    return std::make_unique<TriangleMeshShape>(mBaked, scale);
}

} // namespace engine
