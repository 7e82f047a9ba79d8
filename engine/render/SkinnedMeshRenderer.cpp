/*
 * Turns the held mesh into draw commands for a camera and into a world box, both placed by the
 * object's matrix. Without a mesh, Collect adds nothing and bounds falls back to the base class.
 * CullingBox is not overridden here, so the extent stays kUnknown.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderCommands.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine
{

Bounds SkinnedMeshRenderer::bounds() const
{
    if (!mMesh) return Renderer::bounds();
    const Bounds local = mMesh->bounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    // Starts as a point at the transformed centre, so the box never takes in the world origin by
    // accident.
    Bounds world(m.MultiplyPoint3x4(local.center), Vector3::zero());
    // The bits of i pick a corner: i = 5 takes max x, min y, max z. Under rotation any of the
    // eight can be the outermost.
    for (int i = 0; i < 8; ++i)
        world.Encapsulate(m.MultiplyPoint3x4(Vector3(i & 1 ? local.max().x : local.min().x,
                                                     i & 2 ? local.max().y : local.min().y,
                                                     i & 4 ? local.max().z : local.min().z)));
    return world;
}

void SkinnedMeshRenderer::Collect(Camera& pCamera, RenderView& pView)
{
    if (!mMesh || mMesh->vertexCount() == 0) return;
    const auto& list = sharedMaterials();
    // Sub-meshes and materials pair by index, and the surplus of either is left out: 3 sub-meshes
    // with 2 materials give at most 2 draws.
    const int count = std::min(mMesh->subMeshCount(), static_cast<int>(list.size()));
    const auto& tr = transform();
    // Squared distance, which orders like the real one without a root: an offset of (3, 4, 0)
    // gives 25, not 5.
    const float depth = (tr->position() - pCamera.transform()->position()).sqrMagnitude();
    for (int sub = 0; sub < count; ++sub)
    {
        const auto& material = list[static_cast<std::size_t>(sub)];
        if (!material || mMesh->GetIndices(sub).empty()) continue;
        DrawCommand draw;
        draw.mesh = mMesh;
        draw.subMesh = sub;
        draw.material = material;
        draw.model = tr->localToWorldMatrix();
        draw.layer = gameObject()->layer();
        draw.depth = depth;
        pView.draws.push_back(std::move(draw));
    }
}

} // namespace engine
