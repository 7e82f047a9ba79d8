#pragma once
// Bullet concave shape over a BakedMesh's triangle tree, scaled per collider, so one cooked mesh serves many
// colliders and cooking never builds Bullet's own (slow to build) tree.
#include <BulletCollision/CollisionShapes/btConcaveShape.h>

#include <memory>

namespace engine
{

class BakedMesh;

class TriangleMeshShape final : public btConcaveShape
{
public:
    TriangleMeshShape(std::shared_ptr<const BakedMesh> pBaked, const btVector3& pScale);

    void processAllTriangles(btTriangleCallback* pCallback, const btVector3& pAabbMin,
                             const btVector3& pAabbMax) const override;
    void getAabb(const btTransform& pTransform, btVector3& pAabbMin, btVector3& pAabbMax) const override;
    void setLocalScaling(const btVector3& pScaling) override { mScale = pScaling; }
    const btVector3& getLocalScaling() const override { return mScale; }
    void calculateLocalInertia(btScalar, btVector3& pInertia) const override { pInertia.setValue(0, 0, 0); }
    const char* getName() const override { return "TriangleMesh"; }

private:
    std::shared_ptr<const BakedMesh> mBaked;
    btVector3 mScale;
};

} // namespace engine
