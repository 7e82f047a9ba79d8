/*
 * Builds the screen pieces of the game scene in code, object by object, with sprites drawn texel
 * by texel into small textures. Each builder takes a rectangle or transform to hang things under
 * and, for most pieces, the manager that will run them; it fills in that manager's fields and
 * lists and connects button clicks to its methods. Control comes back through those click
 * listeners, which hold a Ref and test it before calling. The managers passed in must exist
 * already, as they are used without a check. The pausing screens and the notices end up switched
 * off and wait to be turned on.
 */
#include "scenes/game/MainGameInterface.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "blocks/CSpriteCache.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/menus/CBookmarks.h"
#include "framework/translation/CTextTranslation.h"
#include "game_flow/CCrosshair.h"
#include "game_flow/CInGameMenuManager.h"
#include "game_flow/CMenuBaseVN.h"
#include "game_flow/CUIDeathMenu.h"
#include "game_flow/CUIPausaMenu.h"
#include "game_flow/CUIRenameMenu.h"
#include "game_flow/CUIStartHelp.h"
#include "gamecore/Layer.h"
#include "player/CBottomBarManager.h"
#include "player/CCrossMenuManager.h"
#include "player/CInHandChunk.h"
#include "player/hud/CUIHud.h"
#include "player/hud/CUIItemPickedManager.h"
#include "player/menus/CNonPauseMenuBaseVN.h"
#include "player/menus/CNonPauseMenuManagerVN.h"
#include "sandbox/DataMgr.h"
#include "scenes/game/GameMenuKit.h"

using namespace engine;
using namespace gamemenu;

namespace
{
// Pick-up notices: the newest 150 units above the hotbar's top on the right, older ones 56 higher each,
// fading out in two and a half seconds.
constexpr float kNoticeRestY = 0.0f;
constexpr float kNoticeStep = 56.0f;
constexpr float kNoticeFade = 0.4f;
// Hotbar slots: big enough for a thumb on a phone held sideways.
constexpr float kHotbarSlot = 76.0f;
constexpr float kHotbarGap = 6.0f;

// The bow's crosshair: four white ticks around a gap, with a soft dark rim so it reads on snow and sky.
std::shared_ptr<Sprite> CrosshairSprite()
{
    constexpr int kSize = 48;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    texture->name = "Crosshair";
    texture->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const float u = std::fabs(static_cast<float>(x) + 0.5f - kSize * 0.5f);
            const float v = std::fabs(static_cast<float>(y) + 0.5f - kSize * 0.5f);
            // Folds the four arms onto one: the larger distance runs along an arm, the smaller one
            // across it, so a single test draws all four ticks. At x = 30, y = 24 that is along
            // 6.5, across 0.5, the first texel of the right-hand tick.
            const float along = std::max(u, v);
            const float across = std::min(u, v);
            // Ticks from 6 to 20 units out, 2 wide; the rim one unit around them.
            const bool tick = along >= 6.0f && along <= 20.0f && across <= 1.0f;
            // The rim test also covers the tick itself, so the tick has to be asked first when the
            // colour is picked. Across, centres at 0.5 make the tick two texels wide; adding those
            // at 1.5 makes the rim four.
            const bool rim = along >= 5.0f && along <= 21.0f && across <= 2.0f;
            texture->SetPixel(x, y,
                              tick  ? Color(1, 1, 1, 0.95f)
                              : rim ? Color(0, 0, 0, 0.45f)
                                    : Color(0, 0, 0, 0));
        }
    texture->Apply();
    return Sprite::Create(texture, engine::Rect(0, 0, kSize, kSize), {0.5f, 0.5f});
}

// The pause button's face: two rounded white bars on a round dark badge.
std::shared_ptr<Sprite> PauseSprite()
{
    constexpr int kSize = 64;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    texture->name = "PauseButton";
    texture->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const float u = static_cast<float>(x) + 0.5f - kSize * 0.5f;
            const float v = static_cast<float>(y) + 0.5f - kSize * 0.5f;
            const float radius = std::sqrt(u * u + v * v);
            // Opacity is full up to a radius of 30 and gone at 31, so the round edge softens over
            // one texel: a radius of 30.5 gives 0.5.
            const float badge = std::clamp(31.0f - radius, 0.0f, 1.0f);
            // Taking the absolute value of u draws both bars with one test: each is centred 7 from
            // the middle and spans 3.5 to 10.5, with 13 up and down. Their corners stay well
            // inside radius 30, so the badge factor there is 1.
            const bool bar = std::fabs(v) <= 13.0f && std::fabs(std::fabs(u) - 7.0f) <= 3.5f;
            texture->SetPixel(x, y, bar ? Color(1, 1, 1, badge) : Color(0.1f, 0.12f, 0.16f, 0.6f * badge));
        }
    texture->Apply();
    return Sprite::Create(texture, engine::Rect(0, 0, kSize, kSize), {0.5f, 0.5f});
}

// A hotbar slot's frame: a dark glassy square with a rim; the selected one has a thick warm rim so the
// choice reads at a glance in daylight and at night.
std::shared_ptr<Sprite> SlotFrameSprite(bool pSelected)
{
    constexpr int kSize = 64;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    texture->name = pSelected ? "HotbarSlotSelected" : "HotbarSlot";
    texture->wrapMode = TextureWrapMode::Clamp;
    const float rim = pSelected ? 5.0f : 2.0f;
    const Color rimColour = pSelected ? Color(1.0f, 0.85f, 0.35f, 1.0f) : Color(0.75f, 0.78f, 0.84f, 0.85f);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const float edge = static_cast<float>(std::min({x, y, kSize - 1 - x, kSize - 1 - y}));
            const float shade = 0.1f + 0.05f * static_cast<float>(y) / kSize;
            texture->SetPixel(x, y, edge < rim ? rimColour : Color(shade, shade + 0.01f, shade + 0.04f, 0.55f));
        }
    texture->Apply();
    return Sprite::Create(texture, engine::Rect(0, 0, kSize, kSize), {0.5f, 0.5f});
}

// The cross menu's button: a three by three grid of little squares, the inventory's cells.
std::shared_ptr<Sprite> CrossMenuButtonSprite()
{
    constexpr int kSize = 64;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    texture->name = "CrossMenuButton";
    texture->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            // Cells repeat every 17 texels, 14 of cell and 3 of gap, starting at 8: 8 to 21, 25 to
            // 38 and 42 to 55. That leaves 8 texels free on both sides.
            const int cx = (x - 8) % 17, cy = (y - 8) % 17;
            // The bounds are needed besides the remainders: left of 8 the remainder is negative
            // and would pass cx < 14, and at 59 a fourth cell would begin.
            const bool cell = x >= 8 && y >= 8 && x < 57 && y < 57 && cx < 14 && cy < 14;
            const float edge = static_cast<float>(std::min({x, y, kSize - 1 - x, kSize - 1 - y}));
            texture->SetPixel(x, y,
                              cell          ? Color(0.95f, 0.95f, 0.9f, 0.95f)
                              : edge < 2.0f ? Color(0.75f, 0.78f, 0.84f, 0.85f)
                                            : Color(0.12f, 0.14f, 0.18f, 0.6f));
        }
    texture->Apply();
    return Sprite::Create(texture, engine::Rect(0, 0, kSize, kSize), {0.5f, 0.5f});
}
} // namespace

SMainGameHud BuildMainGameHud(const Ref<RectTransform>& pHudRect, const Ref<CUIHud>& pHud,
                              const Ref<CInGameMenuManager>& pMenus)
{
    SMainGameHud built;
    pHud->menuManager = pMenus;

    // Pause: the top centre, out of the way of both thumbs.
    Ref<RectTransform> pauseRect = Box("PauseButton", pHudRect, {0.5f, 1.0f}, {0, -44}, {64, 64});
    Ref<Image> pauseImage = pauseRect->gameObject()->AddComponent<Image>();
    pauseImage->sprite = PauseSprite();
    Ref<Button> pause = pauseRect->gameObject()->AddComponent<Button>();
    // The listener keeps its own copy of the Ref and tests it at click time, so a click with an
    // empty Ref does nothing. The menu buttons below follow the same pattern.
    pause->onClick.AddListener(
        [hud = pHud]
        {
            if (hud) hud->ButtonPausaMenuAction();
        });

    Ref<RectTransform> crosshairRect = Box("Crosshair", pHudRect, {0.5f, 0.5f}, {0, 0}, {48, 48});
    Ref<Image> crosshairImage = crosshairRect->gameObject()->AddComponent<Image>();
    crosshairImage->sprite = CrosshairSprite();
    // The crosshair sits in the middle of the play area and must not catch the touches meant for
    // what lies behind it.
    crosshairImage->raycastTarget = false;
    built.crosshair = crosshairRect->gameObject()->AddComponent<CCrosshair>();
    crosshairRect->gameObject()->SetActive(false);

    // Pick-up notices on the right, above the hotbar.
    Ref<RectTransform> noticesRect = Box("PickedItems", pHudRect, {1.0f, 0.0f}, {-130, 160}, {220, 52});
    built.itemPicked = noticesRect->gameObject()->AddComponent<CUIItemPickedManager>();
    // uiItems gets three entries, which caps how many notices can show at once. Each fills the
    // same rectangle, so they come apart only through the y positions given below.
    for (int i = 0; i < 3; ++i)
    {
        Ref<RectTransform> notice = Area("PickedItem" + std::to_string(i), noticesRect, {0, 0}, {1, 1});
        Ref<CUIItemPickedComponent> item = notice->gameObject()->AddComponent<CUIItemPickedComponent>();
        item->image = notice->gameObject()->AddComponent<Image>();
        item->image->color = Color(0.08f, 0.1f, 0.14f, 0.0f);
        item->image->raycastTarget = false;
        Ref<RectTransform> iconRect = Box("Icon", notice, {0.0f, 0.5f}, {30, 0}, {44, 44});
        item->itemImage = iconRect->gameObject()->AddComponent<Image>();
        item->itemImage->raycastTarget = false;
        Ref<RectTransform> textRect = Area("Amount", notice, {0.0f, 0.0f}, {1.0f, 1.0f});
        textRect->SetOffsetMin({64, 0});
        item->itemText = Label(textRect, "", 28, {}, TextAnchor::MiddleLeft);
        item->fadeSpeed = kNoticeFade;
        item->defaultYPosition = kNoticeRestY;
        item->moveYPosition = kNoticeStep;
        notice->gameObject()->SetActive(false);
        built.itemPicked->uiItems.push_back(item);
    }

    // Only these two join the HUD's list. The notices are left out, so whatever is done to
    // hudObjects as a group does not touch them.
    pHud->hudObjects.push_back(pauseRect->gameObject());
    pHud->hudObjects.push_back(crosshairRect->gameObject());
    return built;
}

// Each block follows one pattern. Screen returns the card, whose parent is the object for the
// whole screen; the menu component goes on that parent, the buttons on the card, then the parent
// is switched off and the menu is added to pMenus. Switching off the card instead would leave the
// rest of the screen object showing.
void BuildInGameMenus(const Ref<RectTransform>& pMenusRect, const Ref<CInGameMenuManager>& pMenus)
{
    // Pause: back to the game first, leaving last and apart in red.
    {
        // The argument is the number of rows the card has to hold and must stay one more than the
        // highest index given to Row, here 5. Adding a button means raising both.
        const float height = CardHeight(6);
        Ref<RectTransform> card =
            Screen("PauseMenu", pMenusRect, kDim, height, "游戏暂停", "PauseMenu.Title");
        Ref<CUIPausaMenu> menu = card->transform()->parent()->gameObject()->AddComponent<CUIPausaMenu>();
        // Sound goes through two callbacks, so the pause menu is handed its access to the setting;
        // the DataMgr overload without an argument reads it and the one with a bool writes it.
        menu->getSound = [] { return DataMgr::Sound(); };
        menu->setSound = [](bool pOn) { DataMgr::Sound(pOn); };
        MakeButton("Resume", card, {0, Row(height, 0)}, kButton, "继续", "PauseMenu.Resume",
                   [menu]
                   {
                       if (menu) menu->ButtonBackToGame();
                   });
        MakeButton("Options", card, {0, Row(height, 1)}, kButtonQuiet, "设置", "MainMenu.Options",
                   [menu]
                   {
                       if (menu) menu->ButtonOptions();
                   });
        MakeButton("LoadGame", card, {0, Row(height, 2)}, kButtonQuiet, "读取存档", "LoadGameMenu.Title",
                   [menu]
                   {
                       if (menu) menu->ButtonLoadGame();
                   });
        MakeButton("Rename", card, {0, Row(height, 3)}, kButtonQuiet, "重命名世界", "PauseMenu.Rename",
                   [menu]
                   {
                       if (menu) menu->ButtonRename();
                   });
        // This button gets no translation key, unlike its neighbours: its caption is handed to the
        // menu as soundText below, so that it can follow the setting. It starts out as the
        // sound-on one.
        Ref<Button> sound =
            MakeButton("Sound", card, {0, Row(height, 4)}, kButtonQuiet, CUIPausaMenu::C_SOUND_ON, {},
                       [menu]
                       {
                           if (menu) menu->ButtonSound();
                       });
        menu->soundText = sound->gameObject()->GetComponentInChildren<Text>();
        MakeButton("MainMenu", card, {0, Row(height, 5)}, kButtonLeave, "保存并退出", "PauseMenu.Save",
                   [menu]
                   {
                       if (menu) menu->ButtonMainMenu();
                   });
        card->transform()->parent()->gameObject()->SetActive(false);
        pMenus->menus.push_back(menu);
    }

    // Death: the free respawn first, the rewarded one in gold.
    {
        const float height = CardHeight(4);
        Ref<RectTransform> card =
            Screen("DeathMenu", pMenusRect, kDeathDim, height, "你死了!", "DeathMenu.Title");
        Ref<GameObject> screen = card->transform()->parent()->gameObject();
        Ref<CMenuBaseVN> menu = screen->AddComponent<CMenuBaseVN>();
        menu->id = EGameMenuId::InGame_Death;
        Ref<CUIDeathMenu> buttons = screen->AddComponent<CUIDeathMenu>();
        MakeButton("Respawn", card, {0, Row(height, 0)}, kButton, "重生", "DeathMenu.Respawn",
                   [buttons]
                   {
                       if (buttons) buttons->ButtonRespawn();
                   });
        MakeButton("RewardRespawn", card, {0, Row(height, 1)}, kReward, "满血重生 (保留物品)",
                   "DeathMenu.RewardRespawn",
                   [buttons]
                   {
                       if (buttons) buttons->ButtonRewardRespawn();
                   });
        MakeButton("LoadGame", card, {0, Row(height, 2)}, kButtonQuiet, "读取存档", "LoadGameMenu.Title",
                   [buttons]
                   {
                       if (buttons) buttons->ButtonLoadGame();
                   });
        MakeButton("MainMenu", card, {0, Row(height, 3)}, kButtonLeave, "主菜单", "DeathMenu.MainMenu",
                   [buttons]
                   {
                       if (buttons) buttons->ButtonMainMenu();
                   });
        screen->SetActive(false);
        pMenus->menus.push_back(menu);
    }

    // Rename: the name field, then confirm and back.
    {
        const float height = CardHeight(3);
        Ref<RectTransform> card =
            Screen("RenameMenu", pMenusRect, kDim, height, "重命名世界", "PauseMenu.Rename");
        Ref<GameObject> screen = card->transform()->parent()->gameObject();
        Ref<CMenuBaseVN> menu = screen->AddComponent<CMenuBaseVN>();
        menu->id = EGameMenuId::InGame_SaveRename;
        Ref<CUIRenameMenu> rename = screen->AddComponent<CUIRenameMenu>();
        Ref<RectTransform> fieldRect =
            Box("Name", card, {0.5f, 0.5f}, {0, Row(height, 0)}, {kButtonWidth, kButtonHeight});
        fieldRect->gameObject()->AddComponent<Image>()->color = Color(0.95f, 0.95f, 0.92f, 1.0f);
        Ref<InputField> field = fieldRect->gameObject()->AddComponent<InputField>();
        Ref<RectTransform> fieldTextRect = Area("Text", fieldRect, {0, 0}, {1, 1});
        fieldTextRect->SetOffsetMin({12, 0});
        fieldTextRect->SetOffsetMax({-12, 0});
        Ref<Text> fieldText = Label(fieldTextRect, "", kButtonText, {}, TextAnchor::MiddleLeft);
        fieldText->color = Color(0.1f, 0.1f, 0.12f, 1.0f);
        field->textComponent = fieldText;
        field->characterLimit = 32;
        rename->inputField = field;
        MakeButton("Rename", card, {0, Row(height, 1)}, kButton, "确定", "PauseMenu.RenameOk",
                   [rename]
                   {
                       if (rename) rename->ButtonRename();
                   });
        MakeButton("Back", card, {0, Row(height, 2)}, kButtonQuiet, "返回", "MainMenu.Back",
                   [rename]
                   {
                       if (rename) rename->ButtonBack();
                   });
        screen->SetActive(false);
        pMenus->menus.push_back(menu);
    }

    // First-start help: how the two thumbs play.
    {
        // Four rows high though only one button is placed: Ok uses row 3, the lowest, and the room
        // of rows 0 to 2 goes to the text.
        const float height = CardHeight(4);
        Ref<RectTransform> card = Screen("StartHelp", pMenusRect, kDim, height, "欢迎", "StartHelp.Title");
        Ref<CUIStartHelp> menu = card->transform()->parent()->gameObject()->AddComponent<CUIStartHelp>();
        Ref<RectTransform> body = Area("Text", card, {0, 0}, {1, 1});
        // The text spans the whole card, so these insets are what keep it clear of the rest: 100
        // units at the bottom for the button, 90 at the top for the title, 24 at the sides.
        body->SetOffsetMin({24, 100});
        body->SetOffsetMax({-24, -90});
        Ref<Text> text = Label(body,
                               "左手拖动摇杆行走, 右手滑动转动视角。\n轻点放置方块, "
                               "按住挖掘或攻击。\n点击物品栏选择手中的物品。",
                               24, "StartHelp.Text", TextAnchor::MiddleCenter);
        text->horizontalOverflow = HorizontalWrapMode::Wrap;
        MakeButton("Ok", card, {0, Row(height, 3)}, kButton, "好的", "StartHelp.Ok",
                   [menu]
                   {
                       if (menu) menu->ButtonOk();
                   });
        card->transform()->parent()->gameObject()->SetActive(false);
        pMenus->menus.push_back(menu);
    }
}

// Turns pCrossRect into the cross menu: background, screen component, pages and tab bar. The
// crafting page is built by the caller and only takes its place in the page list, so pCraftingPage
// must exist before this runs; the other three are made here as empty areas that
// PlaceCrossMenuPage can later replace.
void BuildCrossMenuFrame(const Ref<RectTransform>& pCrossRect, const Ref<CCrossMenuManager>& pCrossMenu,
                         const Ref<RectTransform>& pCraftingPage,
                         const Ref<CNonPauseMenuManagerVN>& pNonPause, const Ref<CUIHud>& pHud,
                         const Ref<GameObject>& pBottomBar)
{
    pCrossRect->gameObject()->AddComponent<Image>()->color = Color(0.1f, 0.12f, 0.16f, 0.88f);
    Ref<CMenuCrossmenuVN> screen = pCrossRect->gameObject()->AddComponent<CMenuCrossmenuVN>();
    screen->hud = pHud;
    // The menu keeps its place under the hotbar, the tooltips and the other menus when it opens.
    screen->setLastSibling = false;
    pNonPause->menus.push_back(screen);

    // Pages fill the card under the tab bar; the inventory page leaves the bottom strip to the hotbar.
    Ref<RectTransform> armorPage = Area("ArmorPage", pCrossRect, {0.03f, 0.03f}, {0.97f, 0.86f});
    Ref<RectTransform> inventoryPage = Area("InventoryPage", pCrossRect, {0.03f, 0.14f}, {0.97f, 0.86f});
    Ref<RectTransform> meltingPage = Area("MeltingPage", pCrossRect, {0.03f, 0.03f}, {0.97f, 0.86f});
    Ref<TolvarEngine::CBookmarks> tabs = pCrossRect->gameObject()->AddComponent<TolvarEngine::CBookmarks>();
    // The order is a contract: PlaceCrossMenuPage casts an ECrossmenuTab to an index into this
    // list. Armour is 0, crafting 1, inventory 2 and melting 3, the same order as the tab buttons
    // below.
    tabs->bookmarkObjects = {armorPage->gameObject(), pCraftingPage->gameObject(),
                             inventoryPage->gameObject(), meltingPage->gameObject()};
    // The cross menu holds a second list of the same pages next to the one in tabsManager; whoever
    // changes one has to change the other, as PlaceCrossMenuPage does.
    pCrossMenu->tabsObject = tabs->bookmarkObjects;
    pCrossMenu->tabsManager = tabs;
    pCrossMenu->nonPauseMenuManager = pNonPause;
    pCrossMenu->hud = pHud;
    pCrossMenu->bottomBarGo = pBottomBar;

    // The tab bar: four tabs from the left, the way back on the right.
    const struct
    {
        const char* name;
        const char* text;
        const char* key;
        void (CCrossMenuManager::*click)();
    } tabButtons[] = {{"ArmorTab", "盔甲", "CrossMenu.Armor", &CCrossMenuManager::ArmorClick},
                      {"CraftingTab", "合成", "CrossMenu.Crafting", &CCrossMenuManager::CraftClick},
                      {"InventoryTab", "背包", "CrossMenu.Inventory", &CCrossMenuManager::BlockClick},
                      {"MeltingTab", "熔炼", "CrossMenu.Melting", &CCrossMenuManager::MeltingClick}};
    Ref<RectTransform> bar = Area("Tabs", pCrossRect, {0.0f, 0.88f}, {1.0f, 1.0f});
    for (int i = 0; i < 4; ++i)
    {
        // Centres lie at 110, 300, 490 and 680; at 176 wide the tabs leave 14 units between them
        // and end at 768. The back button reaches 184 in from the right edge, so the bar needs at
        // least 952 units to keep the two apart.
        Ref<RectTransform> tab =
            Box(tabButtons[i].name, bar, {0.0f, 0.5f}, {110.0f + 190.0f * i, 0}, {176, 64});
        tab->gameObject()->AddComponent<Image>()->color = kButtonQuiet;
        Ref<Button> button = tab->gameObject()->AddComponent<Button>();
        // The member pointer is copied into the listener, because tabButtons is gone once the
        // function returns. Get() supplies the raw pointer that ->* works on.
        button->onClick.AddListener(
            [menu = pCrossMenu, click = tabButtons[i].click]
            {
                if (menu) (menu.Get()->*click)();
            });
        Label(Area("Label", tab, {0, 0}, {1, 1}), tabButtons[i].text, kButtonText, tabButtons[i].key);
    }
    Ref<RectTransform> back = Box("Back", bar, {1.0f, 0.5f}, {-100, 0}, {168, 64});
    back->gameObject()->AddComponent<Image>()->color = kButtonLeave;
    back->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [menu = pCrossMenu]
        {
            if (menu) menu->ButtonBackToGameAction();
        });
    Label(Area("Label", back, {0, 0}, {1, 1}), "返回", kButtonText, "MainMenu.Back");
}

Ref<CInHandChunk> BuildHeldItem(const Ref<Transform>& pHand, const Ref<CSpriteCache>& pSprites)
{
    // A third of a block, low on the right and turned a little toward the view, as a hand holds it.
    Ref<GameObject> object = GameObject::Create("HeldItem", pHand);
    // Kept off while the parts are put together; it is turned on just before the return, when the
    // CInHandChunk has its filters, renderers and torch light. Work that starts on activation
    // would otherwise find them empty.
    object->SetActive(false);
    object->transform()->SetLocalPosition({0.34f, -0.62f, 0.62f});
    object->transform()->SetLocalRotation(Quaternion::Euler(0.0f, -24.0f, 0.0f));
    object->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    Ref<CInHandChunk> held = object->AddComponent<CInHandChunk>();
    held->meshFilter = object->AddComponent<MeshFilter>();
    held->meshRenderer = object->AddComponent<MeshRenderer>();
    Ref<GameObject> transparent = GameObject::Create("Transparent", object->transform());
    held->meshFilterTransparent = transparent->AddComponent<MeshFilter>();
    held->meshRendererTransparent = transparent->AddComponent<MeshRenderer>();
    if (pSprites)
    {
        held->meshRenderer->SetSharedMaterial(pSprites->inHandMaterialNonTransparent);
        held->meshRendererTransparent->SetSharedMaterial(pSprites->inHandMaterialTransparent);
    }
    Ref<GameObject> torch = GameObject::Create("TorchLight", object->transform());
    // Measured in the parent's scaled space: 1.6 x 0.3 = 0.48 above the item's origin, which puts
    // the light at -0.62 + 0.48 = -0.14 in the hand's own space.
    torch->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
    Ref<Light> light = torch->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color(1.0f, 0.78f, 0.45f);
    light->intensity = 1.2f;
    light->range = 8.0f;
    torch->SetActive(false);
    held->torchLightGO = torch;
    object->SetActive(true);
    return held;
}

// One index ties a slot together: frame, icon and counter go into position i of the three arrays
// on pBar, and the button reports the same i to ItemClick. The cross menu's button stands outside
// that numbering and calls its own method.
void BuildHotbar(const Ref<RectTransform>& pBarRect, const Ref<CBottomBarManager>& pBar)
{
    pBar->defaultBarItemImage = SlotFrameSprite(false);
    pBar->selectedBarItemImage = SlotFrameSprite(true);
    const float step = kHotbarSlot + kHotbarGap;
    // Seven slots from the left, the cross menu's button after a wider gap at the right end.
    for (int i = 0; i < CBottomBarManager::C_BOTTOMBAR_ITEMS; ++i)
    {
        // Slots are placed by their centres, so the first sits half a slot in: 38, then 120, and
        // so on in steps of 82 to 530 for the seventh.
        Ref<RectTransform> slot = Box("Slot" + std::to_string(i), pBarRect, {0.0f, 0.5f},
                                      {kHotbarSlot * 0.5f + step * static_cast<float>(i), 0},
                                      {kHotbarSlot, kHotbarSlot});
        Ref<Image> frame = slot->gameObject()->AddComponent<Image>();
        frame->sprite = pBar->defaultBarItemImage;
        pBar->barItemFrames[static_cast<std::size_t>(i)] = frame;
        Ref<RectTransform> iconRect = Box("Icon", slot, {0.5f, 0.5f}, {0, 0}, {kHotbarSlot - 20, kHotbarSlot - 20});
        Ref<Image> icon = iconRect->gameObject()->AddComponent<Image>();
        icon->raycastTarget = false;
        // The icon has no sprite yet and would show as a plain square; at zero opacity the empty
        // slot shows only its frame.
        icon->SetAlpha(0.0f);
        pBar->barItemImages[static_cast<std::size_t>(i)] = icon;
        Ref<RectTransform> counterRect = Area("Counter", slot, {0, 0}, {1, 0.45f});
        counterRect->SetOffsetMax({-6, 0});
        pBar->barItemCounters[static_cast<std::size_t>(i)] = Label(counterRect, "", 20, {}, TextAnchor::LowerRight);
        slot->gameObject()->AddComponent<Button>()->onClick.AddListener(
            [bar = pBar, i]
            {
                if (bar) bar->ItemClick(i);
            });
    }
    // The centre is at 38 + 82 * 7 + 12 = 624, so the button starts at 586 while the last slot
    // ends at 568: a gap of 18 instead of 6 sets it apart.
    Ref<RectTransform> crossButton =
        Box("CrossMenuButton", pBarRect, {0.0f, 0.5f},
            {kHotbarSlot * 0.5f + step * CBottomBarManager::C_BOTTOMBAR_ITEMS + kHotbarGap * 2, 0},
            {kHotbarSlot, kHotbarSlot});
    crossButton->gameObject()->AddComponent<Image>()->sprite = CrossMenuButtonSprite();
    crossButton->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [bar = pBar]
        {
            if (bar) bar->ItemInventoryClick();
        });
}

// The room BuildHotbar fills: 82 * 7 + 12 + 76 = 662 wide and one slot of 76 high. The sum repeats
// the placing of the cross menu's button, whose right edge is 624 + 38 = 662, so a change to that
// layout has to be made here too.
Vector2 HotbarSize()
{
    const float step = kHotbarSlot + kHotbarGap;
    return {step * CBottomBarManager::C_BOTTOMBAR_ITEMS + kHotbarGap * 2 + kHotbarSlot, kHotbarSlot};
}
