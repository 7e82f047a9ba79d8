#include "scenes/preview/WorldPreviewScene.h"

#include "blocks/CSpriteCache.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "scenes/preview/CPreviewChunkStore.h"
#include "scenes/preview/CPreviewController.h"
#include "scenes/preview/CPreviewFlyCamera.h"
#include "scenes/templates/CWorldTemplates.h"
#include "world/CWorld.h"
#include "world/generation/CChunkRecycler.h"
#include "world/generation/CLevelGenerator.h"
#include "world/storage/CPersistentField.h"

using namespace engine;

namespace
{
const Color kSky(0.56f, 0.74f, 0.93f, 1.0f);
constexpr int kPreviewSeed = 20261226;

// Light ramp the chunk meshes look up with their torch light (0 none .. 1 at the torch).
std::shared_ptr<Texture2D> DaylightRamp()
{
    auto ramp = std::make_shared<Texture2D>(64, 1);
    ramp->name = "PreviewLightRamp";
    ramp->wrapMode = TextureWrapMode::Clamp;
    for (int x = 0; x < 64; ++x)
    {
        float t = static_cast<float>(x) / 63.0f;
        ramp->SetPixel(x, 0, Color::Lerp(Color(0.93f, 0.93f, 0.93f), Color(1.0f, 0.94f, 0.8f), t));
    }
    ramp->Apply();
    return ramp;
}

// The store outlives nothing it serves: it belongs to the scene's world object.
class CPreviewStoreHolder : public Behaviour
{
public:
    CPreviewChunkStore store;
};
} // namespace

void BuildWorldPreview()
{
    // Generation draws from the global random source: a fixed seed shows the same world every run.
    Random::InitState(kPreviewSeed);

    // The stored render distance, as the game turns it into a chunk visibility; a value outside what
    // the options offer reads as the default.
    const float renderDistance = CPersistentFloat("RenderDistance", 30.0f, 1.0f, 1000.0f).Value();
    const int visibility = static_cast<int>(renderDistance / 20.0f) + 1;
    // The streamer keeps chunks up to visibility x 10 + 10 blocks away; the fog hides the edge.
    const float farPlane = static_cast<float>(visibility * 10 + 10);

    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = kSky;
    RenderSettings::fogStartDistance = farPlane * 0.45f;
    RenderSettings::fogEndDistance = farPlane;
    RenderSettings::ambientLight = Color(0.62f, 0.62f, 0.68f);
    RenderSettings::ambientIntensity = 1.0f;

    Ref<GameObject> cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({5.0f, 70.0f, 5.0f});
    cameraObject->transform()->SetRotation(Quaternion::Euler(10.0f, 35.0f, 0.0f));
    Ref<Camera> camera = cameraObject->AddComponent<Camera>();
    camera->SetFarClipPlane(farPlane);
    camera->SetNearClipPlane(0.1f);
    camera->SetFieldOfView(70.0f);
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kSky;
    cameraObject->AddComponent<CPreviewFlyCamera>();

    Ref<GameObject> worldObject = GameObject::Create("World");
    worldObject->SetActive(false);
    Ref<CPreviewStoreHolder> store = worldObject->AddComponent<CPreviewStoreHolder>();
    Ref<CWorld> world = worldObject->AddComponent<CWorld>();
    world->chunkTemplate = Templates::Load(CWorldTemplates::C_CHUNK);
    world->chunkContainer = GameObject::Create("Chunks")->transform();
    world->storage = &store->store;
    world->playerTransform = cameraObject->transform();
    world->poolManager.templates.push_back(Templates::Load(CWorldTemplates::C_TORCH_LIGHT));
    world->poolManager.poolHolder = GameObject::Create("Pools")->transform();

    Ref<GameObject> streamer = GameObject::Create("ChunkRecycler");
    streamer->SetActive(false);
    Ref<CChunkRecycler> recycler = streamer->AddComponent<CChunkRecycler>();
    recycler->world = world;
    recycler->playerTransform = cameraObject->transform();
    recycler->SetChunkVisibility(visibility);
    world->chunkRecycler = recycler.Get();

    Ref<GameObject> levelObject = GameObject::Create("LevelGenerator");
    levelObject->SetActive(false);
    Ref<CLevelGenerator> level = levelObject->AddComponent<CLevelGenerator>();
    level->world = world;
    level->chunkRecycler = recycler;
    level->SetChunkVisibility(visibility);

    // The chunk materials are the ones the chunk template's renderers share.
    Ref<GameObject> chunkTemplate = world->chunkTemplate;
    Ref<GameObject> cacheObject = GameObject::Create("SpriteCache");
    Ref<CSpriteCache> sprites = cacheObject->AddComponent<CSpriteCache>();
    if (chunkTemplate)
    {
        sprites->chunkMaterialNonTransparent = chunkTemplate->GetComponent<MeshRenderer>()->sharedMaterial();
        sprites->chunkMaterialTransparent =
            chunkTemplate->GetComponentsInChildren<MeshRenderer>(true).back()->sharedMaterial();
        auto ramp = DaylightRamp();
        for (const auto& material : {sprites->chunkMaterialNonTransparent, sprites->chunkMaterialTransparent})
            if (material) material->SetTexture("_LightMap", ramp);
    }
    sprites->inHandMaterialNonTransparent = std::make_shared<Material>("Unlit/Texture");
    sprites->inHandMaterialTransparent = std::make_shared<Material>("Transparent");

    Ref<GameObject> controllerObject = GameObject::Create("PreviewController");
    Ref<CPreviewController> controller = controllerObject->AddComponent<CPreviewController>();
    controller->worldRef = world;
    controller->recycler = recycler;
    controller->level = level;
    controller->sprites = sprites;
    controller->viewer = cameraObject->transform();

    // The world wakes first: its limits are what the generators read when the streamer wakes.
    worldObject->SetActive(true);
    streamer->SetActive(true);
    levelObject->SetActive(true);
}
