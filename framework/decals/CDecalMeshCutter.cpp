/*
 * Clips the triangles of one or more target meshes against the six faces of a cube and builds one
 * mesh from what is left. Construction copies each target's mesh and prepares its planes,
 * GetDecalRenderer cuts the copies, and CreateDecal turns the result into a scene object, in that
 * order. Within the cut, CutTarget keeps wholly inside triangles at once and collects crossing
 * ones in borderVerts, which ProcessBorderTriangle then trims face by face. Both routes end in
 * AddTriangle, which moves the corners from target space to world space. The result lists only
 * grow, so one cutter serves one cut.
 */
#include "framework/decals/CDecalMeshCutter.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace TolvarEngine
{

using engine::Vector3;

namespace
{
// A missing target and a missing MeshFilter both come back as null, so the caller needs a single
// test.
std::shared_ptr<engine::Mesh> TargetMesh(const engine::Ref<engine::Transform>& pTarget)
{
    if (!pTarget) return nullptr;
    const engine::Ref<engine::MeshFilter> filter = pTarget->GetComponent<engine::MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}
} // namespace

// pTarget must not be null, as the initialisers read its placement before the body runs; the list
// constructor filters out null targets.
CDecalMeshCutter::CDecalObject::CDecalObject(const engine::Ref<engine::Transform>& pTarget, Vector3 pMidPoint,
                                             engine::Quaternion pDecalRotation, float pSize)
    : Planes(pMidPoint - pTarget->position(), pDecalRotation, pTarget->rotation(), pSize),
      Rotation(pTarget->rotation()), Position(pTarget->position())
{
    const std::shared_ptr<engine::Mesh> mesh = TargetMesh(pTarget);
    // CutTarget looks up normals with vertex indices, so a shorter normal list would be read past
    // its end.
    if (!mesh || mesh->normals().size() != mesh->vertices().size())
    {
        engine::log::Warning("Decal: cíl " + pTarget->gameObject()->name() + " nemá mesh s normálami",
                             "CDecalMeshCutter");
        // Indicies stays empty, so CutTarget finds no triangle here and the other targets are
        // still cut.
        return;
    }
    SourceVerts = mesh->vertices();
    Normals = mesh->normals();
    for (int i = 0; i < mesh->subMeshCount(); ++i)
        Indicies.push_back(mesh->GetTriangles(i));
}

CDecalMeshCutter::CDecalMeshCutter(const engine::Ref<engine::Transform>& pVictim, Vector3 pMidPoint,
                                   engine::Quaternion pDecalRotation,
                                   std::shared_ptr<engine::Material> pMaterial, float pSize, float pOffset)
    : CDecalMeshCutter(std::vector<engine::Ref<engine::Transform>>{pVictim}, pMidPoint, pDecalRotation,
                       std::move(pMaterial), pSize, pOffset)
{
}

// Null entries are dropped, so decalObjects may be shorter than pVictim or even empty; an empty
// list yields no vertices and CreateDecal returns null.
CDecalMeshCutter::CDecalMeshCutter(const std::vector<engine::Ref<engine::Transform>>& pVictim,
                                   Vector3 pMidPoint, engine::Quaternion pDecalRotation,
                                   std::shared_ptr<engine::Material> pMaterial, float pSize, float pOffset)
{
    Init(pMidPoint, pDecalRotation, std::move(pMaterial), pSize, pOffset);
    decalObjects.reserve(pVictim.size());
    for (const auto& target : pVictim)
        if (target) decalObjects.emplace_back(target, pMidPoint, pDecalRotation, pSize);
}

// After construction, a call here changes the texture mapping, material, offset and fallback
// direction, but not which triangles are kept, since the planes were built from the constructor's
// arguments.
void CDecalMeshCutter::Init(Vector3 pMidPoint, engine::Quaternion pDecalRotation,
                            std::shared_ptr<engine::Material> pMaterial, float pSize, float pOffset)
{
    midPoint = pMidPoint;
    decalRotation = pDecalRotation;
    material = std::move(pMaterial);
    size = pSize;
    offset = pOffset;
}

CDecalMeshCutter::ETriagnePosition CDecalMeshCutter::Classify(const engine::Plane& pPlane, Vector3 pA,
                                                              Vector3 pB, Vector3 pC) const
{
    // GetSide is true on the outer side, so the sum is the number of corners outside: 0 gives
    // Left, 3 gives Right, 1 or 2 gives Intersact.
    const int outside = int(pPlane.GetSide(pA)) + int(pPlane.GetSide(pB)) + int(pPlane.GetSide(pC));
    if (outside == 3) return ETriagnePosition::Right;
    return outside == 0 ? ETriagnePosition::Left : ETriagnePosition::Intersact;
}

// Cuts every target first, since the mean normal and the texture coordinates need the complete
// result.
void CDecalMeshCutter::GetDecalRenderer()
{
    for (const CDecalObject& target : decalObjects)
        CutTarget(target);

    // The mean normal of the wholly inside triangles; with none there is nothing to average, and the
    // surface is taken to face against the decal's forward axis, which points into it.
    const Vector3 direction = insideVertexCount > 0 ? sumNormal / static_cast<float>(insideVertexCount)
                                                    : -(decalRotation * Vector3::forward());
    sumNormal = direction * offset;

    // Texture coordinates in the decal's own frame, so the texture covers the cube's face wherever the cut
    // triangles lie.
    minX = minY = -size;
    maxX = maxY = size;
    const engine::Quaternion toDecal = engine::Quaternion::Inverse(decalRotation);
    finalUvs.reserve(finalVerts.size());
    for (const Vector3& vertex : finalVerts)
    {
        // With size 0.5, a corner at local x 0.25 gets u = (0.25 + 0.5) / 1.0 = 0.75. Local z, the
        // depth along the decal's forward axis, is dropped.
        const Vector3 local = toDecal * (vertex - midPoint);
        finalUvs.emplace_back((local.x - minX) / (maxX - minX), (local.y - minY) / (maxY - minY));
    }
}

void CDecalMeshCutter::CutTarget(const CDecalObject& pTarget)
{
    // Each target clips its own border triangles: they are in its own space.
    borderVerts.clear();
    const auto& verts = pTarget.SourceVerts;
    const auto& planes = pTarget.Planes.Planes;
    Vector3 targetNormals{0, 0, 0};
    for (const std::vector<int>& indices : pTarget.Indicies)
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        {
            const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
            const Vector3 a = verts[static_cast<std::size_t>(ia)];
            const Vector3 b = verts[static_cast<std::size_t>(ib)];
            const Vector3 c = verts[static_cast<std::size_t>(ic)];
            // A triangle leaves this loop at the first face it crosses or lies outside of. One
            // stored as crossing may still be wholly outside a later face, which
            // ProcessBorderTriangle finds out.
            for (std::size_t k = 0; k < planes.size(); ++k)
            {
                const ETriagnePosition position = Classify(planes[k], a, b, c);
                if (position == ETriagnePosition::Right) break;
                if (position == ETriagnePosition::Intersact)
                {
                    // The corners are copied, so clipping can move them without disturbing
                    // neighbours that share the vertex.
                    borderVerts.insert(borderVerts.end(), {a, b, c});
                    break;
                }
                // Only a triangle that was Left for every face gets here on the last one, so it
                // needs no clipping.
                if (k + 1 == planes.size())
                {
                    targetNormals += pTarget.Normals[static_cast<std::size_t>(ia)] +
                                     pTarget.Normals[static_cast<std::size_t>(ib)] +
                                     pTarget.Normals[static_cast<std::size_t>(ic)];
                    // Three normals were added, so three are counted, and the later division gives
                    // a mean. Clipped triangles add nothing to either.
                    insideVertexCount += 3;
                    AddTriangle(pTarget, a, b, c);
                }
            }
        }
    // Rotating the sum once equals rotating each normal, and it brings targets with different
    // rotations into world space before they are added together.
    sumNormal += pTarget.Rotation * targetNormals;

    // Triangles appended while clipping are clipped in turn.
    for (std::size_t t = 0; t + 2 < borderVerts.size(); t += 3)
        for (std::size_t k = 0; k < planes.size(); ++k)
            if (!ProcessBorderTriangle(pTarget, t, planes[k], k + 1 == planes.size())) break;
}

// Clips the triangle at index t against one face, in place. False means it lies wholly outside and
// the caller drops it. Corners are addressed by index because appending a split-off triangle can
// reallocate borderVerts.
bool CDecalMeshCutter::ProcessBorderTriangle(const CDecalObject& pTarget, std::size_t t,
                                             const engine::Plane& pPlane, bool pLast)
{
    const bool s1 = pPlane.GetSide(borderVerts[t]);
    const bool s2 = pPlane.GetSide(borderVerts[t + 1]);
    const bool s3 = pPlane.GetSide(borderVerts[t + 2]);
    if (s1 && s2 && s3) return false;
    // Measured while all three corners are still in place, as the calls below move them.
    const Vector3 facing =
        Vector3::Cross(borderVerts[t + 1] - borderVerts[t], borderVerts[t + 2] - borderVerts[t]);
    // One outside corner leads to one call. With two, the first call moves both onto the face, and
    // the second finds them there and leaves them in place up to rounding.
    if (s1) CheckBorderTriangle(t, t + 1, s2, t + 2, s3, pPlane, facing);
    if (s2) CheckBorderTriangle(t + 1, t, s1, t + 2, s3, pPlane, facing);
    if (s3) CheckBorderTriangle(t + 2, t, s1, t + 1, s2, pPlane, facing);
    // Only a triangle that got through all faces is emitted; pieces split off from it wait further
    // on in borderVerts for their own turn.
    if (pLast) AddTriangle(pTarget, borderVerts[t], borderVerts[t + 1], borderVerts[t + 2]);
    return true;
}

// pB and pC are the other two corners of the same triangle. Both being outside cannot occur, since
// ProcessBorderTriangle returns before that, so neither branch covers it.
void CDecalMeshCutter::CheckBorderTriangle(std::size_t pOut, std::size_t pB, bool pOutB, std::size_t pC,
                                           bool pOutC, const engine::Plane& pPlane, Vector3 pFacing)
{
    const Vector3 p = borderVerts[pOut];
    const Vector3 b = borderVerts[pB];
    const Vector3 c = borderVerts[pC];
    if (!pOutB && !pOutC)
    {
        // One corner out: the rest is a quad, split into the shrunk triangle and a new one.
        const Vector3 iB = GetIntersactPoint(pPlane, p, b);
        const Vector3 iC = GetIntersactPoint(pPlane, p, c);
        // The old slot now holds iB, b, c and the new triangle covers iB, iC, c. Its winding
        // depends on the corner cut off: for the middle corner that order matches the source, for
        // the first or third the reverse does.
        borderVerts[pOut] = iB;
        // The new triangle faces the way the source triangle does, whichever way the surface is turned.
        if (Vector3::Dot(Vector3::Cross(iC - iB, c - iB), pFacing) > 0.0f)
            borderVerts.insert(borderVerts.end(), {iB, iC, c});
        else
            borderVerts.insert(borderVerts.end(), {c, iC, iB});
    }
    else if (pOutB != pOutC)
    {
        // Two corners out: both slide along their edges to the inside corner.
        const std::size_t inside = pOutB ? pC : pB;
        const std::size_t other = pOutB ? pB : pC;
        const Vector3 i = borderVerts[inside];
        const Vector3 q = borderVerts[other];
        // What is left is itself a triangle, so nothing is appended.
        borderVerts[pOut] = GetIntersactPoint(pPlane, p, i);
        borderVerts[other] = GetIntersactPoint(pPlane, q, i);
    }
}

Vector3 CDecalMeshCutter::GetIntersactPoint(const engine::Plane& pPlane, Vector3 pA, Vector3 pB)
{
    // Signed distances, positive outside. With dA = 0.3 and dB = -0.1 the factor is 0.3 / 0.4 =
    // 0.75, so the point lies three quarters of the way from pA to pB.
    const float dA = pPlane.GetDistanceToPoint(pA);
    const float dB = pPlane.GetDistanceToPoint(pB);
    // Equal distances would otherwise divide by zero below.
    if (dA == dB) return pA; // on the plane, or an edge along it
    return pA + (pB - pA) * (dA / (dA - dB));
}

// Applies rotation and position only, the same placement the planes were built with, so the
// target's scale plays no part.
void CDecalMeshCutter::AddTriangle(const CDecalObject& pTarget, Vector3 pV1, Vector3 pV2, Vector3 pV3)
{
    for (const Vector3& v : {pV1, pV2, pV3})
        finalVerts.push_back(pTarget.Rotation * v + pTarget.Position);
    // Triangles never share corners here: the second one makes n = 6 and gets the indices 3, 4, 5.
    const int n = static_cast<int>(finalVerts.size());
    finalIndicies.insert(finalIndicies.end(), {n - 3, n - 2, n - 1});
}

engine::Ref<engine::GameObject> CDecalMeshCutter::CreateDecal()
{
    if (finalVerts.empty()) return {};
    auto object = engine::GameObject::Create(Decal);
    // The vertices are already in world space, so the transform holds just the shift off the
    // surface. GetDecalRenderer must have finished, or sumNormal is not an offset yet.
    object->transform()->SetPosition(sumNormal);
    auto mesh = std::make_shared<engine::Mesh>(Decal);
    mesh->SetVertices(finalVerts);
    mesh->SetTriangles(finalIndicies, 0);
    mesh->SetUVs(0, finalUvs);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return object;
}

} // namespace TolvarEngine
