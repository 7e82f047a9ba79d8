/*
 * Turns the mesh of the neighbouring filter into draw commands and supplies the boxes that go with
 * it. Filter() caches the lookup that the box and draw methods rely on. CullingBox and Collect
 * test for the same empty cases, so a change to what Collect can draw has to be matched in
 * CullingBox.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Prefetch.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderCommands.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine
{

const Ref<MeshFilter>& MeshRenderer::Filter() const
{
    // A failed lookup is not remembered, so a filter added later is still found on the next call.
    if (!mFilter) mFilter = GetComponent<MeshFilter>();
    return mFilter;
}

Bounds MeshRenderer::bounds() const
{
    auto filter = Filter();
    if (!filter || !filter->sharedMesh()) return Renderer::bounds();
    const Bounds local = filter->sharedMesh()->bounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    // Starts as a point at the transformed centre, so the box grows only around the mesh and not
    // towards the world origin. The bits of i pick the corner: 5 takes max x, min y and max z. All
    // eight are needed because rotation can make any of them the outermost.
    Bounds world(m.MultiplyPoint3x4(local.center), Vector3::zero());
    for (int i = 0; i < 8; ++i)
        world.Encapsulate(m.MultiplyPoint3x4(Vector3(i & 1 ? local.max().x : local.min().x,
                                                     i & 2 ? local.max().y : local.min().y,
                                                     i & 4 ? local.max().z : local.min().z)));
    return world;
}

Renderer::Extent MeshRenderer::CullingBox(Bounds& pLocal) const
{
    const Ref<MeshFilter>& filter = Filter();
    if (!filter) return Extent::kNothing;
    const Mesh* mesh = filter.GetUnchecked()->sharedMesh().get();
    // The cases where Collect adds nothing, seen before the renderer's matrix is read: a streamed world
    // holds many empty meshes (a chunk without water, a cave chunk's empty part).
    if (!mesh || mesh->vertexCount() == 0 || sharedMaterials().empty()) return Extent::kNothing;
    pLocal = mesh->bounds();
    return Extent::kBox;
}

void MeshRenderer::PrefetchForView(int pStage) const
{
    Renderer::PrefetchForView(pStage);
    // Works on the cached mFilter instead of calling Filter(), which could trigger a component
    // lookup here.
    if (pStage == 0)
    {
        // The filter's liveness and the filter itself; neither is read before stage 1.
        PrefetchObject(mFilter.control().get());
        PrefetchObject(mFilter.GetUnchecked());
    }
    else if (const MeshFilter* filter = mFilter.Get())
        PrefetchObject(filter->sharedMesh().get());
}

void MeshRenderer::Collect(Camera& pCamera, RenderView& pView)
{
    (void)pCamera;
    const Ref<MeshFilter>& filter = Filter();
    if (!filter || !filter.GetUnchecked()->sharedMesh() || sharedMaterials().empty()) return;
    const auto& mesh = filter.GetUnchecked()->sharedMesh();
    if (mesh->vertexCount() == 0) return;
    // Collected only while active and enabled, so the object and its transform are alive.
    const GameObject* object = gameObject().GetUnchecked();
    const Transform* tr = object->transform().GetUnchecked();
    const Matrix4x4& model = tr->localToWorldMatrix();
    // Squared distance from the camera to the transform's position, not to the mesh's box; it
    // orders draws as the true distance would, without a square root.
    const float depth = (tr->position() - pView.cameraPosition).sqrMagnitude();
    const int layer = object->layer();
    const auto& list = sharedMaterials();
    // Three sub-meshes with two materials draw only the first two, and surplus materials are
    // ignored, which keeps both lookups below in range.
    const int count = std::min(mesh->subMeshCount(), static_cast<int>(list.size()));
    for (int sub = 0; sub < count; ++sub)
    {
        if (mesh->GetIndices(sub).empty()) continue;
        const auto& material = list[static_cast<std::size_t>(sub)];
        if (!material) continue;
        DrawCommand draw;
        draw.mesh = mesh;
        draw.subMesh = sub;
        draw.material = material;
        draw.model = model;
        draw.layer = layer;
        draw.depth = depth;
        pView.draws.push_back(std::move(draw));
    }
}

} // namespace engine
