#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Behaviour.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Mesh;
}

/// The component at the root of a block or item model: its mesh parts with their offsets. The
/// chunk builder copies the shared meshes into chunk meshes; a placed copy of the model (the
/// held item, a weapon lying in the world) works on its own copies.
class CSceneObjectComponent : public CSceneComponent
{
public:
    /// The model's mesh holders, one per part.
    std::vector<engine::Ref<engine::MeshFilter>> meshParts;
    /// Offset of each part from the model's origin.
    std::vector<engine::Vector3> posOffset;

    /// Number of mesh parts.
    int NumOfMeshes() const { return static_cast<int>(meshParts.size()); }
    /// The template's own mesh of the part, not copied; null with a warning outside the parts.
    std::shared_ptr<engine::Mesh> GetSharedMesh(int pIndex) const;
    /// This object's private copy of the part's mesh (made by its holder on first use); null with a
    /// warning outside the parts.
    std::shared_ptr<engine::Mesh> GetMesh(int pIndex);
    /// Moves every texture coordinate of the part's private copy by pOffset.
    void SetMeshUV(int pIndex, const engine::Vector2& pOffset);
    /// The part's offset; (0, 0, 0) outside the list.
    engine::Vector3 GetPosOffset(int pIndex) const;

    /// Moves each part's private copy by its offset when a copy of the model wakes in a scene.
    void Awake() override;

private:
    bool IsPart(int pIndex) const;
};
