/*
 * Builds what surrounds the player's hand and head in play and connects it to components the
 * caller has already made. BuildMainGameHand is the only entry; the helpers above it make the
 * outline cubes, the debris, and the compass pictures, which are painted pixel by pixel instead of
 * loaded. Most results are stored straight into the hand, the walking controller or the player
 * manager. The compass, the water filter and the building tool are also returned, so that the
 * caller can reach them later.
 */
#include "scenes/game/MainGameHand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "blocks/COutlineCube.h"
#include "creatures/CPlayerCollisionController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gamecore/Layer.h"
#include "player/CAutoaim.h"
#include "player/CCompass.h"
#include "player/CFastBuild.h"
#include "player/CFilterController.h"
#include "player/CHandPicker.h"
#include "player/CHealthSlider.h"
#include "player/CPlayerManager.h"
#include "player/CVNFpsController.h"
#include "scenes/game/GameMenuKit.h"

using namespace engine;

namespace
{
// The outline sits a hair outside the cell so that it is not hidden in the block's faces.
constexpr float kOutlineSize = 1.01f;
// Thickness of a bar. Centred 0.505 from the middle of the cell, it reaches from 0.496 to 0.514,
// so it straddles the block's face at 0.5 and shows on the outside.
constexpr float kOutlineEdge = 0.018f;
// A step sways the head 3 cm sideways and dips it 4 cm; a landing dips it 10 cm for 0.3 s.
constexpr float kHeadBobHorizontal = 0.03f;
constexpr float kHeadBobVertical = 0.04f;
constexpr float kJumpBobAmount = 0.1f;
constexpr float kJumpBobDuration = 0.3f;
// The compass strip: 360 degrees across its width, one tick per 15 degrees.
constexpr int kCompassWidth = 720;
// Letters fill y 11 to 24 and ticks start at y 2, so a change of height moves the letters but not
// the ticks.
constexpr int kCompassHeight = 32;

Ref<Image> Picture(const Ref<RectTransform>& pRect, Color pColor)
{
    // Pictures made here are for show only and let the pointer through, which matters most for the
    // tint that covers the whole screen.
    Ref<Image> image = pRect->gameObject()->AddComponent<Image>();
    image->color = pColor;
    image->raycastTarget = false;
    return image;
}

// Twelve thin bars along the cell's edges.
Ref<COutlineCube> OutlineCube(const std::string& pName)
{
    Ref<GameObject> cube = GameObject::Create(pName);
    // One material and one mesh serve all twelve bars, so a colour change reaches the whole
    // outline.
    auto material = std::make_shared<Material>("Unlit/Color");
    material->name = "Outline";
    material->color(Color(0.08f, 0.08f, 0.08f, 1.0f));
    const auto mesh = Primitives::Cube();
    const float h = kOutlineSize / 2.0f;
    // Four bars run along each axis, and the two bits of corner choose the side on the other two
    // axes. Axis 0 with corner 1 gives a = 0.505 and b = -0.505: a bar at (0, 0.505, -0.505),
    // stretched to 1.01 along x.
    for (int axis = 0; axis < 3; ++axis)
        for (int corner = 0; corner < 4; ++corner)
        {
            const float a = (corner & 1) ? h : -h;
            const float b = (corner & 2) ? h : -h;
            Vector3 position, scale(kOutlineEdge, kOutlineEdge, kOutlineEdge);
            if (axis == 0) position = {0.0f, a, b}, scale.x = kOutlineSize;
            if (axis == 1) position = {a, 0.0f, b}, scale.y = kOutlineSize;
            if (axis == 2) position = {a, b, 0.0f}, scale.z = kOutlineSize;
            Ref<GameObject> edge = GameObject::Create("Edge", cube->transform());
            edge->transform()->SetLocalPosition(position);
            edge->transform()->SetLocalScale(scale);
            edge->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
            edge->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        }
    Ref<COutlineCube> outline = cube->AddComponent<COutlineCube>();
    // Starts hidden, so no outline stands at the origin before a block is aimed at.
    cube->SetActive(false);
    return outline;
}

// Chips of the struck block: a short burst that falls, drawn with the block's own texture.
Ref<GameObject> Debris(std::shared_ptr<Material>& pMaterial)
{
    Ref<GameObject> object = GameObject::Create("BlockParticles");
    Ref<ParticleSystem> particles = object->AddComponent<ParticleSystem>();
    particles->main.duration = 0.6f;
    particles->main.loop = false;
    // Without looping or play on awake, no chips appear until the system is started from outside.
    particles->main.playOnAwake = false;
    particles->main.startLifetime = MinMaxValue(0.35f, 0.6f);
    particles->main.startSpeed = MinMaxValue(1.2f, 2.6f);
    particles->main.startSize = MinMaxValue(0.05f, 0.1f);
    particles->main.gravityModifier = 1.0f;
    particles->main.maxParticles = 32;
    // In world space, chips already in flight keep their course when the object is moved to
    // another block.
    particles->main.simulationSpace = ParticleSystemSimulationSpace::World;
    particles->emission.rateOverTime = 0.0f;
    // With the rate at zero, all chips come from this one burst of 14 at the start. The cap of 32
    // has room for two overlapping bursts (28) but not for a full third.
    particles->emission.bursts = {{0.0f, 14}};
    particles->shape.shapeType = ParticleSystemShapeType::Sphere;
    particles->shape.radius = 0.3f;
    // Handed back through the reference, replacing what it held. Renderer and caller share this
    // material, so a texture the caller sets on it shows on the chips.
    pMaterial = std::make_shared<Material>("Transparent");
    pMaterial->name = "BlockParticles";
    object->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(pMaterial);
    return object;
}

// 5 x 7 letters of the four quarters, rows from the top.
constexpr std::array<const char*, 7> kLetterN = {"X...X", "XX..X", "X.X.X", "X.X.X", "X..XX", "X...X", "X...X"};
constexpr std::array<const char*, 7> kLetterE = {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"};
constexpr std::array<const char*, 7> kLetterS = {".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."};
constexpr std::array<const char*, 7> kLetterW = {"X...X", "X...X", "X...X", "X.X.X", "X.X.X", "XX.XX", "X...X"};

// Draws a letter at double size, 10 x 14 pixels, around pCentreX. The rows must have at least five
// characters.
void Letter(Texture2D& pTexture, const std::array<const char*, 7>& pRows, int pCentreX, Color pColor)
{
    constexpr int kScale = 2;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
            if (pRows[static_cast<std::size_t>(row)][column] == 'X')
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx)
                    {
                        // Wraps around the strip's ends so that a letter on the seam comes out
                        // whole: with centre 0, column 0 gives (0 - 4 + 720) % 720 = 716. Adding
                        // the width keeps the remainder from turning negative.
                        const int x = (pCentreX + (column - 2) * kScale + dx + kCompassWidth) % kCompassWidth;
                        // Rows are listed from the top while y grows upwards, so row 0 starts at y
                        // 24 and row 6 ends at y 11.
                        const int y = kCompassHeight - 8 - row * kScale - dy;
                        pTexture.SetPixel(x, y, pColor);
                    }
}

// Heading h (degrees, 0 north, 90 east) lies at u = (h + CCompass::TextureOffset) / 360 of the strip, which
// the compass scrolls by the player's yaw so that the heading ahead sits in the middle.
std::shared_ptr<Texture2D> CompassStrip()
{
    auto texture = std::make_shared<Texture2D>(kCompassWidth, kCompassHeight);
    texture->name = "CompassStrip";
    // The view scrolls past the strip's end, and repeating joins heading 359 to heading 0 without
    // a gap.
    texture->wrapMode = TextureWrapMode::Repeat;
    const Color back(0.05f, 0.06f, 0.08f, 0.55f);
    const Color tick(0.92f, 0.92f, 0.88f, 0.9f);
    for (int y = 0; y < kCompassHeight; ++y)
        for (int x = 0; x < kCompassWidth; ++x)
            texture->SetPixel(x, y, back);
    auto column = [](float pHeading)
    {
        // The extra 360 keeps fmod's result from going negative for a negative offset of up to a
        // full turn.
        const float u = std::fmod(pHeading + CCompass::TextureOffset + 360.0f, 360.0f) / 360.0f;
        // The strip has two pixels per degree. Rounding can reach 720 itself, one past the last
        // column, and the remainder brings it back to 0.
        return static_cast<int>(std::lround(u * kCompassWidth)) % kCompassWidth;
    };
    for (int heading = 0; heading < 360; heading += 15)
    {
        // The four quarters get letters instead of ticks.
        if (heading % 90 == 0) continue;
        // The headings halfway between quarters (45, 135, 225, 315) get a tick of 12 pixels, the
        // others 6.
        const int height = heading % 45 == 0 ? 12 : 6;
        for (int y = 0; y < height; ++y)
            texture->SetPixel(column(static_cast<float>(heading)), 2 + y, tick);
    }
    Letter(*texture, kLetterN, column(0.0f), Color(0.95f, 0.3f, 0.25f, 1.0f));
    Letter(*texture, kLetterE, column(90.0f), tick);
    Letter(*texture, kLetterS, column(180.0f), tick);
    Letter(*texture, kLetterW, column(270.0f), tick);
    texture->Apply();
    return texture;
}

// A marker drawn from rows of characters: '#' in the main colour, 'o' in the second, '|' a dark pole.
std::shared_ptr<Sprite> Marker(const std::string& pName, const std::vector<std::string>& pRows, Color pMain,
                               Color pSecond)
{
    const int height = static_cast<int>(pRows.size());
    // The first row sets the width for all, so pRows must not be empty and no row may be shorter
    // than the first.
    const int width = static_cast<int>(pRows.front().size());
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->name = pName;
    // The markers are 12 x 12 pixels shown at 24 x 24 units; point filtering keeps the enlarged
    // pixels sharp.
    texture->filterMode = FilterMode::Point;
    texture->wrapMode = TextureWrapMode::Clamp;
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
        {
            const char c = pRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            // Any character without a colour of its own, such as '.', is fully transparent.
            const Color colour = c == '#'   ? pMain
                                 : c == 'o' ? pSecond
                                 : c == '|' ? Color(0.25f, 0.2f, 0.15f, 1.0f)
                                            : Color(0.0f, 0.0f, 0.0f, 0.0f);
            // Flips the picture, since row 0 is its top: in a marker 12 high it lands at y 11.
            texture->SetPixel(x, height - 1 - row, colour);
        }
    texture->Apply();
    return Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                          {0.5f, 0.5f});
}

Ref<GameObject> CompassIcon(const std::string& pName, const Ref<RectTransform>& pStrip,
                            std::shared_ptr<Sprite> pSprite)
{
    Ref<RectTransform> rect = gamemenu::Area(pName, pStrip, {0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({24, 24});
    // Centred 20 below the strip's middle. The strip is 24 high and so is the icon, which
    // therefore hangs from 8 to 32 below the middle and overlaps the strip by 4.
    rect->SetAnchoredPosition({0, -20});
    Picture(rect, Color::white())->sprite = std::move(pSprite);
    return rect->gameObject();
}

std::vector<std::shared_ptr<AudioClip>> Takes(const std::string& pName, int pTakes)
{
    std::vector<std::shared_ptr<AudioClip>> clips;
    // Loads paths such as "Sounds/Footsteps/Wet_3", counting from 1. Takes that do not load are
    // left out, so the list may be shorter than pTakes or empty.
    for (int take = 1; take <= pTakes; ++take)
        if (auto clip = Resources::Load<AudioClip>("Sounds/Footsteps/" + pName + "_" + std::to_string(take)))
            clips.push_back(std::move(clip));
    return clips;
}
} // namespace

SMainGameHandParts BuildMainGameHand(const Ref<GameObject>& pPlayer, const Ref<Camera>& pCamera,
                                     const Ref<CVNFpsController>& pFps, const Ref<CHandPicker>& pHand,
                                     const Ref<CPlayerManager>& pPlayerManager, const Ref<CWorld>& pWorld,
                                     const Ref<Transform>& pCanvas, const Ref<RectTransform>& pHud,
                                     const std::shared_ptr<AudioMixerGroup>& pEffects)
{
    // The player, camera, walking controller, hand and player manager are all used without a check
    // below, so they must exist before this call.
    SMainGameHandParts parts;

    // What the hand shows in the world.
    pHand->outlineBox = OutlineCube("OutlineCube");
    pHand->blockParticleSystem = Debris(pHand->blockParticleMaterial);

    // The health bar of the aimed block or creature, under the compass.
    Ref<RectTransform> barRect = gamemenu::Area("HealthSlider", pHud, {0.5f, 1.0f}, {0.5f, 1.0f});
    barRect->SetPivot({0.5f, 1.0f});
    // The pivot is the top edge, so the bar begins 118 below the top of the HUD. The compass is
    // centred at 72 + 12 = 84, its icons reach down to 84 + 32 = 116, and 2 units stay free.
    // Moving either one means checking this sum.
    barRect->SetAnchoredPosition({0, -118});
    barRect->SetSizeDelta({220, 22});
    Picture(barRect, Color(0.05f, 0.05f, 0.05f, 0.6f));
    Ref<RectTransform> fillArea = gamemenu::Area("Fill", barRect, {0, 0}, {1, 1});
    // Insets the fill by 2 units on each side, which leaves the dark background visible as a
    // frame.
    fillArea->SetOffsetMin({2, 2});
    fillArea->SetOffsetMax({-2, -2});
    Picture(fillArea, Color(0.78f, 0.16f, 0.14f, 0.9f));
    Ref<Slider> slider = barRect->gameObject()->AddComponent<Slider>();
    slider->fillRect = fillArea;
    // The bar only displays a value; the player must not be able to drag it.
    slider->SetInteractable(false);
    slider->SetRange(0.0f, 100.0f);
    // Created after the fill, so the text is drawn on top of it.
    Ref<RectTransform> labelRect = gamemenu::Area("Label", barRect, {0, 0}, {1, 1});
    Ref<Text> label = labelRect->gameObject()->AddComponent<Text>();
    label->fontSize = 16;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::white();
    label->raycastTarget = false;
    Ref<CHealthSlider> healthSlider = barRect->gameObject()->AddComponent<CHealthSlider>();
    healthSlider->text = label;
    healthSlider->slider = slider;
    // Hidden until there is something to show, and switched off only after its label and slider
    // are connected.
    barRect->gameObject()->SetActive(false);
    pHand->healthSlider = healthSlider;

    // The compass strip with the bed and flag markers.
    Ref<RectTransform> compassRect = gamemenu::Area("Compass", pHud, {0.5f, 1.0f}, {0.5f, 1.0f});
    compassRect->SetPivot({0.5f, 1.0f});
    compassRect->SetAnchoredPosition({0, -72});
    compassRect->SetSizeDelta({360, 24});
    Ref<Image> strip = Picture(compassRect, Color::white());
    const auto stripTexture = CompassStrip();
    strip->sprite = Sprite::Create(stripTexture, engine::Rect(0, 0, kCompassWidth, kCompassHeight), {0.5f, 0.5f});
    // A material of its own, so that scrolling the strip does not shift other images of the
    // interface.
    strip->material = std::make_shared<Material>("UI/Default");
    strip->material->name = "Compass";
    // Sprite and material must use the same texture, since the sprite's rectangle is measured in
    // that texture's pixels.
    strip->material->mainTexture(stripTexture);
    const Color bedRed(0.75f, 0.12f, 0.12f, 1.0f), pillow(0.95f, 0.95f, 0.92f, 1.0f);
    const Ref<GameObject> bedIcon = CompassIcon("BedIcon", compassRect,
                                                Marker("BedIcon",
                                                       {"............", "............", "............",
                                                        "|...........", "|oo.........", "|oo#########",
                                                        "|###########", "|###########", "|..........|",
                                                        "|..........|", "............", "............"},
                                                       bedRed, pillow));
    const Ref<GameObject> flagIcon = CompassIcon("FlagIcon", compassRect,
                                                 Marker("FlagIcon",
                                                        {"..|######...", "..|#######..", "..|########.",
                                                         "..|#######..", "..|######...", "..|.........",
                                                         "..|.........", "..|.........", "..|.........",
                                                         "..|.........", "..|.........", ".|||........"},
                                                        Color(0.95f, 0.78f, 0.1f, 1.0f), pillow));
    Ref<CCompass> compass = compassRect->gameObject()->AddComponent<CCompass>();
    compass->bedIcon = bedIcon;
    compass->flagIcon = flagIcon;
    // The player's body, not the camera, gives the compass its place and heading.
    compass->playerTransform = pPlayer->transform();
    compass->world = pWorld;
    parts.compass = compass;

    // The blue tint lies under everything else of the interface.
    Ref<RectTransform> filterRect = gamemenu::Area("WaterFilter", pCanvas, {0, 0}, {1, 1});
    filterRect->SetAsFirstSibling();
    Ref<CFilterController> filter = filterRect->gameObject()->AddComponent<CFilterController>();
    // The tint starts from the component's own dry colour, so the component has to be added before
    // the picture.
    filter->filter = Picture(filterRect, filter->normalFilter);
    filter->cam = pCamera;
    filter->world = pWorld;
    filter->playerPos = pPlayer->transform();
    // The camera's own view out of water, a little wider under it.
    filter->normalFieldOfView = pCamera->fieldOfView();
    // Both values are taken once, here: a camera at 60 degrees gives 60 and 65. The camera's field
    // of view must therefore be set before this call, and a later change to it does not reach the
    // filter.
    filter->waterFieldOfView = pCamera->fieldOfView() + 5.0f;
    pPlayerManager->hudFilterController = filter;
    parts.filter = filter;

    // Auto-aim turns the body from the camera; enemies that touch the trigger turn to the player.
    pCamera->gameObject()->AddComponent<CAutoaim>();
    Ref<GameObject> trigger = GameObject::Create("PlayerTrigger", pPlayer->transform());
    // Rays and casts pass through it: it only tells creatures that they touched the player.
    trigger->SetLayer(Layer::IgnoreRaycast);
    // With a radius of 0.7 around a centre 0.9 up, the sphere spans heights 0.2 to 1.6 above the
    // player's origin and stays clear of the ground.
    trigger->transform()->SetLocalPosition({0.0f, 0.9f, 0.0f});
    Ref<SphereCollider> sphere = trigger->AddComponent<SphereCollider>();
    sphere->SetRadius(0.7f);
    // As a trigger it reports contact without pushing creatures or the player away.
    sphere->SetIsTrigger(true);
    // Carried by a kinematic body, so that it also meets a creature that stands still.
    trigger->AddComponent<Rigidbody>()->SetIsKinematic(true);
    trigger->AddComponent<CPlayerCollisionController>();

    // Steps by the ground, a jump and a landing, heard from the body; the head sways with the steps.
    Ref<AudioSource> steps = pPlayer->AddComponent<AudioSource>();
    // The source only plays what it is told to; nothing should sound when the player appears.
    steps->playOnAwake = false;
    steps->outputAudioMixerGroup = pEffects;
    steps->volume = 0.45f;
    pFps->normalFootstepSounds = Takes("Normal", 4);
    pFps->wetFootstepSounds = Takes("Wet", 4);
    pFps->sandFootstepSounds = Takes("Sand", 4);
    pFps->snowFootstepSounds = Takes("Snow", 4);
    // Jump and landing have one clip each, held directly instead of in a list.
    pFps->m_JumpSound = Resources::Load<AudioClip>("Sounds/Footsteps/Jump_1");
    pFps->m_LandSound = Resources::Load<AudioClip>("Sounds/Footsteps/Land_1");
    pFps->m_UseHeadBob = true;
    pFps->m_HeadBobHorizontal = kHeadBobHorizontal;
    pFps->m_HeadBobVertical = kHeadBobVertical;
    pFps->m_JumpBobAmount = kJumpBobAmount;
    pFps->m_JumpBobDuration = kJumpBobDuration;

    // The map editor's tool, with an outline of its own; nothing in play runs it.
    Ref<CFastBuild> fastBuild = pHand->gameObject()->AddComponent<CFastBuild>();
    // A second cube, so that the tool and the hand can show, hide and move their outlines
    // independently.
    fastBuild->editorOutlineBox = OutlineCube("EditorOutlineCube");
    fastBuild->handPicker = pHand;
    fastBuild->world = pWorld;
    parts.fastBuild = fastBuild;
    return parts;
}
