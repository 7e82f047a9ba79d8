/*
 * Builds the first-person player of a sandbox mode: a capsule body that carries the camera, the
 * weapons as children of that camera, and the touch controls on the canvas. BuildSandboxPlayer
 * does it in one pass: body, view and movement first, then each weapon through Hold, then the
 * Player component that is handed all of them, and last the controls. It has to run before
 * BuildPlayViews, which takes over the control layer and reads the weapons' icons from the player.
 * The camera passed in is taken over and becomes a child of the body.
 */
#include "scenes/sandbox/SandboxPlayerRig.h"

#include "scenes/sandbox/SandboxShapes.h"
#include "scenes/menu/UiKit.h"
#include "scenes/sandbox/SandboxWeaponTemplates.h"

#include "sandbox/HealthItem.h"
#include "sandbox/player/ButtonDragging.h"
#include "sandbox/player/EnergyItem.h"
#include "sandbox/player/FollowTailItem.h"
#include "sandbox/player/LookJoystick.h"
#include "sandbox/player/Player.h"
#include "sandbox/player/PlayerController.h"
#include "sandbox/weapons/Throw.h"
#include "sandbox/weapons/WeaponAk.h"
#include "sandbox/weapons/WeaponBomb.h"
#include "sandbox/weapons/WeaponExplosive.h"
#include "sandbox/weapons/WeaponGravity.h"
#include "sandbox/weapons/WeaponHammer.h"
#include "sandbox/weapons/WeaponHand.h"
#include "sandbox/weapons/WeaponPortal.h"
#include "sandbox/weapons/WeaponStinger.h"
#include "sandbox/weapons/WeaponTNT.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace uikit;

namespace
{
/// A weapon object held in view, low on the right; its icon is the sandbox icon of the same name.
template <class W>
Ref<W> Hold(const Ref<Transform>& pView, const char* pName, Weapons pId, WeaponType pType, WeaponAtk pAtk)
{
    Ref<GameObject> go = GameObject::Create(pName, pView);
    // In the camera's space, so the weapon follows the look. All held weapons share this one spot,
    // and nothing here picks which of them shows.
    go->transform()->SetLocalPosition({0.35f, -0.3f, 0.6f});
    Ref<W> weapon = go->AddComponent<W>();
    weapon->id = pId;
    weapon->type = pType;
    weapon->atk = pAtk;
    // The folder SandboxIcon also reads, so pName has to be an icon's name and not the
    // enumerator's: the portal gun is "PortalGun" here and in PickerIcon, though its id is
    // Weapons::Portal.
    weapon->icon = Resources::Load<Sprite>(std::string("Sandbox/Icons/") + pName);
    return weapon;
}

// The point lies pLength ahead of the weapon's origin and should clear the front of its boxes. The
// rifle's stock is 0.6 long around 0 and ends at 0.3, its muzzle is at 0.35; the stinger's tube
// ends at 0.45, its muzzle is at 0.5. Lengthen a box and this value has to grow with it.
Ref<Transform> Muzzle(const Ref<GameObject>& pWeapon, float pLength)
{
    Ref<GameObject> muzzle = GameObject::Create("ShootPoint", pWeapon->transform());
    muzzle->transform()->SetLocalPosition({0, 0.02f, pLength});
    return muzzle->transform();
}

/// A round control button with a label (a key of the text table); press and release run the given actions.
Ref<GameObject> Control(const Ref<Transform>& pParent, const char* pName, const char* pLabelKey,
                        Vector2 pOffset, std::function<void()> pPress, std::function<void()> pRelease = {})
{
    // Anchored to the bottom right corner, so offsets have a negative x and a positive y.
    // PlayerPanel later finds some of these controls by pName, and Decorate finds the caption by
    // its name "Text".
    Ref<RectTransform> rt = Box(pName, pParent, Vector2(1, 0), pOffset, Vector2(110, 110));
    AddImage(rt, "", Color(0.1f, 0.12f, 0.18f, 0.55f));
    AddLabel(Box("Text", rt, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(110, 110)), "", 26, kPaper,
             TextAnchor::MiddleCenter, pLabelKey);
    Ref<EventTrigger> trigger = rt->gameObject()->AddComponent<EventTrigger>();
    // An empty function adds no listener. The jet button relies on this: its EnergyItem sits on
    // the object returned from here, so its listeners can only be added afterwards.
    if (pPress) trigger->AddListener(EventTriggerType::PointerDown, [pPress](BaseEventData&) { pPress(); });
    if (pRelease)
        trigger->AddListener(EventTriggerType::PointerUp, [pRelease](BaseEventData&) { pRelease(); });
    return rt->gameObject();
}

// Looks the player up at each call, so the button handlers capture nothing and act on whichever
// player is current. It may be null, which is why they test it first.
Ref<Player> P()
{
    return Player::Instance;
}
} // namespace

Ref<Player> BuildSandboxPlayer(const SandboxPlayerRig& pRig, const Ref<GameObject>& pCamera,
                               const Ref<Canvas>& pCanvas)
{
    Ref<GameObject> body = GameObject::Create("Player");
    body->SetTag("Player");
    body->SetLayer(SandboxLayer::Player);
    body->transform()->SetPosition(pRig.spawn);
    Ref<CharacterController> capsule = body->AddComponent<CharacterController>();
    // Height 1.8 around a centre at 0.9 puts the capsule's bottom at 0: the body's origin is at
    // the feet, and pRig.spawn is a point on the floor. The eyes, at 1.6, are 0.2 below the top.
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.4f);
    capsule->SetCenter({0, 0.9f, 0});
    Ref<HealthItem> health = body->AddComponent<HealthItem>();

    Ref<Transform> view = pCamera->transform();
    // The camera's earlier pose is dropped: the local position and rotation are set right after,
    // so it starts out looking the way the body faces.
    view->SetParent(body->transform(), false);
    view->SetLocalPosition({0, 1.6f, 0});
    view->SetLocalRotation(Quaternion::identity());

    Ref<PlayerController> controller = body->AddComponent<PlayerController>();
    controller->camera = view;
    Ref<AudioSource> steps = body->AddComponent<AudioSource>();
    steps->clip = Resources::Load<AudioClip>("Sounds/3角色脚步声");
    steps->loop = true;
    // The clip loops, so it mustn't start by itself; the controller gets the source to play it.
    steps->playOnAwake = false;
    controller->stepSound = steps;

    // The gravity gun: a short barrel and its beam.
    auto gun =
        Hold<WeaponGravity>(view, "GravityGun", Weapons::Gravity, WeaponType::Gravity, WeaponAtk::None);
    sandboxshapes::ColouredBox(gun->transform(), "Barrel", {0, 0, 0.1f}, {0.12f, 0.12f, 0.45f}, Color(0.35f, 0.8f, 0.9f, 1));
    gun->startPoint = Muzzle(gun->gameObject(), 0.35f);
    gun->camera = view;
    gun->hitColor = Color(0.45f, 1.0f, 0.55f, 1);
    Ref<GameObject> beam = GameObject::Create("Beam", gun->transform());
    Ref<LineRenderer> line = beam->AddComponent<LineRenderer>();
    line->SetWidth(0.05f, 0.02f);
    line->SetPositionCount(2);
    // The beam is a single segment of two points that tapers from 0.05 to 0.02. It starts
    // disabled, so no line shows before the gun is used.
    line->SetEnabled(false);
    gun->line = line;
    Ref<AudioSource> hum = gun->gameObject()->AddComponent<AudioSource>();
    hum->clip = Resources::Load<AudioClip>("Sounds/13激光射击");
    hum->loop = true;
    hum->playOnAwake = false;
    gun->audiosource = hum;

    auto hammer = Hold<WeaponHammer>(view, "Hammer", Weapons::Hammer, WeaponType::Weapon, WeaponAtk::Melee);
    sandboxshapes::ColouredBox(hammer->transform(), "Handle", {0, 0, 0.05f}, {0.06f, 0.06f, 0.5f}, Color(0.55f, 0.35f, 0.2f, 1));
    sandboxshapes::ColouredBox(hammer->transform(), "Head", {0, 0.05f, 0.3f}, {0.22f, 0.16f, 0.16f}, Color(0.5f, 0.5f, 0.55f, 1));
    // A melee weapon that still gets a bullet, from the invisible template. Its exit at 0.4 lies
    // just past the head, which ends at 0.38.
    hammer->bullet = Templates::Load(SandboxWeaponTemplates::C_BULLET_INVISIBLE);
    hammer->bulletExit = Muzzle(hammer->gameObject(), 0.4f);
    hammer->atkRange = 4.0f;
    hammer->atkDamage = 35.0f;
    hammer->atkTimer = 0.5f;

    auto rifle = Hold<WeaponAk>(view, "Ak", Weapons::Ak, WeaponType::Weapon, WeaponAtk::Shoot);
    sandboxshapes::ColouredBox(rifle->transform(), "Stock", {0, 0, 0}, {0.08f, 0.12f, 0.6f}, Color(0.2f, 0.2f, 0.22f, 1));
    rifle->bullet = Templates::Load(SandboxWeaponTemplates::C_BULLET_NORMAL);
    rifle->shootPoint = Muzzle(rifle->gameObject(), 0.35f);
    // ammoBase and ammo get the same number here and on the other weapons that set them, so each
    // starts with its base amount; change the two together.
    rifle->ammoBase = 30;
    rifle->ammo = 30;
    rifle->atkDamage = 25.0f;
    rifle->atkRange = 120.0f;
    rifle->atkTimer = 0.15f;

    auto stinger =
        Hold<WeaponStinger>(view, "Stinger", Weapons::Stinger, WeaponType::Weapon, WeaponAtk::Shoot);
    sandboxshapes::ColouredBox(stinger->transform(), "Tube", {0, 0.05f, 0}, {0.16f, 0.16f, 0.9f}, Color(0.33f, 0.38f, 0.28f, 1));
    stinger->bullet = Templates::Load(SandboxWeaponTemplates::C_BULLET_STINGER);
    stinger->shootPoint = Muzzle(stinger->gameObject(), 0.5f);
    stinger->ammoBase = 6;
    stinger->ammo = 6;
    stinger->atkDamage = 120.0f;
    stinger->atkRange = 150.0f;
    stinger->atkTimer = 1.0f;

    auto hand = Hold<WeaponHand>(view, "Hand", Weapons::Hand, WeaponType::Weapon, WeaponAtk::Shoot);
    sandboxshapes::ColouredBox(hand->transform(), "Glove", {0, 0, 0.05f}, {0.14f, 0.12f, 0.2f}, Color(0.95f, 0.6f, 0.18f, 1));
    sandboxshapes::ColouredBox(hand->transform(), "Lens", {0, 0.02f, 0.16f}, {0.05f, 0.05f, 0.04f}, Color(1.0f, 0.35f, 0.25f, 1));
    hand->bullet = Templates::Load(SandboxWeaponTemplates::C_BULLET_HAND);
    hand->shootPoint = Muzzle(hand->gameObject(), 0.2f);
    hand->ammoBase = 20;
    hand->ammo = 20;
    hand->atkDamage = 60.0f;
    hand->atkRange = 100.0f;
    hand->atkTimer = 0.4f;

    auto bombs = Hold<WeaponBomb>(view, "Bomb", Weapons::Bomb, WeaponType::Prop, WeaponAtk::None);
    // The bombs and the charges keep a reference to their visible box in body; the boxes of the
    // other weapons are only children of the weapon.
    bombs->body =
        sandboxshapes::ColouredBox(bombs->transform(), "Body", {0, 0, 0.1f}, {0.2f, 0.2f, 0.2f}, Color(0.15f, 0.15f, 0.18f, 1));
    bombs->bomb = Templates::Load(SandboxWeaponTemplates::C_THROW_BOMB);
    bombs->ammoBase = 8;
    bombs->ammo = 8;
    bombs->atkRange = 8.0f;
    bombs->atkDamage = 120.0f;
    bombs->atkTimer = 0.8f;

    auto charges =
        Hold<WeaponExplosive>(view, "Explosive", Weapons::Explosive, WeaponType::Prop, WeaponAtk::None);
    charges->body =
        sandboxshapes::ColouredBox(charges->transform(), "Charge", {0, 0, 0.1f}, {0.15f, 0.1f, 0.2f}, Color(0.8f, 0.2f, 0.15f, 1));
    charges->explosive = Templates::Load(SandboxWeaponTemplates::C_THROW_EXPLOSIVE);
    charges->ammoBase = 8;
    charges->ammo = 8;
    charges->atkRange = 10.0f;
    charges->atkDamage = 150.0f;
    charges->atkTimer = 0.8f;

    auto tnt = Hold<WeaponTNT>(view, "TNT", Weapons::TNT, WeaponType::Prop, WeaponAtk::None);
    sandboxshapes::ColouredBox(tnt->transform(), "Crate", {0, 0, 0.1f}, {0.2f, 0.2f, 0.2f}, Color(0.85f, 0.15f, 0.1f, 1));
    tnt->block = Templates::Load(SandboxWeaponTemplates::C_BLOCK_TNT);
    tnt->camera = view;
    // Made without a parent, so the flat marker stands in the world and doesn't swing with the
    // camera as the held crate does.
    tnt->marker =
        sandboxshapes::ColouredBox(Ref<Transform>(), "TNTMarker", tnt->defaultPos, {0.6f, 0.02f, 0.6f}, Color(1, 0.85f, 0.2f, 1));
    tnt->atkTimer = 0.4f;

    // The portal gun: places the pair of portals on the ground it points at.
    auto portals = Hold<WeaponPortal>(view, "PortalGun", Weapons::Portal, WeaponType::Prop, WeaponAtk::None);
    sandboxshapes::ColouredBox(portals->transform(), "Emitter", {0, 0, 0.1f}, {0.14f, 0.14f, 0.4f}, Color(0.25f, 0.5f, 1.0f, 1));
    sandboxshapes::ColouredBox(portals->transform(), "Tip", {0, 0, 0.33f}, {0.1f, 0.1f, 0.06f}, Color(1.0f, 0.55f, 0.15f, 1));
    portals->camera = view;
    // A mask with the ground's bit alone, so other layers don't count as a place for a portal.
    portals->layerMask = LayerBit(SandboxLayer::Ground);
    portals->atkTimer = 0.5f;

    Ref<Player> player = body->AddComponent<Player>();
    player->healthItem = health;
    player->controller = controller;
    player->energy = pRig.energy;
    player->gravityItem = gun;
    // The lists follow the type given to Hold: WeaponType::Weapon goes here, Prop into props, and
    // the gravity gun has a field of its own. A new weapon has to be added to the matching list,
    // or the player isn't given it.
    player->weapons = {hammer, rifle, stinger, hand};
    player->props = {bombs, charges, tnt, portals};
    // The prop tab holds bombs until another prop is chosen.
    player->propItme = bombs;
    // Without the template, throws is left as it was.
    if (auto hammerThrow = Templates::Load(SandboxWeaponTemplates::C_THROW_HAMMER))
        player->throws = {hammerThrow->GetComponent<Throw>()};

    // A separate object in the world, not a child of the body: as a child it would move rigidly
    // along instead of trailing its target. It aims at a point 1.0 above the feet.
    Ref<GameObject> marker = GameObject::Create("PlayerTail");
    Ref<FollowTailItem> tail = marker->AddComponent<FollowTailItem>();
    tail->target = body->transform();
    tail->offset = {0, 1.0f, 0};
    tail->speed = 4.0f;
    player->tailItem = tail;

    // The play controls: the look pad covers the screen behind the buttons.
    Ref<RectTransform> controls = Fill("PlayControls", pCanvas->transform());
    // Beneath everything else on the canvas, so the pad takes only the touches no widget wants.
    controls->SetAsFirstSibling();
    Ref<RectTransform> padRect = Fill("LookPad", controls);
    // Invisible, but it gives the pad an area to touch across the whole screen.
    AddImage(padRect, "", Color(0, 0, 0, 0));
    Ref<LookJoystick> pad = padRect->gameObject()->AddComponent<LookJoystick>();
    controller->look = pad;

    Ref<RectTransform> fireRect =
        Box("FireBtn", controls, Vector2(1, 0), Vector2(-130, 150), Vector2(150, 150));
    AddImage(fireRect, "", Color(0.8f, 0.25f, 0.2f, 0.6f));
    AddLabel(Box("Text", fireRect, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(150, 150)), "", 32, kPaper,
             TextAnchor::MiddleCenter, "Play.Fire");
    Ref<ButtonDragging> fire = fireRect->gameObject()->AddComponent<ButtonDragging>();
    // The same pad the controller was given above, so the fire button and the look share one
    // source.
    fire->lookJoy = pad;
    // Attacking is called without an object, so unlike the other buttons these need no test for a
    // player. The release has to stay paired with the press, as it is what sends false.
    fire->pointDownEvent = {[] { Player::Attacking(true); }};
    fire->pointUpEvent = {[] { Player::Attacking(false); }};

    // Throw and Jump share the column at -300, Detonate and Grab the one at -460. The rows at 90
    // and 220 leave 20 between the 110 high buttons.
    Control(controls, "ThrowBtn", "Play.Throw", {-300, 90},
            []
            {
                if (P()) P()->Throw();
            });
    Control(controls, "JumpBtn", "Play.Jump", {-300, 220},
            []
            {
                if (P()) P()->Jump();
            });
    Ref<EnergyItem> jet =
        Control(controls, "JetBtn", "Play.Jet", {-130, 320}, {})->AddComponent<EnergyItem>();
    {
        // The trigger that Control put on the button; the jet's own handlers join it.
        Ref<EventTrigger> trigger = jet->GetComponent<EventTrigger>();
        trigger->AddListener(EventTriggerType::PointerDown,
                             [jet](BaseEventData&)
                             {
                                 if (jet) jet->Press();
                             });
        trigger->AddListener(EventTriggerType::PointerUp,
                             [jet](BaseEventData&)
                             {
                                 if (jet) jet->Release();
                             });
        Ref<RectTransform> ring =
            Box("Ring", jet->transform(), Vector2(0.5f, 0), Vector2(0, -8), Vector2(100, 8));
        Ref<Image> fill = AddImage(ring, "", Color(0.4f, 0.9f, 1.0f, 0.9f));
        // The fill amount has an effect only on an image of the Filled type.
        fill->type = Image::Type::Filled;
        // Energy 10 shows as a full bar, so a rig with 4 starts it at 0.4. The same pRig.energy
        // went to the player above, so both start from one value.
        fill->SetFillAmount(pRig.energy / 10.0f);
        jet->energyRing = fill;
    }
    // PlayerPanel looks this button and TakeBtn up by name, gives them icons and hides this one at
    // the start.
    Control(controls, "IgniteBtn", "Play.Detonate", {-460, 90},
            []
            {
                if (P()) P()->Ignite();
            });
    // The one button that gives Control both actions: pressing takes an object and letting go puts
    // it down, so it is held for as long as the finger stays.
    Control(
        controls, "TakeBtn", "Play.Grab", {-460, 220},
        []
        {
            if (P()) P()->TakeObj();
        },
        []
        {
            if (P()) P()->PutObj();
        });

    return player;
}
