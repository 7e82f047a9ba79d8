/*
 * Builds the parts of the main game through which the player is offered rewards for watching a
 * video: crates in the world, HUD buttons and the popups that ask. Registration comes first,
 * because the scene builder loads the crates by the names they were registered under and hands
 * them to the point manager as templates. A click on the HUD goes to a controller on the rewards
 * group, and the controllers hold the popups, whose buttons call back into the popup itself. Each
 * popup's screen is built switched off and its popup is also added to the menu manager's list.
 */
#include "scenes/game/MainGameRewards.h"

#include <memory>
#include <string>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game_flow/CAdHealthController.h"
#include "game_flow/CInGameMenuManager.h"
#include "game_flow/CItemIcon.h"
#include "game_flow/CUIHelpPack.h"
#include "game_flow/RewardController.h"
#include "game_flow/RewardOfferPopup.h"
#include "game_flow/RewardPointManager.h"
#include "game_flow/RewardPointPoolId.h"
#include "game_flow/RewardPointTrigger.h"
#include "gamecore/Layer.h"
#include "player/CPlayerManager.h"
#include "scenes/game/GameMenuKit.h"

using namespace engine;
using namespace gamemenu;

namespace
{
// Each pick-up is a small crate in the colour of what it gives, banded in gold so it reads as a reward
// against grass, sand and snow.
struct SPickUpLook
{
    // Used three times over: in the template's name, as the pool id and as the trigger's reward
    // type.
    ResourceType type;
    Color body;
};
// Drives both the registration and the loading, so a kind added here gets its crate without
// further code. The resource offer's pictures come from a separate table in BuildMainGameRewards,
// which has to be extended along with this one.
const SPickUpLook kPickUps[] = {{ResourceType::Bed, Color(0.78f, 0.18f, 0.2f, 1.0f)},
                                {ResourceType::Meat, Color(0.72f, 0.36f, 0.3f, 1.0f)},
                                {ResourceType::Diamond, Color(0.3f, 0.85f, 0.9f, 1.0f)},
                                {ResourceType::Stone, Color(0.55f, 0.56f, 0.58f, 1.0f)}};
const Color kBand(0.95f, 0.75f, 0.2f, 1.0f);
// Three of each kind cover the five pick-ups in the world at a time.
constexpr int kPoolSize = 3;

// Makes a new material at each call, so a caller that wants one shared between pieces has to keep
// the result.
std::shared_ptr<Material> Flat(Color pColour)
{
    auto material = std::make_shared<Material>("Unlit/Color");
    material->color(pColour);
    return material;
}

// The size goes in as the local scale of the cube mesh. Pieces get no collider; they are for show
// only.
void Piece(const Ref<Transform>& pParent, const char* pName, Vector3 pAt, Vector3 pSize,
           const std::shared_ptr<Material>& pMaterial)
{
    Ref<GameObject> piece = GameObject::Create(pName, pParent);
    piece->transform()->SetLocalPosition(pAt);
    piece->transform()->SetLocalScale(pSize);
    piece->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
    piece->AddComponent<MeshRenderer>()->SetSharedMaterial(pMaterial);
}

// Fills the root handed over by the template registry. The components sit on the root and the
// visible pieces are its children, so the pick-up moves and is switched as one object.
void BuildPickUp(const Ref<GameObject>& pRoot, const SPickUpLook& pLook)
{
    Ref<RewardPointPoolId> poolId = pRoot->AddComponent<RewardPointPoolId>();
    poolId->poolId = pLook.type;
    poolId->poolSize = kPoolSize;
    pRoot->AddComponent<RewardPointTrigger>()->type = pLook.type;
    // The cell's centre is the pick-up's position; the crate stands on the cell's floor.
    static const auto band = Flat(kBand);
    // With a height of 0.6 centred at -0.2 the crate runs from -0.5 to 0.1. The band is 0.64 wide
    // against 0.6, so it stands out 0.02 on each side and its faces don't coincide with the
    // crate's. The lid spans 0.09 to 0.15 and so sinks 0.01 into the top, leaving no gap.
    Piece(pRoot->transform(), "Crate", {0, -0.2f, 0}, {0.6f, 0.6f, 0.6f}, Flat(pLook.body));
    Piece(pRoot->transform(), "Band", {0, -0.2f, 0}, {0.64f, 0.12f, 0.64f}, band);
    Piece(pRoot->transform(), "Lid", {0, 0.12f, 0}, {0.5f, 0.06f, 0.5f}, band);
    // The single collider is a trigger, so it reports contact without blocking movement. Its
    // radius of 0.9 reaches 0.4 past the cell's half width of 0.5, so the pick-up responds before
    // the player stands in its cell.
    Ref<SphereCollider> trigger = pRoot->AddComponent<SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.9f);
}

// Loads by the same folder and type name that Register uses; the two expressions must stay alike.
// The result is null when no template is found, and the caller then leaves that kind out.
Ref<RewardPointPoolId> PickUpTemplate(ResourceType pType)
{
    const Ref<GameObject> original = Templates::Load(RewardPointTemplates::C_FOLDER + ToString(pType));
    return original ? original->GetComponent<RewardPointPoolId>() : nullptr;
}

void ShowIcon(const Ref<Image>& pImage, EBlockType pType)
{
    // No sprite is set here. The component sits on the image's own object and gets the item type
    // and the image to work on.
    Ref<CItemIcon> icon = pImage->gameObject()->AddComponent<CItemIcon>();
    icon->type = pType;
    icon->image = pImage;
}

/// A square HUD button with an item's icon.
Ref<Button> IconButton(const std::string& pName, const Ref<RectTransform>& pParent, Vector2 pOffset,
                       EBlockType pIcon, std::function<void()> pClick)
{
    // Anchored to the parent's top right corner, so offsets are negative to move left and down.
    // The two buttons lie at -96 and -170, 74 apart, which leaves 10 between squares of 64.
    Ref<RectTransform> rect = Box(pName, pParent, {1, 1}, pOffset, {64, 64});
    rect->gameObject()->AddComponent<Image>()->color = Color(0.78f, 0.55f, 0.12f, 0.9f);
    Ref<Button> button = rect->gameObject()->AddComponent<Button>();
    button->onClick.AddListener(std::move(pClick));
    Ref<Image> icon = Box("Icon", rect, {0.5f, 0.5f}, {0, 0}, {48, 48})->gameObject()->AddComponent<Image>();
    // The icon covers most of the button, so it is taken out of pointer hits and leaves them to
    // the button's own image.
    icon->raycastTarget = false;
    ShowIcon(icon, pIcon);
    return button;
}

/// An offer popup: the dimmed game, a card with the offer, watch and decline.
template <class TPopup>
Ref<TPopup> OfferPopup(const std::string& pName, const Ref<RectTransform>& pMenusRect,
                       const std::string& pTitle, const std::string& pText,
                       Ref<RectTransform>* pPictureArea = nullptr)
{
    // Four rows: picture, text, accept and decline, numbered 0 to 3 in the Row calls below.
    const float height = CardHeight(4);
    Ref<RectTransform> card = Screen(pName, pMenusRect, kDim, height, pTitle, {});
    // Screen returns the card, not the screen. The popup goes on the card's parent, so that
    // switching that object off hides the backdrop together with the card.
    Ref<GameObject> screen = card->transform()->parent()->gameObject();
    Ref<TPopup> popup = screen->AddComponent<TPopup>();
    Ref<RectTransform> picture = Box("Picture", card, {0.5f, 0.5f}, {0, Row(height, 0) - 8}, {96, 96});
    // The area is handed out empty, so the caller decides whether it holds one picture or several.
    if (pPictureArea) *pPictureArea = picture;
    Ref<RectTransform> text =
        Box("Text", card, {0.5f, 0.5f}, {0, Row(height, 1) - 20}, {kButtonWidth + 60, 60});
    Label(text, pText, 24)->horizontalOverflow = HorizontalWrapMode::Wrap;
    MakeButton("Yes", card, {0, Row(height, 2) - 20}, kReward, "观看视频领取", {},
               [popup]
               {
                   if (popup) popup->OnClickYes();
               });
    MakeButton("No", card, {0, Row(height, 3) - 20}, kButtonQuiet, "不用了", {},
               [popup]
               {
                   if (popup) popup->OnClickNo();
               });
    screen->SetActive(false);
    return popup;
}

// Puts the image on the area's own object. An offer that needs several pictures in one place
// therefore gives each its own child area.
Ref<Image> PictureOf(const Ref<RectTransform>& pArea, EBlockType pType)
{
    Ref<Image> image = pArea->gameObject()->AddComponent<Image>();
    image->raycastTarget = false;
    ShowIcon(image, pType);
    return image;
}

/// The help pack: four slots drawn anew at each offer. Building blocks and food always, then a torch
/// stack and a craft item to get the player going again.
void BuildHelpPack(const Ref<RectTransform>& pMenusRect, const Ref<CInGameMenuManager>& pMenus)
{
    const float height = CardHeight(4);
    Ref<RectTransform> card = Screen("HelpPack", pMenusRect, kDim, height, "救援礼包", {});
    Ref<GameObject> screen = card->transform()->parent()->gameObject();
    Ref<CMenuPopupVN> popup = screen->AddComponent<CMenuPopupVN>();
    popup->Id = EGameMenuId::Popup_HelpPack;
    Ref<CUIHelpPack> pack = screen->AddComponent<CUIHelpPack>();
    const struct
    {
        // Each slot sets either a type or a category and leaves the other at None: the torch slot
        // names its item, the other three name just the group to draw from.
        EBlockType type;
        EBlockCategory category;
        int min;
        int max;
    } slots[] = {{EBlockType::None, EBlockCategory::Block, 10, 20},
                 {EBlockType::None, EBlockCategory::Food, 3, 7},
                 {EBlockType::Torch, EBlockCategory::None, 4, 9},
                 {EBlockType::None, EBlockCategory::CraftItem, 2, 5}};
    Ref<RectTransform> row =
        Box("Slots", card, {0.5f, 0.5f}, {0, Row(height, 0) - 20}, {kButtonWidth + 60, 110});
    for (int i = 0; i < 4; ++i)
    {
        // The anchors fall at 0.125, 0.375, 0.625 and 0.875, the centres of four equal quarters of
        // the row, so the slots stay evenly spread if the row's width changes.
        Ref<RectTransform> slot = Box("Slot" + std::to_string(i), row,
                                      {0.125f + 0.25f * static_cast<float>(i), 0.5f}, {0, 0}, {84, 104});
        slot->gameObject()->AddComponent<Image>()->color = Color(0.2f, 0.23f, 0.3f, 1.0f);
        Ref<Image> icon =
            Box("Icon", slot, {0.5f, 1.0f}, {0, -36}, {60, 60})->gameObject()->AddComponent<Image>();
        icon->raycastTarget = false;
        // The pack's six lists run in parallel: entry i of each belongs to slot i. Each pass must
        // add exactly one entry to every list, or the later slots would get another slot's item or
        // range.
        pack->itemsImage.push_back(icon);
        pack->itemsAmount.push_back(Label(Box("Amount", slot, {0.5f, 0.0f}, {0, 18}, {84, 32}), "", 22));
        pack->itemsBlockType.push_back(slots[i].type);
        pack->itemsBlockCategory.push_back(slots[i].category);
        pack->itemsMinAmount.push_back(slots[i].min);
        pack->itemsMaxAmount.push_back(slots[i].max);
    }
    // Row 1 is left free because the slots, 110 high, take the room that an offer popup gives to
    // picture and text.
    MakeButton("Ok", card, {0, Row(height, 2) - 20}, kReward, "观看视频领取", {},
               [pack]
               {
                   if (pack) pack->OkButton();
               });
    MakeButton("No", card, {0, Row(height, 3) - 20}, kButtonQuiet, "不用了", {},
               [pack]
               {
                   if (pack) pack->NoButton();
               });
    screen->SetActive(false);
    pMenus->popups.push_back(popup);
}
} // namespace

// Each builder keeps its own copy of the look. This has to run before BuildMainGameRewards, or the
// point manager gets no templates from it.
void RewardPointTemplates::Register()
{
    for (const SPickUpLook& look : kPickUps)
        Templates::Register(C_FOLDER + ToString(look.type),
                            [look](const Ref<GameObject>& pRoot) { BuildPickUp(pRoot, look); });
}

// The managers and the player are used without a null test, so they must exist by now. The
// returned struct carries the two controllers for the caller to use.
SMainGameRewards BuildMainGameRewards(const Ref<RectTransform>& pHudRect,
                                      const Ref<RectTransform>& pMenusRect,
                                      const Ref<CInGameMenuManager>& pMenus,
                                      const Ref<RewardPointManager>& pPoints,
                                      const Ref<CPlayerManager>& pPlayer)
{
    SMainGameRewards built;
    for (const SPickUpLook& look : kPickUps)
        if (const Ref<RewardPointPoolId> pickUp = PickUpTemplate(look.type))
            pPoints->templates.push_back(pickUp);

    // The offers sit on the HUD under the clock; the whole group goes off while no videos are offered.
    Ref<RectTransform> group = Area("Rewards", pHudRect, {0, 0}, {1, 1});
    // Both controllers sit on the group, not on a button. The click handlers may be attached
    // before the popups exist, since the popups are assigned further down, before this function
    // returns.
    Ref<RewardController> controller = group->gameObject()->AddComponent<RewardController>();
    controller->pointManager = pPoints;
    IconButton("WeaponReward", group, {-50, -96}, EBlockType::DiaSword,
               [controller]
               {
                   if (controller) controller->ShowWeaponReward();
               });
    IconButton("ArmorReward", group, {-50, -170}, EBlockType::DiaHelmet,
               [controller]
               {
                   if (controller) controller->ShowArmorReward();
               });

    // The health offer under the player's numbers, where a low health value is read.
    Ref<CAdHealthController> health = group->gameObject()->AddComponent<CAdHealthController>();
    Ref<RectTransform> healthRect = Box("HealthReward", group, {0, 1}, {70, -94}, {110, 48});
    healthRect->gameObject()->AddComponent<Image>()->color = Color(0.75f, 0.16f, 0.18f, 0.95f);
    healthRect->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [health]
        {
            if (health) health->ButtonShowAdAction();
        });
    // The amount is plain text here and again in the offer's sentence below; the two have to be
    // changed together.
    health->healthText = Label(Area("Label", healthRect, {0, 0}, {1, 1}), "+50", 26);
    health->healthButton = healthRect->gameObject();
    health->player = pPlayer;
    // Only the button's object starts switched off. The controller lives on the group and can
    // still be called to bring it back.
    healthRect->gameObject()->SetActive(false);
    // This is an assignment, so it replaces any handler set earlier. No health value is passed on;
    // the controller has its own reference to the player.
    pPlayer->onHealthChanged = [health]
    {
        if (health) health->ShowButton();
    };

    // Reused for all the offers: each OfferPopup call overwrites it, so an offer's picture has to
    // be added before the next popup is built.
    Ref<RectTransform> picture;
    health->healthPopup = OfferPopup<HealthRewardPopup>("HealthOffer", pMenusRect, "生命补给",
                                                        "观看一段视频, 立即恢复 50 点生命。", &picture);
    PictureOf(picture, EBlockType::RoastedMeat);
    controller->weaponPopup = OfferPopup<WeaponRewardPopup>(
        "WeaponOffer", pMenusRect, "强力武器", "观看一段视频, 获得钻石剑、斧、匕首和长矛。", &picture);
    PictureOf(picture, EBlockType::DiaSword);
    controller->armorPopup = OfferPopup<ArmorRewardPopup>("ArmorOffer", pMenusRect, "强力防具",
                                                          "观看一段视频, 获得一整套钻石盔甲。", &picture);
    PictureOf(picture, EBlockType::DiaVest);
    Ref<ResourceRewardPopup> resource = OfferPopup<ResourceRewardPopup>(
        "ResourceOffer", pMenusRect, "发现补给", "观看一段视频, 领取这份补给。", &picture);
    const struct
    {
        // The popup's field that receives the picture's object, as a pointer to member, so that
        // one loop can fill four differently named fields.
        Ref<GameObject> ResourceRewardPopup::*field;
        EBlockType icon;
    } pictures[] = {{&ResourceRewardPopup::BedReward, EBlockType::Bed},
                    {&ResourceRewardPopup::MeatReward, EBlockType::Meat},
                    {&ResourceRewardPopup::DiamoneReward, EBlockType::PureDiamond},
                    {&ResourceRewardPopup::StoneReward, EBlockType::Stones}};
    for (const auto& entry : pictures)
    {
        // All four areas fill the same rectangle and lie on top of each other. Handing each over
        // as its own object lets the popup switch them separately.
        Ref<RectTransform> area =
            Area(ToString(static_cast<EBlockType>(entry.icon)), picture, {0, 0}, {1, 1});
        PictureOf(area, entry.icon);
        (resource.Get()->*entry.field) = area->gameObject();
    }
    controller->resourcePopup = resource;
    // The popups have four different types; converting each to the base reference lets one loop
    // add them. The help pack adds itself in its own builder.
    for (const Ref<TolvarEngine::CMenuPopup>& popup :
         {Ref<TolvarEngine::CMenuPopup>(health->healthPopup),
          Ref<TolvarEngine::CMenuPopup>(controller->weaponPopup),
          Ref<TolvarEngine::CMenuPopup>(controller->armorPopup), Ref<TolvarEngine::CMenuPopup>(resource)})
        pMenus->popups.push_back(popup);
    BuildHelpPack(pMenusRect, pMenus);

    built.controller = controller;
    built.health = health;
    return built;
}
