#include "engine/render/MeshRenderer.h"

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

Ref<MeshFilter> MeshRenderer::Filter() const
{
    if (!mFilter) mFilter = GetComponent<MeshFilter>();
    return mFilter;
}

Bounds MeshRenderer::bounds() const
{
    auto filter = Filter();
    if (!filter || !filter->sharedMesh()) return Renderer::bounds();
    const Bounds local = filter->sharedMesh()->bounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Bounds world(m.MultiplyPoint3x4(local.center), Vector3::zero());
    for (int i = 0; i < 8; ++i)
        world.Encapsulate(m.MultiplyPoint3x4(Vector3(i & 1 ? local.max().x : local.min().x,
                                                     i & 2 ? local.max().y : local.min().y,
                                                     i & 4 ? local.max().z : local.min().z)));
    return world;
}

bool MeshRenderer::CullingBox(Bounds& pLocal) const
{
    const auto& filter = Filter();
    if (!filter || !filter->sharedMesh()) return false;
    pLocal = filter->sharedMesh()->bounds();
    return true;
}

void MeshRenderer::Collect(Camera& pCamera, RenderView& pView)
{
    const auto& filter = Filter();
    if (!filter || !filter->sharedMesh() || sharedMaterials().empty()) return;
    const auto& mesh = filter->sharedMesh();
    if (mesh->vertexCount() == 0) return;
    const auto& tr = transform();
    const Matrix4x4& model = tr->localToWorldMatrix();
    const float depth = (tr->position() - pCamera.transform()->position()).sqrMagnitude();
    const auto& list = sharedMaterials();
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
        draw.layer = gameObject()->layer();
        draw.depth = depth;
        pView.draws.push_back(std::move(draw));
    }
}

} // namespace engine
