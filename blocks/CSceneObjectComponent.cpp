/*
 * Gives checked access to a model's mesh parts and shifts their texture coordinates and vertices.
 * The edits go through GetMesh, so they touch this object's copies and leave the shared meshes as
 * they were.
 */
#include "blocks/CSceneObjectComponent.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

bool CSceneObjectComponent::IsPart(int pIndex) const
{
    // The range tests must come before the indexing. An empty reference inside the range also
    // counts as no part.
    if (pIndex >= 0 && pIndex < NumOfMeshes() && meshParts[static_cast<std::size_t>(pIndex)]) return true;
    engine::log::Warning("Index je mimo rozsah nactenych meshes!");
    return false;
}

std::shared_ptr<engine::Mesh> CSceneObjectComponent::GetSharedMesh(int pIndex) const
{
    if (!IsPart(pIndex)) return nullptr;
    return meshParts[static_cast<std::size_t>(pIndex)]->sharedMesh();
}

std::shared_ptr<engine::Mesh> CSceneObjectComponent::GetMesh(int pIndex)
{
    if (!IsPart(pIndex)) return nullptr;
    return meshParts[static_cast<std::size_t>(pIndex)]->mesh();
}

void CSceneObjectComponent::SetMeshUV(int pIndex, const engine::Vector2& pOffset)
{
    const std::shared_ptr<engine::Mesh> mesh = GetMesh(pIndex);
    if (!mesh) return;
    // Shifts add up over calls: two with (0.25, 0) move the coordinates by 0.5.
    std::vector<engine::Vector2> uvs = mesh->uv();
    for (engine::Vector2& uv : uvs)
        uv = uv + pOffset;
    mesh->SetUVs(0, std::move(uvs));
}

engine::Vector3 CSceneObjectComponent::GetPosOffset(int pIndex) const
{
    // Unlike a missing part, a missing offset is no error and gives no warning.
    if (pIndex < 0 || static_cast<std::size_t>(pIndex) >= posOffset.size()) return {0.0f, 0.0f, 0.0f};
    return posOffset[static_cast<std::size_t>(pIndex)];
}

void CSceneObjectComponent::Awake()
{
    // The shorter list sets the bound: with three parts and two offsets the third part stays in
    // place.
    const std::size_t count = std::min(posOffset.size(), meshParts.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::shared_ptr<engine::Mesh> mesh = GetMesh(static_cast<int>(i));
        if (!mesh) continue;
        std::vector<engine::Vector3> vertices = mesh->vertices();
        for (engine::Vector3& v : vertices)
            v = v + posOffset[i];
        mesh->SetVertices(std::move(vertices));
    }
}
