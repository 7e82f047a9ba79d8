#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace engine
{

class Mesh;

/// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component
{
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& pOther);

    const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> pMesh);
    /// This filter's own copy of the mesh (made on first use), so edits do not reach other users.
    const std::shared_ptr<Mesh>& mesh();
    /// Uses pMesh as this filter's own mesh.
    void SetMesh(std::shared_ptr<Mesh> pMesh);

private:
    std::shared_ptr<Mesh> mMesh;
    bool mOwned = false;
};

} // namespace engine
