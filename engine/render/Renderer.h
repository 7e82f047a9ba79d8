#pragma once

#include "engine/core/Bounds.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{

class Material;
class Camera;
struct RenderView;

/// Base of everything drawn: a list of materials, one per sub-mesh. Shared materials are used as given;
/// material()/materials() give this renderer its own copies the first time they are asked for.
class Renderer : public Behaviour
{
public:
    Renderer();
    Renderer(const Renderer& pOther);
    ~Renderer() override;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return mMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> pMaterials);
    /// The first material, null when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> pMaterial);

    /// This renderer's own copy of the first material (made on first use; other renderers keep theirs).
    std::shared_ptr<Material> material();
    /// Uses pMaterial as this renderer's own first material.
    void SetMaterial(std::shared_ptr<Material> pMaterial);
    /// Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& materials();

    /// World box around what is drawn.
    virtual Bounds bounds() const;

    /// Drawing order among transparent renderers (higher later).
    int sortingOrder = 0;

    /// Every renderer that is enabled on an active object, in enabling order.
    static const std::vector<Renderer*>& enabledRenderers();

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class RenderSystem;
    /// Adds this renderer's draws for a camera.
    virtual void Collect(Camera& pCamera, RenderView& pView) = 0;

    /// What a camera may leave out without collecting: nothing is drawn at all, where the draws lie is not
    /// known (always collected), or they lie in a local box placed by the object's matrix.
    enum class Extent : std::uint8_t
    {
        kNothing,
        kUnknown,
        kBox
    };
    /// The renderer's extent; for kBox, pLocal is the local box around everything drawn.
    virtual Extent CullingBox(Bounds& pLocal) const
    {
        (void)pLocal;
        return Extent::kUnknown;
    }
    /// Starts loading what the view pass reads of this renderer, a few renderers before it gets there:
    /// stage 0 what this object points to (it is loaded itself), stage 1 what those point to. A hint only.
    virtual void PrefetchForView(int pStage) const;

private:
    std::vector<std::shared_ptr<Material>> mMaterials;
    std::vector<bool> mOwned;
    bool mListed = false;
};

} // namespace engine
