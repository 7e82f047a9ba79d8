#pragma once

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine
{

/// Draws the mesh of the MeshFilter on its object, sub-mesh i with material i; sub-meshes without a
/// material are not drawn.
class MeshRenderer : public Renderer
{
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& pOther) : Renderer(pOther) {}

    Bounds bounds() const override;

protected:
    void Collect(Camera& pCamera, RenderView& pView) override;
    Extent CullingBox(Bounds& pLocal) const override;
    void PrefetchForView(int pStage) const override;

private:
    /// The filter on the same object, looked up once per filter (every frame otherwise).
    const Ref<MeshFilter>& Filter() const;

    mutable Ref<MeshFilter> mFilter;
};

} // namespace engine
