/*
 * Builds the in-play interface of a sandbox mode in code: each view is a full-screen child of the
 * canvas, and the fields of its component are pointed at the widgets made for it. PlayViewsBuilder
 * has one method per view, and Root lists the new view in GameUI. BuildPlayViews runs these
 * methods in a fixed order, since a later sibling on the canvas lies over an earlier one. The
 * player must already be built on the same canvas, because PlayerPanel looks up its controls by
 * name. The picker's pages come back empty, to be filled through PickerPages::AddCell.
 */
#include "scenes/sandbox/SandboxPlayViews.h"

#include "scenes/menu/UiKit.h"

#include "sandbox/GameInput.h"
#include "sandbox/GameUI.h"
#include "sandbox/player/LookJoystick.h"
#include "sandbox/player/Player.h"
#include "sandbox/views/BoxView.h"
#include "sandbox/views/DeadView.h"
#include "sandbox/views/HUDView.h"
#include "sandbox/views/HeldButton.h"
#include "sandbox/views/MessageView.h"
#include "sandbox/views/PlayerView.h"
#include "sandbox/views/VehicleView.h"
#include "sandbox/weapons/Weapon.h"

#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using namespace uikit;

namespace
{
const Vector2 kCentre(0.5f, 0.5f);
const Color kPlate(0.1f, 0.12f, 0.18f, 0.6f);
const Color kShade(0, 0, 0, 0.5f);

// The picker's grid.
constexpr int kColumns = 6;
// With the pitches below, this size leaves 14 between columns (150 - 136) and 16 between rows (166
// - 150).
const Vector2 kCell(136, 150);
constexpr float kPitchX = 150.0f;
constexpr float kPitchY = 166.0f;

// The picture is no raycast target, so a touch on it reaches the plate beneath instead of the
// icon. preserveAspect keeps a picture that isn't square from being stretched to the pSize square.
Ref<Image> Icon(const Ref<Transform>& pParent, const std::string& pName, Vector2 pAnchor, Vector2 pOffset,
                float pSize)
{
    Ref<Image> image = AddImage(Box(pName + "Icon", pParent, pAnchor, pOffset, Vector2(pSize, pSize)), "");
    image->sprite = SandboxIcon(pName);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

/// A dark plate with an icon on top and a small caption under it.
Ref<Button> IconButton(const std::string& pName, const Ref<Transform>& pParent, Vector2 pAnchor,
                       Vector2 pOffset, Vector2 pSize, const std::string& pIcon,
                       const std::string& pCaptionKey)
{
    Ref<RectTransform> rt = Box(pName, pParent, pAnchor, pOffset, pSize);
    Ref<Image> plate = AddImage(rt, "", kPlate);
    Ref<Button> button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = plate;
    // An empty pIcon leaves the plate bare: the three hand tabs in PlayerPanel do this and add an
    // image of their own. Otherwise the icon takes 58% of the height, about 60 on a 104 high
    // button, and sits 10 above the centre to leave the foot for the caption.
    if (!pIcon.empty()) Icon(rt, pIcon, kCentre, Vector2(0, 10), pSize.y * 0.58f);
    AddLabel(Box("Text", rt, Vector2(0.5f, 0), Vector2(0, 16), Vector2(pSize.x, 26)), "", 20, kPaper,
             TextAnchor::MiddleCenter, pCaptionKey);
    return button;
}

/// The video badge in the top right corner of a button.
Ref<GameObject> Badge(const Ref<Transform>& pButton)
{
    // Centred 22 in from the right edge and 6 below the top, the 60 by 24 badge juts out 8 to the
    // side and 6 above. The returned object lets a caller switch it: the erase button and the
    // picker cells start with it hidden, while the offer buttons ignore the result and keep it
    // shown.
    Ref<RectTransform> badge = Box("Video", pButton, Vector2(1, 1), Vector2(-22, -6), Vector2(60, 24));
    AddImage(badge, "VideoBadge")->raycastTarget = false;
    return badge->gameObject();
}

/// A readout plate: icon on the left, the value beside it.
Ref<Text> Readout(const std::string& pName, const Ref<Transform>& pParent, Vector2 pOffset,
                  const std::string& pIcon, const std::string& pValue, Color pColour, Ref<GameObject>* pPlate)
{
    // The icon covers 10 to 54 of the plate's width and the value starts at 61, so the two don't
    // touch. The player view stacks two of these plates 64 apart, at -44 and -108, which leaves a
    // gap of 8 between them.
    Ref<RectTransform> plate = Box(pName, pParent, Vector2(0, 1), pOffset, Vector2(200, 56));
    AddImage(plate, "", kPlate)->raycastTarget = false;
    Icon(plate, pIcon, Vector2(0, 0.5f), Vector2(32, 0), 44);
    // pPlate is optional: both score readouts pass null because they need only the text, while
    // health also keeps the plate object.
    if (pPlate) *pPlate = plate->gameObject();
    return AddLabel(Box("Value", plate, Vector2(0, 0.5f), Vector2(126, 0), Vector2(130, 50)), pValue, 34,
                    pColour, TextAnchor::MiddleLeft);
}

/// A control of the player's rig gets its icon, its caption moved under it.
Ref<Image> Decorate(const Ref<Transform>& pControl, const std::string& pIcon)
{
    if (Ref<Transform> caption = pControl->Find("Text"))
    {
        Ref<RectTransform> rect = caption->gameObject()->GetComponent<RectTransform>();
        rect->SetAnchoredPosition(Vector2(0, -36));
        rect->SetSizeDelta(Vector2(110, 30));
        if (auto text = caption->gameObject()->GetComponent<Text>()) text->fontSize = 20;
    }
    return Icon(pControl, pIcon, kCentre, Vector2(0, 10), 64);
}

// Lets the tabs ask for the icon of a weapon that may be null: no weapon gives no sprite.
std::shared_ptr<Sprite> IconOf(const Ref<Weapon>& pWeapon)
{
    return pWeapon ? pWeapon->icon : nullptr;
}
} // namespace

std::shared_ptr<Sprite> SandboxIcon(const std::string& pName)
{
    return Resources::Load<Sprite>("Sandbox/Icons/" + pName);
}

std::shared_ptr<Sprite> PickerIcon(SandboxType pType, Weapons pWeapon)
{
    // Only SandboxType::Weapon leaves this switch by break and goes on to the weapon; for the
    // other kinds pWeapon is ignored, so Vehicle with Ak gives the car. Neither switch has a
    // default: a new SandboxType without a case would be drawn by its weapon, and a new weapon
    // without a case would get null.
    switch (pType)
    {
    case SandboxType::Paper:
        return SandboxIcon("Paper");
    case SandboxType::Enemy:
        return SandboxIcon("Enemy");
    case SandboxType::Allies:
        return SandboxIcon("Ally");
    case SandboxType::Vehicle:
        return SandboxIcon("Car");
    case SandboxType::Building:
        return SandboxIcon("House");
    case SandboxType::Weapon:
        break;
    }
    switch (pWeapon)
    {
    case Weapons::Gravity:
        return SandboxIcon("GravityGun");
    case Weapons::Hammer:
        return SandboxIcon("Hammer");
    case Weapons::Ak:
        return SandboxIcon("Ak");
    case Weapons::Stinger:
        return SandboxIcon("Stinger");
    case Weapons::Hand:
        return SandboxIcon("Hand");
    case Weapons::Explosive:
        return SandboxIcon("Explosive");
    case Weapons::TNT:
        return SandboxIcon("TNT");
    case Weapons::Bomb:
        return SandboxIcon("Bomb");
    case Weapons::Lase:
        return SandboxIcon("Lase");
    case Weapons::Portal:
        return SandboxIcon("PortalGun");
    case Weapons::None:
        break;
    }
    // Reached for Weapons::None, so a caller must be ready for an entry without a picture.
    return nullptr;
}

// Works only after PlayViewsBuilder::Picker has filled m_pages. Cells are placed by a count per
// category, in the order of the calls. The count lives in this object, so keep adding through one
// PickerPages: a copy carries its own count and would put cells on the same spots. The caller
// still has to set the icon's sprite, the price and the highlight, which starts visible.
PickerCell PickerPages::AddCell(SandboxType pType, const std::string& pName)
{
    PickerCell cell;
    auto page = m_pages.find(pType);
    // A kind without a page gets a cell with all its members unset, and its count isn't advanced.
    if (page == m_pages.end() || !page->second) return cell;
    // The map starts a kind it hasn't seen at 0, so this is the zero-based index of the new cell
    // and the next call gets the one after.
    const int at = m_filled[pType]++;
    // The columns are centred on the page, the first at -375 and the sixth at 375. Index 7 gives
    // column 1 and, by integer division, row 1: x = -375 + 150 = -225 and y = -75 - 166 = -241.
    // Two rows, so 12 cells, fit the 340 high page that Picker makes; a third row would be centred
    // at -407.
    const Vector2 offset(-kPitchX * (kColumns - 1) * 0.5f + kPitchX * static_cast<float>(at % kColumns),
                         -kCell.y * 0.5f - kPitchY * static_cast<float>(at / kColumns));
    Ref<RectTransform> rt =
        Box(std::string("Select_") + pName, page->second, Vector2(0.5f, 1), offset, kCell);
    Ref<Image> plate = AddImage(rt, "", Color(0.2f, 0.25f, 0.36f, 0.95f));
    cell.button = rt->gameObject()->AddComponent<Button>();
    cell.button->targetGraphic = plate;
    // The icon spans 10 to 94 from the top of the 150 high cell and the name begins right at 94,
    // so a larger icon would run into the name.
    Ref<RectTransform> iconRect = Box("Icon", rt, Vector2(0.5f, 1), Vector2(0, -52), Vector2(84, 84));
    cell.icon = AddImage(iconRect, "");
    cell.icon->preserveAspect = true;
    cell.icon->raycastTarget = false;
    // pName goes in as literal text, unlike the captions elsewhere that pass a text key; the same
    // string also names the cell's object.
    cell.name = AddLabel(Box("Name", rt, Vector2(0.5f, 0), Vector2(0, 42), Vector2(kCell.x, 28)), pName, 22,
                         Color::white());
    Ref<RectTransform> price = Box("Price", rt, Vector2(0.5f, 0), Vector2(0, 16), Vector2(kCell.x, 26));
    Icon(price, "Diamond", Vector2(0.5f, 0.5f), Vector2(-26, 0), 22);
    cell.priceText = AddLabel(Box("Value", price, kCentre, Vector2(26, 0), Vector2(70, 26)), "0", 20, kGold,
                              TextAnchor::MiddleLeft);
    // The diamond and the number are both children of this object, so hiding it hides the whole
    // price.
    cell.price = price->gameObject();
    Ref<RectTransform> mark = Box("Highlight", rt, Vector2(0.5f, 0), Vector2(0, 3), Vector2(kCell.x - 16, 6));
    AddImage(mark, "", kGold)->raycastTarget = false;
    cell.highlight = mark->gameObject();
    cell.video = Badge(rt);
    cell.video->SetActive(false);
    return cell;
}

// One-shot helper behind BuildPlayViews, and a friend of PickerPages so that Picker can enter
// pages in its private map. It is initialised as an aggregate in the order canvas, ui, player,
// out, so reordering the fields or adding one in between breaks that call.
struct PlayViewsBuilder
{
    Ref<Canvas> canvas;
    Ref<GameUI> ui;
    // May be null: PlayerPanel then uses the packaged gravity gun icon and leaves the weapon and
    // prop images without a sprite.
    Ref<Player> player;
    // Gathered while the methods run: Picker enters the pages, Driving the vehicle view and its
    // look pad.
    SandboxPlayViews out;

    // Makes the full-screen root of a view over the views made before it and lists the view in
    // GameUI. The type is stored on the view; it is the field BuildPlayViews compares when it
    // looks for the settings view.
    template <class V> Ref<V> Root(const char* pName, View pType, bool pBlocks)
    {
        Ref<RectTransform> root = Fill(pName, canvas->transform());
        // Made before any widget of the view, so it lies behind them. As an image across the whole
        // screen that still takes touches, it keeps them from the views beneath. Picker and Death
        // ask for it; the views shown during play don't.
        if (pBlocks) AddImage(Fill("Shade", root), "", kShade);
        Ref<V> view = root->gameObject()->AddComponent<V>();
        view->type = pType;
        ui->views.push_back(view);
        return view;
    }

    // Takes over the controls that BuildSandboxPlayer left on the canvas, then adds the readouts,
    // the side buttons and the tabs around them.
    void PlayerPanel()
    {
        Ref<PlayerView> view = Root<PlayerView>("PlayerView", View::PlayerView, false);
        Ref<Transform> root = view->transform();
        // Beneath every other view, so its look pad takes only the touches nothing else wants.
        root->SetAsFirstSibling();
        // A reference, not a copy: what is assigned to g below lands in the view.
        GravityUI& g = view->gravityUI;
        // PlayControls, TakeBtn and IgniteBtn are names given in BuildSandboxPlayer. If one is
        // renamed only there, the lookup finds nothing, the step is skipped without an error and
        // the matching fields stay unset.
        Ref<Transform> controls = canvas->transform()->Find("PlayControls");
        if (controls)
        {
            // Passing false keeps the local layout, so the full-screen rect stretches over its new
            // parent as it did over the canvas. As the first child it stays beneath the buttons
            // made below.
            controls->SetParent(root, false);
            controls->SetAsFirstSibling();
            if (Ref<Transform> take = controls->Find("TakeBtn"))
            {
                g.moveBtn = take->gameObject();
                g.moveImg = Decorate(take, "Move");
            }
            if (Ref<Transform> ignite = controls->Find("IgniteBtn"))
            {
                g.explosionBtn = ignite->gameObject();
                Decorate(ignite, "Detonator");
                // Starts hidden with its press handler already attached, so activating the object
                // is enough to bring it into use.
                g.explosionBtn->SetActive(false);
            }
        }

        view->healthValue =
            Readout("Health", root, Vector2(124, -44), "Health", "100", Color::white(), &view->healthObj);
        g.destroyScore = Readout("Score", root, Vector2(124, -108), "Diamond", "0", kGold, nullptr);

        // The left column hangs off the middle of the screen's edge in steps of 120 (80, -40,
        // -160), which leaves 16 between the 104 high plates. The second offer stands beside the
        // first, 116 further right.
        g.boxBtn = IconButton("BoxBtn", root, Vector2(0, 0.5f), Vector2(70, 80), Vector2(104, 104), "Picker",
                              "Play.Units");
        g.eraseBtn = IconButton("EraseBtn", root, Vector2(0, 0.5f), Vector2(70, -40), Vector2(104, 104),
                                "Erase", "Play.Erase");
        g.eraseVideo = Badge(g.eraseBtn->transform());
        g.eraseVideo->SetActive(false);
        Ref<Button> rifleOffer = IconButton("RifleOffer", root, Vector2(0, 0.5f), Vector2(70, -160),
                                            Vector2(104, 104), "Ak", "Play.Rifle");
        Badge(rifleOffer->transform());
        // The view is tested at the time of the click, so without one the offer does nothing.
        rifleOffer->onClick.AddListener(
            [view]
            {
                if (view) view->videoReward1();
            });
        Ref<Button> handOffer = IconButton("HandOffer", root, Vector2(0, 0.5f), Vector2(186, -160),
                                           Vector2(104, 104), "Hand", "Play.LaserHand");
        Badge(handOffer->transform());
        handOffer->onClick.AddListener(
            [view]
            {
                if (view) view->videoReward2();
            });

        // The three tabs of what the hand holds.
        g.gravityBtn = IconButton("GravityTab", root, Vector2(0.5f, 0), Vector2(-140, 70), Vector2(124, 112),
                                  "", "Play.GravityGun");
        Ref<Image> gun =
            AddImage(Box("Img", g.gravityBtn->transform(), kCentre, Vector2(0, 10), Vector2(70, 70)), "");
        // For a player from BuildSandboxPlayer both branches give the same picture, since Hold
        // loads the gun's icon from the file that SandboxIcon names here.
        gun->sprite = player ? IconOf(player->gravityItem) : SandboxIcon("GravityGun");
        gun->preserveAspect = true;
        gun->raycastTarget = false;
        g.weaponBtn = IconButton("WeaponTab", root, Vector2(0.5f, 0), Vector2(0, 70), Vector2(124, 112), "",
                                 "Play.Weapon");
        // Kept in the view, like the prop image below, so its sprite can be changed later; the
        // gravity gun's image above isn't kept.
        g.weaponImg =
            AddImage(Box("Img", g.weaponBtn->transform(), kCentre, Vector2(0, 10), Vector2(70, 70)), "");
        g.weaponImg->sprite = player ? IconOf(player->GetWeapon(player->defaultWeapon)) : nullptr;
        g.weaponImg->preserveAspect = true;
        g.weaponImg->raycastTarget = false;
        g.weaponAmmo =
            AddLabel(Box("Ammo", g.weaponBtn->transform(), Vector2(1, 1), Vector2(-26, -16), Vector2(50, 26)),
                     " ", 22, kGold, TextAnchor::MiddleRight);
        g.propBtn = IconButton("PropTab", root, Vector2(0.5f, 0), Vector2(140, 70), Vector2(124, 112), "",
                               "Play.Prop");
        g.propImg =
            AddImage(Box("Img", g.propBtn->transform(), kCentre, Vector2(0, 10), Vector2(70, 70)), "");
        // BuildSandboxPlayer sets propItme to the bombs, so this tab opens with the bomb icon.
        g.propImg->sprite = player ? IconOf(player->propItme) : nullptr;
        g.propImg->preserveAspect = true;
        g.propImg->raycastTarget = false;

        // Same anchor, offset and size as GetOutBtn in Driving, so getting in and getting out
        // share one place on the screen. Move both together.
        Ref<RectTransform> inCar =
            Box("InCarBtn", root, Vector2(1, 0.5f), Vector2(-110, 110), Vector2(170, 76));
        Ref<Image> plate = AddImage(inCar, "ButtonGreen");
        g.inCardBtn = inCar->gameObject()->AddComponent<Button>();
        g.inCardBtn->targetGraphic = plate;
        Icon(inCar, "Car", Vector2(0, 0.5f), Vector2(40, 2), 56);
        AddLabel(Box("Text", inCar, kCentre, Vector2(28, 2), Vector2(100, 60)), "", 30, Color::white(),
                 TextAnchor::MiddleCenter, "Play.GetIn");
        inCar->gameObject()->SetActive(false);
    }

    // Has no shade: apart from the settings button it should leave touches to the views beneath,
    // as it lies over the driving controls.
    void Overlay()
    {
        Ref<HUDView> view = Root<HUDView>("HUDView", View::HUDView, false);
        view->settingBtn = MakeButton("SettingBtn", view->transform(), Vector2(1, 1), Vector2(-60, -56),
                                      Vector2(72, 72), "Gear", "");
    }

    // Builds the panel, a strip of tabs and one empty page per tab. The pages share one area, and
    // the toggles decide which of them shows.
    void Picker()
    {
        Ref<BoxView> view = Root<BoxView>("BoxView", View::BoxView, true);
        Ref<RectTransform> panel =
            Box("Panel", view->transform(), kCentre, Vector2(0, -6), Vector2(1000, 600));
        AddImage(panel, "Panel");
        Icon(panel, "Picker", Vector2(0.5f, 1), Vector2(-110, -36), 46);
        AddLabel(Box("Title", panel, Vector2(0.5f, 1), Vector2(20, -36), Vector2(300, 56)), "", 34, kGold,
                 TextAnchor::MiddleCenter, "Box.Title");
        view->closeBtn = MakeButton("CloseBtn", panel, Vector2(0.5f, 0), Vector2(0, 44), Vector2(180, 60),
                                    "ButtonGrey", "Setting.Close", 26);

        // Each row ties a tab to its category and, through the member pointer, to the BoxView
        // field that receives the toggle. A new category needs a row here, a field there and room
        // in the strip.
        const struct
        {
            const char* name;
            const char* labelKey;
            SandboxType type;
            Ref<Toggle> BoxView::*field;
        } tabs[] = {{"TogglePapers", "Box.Papers", SandboxType::Paper, &BoxView::togglePapers},
                    {"ToggleEnemys", "Box.Enemies", SandboxType::Enemy, &BoxView::toggleEnemys},
                    {"ToggleAllies", "Box.Allies", SandboxType::Allies, &BoxView::toggleAllies},
                    {"ToggleVehicles", "Box.Vehicles", SandboxType::Vehicle, &BoxView::toggleVehicles},
                    {"ToggleBuildings", "Box.Buildings", SandboxType::Building, &BoxView::toggleBuildings},
                    {"ToggleWeapons", "Box.Weapons", SandboxType::Weapon, &BoxView::toggleWeapons}};
        Ref<RectTransform> strip = Box("Tabs", panel, Vector2(0.5f, 1), Vector2(0, -104), Vector2(930, 56));
        Ref<ToggleGroup> group = strip->gameObject()->AddComponent<ToggleGroup>();
        // Six tabs of 146 at a pitch of 154 run from -385 to 385 and span 916 of the strip's 930,
        // so a seventh needs narrower tabs.
        float x = -385;
        bool first = true;
        for (const auto& tab : tabs)
        {
            Ref<RectTransform> rt = Box(tab.name, strip, kCentre, Vector2(x, 0), Vector2(146, 52));
            Ref<Image> off = AddImage(rt, "", Color(0.2f, 0.25f, 0.36f, 1));
            Ref<Image> on = AddImage(Fill("Checkmark", rt), "", Color(0.95f, 0.6f, 0.18f, 1));
            on->raycastTarget = false;
            AddLabel(Box("Text", rt, kCentre, Vector2(0, 0), Vector2(146, 52)), "", 24, Color::white(),
                     TextAnchor::MiddleCenter, tab.labelKey);
            Ref<Toggle> toggle = rt->gameObject()->AddComponent<Toggle>();
            toggle->targetGraphic = off;
            toggle->graphic = on;
            // Set before the listener is attached. The page below takes its state from the same
            // flag, so at the start the first tab alone is on and its page alone is active.
            toggle->SetIsOnWithoutNotify(first);
            toggle->SetGroup(group);
            (*view).*(tab.field) = toggle;

            // Spans 148 to 488 below the panel's top: under the tabs, which end at 132, and above
            // the close button, which begins at 526.
            Ref<RectTransform> page = Box(std::string("PageOf") + tab.name, panel, Vector2(0.5f, 1),
                                          Vector2(0, -318), Vector2(930, 340));
            page->gameObject()->SetActive(first);
            // Makes the page known to AddCell; a category that is missing from the table gets no
            // cells.
            out.picker.m_pages[tab.type] = page;
            Ref<GameObject> pageObject = page->gameObject();
            // The group keeps one tab on at a time, so choosing a tab reaches two listeners: the
            // old tab's hides its page and the new tab's shows its own.
            toggle->onValueChanged.AddListener(
                [pageObject](bool pOn)
                {
                    if (pageObject) pageObject->SetActive(pOn);
                });
            first = false;
            x += 154;
        }
    }

    void Death()
    {
        Ref<DeadView> view = Root<DeadView>("DeadView", View::DeadView, true);
        Ref<RectTransform> panel = Box("Panel", view->transform(), kCentre, Vector2(0, 0), Vector2(720, 420));
        AddImage(panel, "Panel");
        AddLabel(Box("Title", panel, Vector2(0.5f, 1), Vector2(0, -36), Vector2(600, 60)), "", 38, kGold,
                 TextAnchor::MiddleCenter, "Dead.Title");
        // Works like the picker's table: the member pointer says which DeadView field receives the
        // button.
        const struct
        {
            const char* name;
            const char* picture;
            const char* icon;
            const char* labelKey;
            Ref<Button> DeadView::*field;
        } buttons[] = {{"ReviveBtn", "ButtonOrange", "Revive", "Dead.Revive", &DeadView::reviveBtn},
                       {"RetryBtn", "ButtonGreen", "Retry", "Dead.Retry", &DeadView::retryBtn},
                       {"HomeBtn", "ButtonGrey", "Home", "Dead.Home", &DeadView::homeBtn}};
        // Three 200 wide buttons at -220, 0 and 220 leave gaps of 20 and span 640 of the 720 wide
        // panel.
        float x = -220;
        for (const auto& b : buttons)
        {
            Ref<Button> button =
                MakeButton(b.name, panel, kCentre, Vector2(x, -30), Vector2(200, 200), b.picture, "");
            Icon(button->transform(), b.icon, kCentre, Vector2(0, 24), 100);
            AddLabel(Box("Text", button->transform(), Vector2(0.5f, 0), Vector2(0, 36), Vector2(200, 44)), "",
                     32, Color::white(), TextAnchor::MiddleCenter, b.labelKey);
            (*view).*(b.field) = button;
            x += 220;
        }
        // Has to follow the loop, which sets reviveBtn through its table.
        Badge(view->reviveBtn->transform());
    }

    void Driving()
    {
        Ref<VehicleView> view = Root<VehicleView>("VehicleView", View::VehicleView, false);
        // The car camera's look pad, beneath the driving buttons.
        Ref<RectTransform> pad = Fill("LookPad", view->transform());
        // Fully transparent, so it draws nothing, yet it gives the pad an area that can be
        // touched.
        AddImage(pad, "", Color(0, 0, 0, 0));
        out.vehicleLook = pad->gameObject()->AddComponent<LookJoystick>();

        // Steering offsets count from the bottom left corner, the others from the bottom right.
        // hold is a plain function pointer, so the GameInput functions listed here must stay
        // callable without an object.
        const struct
        {
            const char* name;
            const char* icon;
            Vector2 anchor;
            Vector2 offset;
            float size;
            void (*hold)(bool);
        } pedals[] = {
            {"TurnLeftBtn", "SteerLeft", Vector2(0, 0), Vector2(100, 110), 130, &GameInput::TurnLeft},
            {"TurnRightBtn", "SteerRight", Vector2(0, 0), Vector2(250, 110), 130, &GameInput::TurnRight},
            {"AccelerateBtn", "Accelerate", Vector2(1, 0), Vector2(-110, 130), 150, &GameInput::Accelerate},
            {"BrakeBtn", "Brake", Vector2(1, 0), Vector2(-270, 110), 130, &GameInput::Brake},
            {"HandbrakeBtn", "Handbrake", Vector2(1, 0), Vector2(-110, 310), 110, &GameInput::Handbrake}};
        for (const auto& pedal : pedals)
        {
            Ref<RectTransform> rt = Box(pedal.name, view->transform(), pedal.anchor, pedal.offset,
                                        Vector2(pedal.size, pedal.size));
            AddImage(rt, "", kPlate);
            Icon(rt, pedal.icon, kCentre, Vector2(0, 0), pedal.size * 0.62f);
            Ref<HeldButton> button = rt->gameObject()->AddComponent<HeldButton>();
            // Copied out of the table because the callbacks run long after Driving has returned
            // and its local table is gone; capturing pedal by reference would leave them dangling.
            void (*hold)(bool) = pedal.hold;
            button->onPress = [hold] { hold(true); };
            button->onRelease = [hold] { hold(false); };
        }

        // Takes the top slot, at -44, where the player view shows health; there the score is one
        // slot lower.
        view->destroyScore =
            Readout("Score", view->transform(), Vector2(124, -44), "Diamond", "0", kGold, nullptr);
        Ref<RectTransform> exit =
            Box("GetOutBtn", view->transform(), Vector2(1, 0.5f), Vector2(-110, 110), Vector2(170, 76));
        Ref<Image> plate = AddImage(exit, "ButtonOrange");
        view->getOutBtn = exit->gameObject()->AddComponent<Button>();
        view->getOutBtn->targetGraphic = plate;
        Icon(exit, "GetOut", Vector2(0, 0.5f), Vector2(40, 2), 56);
        AddLabel(Box("Text", exit, kCentre, Vector2(28, 2), Vector2(100, 60)), "", 30, Color::white(),
                 TextAnchor::MiddleCenter, "Play.GetOut");
        out.vehicleView = view;
    }

    // The root has no shade, since toasts appear during play. The popup brings its own as a child,
    // so the screen is darkened only while the popup is active.
    void Messages()
    {
        Ref<MessageView> view = Root<MessageView>("MessageView", View::MessageView, false);
        Ref<RectTransform> bar =
            Box("MessageBar", view->transform(), Vector2(0.5f, 1), Vector2(0, -170), Vector2(640, 60));
        // The bar's plate takes no touches, so a toast doesn't cover the controls beneath it.
        AddImage(bar, "", Color(0.06f, 0.08f, 0.14f, 0.82f))->raycastTarget = false;
        view->messageBar = bar->gameObject();
        view->message =
            AddLabel(Box("Text", bar, kCentre, Vector2(0, 0), Vector2(620, 56)), "", 30, Color::white());

        Ref<RectTransform> popup = Fill("RewardPopup", view->transform());
        AddImage(Fill("Shade", popup), "", kShade);
        Ref<RectTransform> panel = Box("Panel", popup, kCentre, Vector2(0, 0), Vector2(600, 420));
        AddImage(panel, "Panel");
        AddLabel(Box("Title", panel, Vector2(0.5f, 1), Vector2(0, -36), Vector2(500, 56)), "", 32, kGold,
                 TextAnchor::MiddleCenter, "Reward.Title");
        view->rewardIcon = AddImage(Box("Icon", panel, kCentre, Vector2(0, 20), Vector2(150, 150)), "");
        view->rewardIcon->preserveAspect = true;
        view->rewardConfirm = MakeButton("ConfirmBtn", panel, Vector2(0.5f, 0), Vector2(110, 70),
                                         Vector2(200, 70), "ButtonOrange", "");
        AddLabel(Box("Text", view->rewardConfirm->transform(), kCentre, Vector2(14, 2), Vector2(140, 60)), "",
                 30, Color::white(), TextAnchor::MiddleCenter, "Reward.Claim");
        // Not made with Badge, which hangs on the top right corner: this one lies inside the
        // button at the left, and the label is shifted 14 to the right for it.
        Ref<RectTransform> badge =
            Box("Video", view->rewardConfirm->transform(), Vector2(0, 0.5f), Vector2(40, 2), Vector2(60, 24));
        AddImage(badge, "VideoBadge")->raycastTarget = false;
        view->rewardCancle = MakeButton("CancelBtn", panel, Vector2(0.5f, 0), Vector2(-110, 70),
                                        Vector2(200, 70), "ButtonGrey", "Setting.Close", 28);
        view->rewardPopup = popup->gameObject();
    }
};

// Call it once the player has been built on pCanvas and the settings view is listed in pUi; a
// settings view added later isn't raised over the play views. pPlayer may be null, but pCanvas and
// pUi are used without a test.
SandboxPlayViews BuildPlayViews(const Ref<Canvas>& pCanvas, const Ref<GameUI>& pUi,
                                const Ref<Player>& pPlayer)
{
    PlayViewsBuilder builder{pCanvas, pUi, pPlayer, {}};
    // For the layering this call could stand anywhere, as it moves its root to the back itself.
    // The other views depend on being made from back to front.
    builder.PlayerPanel();
    // The driving view's look pad lies beneath the overlay, so the settings stay in reach while driving.
    builder.Driving();
    builder.Overlay();
    builder.Picker();
    builder.Death();
    // The settings view comes over the play views; the toasts come over everything.
    for (const Ref<ViewBase>& view : pUi->views)
        if (view && view->type == View::SettingView) view->transform()->SetAsLastSibling();
    // Has to follow the loop: made earlier, the message view would end up beneath the raised
    // settings view.
    builder.Messages();
    return builder.out;
}
