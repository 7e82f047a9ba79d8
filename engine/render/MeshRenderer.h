#pragma once

#include "engine/render/Renderer.h"

namespace engine
{

/// Draws the mesh of the MeshFilter on its object, sub-mesh i with material i; sub-meshes without a
/// material are not drawn.
class MeshRenderer : public Renderer
{
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;

    Bounds bounds() const override;

protected:
    void Collect(Camera& pCamera, RenderView& pView) override;
};

} // namespace engine
