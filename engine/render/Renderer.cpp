/*
 * Keeps the list of enabled renderers that RenderSystem walks for each camera, and the materials
 * of each renderer. mMaterials and mOwned run in parallel: a slot flagged as owned counts as
 * private to this renderer, the others as shared. Asking for material() or materials() replaces
 * shared slots with private copies, while sharedMaterial() hands out the slot as it is.
 */
#include "engine/render/Renderer.h"

#include "engine/core/NeverDestroyed.h"
#include "engine/core/Prefetch.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine
{

namespace
{
std::vector<Renderer*>& Enabled()
{
    // Outlives the scene's objects at exit (they unlist themselves from it).
    static NeverDestroyed<std::vector<Renderer*>> list;
    return list.get();
}
} // namespace

Renderer::Renderer() = default;

Renderer::Renderer(const Renderer& pOther)
    : Behaviour(pOther), sortingOrder(pOther.sortingOrder), mMaterials(pOther.mMaterials), mOwned(pOther.mOwned)
{
    // A copied renderer gets its own copies of the materials its original owned.
    for (std::size_t i = 0; i < mMaterials.size(); ++i)
        if (mOwned[i] && mMaterials[i]) mMaterials[i] = std::make_shared<Material>(*mMaterials[i]);
}

Renderer::~Renderer()
{
    // A renderer destroyed while still listed would leave a dangling pointer in the list.
    if (mListed)
    {
        auto& list = Enabled();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

const std::vector<Renderer*>& Renderer::enabledRenderers() { return Enabled(); }

void Renderer::OnEnable()
{
    // Enabling twice must not list the renderer twice, or each view would collect it twice.
    if (!mListed) Enabled().push_back(this);
    mListed = true;
    RenderSystem::EnsureRegistered();
}

void Renderer::OnDisable()
{
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    mListed = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> pMaterials)
{
    mMaterials = std::move(pMaterials);
    // Both vectors are indexed together, so the flags are resized with the materials.
    mOwned.assign(mMaterials.size(), false);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return mMaterials.empty() ? nullptr : mMaterials[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> pMaterial)
{
    if (mMaterials.empty())
    {
        mMaterials.push_back(std::move(pMaterial));
        mOwned.push_back(false);
        return;
    }
    mMaterials[0] = std::move(pMaterial);
    mOwned[0] = false;
}

std::shared_ptr<Material> Renderer::material()
{
    if (mMaterials.empty()) return nullptr;
    // Copies on the first call only; later calls return the same instance, so changes to it add
    // up.
    if (!mOwned[0] && mMaterials[0])
    {
        mMaterials[0] = std::make_shared<Material>(*mMaterials[0]);
        mMaterials[0]->name += " (Instance)";
        mOwned[0] = true;
    }
    return mMaterials[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> pMaterial)
{
    SetSharedMaterial(std::move(pMaterial));
    // Slot 0 exists after the call above, even if the list was empty. The material is flagged
    // without being copied, so material() returns this very object.
    mOwned[0] = true;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials()
{
    for (std::size_t i = 0; i < mMaterials.size(); ++i)
        if (!mOwned[i] && mMaterials[i])
        {
            mMaterials[i] = std::make_shared<Material>(*mMaterials[i]);
            mMaterials[i]->name += " (Instance)";
            mOwned[i] = true;
        }
    return mMaterials;
}

// Stage 1 reads through the object to find its transform, so it should run some renderers after
// stage 0, once that load has had time to finish.
void Renderer::PrefetchForView(int pStage) const
{
    const GameObject* object = gameObject().GetUnchecked();
    if (pStage == 0)
        PrefetchObject(object);
    else if (object)
        PrefetchObject(object->transform().GetUnchecked());
}

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }

} // namespace engine
