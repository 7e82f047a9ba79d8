#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace engine
{

class Mesh;

/// Draws a mesh it holds itself (models that animators pose through their child transforms); the mesh is
/// drawn rigidly with the object's transform.
class SkinnedMeshRenderer : public Renderer
{
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

    const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> pMesh) { mMesh = std::move(pMesh); }

    Bounds bounds() const override;

protected:
    void Collect(Camera& pCamera, RenderView& pView) override;

private:
    std::shared_ptr<Mesh> mMesh;
};

} // namespace engine
