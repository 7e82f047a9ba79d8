#pragma once

#include "framework/decals/CDecalPlanes.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine
{
class Material;
}

namespace TolvarEngine
{

/// One decal request: the triangles of its targets that lie inside an oriented cube around the hit point,
/// clipped at the cube's faces, as a mesh in world space. The constructor copies everything the cutting
/// needs on the main thread; GetDecalRenderer then touches only the cutter's own data, so it may run on any
/// thread; CreateDecal makes the scene object on the main thread afterwards.
class CDecalMeshCutter
{
public:
    enum class ETriagnePosition
    {
        /// Wholly inside the face.
        Left = 0,
        /// Some corners outside, not all.
        Intersact = 1,
        /// Every corner outside.
        Right = 2
    };

    /// One target's copied mesh and placement.
    class CDecalObject
    {
    public:
        /// Copies the target's shared mesh (vertices, normals, one index list per sub-mesh). Main thread.
        /// Without a mesh with normals the object is left empty and cuts nothing.
        CDecalObject(const engine::Ref<engine::Transform>& pTarget, engine::Vector3 pMidPoint,
                     engine::Quaternion pDecalRotation, float pSize);

        std::vector<std::vector<int>> Indicies;
        std::vector<engine::Vector3> SourceVerts;
        std::vector<engine::Vector3> Normals;
        CDecalPlanes Planes;
        engine::Quaternion Rotation;
        engine::Vector3 Position;
    };

    static constexpr const char* Decal = "Decal";

    CDecalMeshCutter(const engine::Ref<engine::Transform>& pVictim, engine::Vector3 pMidPoint,
                     engine::Quaternion pDecalRotation, std::shared_ptr<engine::Material> pMaterial,
                     float pSize, float pOffset);
    CDecalMeshCutter(const std::vector<engine::Ref<engine::Transform>>& pVictim, engine::Vector3 pMidPoint,
                     engine::Quaternion pDecalRotation, std::shared_ptr<engine::Material> pMaterial,
                     float pSize, float pOffset);

    /// Replaces the stored parameters (the targets' copied planes stay).
    void Init(engine::Vector3 pMidPoint, engine::Quaternion pDecalRotation,
              std::shared_ptr<engine::Material> pMaterial, float pSize, float pOffset);

    /// The cutting; any thread.
    void GetDecalRenderer();
    /// Makes the "Decal" object from the result; null when no triangle met the cube. Main thread.
    engine::Ref<engine::GameObject> CreateDecal();
    void Debug(engine::Vector3, engine::Quaternion, float) {}

    const std::vector<engine::Vector3>& FinalVerts() const { return finalVerts; }
    const std::vector<engine::Vector2>& FinalUvs() const { return finalUvs; }
    const std::vector<int>& FinalIndicies() const { return finalIndicies; }
    /// The object's position offset off the surface, known after the cutting.
    engine::Vector3 SurfaceOffset() const { return sumNormal; }

private:
    void CutTarget(const CDecalObject& pTarget);
    bool ProcessBorderTriangle(const CDecalObject& pTarget, std::size_t t, const engine::Plane& pPlane,
                               bool pLast);
    /// pFacing: the source triangle's face normal, for the winding of an added triangle.
    void CheckBorderTriangle(std::size_t pOut, std::size_t pB, bool pOutB, std::size_t pC, bool pOutC,
                             const engine::Plane& pPlane, engine::Vector3 pFacing);
    static engine::Vector3 GetIntersactPoint(const engine::Plane& pPlane, engine::Vector3 pA,
                                             engine::Vector3 pB);
    void AddTriangle(const CDecalObject& pTarget, engine::Vector3 pV1, engine::Vector3 pV2,
                     engine::Vector3 pV3);
    ETriagnePosition Classify(const engine::Plane& pPlane, engine::Vector3 pA, engine::Vector3 pB,
                              engine::Vector3 pC) const;

    std::vector<engine::Vector3> finalVerts;
    std::vector<engine::Vector2> finalUvs;
    std::vector<int> finalIndicies;
    std::vector<CDecalObject> decalObjects;
    /// Border triangles of the target being cut (target space), clipped in place.
    std::vector<engine::Vector3> borderVerts;
    engine::Vector3 midPoint;
    /// Orientation of the cube in world space; its forward axis points into the surface.
    engine::Quaternion decalRotation;
    float offset = 0.0f;
    float size = 0.0f;
    std::shared_ptr<engine::Material> material;
    /// World-space normals of the wholly inside triangles, summed over every target; after the cutting the
    /// object's position offset.
    engine::Vector3 sumNormal{0, 0, 0};
    int insideVertexCount = 0;
    /// The texture rectangle in the decal's own frame (x right, y up): the cube's face.
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = -std::numeric_limits<float>::max();
    float maxY = -std::numeric_limits<float>::max();
};

} // namespace TolvarEngine
