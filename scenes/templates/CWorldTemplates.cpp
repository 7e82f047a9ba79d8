/*
 * Registers builder functions for the chunk and the torch light under their template names. Each
 * builder receives a root object, hangs the components on it and stores references to them in
 * CChunk or CTorchLight, so those classes need not search for their parts. Chunks draw with two
 * materials that are created once and shared, so a change to either shows on the chunks that use
 * it.
 */
#include "scenes/templates/CWorldTemplates.h"

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "world/CChunk.h"
#include "world/CObjectsPoolId.h"
#include "world/CTorchLight.h"
#include "gamecore/Layer.h"

namespace {

// Shared by every chunk, as the day cycle tints them all at once.
const std::shared_ptr<engine::Material>& ChunkMaterial(bool pTransparent)
{
    // Built on the first call and kept for the rest of the run. Callers get a reference to the
    // same pointer, so it must not be edited for the sake of one chunk.
    static const auto opaque = [] {
        auto material = std::make_shared<engine::Material>("Chunk/Opaque");
        material->name = "ChunkMaterial";
        return material;
    }();
    static const auto transparent = [] {
        auto material = std::make_shared<engine::Material>("Chunk/Transparent");
        material->name = "ChunkMaterialTransparent";
        material->renderQueue = 3000;
        return material;
    }();
    return pTransparent ? transparent : opaque;
}

void BuildChunk(const engine::Ref<engine::GameObject>& pRoot)
{
    pRoot->SetLayer(Layer::kChunk);
    engine::Ref<CChunk> chunk = pRoot->AddComponent<CChunk>();
    chunk->meshFilter = pRoot->AddComponent<engine::MeshFilter>();
    chunk->meshRenderer = pRoot->AddComponent<engine::MeshRenderer>();
    chunk->meshRenderer->SetSharedMaterial(ChunkMaterial(false));

    // A renderer draws the mesh of its own object's filter, so the transparent part has its own child.
    engine::Ref<engine::GameObject> transparent = engine::GameObject::Create("Transparent", pRoot->transform());
    transparent->SetLayer(Layer::kChunk);
    chunk->meshFilterTransparent = transparent->AddComponent<engine::MeshFilter>();
    chunk->meshRendererTransparent = transparent->AddComponent<engine::MeshRenderer>();
    chunk->meshRendererTransparent->SetSharedMaterial(ChunkMaterial(true));

    // Both colliders sit on the root beside the opaque filter; the transparent child gets none.
    chunk->meshCollider = pRoot->AddComponent<engine::MeshCollider>();
    chunk->mainBoxCollider = pRoot->AddComponent<engine::BoxCollider>();
    // Cell centres sit at 0..9, so the cells span -0.5..9.5.
    chunk->mainBoxCollider->SetSize({10.0f, 10.0f, 10.0f});
    chunk->mainBoxCollider->SetCenter({4.5f, 4.5f, 4.5f});
    // The box starts disabled, so a fresh chunk does not collide as one solid block.
    chunk->mainBoxCollider->SetEnabled(false);
}

void BuildTorchLight(const engine::Ref<engine::GameObject>& pRoot)
{
    pRoot->SetLayer(Layer::kLight);
    engine::Ref<CObjectsPoolId> poolId = pRoot->AddComponent<CObjectsPoolId>();
    poolId->poolId = EBlockType::Torch;
    poolId->poolSize = CWorldTemplates::C_TORCH_POOL_SIZE;
    engine::Ref<engine::Light> light = pRoot->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->intensity = 2.0f;
    light->range = 15.0f;
    engine::Ref<engine::SphereCollider> trigger = pRoot->AddComponent<engine::SphereCollider>();
    // A trigger reports overlaps without blocking movement, so the torch's sphere pushes nothing
    // away.
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.5f);
    engine::Ref<CTorchLight> torch = pRoot->AddComponent<CTorchLight>();
    torch->pointLight = light;
}

}  // namespace

void CWorldTemplates::Register()
{
    engine::Templates::Register(C_CHUNK, BuildChunk);
    engine::Templates::Register(C_TORCH_LIGHT, BuildTorchLight);
}
