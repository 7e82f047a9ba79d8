/*
 * Assembles the voxel game's playing scene in code: player, world, creatures, weather, sun, hand
 * and interface. BuildMainGame creates the objects and passes references between their components,
 * so input, inventory, chests, sounds and menus reach each other through plain fields and small
 * callbacks. The controller, player, world and weather objects stay switched off while they are
 * wired and wake at the very end, in a fixed order. The root singleton supplies the storage and
 * the sound mixer, and the build copes with its being null. PrepareMainGame checks the world name
 * and writes mode, name and current scene to that root. The light map helpers produce the texture
 * and scale which both chunk materials share.
 */
#include "scenes/game/MainGameScene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "blocks/CSpriteCache.h"
#include "creatures/CArrowLauncher.h"
#include "creatures/CBloodParticleManager.h"
#include "creatures/CNpcManager.h"
#include "creatures/CSceneObjectArrow.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/camera/CCameraShaker.h"
#include "framework/debug/CDisplayFps.h"
#include "framework/ui/CTooltipController.h"
#include "game_flow/CCrosshair.h"
#include "game_flow/CAudioClip.h"
#include "game_flow/CAudioHandle.h"
#include "game_flow/CDayController.h"
#include "game_flow/CGameController.h"
#include "game_flow/CInGameMenuManager.h"
#include "game_flow/CInputController.h"
#include "game_flow/CPainHUD.h"
#include "game_flow/CSoundManager.h"
#include "game_flow/CSun.h"
#include "game_flow/CUILoadingScreen.h"
#include "game_flow/CVennmoor.h"
#include "game_flow/CWeatherController.h"
#include "game_flow/RewardPointManager.h"
#include "gamecore/Layer.h"
#include "host/Constant.h"
#include "player/CBottomBarManager.h"
#include "player/CChestChestMenuScript.h"
#include "player/CChestMenu.h"
#include "player/CChestMenuManager.h"
#include "player/CCraftingManager.h"
#include "player/CCrossMenuManager.h"
#include "player/CFastBuild.h"
#include "player/CHandItemController.h"
#include "player/CHandPicker.h"
#include "player/CInHandChunk.h"
#include "player/CInfoPlayerManager.h"
#include "player/CInventoryChestMenuScript.h"
#include "player/CInventoryManager.h"
#include "player/CInventoryMenuScript.h"
#include "player/CMeltingManager.h"
#include "player/CPlayerManager.h"
#include "player/CVNFpsController.h"
#include "player/Joystick.h"
#include "player/JoystickSticker.h"
#include "player/armor/CArmorManager.h"
#include "player/hud/CUIHud.h"
#include "player/menus/CNonPauseMenuManagerVN.h"
#include "scenes/game/CGameSounds.h"
#include "scenes/game/GameMenuKit.h"
#include "scenes/game/MainGameHand.h"
#include "scenes/game/MainGameInterface.h"
#include "scenes/game/MainGameRewards.h"
#include "scenes/game/MainGameWeapons.h"
#include "scenes/game/SharedScreens.h"
#include "scenes/game/MainGameItemPages.h"
#include "scenes/templates/CNpcTemplates.h"
#include "scenes/templates/CWorldTemplates.h"
#include "world/CWorld.h"
#include "world/generation/CChunkRecycler.h"
#include "world/generation/CLevelGenerator.h"
#include "world/storage/CAutosaveController.h"
#include "world/storage/CStorage.h"

using namespace engine;

namespace
{
// Seconds between autosaves.
constexpr float kAutosaveInterval = 60.0f;
// The player's body: a capsule standing on its feet, eyes a little below its top.
constexpr float kBodyHeight = 1.8f;
// The body is 0.6 blocks wide, so it passes a gap of one block with 0.2 to spare on each side. Its
// height of 1.8 likewise fits under a ceiling two blocks up.
constexpr float kBodyRadius = 0.3f;
constexpr float kEyeHeight = 1.6f;
// Half blocks and stair treads are walked up; a whole block takes a jump.
constexpr float kStepOffset = 0.55f;
// Walking about as fast as a person does, running as fast as one jogs; a jump clears one block.
constexpr float kWalkSpeed = 4.3f;
constexpr float kRunSpeed = 7.0f;
constexpr float kJumpSpeed = 7.0f;
constexpr float kGravityMultiplier = 2.0f;
constexpr float kStickToGroundForce = 10.0f;
constexpr float kStepInterval = 5.0f;
// After a ladder the walk slows to a fifth for this long, so the player does not overshoot the top.
constexpr float kLadderFreezeTime = 0.5f;
// The on-screen stick: how far the knob travels in reference pixels, and the share of it that counts as rest.
constexpr float kStickRange = 90.0f;
// A share of kStickRange, not a distance: 0.1 of 90 makes the first 9 reference pixels of travel
// count as rest.
constexpr float kStickDeadZone = 0.1f;

// Sky, fog and ambient of the day and of the night: a pale summer blue by day, a deep violet night.
const Color kSkyDay(0.56f, 0.74f, 0.93f, 1.0f);
const Color kSkyNight(0.035f, 0.03f, 0.075f, 1.0f);
const Color kFogDay(178.0f / 255.0f, 205.0f / 255.0f, 215.0f / 255.0f, 1.0f);
const Color kFogNight(9.0f / 255.0f, 7.0f / 255.0f, 17.0f / 255.0f, 1.0f);
// Used twice, for the ambient colour the scene opens with and for the day controller's daytime
// value. Sharing the constant keeps the light from jumping when the controller takes over.
constexpr float kAmbientDay = 0.85f;
constexpr float kAmbientNight = 0.15f;
// The sun circles 16 blocks above the player's feet level, 180 blocks out.
constexpr float kSunHeight = 16.0f;
// A distance of 180 from a centre 16 blocks up puts the highest point of a full circle at 196 and
// the lowest at -164.
constexpr float kSunDistance = 180.0f;
constexpr float kSunIntensity = 1.0f;
// Weather periods in wall-clock seconds: a shower of 2 to 5 minutes, then 6 minutes dry.
constexpr int kTimeBetweenWeather = 360;
constexpr int kWeatherDurationMin = 120;
constexpr int kWeatherDurationMax = 300;
// An even width puts the middle of the map between two texels, so 32 of them belong to the day
// half and 32 to the night half.
constexpr int kLightMapWidth = 64;
// Both halves of the light map start from this colour at the middle, so there is no seam where day
// turns to dusk. The night and torch colours are the two far ends.
const Color kLightDay(0.93f, 0.93f, 0.93f);
const Color kLightNight(0.2f, 0.22f, 0.34f);
const Color kLightTorchByDay(1.0f, 0.97f, 0.88f);

// Rain and snow fall from a disc high above the player, in world space so walking leaves them behind.
Ref<ParticleSystem> Weather(const std::string& pName, const Ref<Transform>& pParent, bool pSnow)
{
    // The emitter hangs under the given parent, which for both kinds of weather is an object on
    // the player. The disc therefore follows the player while particles already released stay in
    // the world.
    Ref<GameObject> object = GameObject::Create(pName, pParent);
    object->transform()->SetLocalPosition({0.0f, 14.0f, 0.0f});
    // The emission cone opens along +z: turned to face down.
    object->transform()->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Ref<ParticleSystem> particles = object->AddComponent<ParticleSystem>();
    // Nothing falls when the object wakes. The weather controller is handed both systems and
    // neither starts on its own.
    particles->main.playOnAwake = false;
    particles->main.loop = true;
    particles->main.simulationSpace = ParticleSystemSimulationSpace::World;
    particles->shape.shapeType = ParticleSystemShapeType::Cone;
    if (pSnow)
    {
        // Slow flakes need a long life to get down from 14 blocks up: before gravity they cover
        // between 1.2 * 6 = 7.2 and 2.2 * 8 = 17.6 blocks.
        particles->main.startLifetime = MinMaxValue(6.0f, 8.0f);
        particles->main.startSpeed = MinMaxValue(1.2f, 2.2f);
        particles->main.startSize = MinMaxValue(0.08f, 0.16f);
        particles->main.startColor = Color(1.0f, 1.0f, 1.0f, 0.9f);
        particles->main.gravityModifier = 0.02f;
        // The cap matches the worst case, 150 flakes a second living 8 seconds, which is 1200.
        // Raising the rate or the lifetime without raising the cap would interrupt the snowfall.
        particles->main.maxParticles = 1200;
        particles->emission.rateOverTime = 150.0f;
        particles->shape.radius = 18.0f;
        particles->shape.angle = 12.0f;
    }
    else
    {
        // Drops live about a second, which at 14 to 17 blocks a second is 12.6 to 18.7 blocks
        // before gravity, roughly the height of the disc. A shorter life would end them in the
        // air.
        particles->main.startLifetime = MinMaxValue(0.9f, 1.1f);
        particles->main.startSpeed = MinMaxValue(14.0f, 17.0f);
        particles->main.startSize = MinMaxValue(0.03f, 0.05f);
        particles->main.startColor = Color(0.72f, 0.78f, 0.9f, 0.55f);
        particles->main.gravityModifier = 0.6f;
        // About 700 * 1.1 = 770 drops are alive at once, so this cap leaves nearly half its room
        // unused.
        particles->main.maxParticles = 1500;
        particles->emission.rateOverTime = 700.0f;
        particles->shape.radius = 14.0f;
        particles->shape.angle = 3.0f;
    }
    object->AddComponent<ParticleSystemRenderer>();
    return particles;
}
} // namespace

// Builds a strip one texel high, from pale day light in the middle to night at the right end and
// torch warmth towards the left. DayNightLightMapScale belongs to this layout, so the two have to
// change together.
std::shared_ptr<Texture2D> MakeDayNightLightMap()
{
    // Read at u = frac(0.5 + 0.5 (darkness - torch light)): the night half above the middle, darkest at the
    // wrap, and the day half below it, warming toward a torch. Texel 0 meets the last texel at the wrap,
    // which the darkest night reads, so it is night too; no face stands close enough to a torch by day to
    // read it.
    auto map = std::make_shared<Texture2D>(kLightMapWidth, 1);
    map->name = "DayNightLightMap";
    // The lookup wraps past 1 back to 0. With clamping, a coordinate past the right end would stay
    // on the last texel instead of coming round to texel 0.
    map->wrapMode = TextureWrapMode::Repeat;
    for (int i = 0; i < kLightMapWidth; ++i)
    {
        // Maps the texel's centre to -1..1. Texel 0 gives -0.984, texel 31 gives -0.016, texel 32
        // gives 0.016 and texel 63 gives 0.984, so the sign alone tells the day half from the
        // night half.
        const float x = 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(kLightMapWidth) - 1.0f;
        // The night half follows a smoothstep, which leaves day gently and settles gently into
        // night: texel 48 has x = 0.516 and a blend of about 0.52, texel 63 a blend of about
        // 0.999. The torch half is a straight blend by -x.
        Color c = x >= 0.0f ? Color::Lerp(kLightDay, kLightNight, x * x * (3.0f - 2.0f * x))
                            : Color::Lerp(kLightDay, kLightTorchByDay, -x);
        // By the formula this texel would be almost pure torch colour, the brightest tone next to
        // the darkest. Filtering across the wrap would then mix a warm glow into the deepest
        // night.
        if (i == 0) c = kLightNight;
        map->SetPixel(i, 0, c);
    }
    map->Apply();
    return map;
}

// The negative x scale mirrors the lookup and halves it: a step of 1 in the mesh's coordinate
// moves u back by 0.5, which is 32 of the 64 texels. The map has a single row, so y stays
// unscaled.
Vector2 DayNightLightMapScale()
{
    return {-0.5f, 1.0f};
}

namespace
{
// Puts the text on a child area stretched over the whole parent, which lets the parent carry an
// icon or background of its own. White and centred are starting values; callers that want a count
// in a corner change the alignment on the returned text.
Ref<Text> Label(const std::string& pName, const Ref<Transform>& pParent, int pSize, const std::string& pText)
{
    Ref<RectTransform> rect = gamemenu::Area(pName, pParent, {0, 0}, {1, 1});
    Ref<Text> text = rect->gameObject()->AddComponent<Text>();
    text->fontSize = pSize;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::white();
    text->SetText(pText);
    return text;
}

// Damage arrow: a white chevron pointing at the texture's top-left corner, which the pain display turns by
// (angle - 45) degrees; soft edges, so it reads at every rotation.
std::shared_ptr<Sprite> DamageArrowSprite()
{
    constexpr int kSize = 64;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    texture->name = "DamageArrow";
    texture->wrapMode = TextureWrapMode::Clamp;
    const float invRoot2 = 1.0f / std::sqrt(2.0f);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            // Pixel centres are measured from the middle of the texture, so u and v run from about
            // -0.49 to 0.49 and the shape turns about its own centre.
            const float u = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
            const float along = (v - u) * invRoot2;  // towards the top-left corner
            const float across = (u + v) * invRoot2; // sideways
            // A right-angled chevron: its tip 0.4 out along the diagonal, its back cut in to 0.2, its arms
            // 0.3 long to each side.
            const float outer = 0.40f - along - std::fabs(across);
            const float notch = 0.20f - along - std::fabs(across);
            // A pixel is inside if it lies behind the tip's edges, ahead of the notch's edges and
            // within the arm length; the smallest of the three margins decides. At along 0.3,
            // across 0 the margins are 0.1, 0.1 and 0.3, so the result is 0.1.
            const float inside = std::min({outer, -notch, 0.30f - std::fabs(across)});
            // The margin becomes opacity over 1/32 of the texture, two texels: 0.1 * 64 * 0.5 =
            // 3.2 is clamped to solid, while a margin of 0.01 gives 0.32. The colour stays white
            // even where it is transparent, so filtering adds no dark rim and the image's tint
            // decides the hue.
            texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, std::clamp(inside * kSize * 0.5f, 0.0f, 1.0f)));
        }
    texture->Apply();
    return Sprite::Create(texture, Rect(0, 0, kSize, kSize), {0.5f, 0.5f});
}

// Creates a wall with an unsized, unplaced collider. The level generator receives the four of them
// and nothing here gives them an extent.
Ref<BoxCollider> Border(const std::string& pName, const Ref<Transform>& pParent)
{
    Ref<GameObject> wall = GameObject::Create(pName, pParent);
    return wall->AddComponent<BoxCollider>();
}
} // namespace

// Runs once from top to bottom, and the order matters: parts are created before the ones that take
// a reference to them, and objects woken at the end must have their fields filled by then. When
// adding a part, wire it before the SetActive calls that close the function.
void BuildMainGame()
{
    Ref<CVennmoor> root = CVennmoor::Instance();
    // A borrowed pointer: the root keeps ownership, while the world and the autosave controller
    // hold the bare address. Without a root it is null and is passed on as null.
    CStorage* storage = root ? root->storage.get() : nullptr;

    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    // Fog, ambient and sky blend all open on their day values, the same constants the day
    // controller gets further down, so the first picture agrees with what it takes over.
    RenderSettings::fogColor = kFogDay;
    RenderSettings::ambientSkyColor = Color(kAmbientDay, kAmbientDay, kAmbientDay);
    RenderSettings::ambientLight = RenderSettings::ambientSkyColor;
    RenderSettings::ambientIntensity = 1.0f;
    auto sky = std::make_shared<Material>("Skybox/Blended");
    sky->name = "Sky";
    sky->SetColor("_Tint", kSkyDay);
    sky->SetColor("_Tint2", kSkyNight);
    sky->SetFloat("_Blend", 0.0f);
    // The render settings and the day controller share this one material, so a blend the
    // controller sets on it shows in the sky directly.
    RenderSettings::skybox = sky;

    // The game's sound assets, registered with the root's sound manager as the scene wakes.
    Ref<GameObject> audioObject = GameObject::Create("AudioObserver");
    // Switched off before the component is added, so the observer wakes with its clips already in
    // place. The same pattern is used for the controller, player, world and weather.
    audioObject->SetActive(false);
    Ref<CAudioObserver> observer = audioObject->AddComponent<CAudioObserver>();
    // The mixer is looked up through two null checks; with no root or no sound manager the clips
    // are built with a null mixer.
    observer->clips =
        CGameSounds::Assets(root && root->soundManager ? root->soundManager->mixer.get() : nullptr);
    audioObject->SetActive(true);

    // The controller first: the managers read its references when they wake.
    Ref<GameObject> controllerObject = GameObject::Create("GameController");
    controllerObject->SetActive(false);
    Ref<CGameController> controller = controllerObject->AddComponent<CGameController>();

    // The player: a standing body with the camera at eye height.
    Ref<GameObject> player = GameObject::Create("Player");
    player->SetActive(false);
    player->SetTag("Player");
    player->SetLayer(Layer::kPlayer);
    Ref<CharacterController> body = player->AddComponent<CharacterController>();
    body->SetHeight(kBodyHeight);
    body->SetRadius(kBodyRadius);
    // The centre sits at 0.9, half the height, so the capsule spans 0 to 1.8 and the player's
    // position is the point between the feet. The camera and the weather offsets are measured from
    // there.
    body->SetCenter({0.0f, kBodyHeight * 0.5f, 0.0f});
    body->stepOffset = kStepOffset;
    body->slopeLimit = 45.0f;
    body->skinWidth = 0.08f;
    Ref<CVNFpsController> fps = player->AddComponent<CVNFpsController>();
    fps->IsWalking = true;
    fps->m_WalkSpeed = kWalkSpeed;
    fps->m_RunSpeed = kRunSpeed;
    fps->m_JumpSpeed = kJumpSpeed;
    fps->m_GravityMultiplier = kGravityMultiplier;
    fps->m_StickToGroundForce = kStickToGroundForce;
    fps->m_StepInterval = kStepInterval;
    fps->freezeTime = kLadderFreezeTime;
    fps->touchController.holdDelay = 1.0f;
    fps->touchController.minimumTouchMovement = 1.0f;
    fps->m_MouseLook.smoothFactor = 0.0f;
    // Looking is a drag of finger 0 (the left button on a desktop): the pointer stays free.
    fps->m_MouseLook.lockCursor = false;
    Ref<CPlayerManager> playerManager = player->AddComponent<CPlayerManager>();
    playerManager->fpsController = fps;
    // As a child of the player the camera moves with the body. The hand and the arrows' starting
    // point hang under it in turn and so follow the view.
    Ref<GameObject> cameraObject = GameObject::Create("Main Camera", player->transform());
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetLocalPosition({0.0f, kEyeHeight, 0.0f});
    Ref<Camera> camera = cameraObject->AddComponent<Camera>();
    // Must stay well below the body's radius of 0.3. At 70 degrees on a 16:9 screen the corners of
    // the near plane are about 0.17 from the eye, so a wall the body touches is not cut open.
    camera->SetNearClipPlane(0.1f);
    camera->SetFieldOfView(70.0f);
    camera->clearFlags = CameraClearFlags::Skybox;
    camera->backgroundColor = kSkyDay;
    cameraObject->AddComponent<AudioListener>();
    Ref<TolvarEngine::CCameraShaker> cameraShaker = cameraObject->AddComponent<TolvarEngine::CCameraShaker>();
    playerManager->cameraShaker = cameraShaker;

    // The world and the services around it.
    Ref<GameObject> worldObject = GameObject::Create("World");
    // The managers created under this object are held back with it: creatures, blood, arrows,
    // streamer, level generator, autosave and day clock all wake when it is switched on at the
    // end.
    worldObject->SetActive(false);
    Ref<CWorld> world = worldObject->AddComponent<CWorld>();
    world->chunkTemplate = Templates::Load(CWorldTemplates::C_CHUNK);
    // Chunks and pooled objects get holders at the top level of the scene, not under World, so
    // switching the world object does not switch them.
    world->chunkContainer = GameObject::Create("Chunks")->transform();
    world->storage = storage;
    world->playerTransform = player->transform();
    world->poolManager.templates.push_back(Templates::Load(CWorldTemplates::C_TORCH_LIGHT));
    world->poolManager.poolHolder = GameObject::Create("Pools")->transform();

    Ref<GameObject> npcObject = GameObject::Create("NpcManager", worldObject->transform());
    Ref<CNpcManager> npcs = npcObject->AddComponent<CNpcManager>();
    // Templates are appended in the order of the enum's numbers, starting at 1, so 0 gets none. A
    // creature type numbered above 15 needs this bound raised before it gets a template.
    for (int type = 1; type <= 15; ++type)
        npcs->poolManager.templates.push_back(Templates::Load(CNpcTemplates::PathOf(static_cast<ENpcType>(type))));
    npcs->poolManager.poolHolder = GameObject::Create("NpcPool", worldObject->transform())->transform();
    // A creature tries to appear near the player every half minute, on natural ground only.
    npcs->spawningTimer = 30.0f;
    npcs->spawningBlocks = {EBlockType::Grass, EBlockType::Ground, EBlockType::Sand, EBlockType::Sand01,
                            EBlockType::Sand02, EBlockType::SandDark, EBlockType::SnowGround, EBlockType::Snow};

    Ref<GameObject> bloodObject = GameObject::Create("Blood", worldObject->transform());
    Ref<CBloodParticleManager> blood = bloodObject->AddComponent<CBloodParticleManager>();
    blood->poolManager.templates = {Templates::Load(CNpcTemplates::C_BLOOD), Templates::Load(CNpcTemplates::C_BLOOD_SMALL)};
    // The effects are kept under the Blood object itself, so it serves as both manager and holder.
    blood->poolManager.poolHolder = bloodObject->transform();

    // The ring of ten arrows that the bow and the archers share.
    Ref<GameObject> arrowsObject = GameObject::Create("Arrows", worldObject->transform());
    Ref<CArrowLauncher> arrows = arrowsObject->AddComponent<CArrowLauncher>();
    arrows->container = arrowsObject->transform();
    arrows->arrowForce = 1.5f;
    // The arrows are made up front and switched off, so a shot reuses one of them instead of
    // creating an object.
    for (int i = 0; i < CArrowLauncher::C_ARROW_COUNT; ++i)
    {
        Ref<GameObject> arrow = Templates::Instantiate(CNpcTemplates::C_ARROW, arrowsObject->transform());
        arrow->SetActive(false);
        arrows->arrows.push_back(arrow->GetComponent<CSceneObjectArrow>());
        // This is why the blood manager is built before the arrows: they take their reference to
        // it here.
        arrows->arrows.back()->BloodParticleManager = blood;
    }

    Ref<GameObject> streamer = GameObject::Create("ChunkRecycler", worldObject->transform());
    Ref<CChunkRecycler> recycler = streamer->AddComponent<CChunkRecycler>();
    recycler->world = world;
    recycler->playerTransform = player->transform();
    // A bare pointer, like the world's pointer to the streamer just below. Streamer and creature
    // manager both hang under World and therefore go away together with it.
    recycler->npcManager = npcs.Get();
    world->chunkRecycler = recycler.Get();

    Ref<GameObject> levelObject = GameObject::Create("LevelGenerator", worldObject->transform());
    Ref<CLevelGenerator> level = levelObject->AddComponent<CLevelGenerator>();
    // World, streamer and level generator refer to one another, so they are all created first and
    // linked afterwards, while World is still off.
    level->world = world;
    level->chunkRecycler = recycler;
    Ref<GameObject> borders = GameObject::Create("Borders", levelObject->transform());
    level->northCollider = Border("North", borders->transform());
    level->southCollider = Border("South", borders->transform());
    level->eastCollider = Border("East", borders->transform());
    level->westCollider = Border("West", borders->transform());
    level->editorHelpers = GameObject::Create("EditorHelpers", levelObject->transform());
    level->editorHelpers->SetActive(false);

    Ref<CAutosaveController> autosave =
        GameObject::Create("Autosave", worldObject->transform())->AddComponent<CAutosaveController>();
    autosave->autoSaveTimer = kAutosaveInterval;
    autosave->SetStorage(storage);

    Ref<CDayController> day =
        GameObject::Create("DayController", worldObject->transform())->AddComponent<CDayController>();
    day->skybox = sky;
    // These repeat the values written to the render settings at the top. Changing one side alone
    // would give a visible jump when the clock starts.
    day->FogColorDay = kFogDay;
    day->FogColorNight = kFogNight;
    day->ambientDayIntensity = kAmbientDay;
    day->ambientNightIntensity = kAmbientNight;

    // The sun rises a little below the east horizon at 07:00 and sets in the west as the night begins.
    Ref<GameObject> sunObject = GameObject::Create("Sun");
    const float rise = -15.0f * Mathf::Deg2Rad;
    // With the angle at -15 degrees, x is 180 * 0.966 = 173.9 and y is 16 - 46.6 = -30.6: far to
    // the east and below the ground.
    sunObject->transform()->SetPosition(
        {kSunDistance * std::cos(rise), kSunHeight + kSunDistance * std::sin(rise), 0.0f});
    // The light looks back along the same angle, towards (-0.966, 0.259, 0), which is the line
    // from the sun to the centre of its circle at height 16.
    sunObject->transform()->SetRotation(
        Quaternion::LookRotation(Vector3(-std::cos(rise), -std::sin(rise), 0.0f)));
    Ref<Light> sunLight = sunObject->AddComponent<Light>();
    sunLight->type = LightType::Directional;
    sunLight->color = Color(1.0f, 0.96f, 0.88f);
    sunLight->intensity = kSunIntensity;
    Ref<CSun> sun = sunObject->AddComponent<CSun>();
    sun->sunLight = sunLight;
    sun->intensity = kSunIntensity;
    sun->height = kSunHeight;
    day->sun = sun;
    // Hidden until the clock starts.
    sunObject->SetActive(false);

    Ref<GameObject> weatherObject = GameObject::Create("Weather", player->transform());
    // Has its own switch besides the player's, so waking the player does not start the weather; it
    // is switched on separately as the last step.
    weatherObject->SetActive(false);
    Ref<CWeatherController> weather = weatherObject->AddComponent<CWeatherController>();
    weather->timeBetweenWeather = kTimeBetweenWeather;
    weather->weatherDurationMin = kWeatherDurationMin;
    weather->weatherDurationMax = kWeatherDurationMax;
    weather->rainParticles = Weather("Rain", weatherObject->transform(), false);
    weather->snowParticles = Weather("Snow", weatherObject->transform(), true);

    // The chunk materials are the ones the chunk template's renderers share.
    Ref<CSpriteCache> sprites = GameObject::Create("SpriteCache")->AddComponent<CSpriteCache>();
    // Without a template the chunk materials stay unset, and the day controller below receives
    // them that way.
    if (Ref<GameObject> chunkTemplate = world->chunkTemplate)
    {
        // The shared material is used, not a copy, so the light map set here and later changes by
        // the day controller reach the chunks that use it.
        sprites->chunkMaterialNonTransparent = chunkTemplate->GetComponent<MeshRenderer>()->sharedMaterial();
        // The transparent mesh is found by position, as the last renderer with inactive ones
        // included. A renderer added behind it in the template would be taken in its place.
        sprites->chunkMaterialTransparent =
            chunkTemplate->GetComponentsInChildren<MeshRenderer>(true).back()->sharedMaterial();
        const auto lightMap = MakeDayNightLightMap();
        // Both materials get the same texture object, so opaque and transparent blocks darken
        // alike. A null material is skipped.
        for (const auto& material : {sprites->chunkMaterialNonTransparent, sprites->chunkMaterialTransparent})
            if (material)
            {
                material->SetTexture("_LightMap", lightMap);
                material->SetTextureScale("_LightMap", DayNightLightMapScale());
            }
    }
    day->chunkMaterial = sprites->chunkMaterialNonTransparent;
    day->chunkTransparentMaterial = sprites->chunkMaterialTransparent;
    // Held items have materials of their own, so the light map put on the chunk materials does not
    // touch them.
    sprites->inHandMaterialNonTransparent = std::make_shared<Material>("Unlit/Texture");
    sprites->inHandMaterialTransparent = std::make_shared<Material>("Transparent");

    // The hand and the player's menus.
    Ref<GameObject> hand = GameObject::Create("Hand", cameraObject->transform());
    Ref<CHandPicker> handPicker = hand->AddComponent<CHandPicker>();
    handPicker->cameraTransform = cameraObject->transform();
    handPicker->fpsController = fps;
    handPicker->playerManager = playerManager;
    handPicker->world = world;
    fps->handPicker = handPicker;
    fps->player = playerManager;
    fps->world = world;
    playerManager->handPicker = handPicker;
    Ref<CHandItemController> handItem = hand->AddComponent<CHandItemController>();
    // Comes after the sprite cache's materials are assigned, since the weapons are built from that
    // cache.
    BuildHandWeapons(handItem, handPicker, sprites);
    handPicker->handWeapon = handItem;
    handItem->playerTransform = player->transform();
    // The player's arrows leave just below the view's centre, along it.
    Ref<GameObject> arrowStart = GameObject::Create("ArrowStart", cameraObject->transform());
    // Half a block ahead lies outside the body's radius of 0.3 when looking level, so an arrow
    // does not start inside the shooter.
    arrowStart->transform()->SetLocalPosition({0.0f, -0.1f, 0.5f});
    handItem->arrowPos = arrowStart->transform();
    const Ref<CInHandChunk> heldItem = BuildHeldItem(hand->transform(), sprites);
    handPicker->handChunk = heldItem;
    // A use plays the weapon's animation or pushes the held item; either re-arms the hand at its end.
    handPicker->animateUse = [handItem, heldItem](bool pIsNotBuilding, bool pIsAimingNpc)
    {
        if (handItem && handItem->IsAnyWeaponInHand()) return handItem->AnimateUse(pIsAimingNpc);
        if (!heldItem || !heldItem->blockData) return false;
        heldItem->AnimateUsingObject(pIsNotBuilding);
        return true;
    };
    // Both locks are lifted together, whatever the motion was for. Without this call the hand
    // would stay locked after using a held item.
    heldItem->onMotionEnd = [handPicker]
    {
        if (!handPicker) return;
        handPicker->EnableDamage();
        handPicker->EnableBuild();
    };
    // The bow's arrows come from the ring the archers share; they are drawn plainly, not from the atlas,
    // so the bow's tint is not applied to them.
    handItem->shootArrow = [arrows, playerManager](const Ref<Transform>& pShooter, const Vector3& pPosition,
                                                   const Quaternion& pRotation, const Vector2&, EBlockType pArrow)
    {
        return arrows &&
               arrows->ShootArrow(pShooter, playerManager.Get(), pPosition, pRotation, Vector2(0.0f, 0.0f), pArrow);
    };

    // The interface: the HUD, the tooltips and the loading overlay above everything.
    Ref<GameObject> canvasObject = GameObject::Create("Canvas");
    canvasObject->SetLayer(Layer::UI);
    canvasObject->AddComponent<Canvas>();
    Ref<CanvasScaler> scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1024.0f, 768.0f);
    // A match of 1 scales by height alone. On 1920 x 1080 the factor is 1080 / 768 = 1.41, which
    // makes the canvas 768 units high and about 1365 wide, so sizes in units look the same on
    // wider screens.
    scaler->matchWidthOrHeight = 1.0f;

    // The pain display lies under everything else of the interface and takes no touches.
    Ref<RectTransform> painRect = gamemenu::Area("PainHud", canvasObject->transform(), {0, 0}, {1, 1});
    Ref<Image> painFlash = gamemenu::Area("PainFlash", painRect, {0, 0}, {1, 1})->gameObject()->AddComponent<Image>();
    // The flash covers the whole screen, so as a raycast target it could swallow touches meant for
    // the world.
    painFlash->raycastTarget = false;
    painFlash->color = Color(0.8f, 0.0f, 0.0f, 0.0f);
    Ref<RectTransform> arrowHolder = gamemenu::Area("DamageArrows", painRect, {0.5f, 0.5f}, {0.5f, 0.5f});
    arrowHolder->SetSizeDelta({0, 0});
    // One arrow: a rectangle turned about the screen centre, its image out at the top-left so that the
    // turn by (angle - 45) puts it on the circle in the attacker's direction.
    Ref<RectTransform> arrowTemplate = gamemenu::Area("DamageArrow", painRect, {0.5f, 0.5f}, {0.5f, 0.5f});
    // Zero size at the screen centre makes this a pure pivot: turning it swings the image round
    // the centre instead of spinning it in place.
    arrowTemplate->SetSizeDelta({0, 0});
    Ref<RectTransform> arrowImageRect = gamemenu::Area("Arrow", arrowTemplate, {0.5f, 0.5f}, {0.5f, 0.5f});
    arrowImageRect->SetSizeDelta({64, 64});
    // This is 45 degrees left of straight up and about 156 units out. For an angle of 0 the turn
    // is -45, which carries the image to the top, and the chevron, drawn towards its own top-left
    // corner, then points outwards.
    arrowImageRect->SetAnchoredPosition({-110, 110});
    Ref<Image> arrowImage = arrowImageRect->gameObject()->AddComponent<Image>();
    arrowImage->sprite = DamageArrowSprite();
    arrowImage->raycastTarget = false;
    // Stays hidden because it is a pattern, handed to the pain display as its arrowPrefab.
    arrowTemplate->gameObject()->SetActive(false);
    Ref<CPainHUD> painHud = painRect->gameObject()->AddComponent<CPainHUD>();
    // Blood red, fading towards a clear red.
    painHud->painColor = Color(0.8f, 0.0f, 0.0f, 0.0f);
    painHud->flashInvisibleColor = Color(1.0f, 0.0f, 0.0f, 0.0f);
    painHud->arrowColor = Color(0.85f, 0.05f, 0.05f, 0.0f);
    painHud->painImage = painFlash;
    painHud->arrowPrefab = arrowTemplate->gameObject();
    painHud->arrowHolder = arrowHolder;
    painHud->cameraTransform = cameraObject->transform();
    playerManager->painHud = painHud;

    Ref<RectTransform> hudRect = gamemenu::Area("HUD", canvasObject->transform(), {0, 0}, {1, 1});
    Ref<CUIHud> hud = hudRect->gameObject()->AddComponent<CUIHud>();
    Ref<RectTransform> infoRect = gamemenu::Area("PlayerInfo", hudRect, {0, 1}, {0.4f, 1});
    // Both vertical anchors are at the top, so the offsets alone set the height: from 60 to 10
    // units below the edge, a strip of 50.
    infoRect->SetOffsetMin({10, -60});
    infoRect->SetOffsetMax({0, -10});
    Ref<CInfoPlayerManager> info = infoRect->gameObject()->AddComponent<CInfoPlayerManager>();
    // Health, armour and food, each a number after its name.
    const struct
    {
        const char* name;
        const char* label;
        float left;
    } values[] = {{"Health", "生命", 0.0f}, {"Armor", "护甲", 1.0f / 3.0f}, {"Food", "食物", 2.0f / 3.0f}};
    // The order follows the table above: 0 is health, 1 armour, 2 food. The assignments after the
    // loop rely on it, so reordering the table means reordering them too.
    Ref<Text> valueTexts[3];
    for (int i = 0; i < 3; ++i)
    {
        Ref<RectTransform> cell =
            gamemenu::Area(values[i].name, infoRect, {values[i].left, 0}, {values[i].left + 1.0f / 3.0f, 1});
        // The name covers the whole cell and the number begins at its middle, so a label longer
        // than half a cell would run into the number.
        Ref<Text> name = Label("Name", cell, 20, values[i].label);
        name->alignment = TextAnchor::MiddleLeft;
        Ref<RectTransform> numberRect = gamemenu::Area("Value", cell, {0.5f, 0}, {1, 1});
        valueTexts[i] = numberRect->gameObject()->AddComponent<Text>();
        valueTexts[i]->fontSize = 24;
        valueTexts[i]->alignment = TextAnchor::MiddleLeft;
        valueTexts[i]->color = Color::white();
    }
    playerManager->healthText = valueTexts[0];
    playerManager->armorText = valueTexts[1];
    playerManager->foodText = valueTexts[2];
    playerManager->cameraTransform = cameraObject->transform();
    handPicker->InfoPlayerManager = info;
    // The hotbar at the bottom centre, a little above the screen's edge.
    Ref<RectTransform> barRect = gamemenu::Area("BottomBar", hudRect, {0.5f, 0}, {0.5f, 0});
    barRect->SetPivot({0.5f, 0});
    // The pivot is at the bottom centre, so a size change grows the bar upwards and to both sides
    // while the gap of 10 units below it stays.
    barRect->SetSizeDelta(HotbarSize());
    barRect->SetAnchoredPosition({0, 10});
    Ref<CBottomBarManager> bottomBar = barRect->gameObject()->AddComponent<CBottomBarManager>();
    BuildHotbar(barRect, bottomBar);
    bottomBar->playerManager = playerManager;
    bottomBar->handPicker = handPicker;
    Ref<RectTransform> clockRect = gamemenu::Area("Clock", hudRect, {1, 1}, {1, 1});
    // With the pivot in the top right corner, the position (-16, -12) reads directly as the gaps
    // to the right and top edges.
    clockRect->SetPivot({1, 1});
    clockRect->SetAnchoredPosition({-16, -12});
    clockRect->SetSizeDelta({220, 36});
    Ref<Text> clock = clockRect->gameObject()->AddComponent<Text>();
    clock->fontSize = 24;
    clock->alignment = TextAnchor::MiddleRight;
    clock->color = Color::white();
    day->uiText = clock;
    playerManager->bottomBar = bottomBar;

    // The left third of the screen takes the thumb that walks: the stick comes up where it lands.
    Ref<RectTransform> stickArea = gamemenu::Area("JoystickArea", hudRect, {0, 0}, {0.33f, 0.75f});
    // Fully transparent but still a raycast target. Without an image the area would have nothing
    // for a touch to hit.
    stickArea->gameObject()->AddComponent<Image>()->color = Color(1, 1, 1, 0);
    Ref<RectTransform> stickRect = gamemenu::Area("Joystick", hudRect, {0.15f, 0.2f}, {0.15f, 0.2f});
    // The range constant sets both the size of the knob and how far it travels, so changing it
    // alters the look as well as the feel.
    stickRect->SetSizeDelta({kStickRange, kStickRange});
    Ref<Image> knob = stickRect->gameObject()->AddComponent<Image>();
    knob->color = Color(1, 1, 1, 0.35f);
    // The knob is drawn over the area and would otherwise catch the touch before JoystickSticker's
    // area gets it.
    knob->raycastTarget = false;
    Ref<Joystick> stick = stickRect->gameObject()->AddComponent<Joystick>();
    stick->MovementRange = kStickRange;
    stick->deadZone = kStickDeadZone;
    Ref<JoystickSticker> sticker = stickArea->gameObject()->AddComponent<JoystickSticker>();
    sticker->joystickButton = stick;
    sticker->joystickButtonTransform = stickRect;
    // Lists the regions whose touches belong to the interface, so a walking thumb or a tap on a
    // slot is not also taken as a touch on the world.
    fps->touchController.uiObjectsToIgnore = {stickArea, barRect};
    handPicker->joystick = stick;
    // Stays null when root, sound manager or mixer is absent or no group matches; otherwise the
    // first match is used. The hand is built either way.
    std::shared_ptr<AudioMixerGroup> effects;
    if (root && root->soundManager && root->soundManager->mixer)
        if (const auto groups = root->soundManager->mixer->FindMatchingGroups("Effects"); !groups.empty())
            effects = groups.front();
    const SMainGameHandParts handParts = BuildMainGameHand(player, camera, fps, handPicker, playerManager, world,
                                                           canvasObject->transform(), hudRect, effects);
    hud->hudObjects = {infoRect->gameObject(), barRect->gameObject(), clockRect->gameObject(),
                       stickArea->gameObject()};

    Ref<RectTransform> crossRect = gamemenu::Area("CrossMenu", canvasObject->transform(), {0, 0}, {1, 1});
    // The hotbar stands over the cross menu: on the inventory page its slots take taps (the HUD switches
    // it by its object, wherever it hangs). The canvas is the HUD's size, so it keeps its place.
    barRect->SetParent(canvasObject->transform(), false);
    Ref<CCrossMenuManager> crossMenu = crossRect->gameObject()->AddComponent<CCrossMenuManager>();
    // Crafting, melting, armour, chest and hotbar are all pointed at this one inventory. A second
    // instance would let items be spent in one place and still be shown in another.
    crossMenu->inventoryManager = crossRect->gameObject()->AddComponent<CInventoryManager>();
    Ref<CCraftingManager> crafting = crossRect->gameObject()->AddComponent<CCraftingManager>();
    crossMenu->craftingManager = crafting;
    crafting->blockManager = crossMenu->inventoryManager;
    // One inventory: the player's items are the ones the cross menu shows and crafting spends.
    playerManager->inventory = crossMenu->inventoryManager;
    // Productions run on the player, which outlives the menu being shown and hidden.
    crafting->routineHost = playerManager;
    Ref<RectTransform> craftingPage = gamemenu::Area("CraftingPage", crossRect, {0.03f, 0.03f}, {0.97f, 0.86f});
    BuildCraftingList(craftingPage, crafting);
    Ref<RectTransform> craftPanel = gamemenu::Area("CraftPanel", craftingPage, {0.62f, 0.3f}, {1, 1});
    // Runs up to and including NUM_RESOURCES, one cell more than there are ingredients, to make
    // room for the product. Cells are appended in index order, so PRODUCT_POS also picks the
    // product's entry in the list.
    for (int i = 0; i <= CCraftingManager::NUM_RESOURCES; ++i)
    {
        // Four resources in a row, the product under them.
        const bool product = i == CCraftingManager::PRODUCT_POS;
        // Ingredients start at 0, 0.25, 0.5 and 0.75. The product spans 0.375 to 0.625, centred
        // beneath them.
        const float x = product ? 0.375f : 0.25f * static_cast<float>(i);
        Ref<RectTransform> cell = gamemenu::Area(product ? "Product" : "Resource" + std::to_string(i), craftPanel,
                                        {x, product ? 0.2f : 0.6f}, {x + 0.25f, product ? 0.5f : 0.9f});
        Ref<CItemSource> source = cell->gameObject()->AddComponent<CItemSource>();
        source->sourceIcon = cell->gameObject()->AddComponent<Image>();
        source->sourceIcon->color = Color::white();
        source->sourceAmount = Label("Amount", cell, 20, "");
        source->sourceAmount->alignment = TextAnchor::LowerRight;
        crafting->resourceList.push_back(source);
    }
    Ref<RectTransform> craftButtonRect = gamemenu::Area("CraftButton", craftPanel, {0.3f, 0}, {0.7f, 0.15f});
    craftButtonRect->gameObject()->AddComponent<Image>()->color = Color(0.25f, 0.45f, 0.25f, 1.0f);
    crafting->craftButton = craftButtonRect->gameObject()->AddComponent<Button>();
    crafting->craftButton->onClick.AddListener(
        [crafting]
        {
            if (crafting) crafting->CraftingButtonClick();
        });
    Label("Label", craftButtonRect, 22, "制作");
    Ref<RectTransform> favoriteRect = gamemenu::Area("FavoriteButton", craftPanel, {0.8f, 0}, {0.95f, 0.15f});
    favoriteRect->gameObject()->AddComponent<Image>()->color = Color(0.55f, 0.45f, 0.1f, 1.0f);
    crafting->favoriteButton = favoriteRect->gameObject()->AddComponent<Button>();
    crafting->favoriteButton->onClick.AddListener(
        [crafting]
        {
            if (crafting) crafting->SetFavorite();
        });
    Ref<RectTransform> queue = gamemenu::Area("ProductionQueue", craftingPage, {0, 0}, {1, 0.25f});
    for (int i = 0; i < CCraftingManager::NUM_WAITLIST; ++i)
    {
        // The width is split evenly with a margin of 0.01 on both sides. If there were five slots,
        // slot 1 would run from 0.21 to 0.39.
        const float x = static_cast<float>(i) / CCraftingManager::NUM_WAITLIST;
        Ref<RectTransform> cell = gamemenu::Area("Slot" + std::to_string(i), queue, {x + 0.01f, 0},
                                        {x + 1.0f / CCraftingManager::NUM_WAITLIST - 0.01f, 1});
        Ref<CCraftingItemWaiting> slot = cell->gameObject()->AddComponent<CCraftingItemWaiting>();
        slot->itemIcon = cell->gameObject()->AddComponent<Image>();
        slot->itemIcon->color = Color::white();
        slot->timeText = Label("Time", cell, 18, "00:00");
        slot->timeText->alignment = TextAnchor::UpperCenter;
        slot->multiplier = Label("Count", cell, 18, "");
        slot->multiplier->alignment = TextAnchor::LowerRight;
        Ref<Button> cancel = cell->gameObject()->AddComponent<Button>();
        // The index is captured by value, so a button keeps its own number after the loop ends. It
        // has to match the slot's place in productList, which the push at the end of the loop body
        // provides.
        cancel->onClick.AddListener(
            [crafting, i]
            {
                if (crafting) crafting->CraftingItemWaitClick(i);
            });
        crafting->productList.push_back(slot);
    }
    // The furnace and armour pages wait switched off for their tabs.
    Ref<RectTransform> meltingPage = gamemenu::Area("MeltingPage", crossRect, {0.05f, 0.05f}, {0.95f, 0.95f});
    Ref<CMeltingManager> melting = meltingPage->gameObject()->AddComponent<CMeltingManager>();
    crossMenu->meltingManager = melting;
    melting->blockManager = crossMenu->inventoryManager;
    // Smelting runs on the player for the same reason as crafting: this page is switched off most
    // of the time, and a routine running on it would stop with it.
    melting->routineHost = playerManager;
    BuildFurnacePage(meltingPage, melting);
    meltingPage->gameObject()->SetActive(false);
    Ref<RectTransform> armorPage = gamemenu::Area("ArmorPage", crossRect, {0.05f, 0.05f}, {0.95f, 0.95f});
    Ref<CArmorManager> armor = armorPage->gameObject()->AddComponent<CArmorManager>();
    crossMenu->armorManager = armor;
    armor->blockManager = crossMenu->inventoryManager;
    armor->playerManager = playerManager;
    // Armour and inventory hold each other, so changes can be passed on in either direction.
    crossMenu->inventoryManager->armorManager = armor;
    BuildArmorPage(armorPage, armor);
    armorPage->gameObject()->SetActive(false);
    // Buttons and the joystick area get their pointer events through this object; without it the
    // interface is drawn but does not react.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    Ref<RectTransform> tooltipRect = gamemenu::Area("Tooltip", canvasObject->transform(), {0.5f, 0.8f}, {0.5f, 0.8f});
    tooltipRect->SetSizeDelta({400, 40});
    // One controller is shared by crafting, melting, the hand, quick building and the game
    // controller, so their messages line up in one queue.
    Ref<TolvarEngine::CTooltipController> tooltips =
        tooltipRect->gameObject()->AddComponent<TolvarEngine::CTooltipController>();
    tooltips->tooltipBg = tooltipRect->gameObject()->AddComponent<Image>();
    tooltips->tooltipBg->color = Color(0, 0, 0, 0.5f);
    tooltips->tooltipText = Label("TooltipText", tooltipRect, 22, "");
    crafting->tooltips = tooltips;
    melting->tooltips = tooltips;

    Ref<RectTransform> loadingRect = gamemenu::Area("LoadingScreen", canvasObject->transform(), {0, 0}, {1, 1});
    Ref<Image> loadingBackground = loadingRect->gameObject()->AddComponent<Image>();
    loadingBackground->color = Color(0.08f, 0.09f, 0.12f, 1.0f);
    Ref<CUILoadingScreen> loading = loadingRect->gameObject()->AddComponent<CUILoadingScreen>();
    Label("Title", loadingRect, 40, "加载中");
    Ref<RectTransform> progressRect = gamemenu::Area("Progress", loadingRect, {0, 0.3f}, {1, 0.4f});
    Ref<Text> progress = progressRect->gameObject()->AddComponent<Text>();
    progress->fontSize = 28;
    progress->alignment = TextAnchor::MiddleCenter;
    progress->SetText("0 %");
    loading->progressText = progress;
    loadingRect->gameObject()->SetActive(false);

    // The pausing menus and the non-pausing manager of the cross and chest menus.
    Ref<RectTransform> menusRect = gamemenu::Area("Menus", canvasObject->transform(), {0, 0}, {1, 1});
    Ref<CInGameMenuManager> menus = menusRect->gameObject()->AddComponent<CInGameMenuManager>();
    menus->baseMenuId = EGameMenuId::None;
    BuildInGameMenus(menusRect, menus);
    BuildOptionsScreen(menusRect, *menus, EGameMenuId::None, weather);
    BuildLoadGameScreen(menusRect, *menus);
    BuildConfirmDialog(menusRect, *menus);
    // Has to follow the creation of the pausing manager, which it takes as an argument. The
    // item-picked display it returns goes to the player, crafting and melting alike, so gains from
    // all three appear in one place.
    const SMainGameHud hudParts = BuildMainGameHud(hudRect, hud, menus);
    handItem->crosshair = hudParts.crosshair->gameObject();
    playerManager->uiItemPickedManager = hudParts.itemPicked;
    crafting->uiItemPickedManager = hudParts.itemPicked;
    melting->uiItemPickedManager = hudParts.itemPicked;
    handItem->hudMenu = hud;
    Ref<RectTransform> nonPauseRect = gamemenu::Area("NonPauseMenus", canvasObject->transform(), {0, 0}, {1, 1});
    Ref<CNonPauseMenuManagerVN> nonPause = nonPauseRect->gameObject()->AddComponent<CNonPauseMenuManagerVN>();
    // Must come before the pages are placed: the next calls replace pages of this frame, and the
    // inventory grid is attached to a tab object it created.
    BuildCrossMenuFrame(crossRect, crossMenu, craftingPage, nonPause, hud, barRect->gameObject());
    crossMenu->infoPlayerManager = info;
    // The armour and furnace pages take the places of the frame's empty ones.
    PlaceCrossMenuPage(crossMenu, ECrossmenuTab::Armor, armorPage);
    PlaceCrossMenuPage(crossMenu, ECrossmenuTab::Melting, meltingPage);
    // The inventory page of the frame holds the item grid.
    Ref<RectTransform> inventoryPage =
        crossMenu->tabsObject[static_cast<std::size_t>(ECrossmenuTab::Inventory)]->GetComponent<RectTransform>();
    Ref<CInventoryMenuScript> inventoryGrid = inventoryPage->gameObject()->AddComponent<CInventoryMenuScript>();
    inventoryGrid->inventoryManager = crossMenu->inventoryManager;
    crossMenu->inventoryManager->inventoryMenuScript = inventoryGrid;
    BuildInventoryPage(inventoryPage, inventoryGrid);
    // The armour manager gets a callback rather than the cross menu itself, and the call does
    // nothing once that menu is gone.
    armor->pulseArmor = [crossMenu](bool pPulse)
    {
        if (crossMenu) crossMenu->DoPulseArmor = pPulse;
    };
    // The chest menu: the hand opens it on a chest block (CChestMenuManager::OpenChestAt).
    Ref<RectTransform> chestRect = gamemenu::Area("ChestMenu", nonPauseRect, {0, 0}, {1, 1});
    // Registering the menu with the non-pausing manager lets that manager handle it as one of its
    // menus. The chest manager sits on the same object and drives the contents.
    nonPause->menus.push_back(chestRect->gameObject()->AddComponent<CChestMenu>());
    Ref<CChestMenuManager> chestMenu = chestRect->gameObject()->AddComponent<CChestMenuManager>();
    chestMenu->world = world;
    chestMenu->inventoryManager = crossMenu->inventoryManager;
    chestMenu->inGameManager = nonPause;
    chestMenu->hud = hud;
    chestMenu->bottomBarGo = barRect->gameObject();
    chestMenu->chestChestMenuScript = chestRect->gameObject()->AddComponent<CChestChestMenuScript>();
    // Both halves of the screen, chest and inventory, point back to the same manager, so a move
    // between them goes through one place.
    chestMenu->chestChestMenuScript->chestMenuManager = chestMenu;
    chestMenu->inventoryChestMenuScript = chestRect->gameObject()->AddComponent<CInventoryChestMenuScript>();
    chestMenu->inventoryChestMenuScript->chestMenuManager = chestMenu;
    chestMenu->inventoryChestMenuScript->inventoryManager = crossMenu->inventoryManager;
    BuildChestMenu(chestRect, chestMenu);
    chestRect->gameObject()->SetActive(false);

    Ref<RewardPointManager> rewards =
        GameObject::Create("RewardPointManager")->AddComponent<RewardPointManager>();
    // Needs the HUD, the pausing menus and the player to exist already, because it adds buttons to
    // the first and popups to the second.
    BuildMainGameRewards(hudRect, menusRect, menus, rewards, playerManager);
    controller->commercialBreakScreen = BuildCommercialBreak(menusRect);
    Ref<TolvarEngine::CDisplayFps> fpsDisplay =
        GameObject::Create("FpsDisplay")->AddComponent<TolvarEngine::CDisplayFps>();

    // From here on the controller's references are filled while it is still switched off. A field
    // set after it wakes could be read as empty by the managers.
    controller->menuManager = menus;
    controller->NonPauseMenuManager = nonPause;
    controller->playerManagerRef = playerManager;
    controller->playerTransformRef = player->transform();
    controller->bottomBar = bottomBar;
    // The hotbar was created before the inventory, crafting and menu managers, so its links to
    // them are completed only now.
    bottomBar->inventoryManager = crossMenu->inventoryManager;
    bottomBar->craftingManager = crafting;
    bottomBar->meltingManager = melting;
    bottomBar->crossMenuManager = crossMenu;
    bottomBar->nonPauseMenuManager = nonPause;
    handItem->nonPauseMenuManager = nonPause;
    crossMenu->inventoryManager->bottomBarManager = bottomBar;
    playerManager->handChunk = heldItem;
    // A tap on a crafting table or a furnace opens the cross menu on the crafting page, near what was tapped.
    handPicker->openCraftingMenu = [crossMenu, bottomBar]
    {
        if (crossMenu) crossMenu->CraftClick();
        if (bottomBar) bottomBar->ItemInventoryClick();
    };
    controller->crossMenu = crossMenu;
    controller->chestMenu = chestMenu;
    // A tap on a chest block toggles the chest menu on that chest.
    handPicker->toggleChestMenu = [chestMenu](const CPosition3& pCell)
    {
        if (chestMenu) chestMenu->OpenChestAt(pCell);
    };
    controller->worldRef = world;
    controller->handPickerRef = handPicker;
    // The hand rests while the cross or the chest menu is open over the world.
    handPicker->isInNotPausedMenu = [nonPause] { return nonPause && nonPause->IsInNotPausedMenu(); };
    handPicker->showTooltip = [tooltips](const std::string& pText, float pSeconds)
    {
        if (tooltips) tooltips->AddTooltip(pText, pSeconds);
    };
    handPicker->isTooltipQueued = [tooltips] { return tooltips && tooltips->QueueSize() > 0; };
    handPicker->showBlood = [blood](const Vector3& pPoint, const Vector3& pDirection)
    {
        if (blood) blood->ShowBloodParticle(pPoint, pDirection, true);
    };
    // The player's audio is asked for at the moment of playing and not captured, because the
    // controller is not yet awake at this point. Without one the door stays silent.
    handPicker->playDoorSound = [controller]
    {
        if (controller && controller->playerAudio()) controller->playerAudio()->PlaySound(EOthersSound::Doors, false, false);
    };
    // Set this late because the quick-build part is made before the tooltip controller exists.
    handParts.fastBuild->tooltips = tooltips;
    // Added to the controller's object while that is still off, so the references below are in
    // place when both wake.
    Ref<CInputController> backKey = controllerObject->AddComponent<CInputController>();
    backKey->menuManager = menus;
    backKey->nonPauseMenuManager = nonPause;
    backKey->crossMenu = crossMenu;
    backKey->chestMenu = chestMenu;
    backKey->fastBuilder = handParts.fastBuild;
    controller->handItemController = handItem;
    controller->npcManagerRef = npcs;
    controller->rewardPointManager = rewards;
    controller->levelGeneratorRef = level;
    controller->dayControllerRef = day;
    controller->firstPersonControllerRef = fps;
    controller->spriteCacheRef = sprites;
    controller->hudMenu = hud;
    controller->autosaveControllerRef = autosave;
    controller->loadingScreenRef = loading;
    controller->chunkRecyclerRef = recycler;
    controller->playeraCamera3D = camera;
    controller->tooltipController = tooltips;
    controller->fpsDisplay = fpsDisplay;
    // The host singleton is looked up at the time of the call, so no pointer to it is stored. The
    // calls below follow the same pattern.
    controller->host.changeState = [](int pState) { Constant::Instance()->changeState(pState); };
    controller->host.getReward = [] { return Constant::Instance()->getReward(); };
    controller->host.openVideo = [](std::function<void()> pGrant)
    { Constant::Instance()->openVideo(std::move(pGrant)); };
    // This hook is static and outlives the scene. The function captures nothing, so it leaves no
    // reference to objects of a scene that has been closed.
    TolvarEngine::CMenuManager::hostScreenState() = [](int pState)
    { Constant::Instance()->changeState(pState); };

    // Controller first, then the world: the generators read the world's limits when the streamer wakes.
    controllerObject->SetActive(true);
    worldObject->SetActive(true);
    // The player wakes after the world, so its components find a running world behind the
    // references they were given.
    player->SetActive(true);
    weatherObject->SetActive(true);
}

// An empty name is accepted because PrepareMainGame then falls back on the root's current name.
// The error text is written only on refusal, so callers should look at it only after false.
bool IsMainGameWorldName(const std::string& pWorldName, std::string& pError)
{
    if (pWorldName.empty() || CStorage::IsValidWorldName(pWorldName)) return true;
    pError = "'" + pWorldName + "' is no world name (no separators, dots only or control characters)";
    return false;
}

bool PrepareMainGame(const std::string& pWorldName, bool pCreative, std::string& pError)
{
    // The name is checked before the root is touched, so a refused name leaves the previous game's
    // settings as they were.
    if (!IsMainGameWorldName(pWorldName, pError)) return false;
    Ref<CVennmoor> root = CVennmoor::Instance();
    if (!root)
    {
        pError = "the voxel game's root could not be made";
        return false;
    }
    const std::string name = pWorldName.empty() ? root->worldName : pWorldName;
    // The texture pack is passed back in from the root, so starting a world keeps the player's
    // current choice while mode and name are replaced.
    root->SetNewGame(pCreative ? EGameMode::CreativeMode : EGameMode::SurvivalMode, name,
                     root->selectedTexturePack);
    // Reached only after both checks have passed, so a failed call does not mark the root as being
    // in the game.
    root->actualScene = CVennmoor::EGameScene::InGame;
    return true;
}
