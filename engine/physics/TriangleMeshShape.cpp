/*
 * Lets Bullet collide against a shared baked mesh without copying it. Queries arrive in the
 * shape's scaled space, are divided by the scale to search the mesh's own tree, and the triangles
 * found are scaled back before they reach the callback. The scale lives here and not in the mesh,
 * so shapes of different scale can share one mesh.
 */
#include "engine/physics/TriangleMeshShape.h"

#include "engine/physics/BakedMesh.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

namespace engine
{

TriangleMeshShape::TriangleMeshShape(std::shared_ptr<const BakedMesh> pBaked, const btVector3& pScale)
    : mBaked(std::move(pBaked)), mScale(pScale)
{
    // Bullet treats its custom concave id as a distance field; this id gets the generic triangle path.
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    setMargin(0.0f);
}

void TriangleMeshShape::processAllTriangles(btTriangleCallback* pCallback, const btVector3& pAabbMin,
                                            const btVector3& pAabbMax) const
{
    // Each scale component must be nonzero, because the box is divided by it.
    const btVector3 inverse(1.0f / mScale.x(), 1.0f / mScale.y(), 1.0f / mScale.z());
    btVector3 a = pAabbMin * inverse, b = pAabbMax * inverse;
    // A negative scale swaps the ends of the box.
    const Vector3 mn(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::min(a.z(), b.z()));
    // With scale -2 on x, a box from 2 to 4 becomes -1 and -2, and is ordered here to run from -2
    // to -1.
    const Vector3 mx(std::max(a.x(), b.x()), std::max(a.y(), b.y()), std::max(a.z(), b.z()));
    const auto& vertices = mBaked->vertices();
    const auto& indices = mBaked->indices();
    mBaked->tree().Query(mn, mx,
                         [&](int pTriangle)
                         {
                             btVector3 corners[3];
                             for (int k = 0; k < 3; ++k)
                             {
                                 const Vector3& v = vertices[static_cast<std::size_t>(
                                     indices[static_cast<std::size_t>(3 * pTriangle + k)])];
                                 corners[k] = btVector3(v.x, v.y, v.z) * mScale;
                             }
                             // The corners live on the stack, so they are valid only during this
                             // call. The mesh's triangle number is passed on as the index, with 0
                             // as the single part.
                             pCallback->processTriangle(corners, 0, pTriangle);
                         });
}

void TriangleMeshShape::getAabb(const btTransform& pTransform, btVector3& pAabbMin, btVector3& pAabbMax) const
{
    const Vector3 lo = mBaked->tree().boundsMin(), hi = mBaked->tree().boundsMax();
    btVector3 a = btVector3(lo.x, lo.y, lo.z) * mScale, b = btVector3(hi.x, hi.y, hi.z) * mScale;
    btVector3 mn(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::min(a.z(), b.z()));
    btVector3 mx(std::max(a.x(), b.x()), std::max(a.y(), b.y()), std::max(a.z(), b.z()));
    // Needs ordered corners, hence the min and max above. The result encloses the rotated box, so
    // it can be larger than the mesh itself.
    btTransformAabb(mn, mx, getMargin(), pTransform, pAabbMin, pAabbMax);
}

} // namespace engine
