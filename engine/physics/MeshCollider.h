#pragma once

#include "engine/physics/Collider.h"

#include <memory>

namespace engine
{

class Mesh;
class BakedMesh;

/// Collider made from a mesh's triangles, or their convex hull when convex. The collision data is rebuilt
/// whenever a mesh is assigned; a bake made beforehand (Physics::BakeMesh, e.g. on a worker) is taken as it is.
class MeshCollider : public Collider
{
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider& pOther);

    const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
    /// Assigns the mesh and rebuilds the collision data from its current geometry (null clears it).
    void SetSharedMesh(std::shared_ptr<Mesh> pMesh);
    /// Assigns the mesh with collision data the caller cooked from its current geometry (BakedMesh::Build on
    /// a worker, from a copy of the triangles); nothing is cooked here. A null bake clears the shape.
    void SetSharedMesh(std::shared_ptr<Mesh> pMesh, std::shared_ptr<const BakedMesh> pBaked);
    /// Hull instead of triangles; needed for a mesh on a moving body.
    bool convex() const { return mConvex; }
    void SetConvex(bool pConvex);

    /// The collision data in use; null when there is no mesh.
    const std::shared_ptr<const BakedMesh>& bakedMesh() const { return mBaked; }

protected:
    bool RaycastShape(Vector3 pOrigin, Vector3 pDirection, float pMaxDistance, float& pOutDistance,
                      Vector3& pOutNormal, int& pOutTriangle) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 pScale) const override;
    Vector3 localCenter() const override { return Vector3::zero(); }
    Bounds localBounds() const override;
    float localVolume() const override;

private:
    void Rebake();

    std::shared_ptr<Mesh> mMesh;
    std::shared_ptr<const BakedMesh> mBaked;
    bool mConvex = false;
};

} // namespace engine
