/*
 * Builds the main menu scene in one pass: a camera, a scaled canvas, the screens and popups on it,
 * and the controller that drives them. The screen builders here lay out a card, put the menu
 * component on the screen object, tie the buttons to that component's methods, hide the screen and
 * register it with the one CMainMenuManager. What the controller needs comes back through return
 * values and reference parameters, and is stored in its fields while its object is inactive. Order
 * counts: the loading screen has to exist before the new-world screen, which keeps a reference to
 * it, and the controller is switched on last.
 */
#include "scenes/game/MainMenuScene.h"

#include <string>

#include "blocks/CTexturePackManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/countdown/CRateController.h"
#include "framework/ui/CScaleAnimationComponent.h"
#include "framework/ui/CTooltipController.h"
#include "game_flow/CHelperMenuController.h"
#include "game_flow/CMainMenuController.h"
#include "game_flow/CMainMenuManager.h"
#include "game_flow/CMenuBaseVN.h"
#include "game_flow/CRateMenuPopup.h"
#include "game_flow/CUIBaseMenu.h"
#include "game_flow/CUICreateNewWorld.h"
#include "game_flow/CUILoadingScreen.h"
#include "game_flow/CUITexturePack.h"
#include "gamecore/Layer.h"
#include "scenes/game/GameMenuKit.h"
#include "scenes/game/SharedScreens.h"
#include "scenes/menu/UiKit.h"

using namespace engine;
using namespace gamemenu;

namespace
{
const Color kNight(0.07f, 0.09f, 0.16f, 1.0f);
const Color kField(0.95f, 0.95f, 0.92f, 1.0f);

// One of the exclusive mode buttons. The "on" look is a second image in the active button colour,
// stretched over the quiet background and shown or hidden by the toggle as its graphic.
Ref<Toggle> ModeToggle(const std::string& pName, const Ref<RectTransform>& pParent, float pX,
                       const std::string& pText, const std::string& pKey, const Ref<ToggleGroup>& pGroup,
                       bool pOn)
{
    Ref<RectTransform> rect = Box(pName, pParent, {0.5f, 0.5f}, {pX, 0}, {200, 56});
    Ref<Image> background = rect->gameObject()->AddComponent<Image>();
    background->color = kButtonQuiet;
    // Created before the label, so the label is drawn over the mark and stays readable when the
    // toggle is on.
    Ref<RectTransform> markRect = Area("Checkmark", rect, {0, 0}, {1, 1});
    Ref<Image> mark = markRect->gameObject()->AddComponent<Image>();
    mark->color = kButton;
    // The mark fills the whole button, so it must let clicks through to the background below it.
    mark->raycastTarget = false;
    Label(Area("Label", rect, {0, 0}, {1, 1}), pText, 26, pKey);
    Ref<Toggle> toggle = rect->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = mark;
    // The starting state is set silently and before joining the group, so building the pair
    // neither fires change callbacks nor makes the group switch the other toggle. The caller must
    // pass true for exactly one toggle of a group.
    toggle->SetIsOnWithoutNotify(pOn);
    toggle->SetGroup(pGroup);
    return toggle;
}

/// The base screen: the game's name over its five ways on.
Ref<CUIBaseMenu> BuildBaseScreen(const Ref<RectTransform>& pMenusRect, CMainMenuManager& pMenus,
                                 Ref<GameObject>& pNewGameButton)
{
    // The count must match the rows used below: five buttons take Row(height, 0) to Row(height,
    // 4). A sixth button needs CardHeight(6) as well as row 5.
    const float height = CardHeight(5);
    Ref<RectTransform> card = Screen("BaseMenu", pMenusRect, Color(0, 0, 0, 0), height, "方块世界", {});
    // Screen returns the card, and the card's parent is the whole screen. The menu components go
    // on that parent, so activating or hiding it takes the card and its buttons along.
    Ref<GameObject> screen = card->transform()->parent()->gameObject();
    // The manager gets this component, which carries the screen's id, while the button handlers
    // sit on the separate CUIBaseMenu that is returned for the controller.
    Ref<CMenuBaseVN> menu = screen->AddComponent<CMenuBaseVN>();
    menu->id = EGameMenuId::MainMenu_BaseMenu;
    Ref<CUIBaseMenu> base = screen->AddComponent<CUIBaseMenu>();
    // The component has to be added before its buttons, since each callback copies the reference
    // at this moment. The test inside makes a click do nothing once the component is gone.
    pNewGameButton =
        MakeButton("NewGame", card, {0, Row(height, 0)}, kButton, "新建世界", "CreateNewGameMenu.Title",
                   [base]
                   {
                       if (base) base->ButtonNewGame();
                   })
            ->gameObject();
    // The pulse enlarges the button by 8 percent in x and y and leaves z alone. The button also
    // goes out to the caller, which hands it to the help controller.
    pNewGameButton->AddComponent<TolvarEngine::CScaleAnimationComponent>()->pulseScale =
        Vector3(1.08f, 1.08f, 1);
    MakeButton("LoadGame", card, {0, Row(height, 1)}, kButtonQuiet, "读取存档", "LoadGameMenu.Title",
               [base]
               {
                   if (base) base->ButtonLoadGame();
               });
    MakeButton("Options", card, {0, Row(height, 2)}, kButtonQuiet, "设置", "MainMenu.Options",
               [base]
               {
                   if (base) base->ButtonOptions();
               });
    MakeButton("Rate", card, {0, Row(height, 3)}, kReward, "给我们评分", {},
               [base]
               {
                   if (base) base->ButtonRate();
               });
    MakeButton("Exit", card, {0, Row(height, 4)}, kButtonLeave, "退出", {},
               [base]
               {
                   if (base) base->ButtonExit();
               });
    screen->SetActive(false);
    pMenus.menus.push_back(menu);
    return base;
}

/// The new-world screen: the name, the texture-pack carousel, the mode, create and back.
Ref<CUICreateNewWorld> BuildNewWorldScreen(const Ref<RectTransform>& pMenusRect, CMainMenuManager& pMenus,
                                           const Ref<CUILoadingScreen>& pLoading,
                                           Ref<GameObject>& pArrowRight)
{
    const float height = 600.0f;
    Ref<RectTransform> card = Screen("NewWorldMenu", pMenusRect, Color(0, 0, 0, 0.3f), height, "新建世界",
                                     "CreateNewGameMenu.Title");
    // Screen is given only a height, so the width this wider card needs is set afterwards.
    card->SetSizeDelta({600, height});
    Ref<GameObject> screen = card->transform()->parent()->gameObject();
    Ref<CUICreateNewWorld> menu = screen->AddComponent<CUICreateNewWorld>();
    menu->menuOnClose = EGameMenuId::MainMenu_BaseMenu;
    menu->loadingScreen = pLoading;

    // The name: what is typed, over the proposed free name shown greyed while nothing is.
    Ref<RectTransform> fieldRect =
        Box("WorldName", card, {0.5f, 1}, {0, -130}, {kButtonWidth + 100, kButtonHeight});
    fieldRect->gameObject()->AddComponent<Image>()->color = kField;
    // The field sits on the same object as its background image, while the typed text and the
    // placeholder are two child labels that the field is pointed at below.
    Ref<InputField> field = fieldRect->gameObject()->AddComponent<InputField>();
    Ref<RectTransform> textRect = Area("Text", fieldRect, {0, 0}, {1, 1});
    // The left inset of 14 units must equal the placeholder's, or the text would jump sideways
    // when typing starts.
    textRect->SetOffsetMin({14, 0});
    menu->worldNameText = Label(textRect, "", kButtonText, {}, TextAnchor::MiddleLeft);
    menu->worldNameText->color = Color(0.1f, 0.1f, 0.12f, 1.0f);
    field->textComponent = menu->worldNameText;
    // Caps typing at 32 characters; an empty field is still possible, and then the placeholder
    // shows.
    field->characterLimit = 32;
    Ref<RectTransform> placeholderRect = Area("Placeholder", fieldRect, {0, 0}, {1, 1});
    placeholderRect->SetOffsetMin({14, 0});
    menu->worldNamePlaceholder = Label(placeholderRect, "", kButtonText, {}, TextAnchor::MiddleLeft);
    menu->worldNamePlaceholder->color = Color(0.45f, 0.45f, 0.5f, 1.0f);
    field->placeholder = menu->worldNamePlaceholder;

    // The carousel: the chosen pack's picture between arrows, its neighbours waiting off to the sides.
    Ref<RectTransform> carousel = Box("TexturePacks", card, {0.5f, 0.5f}, {0, 20}, {480, 200});
    Ref<CTexturePackManager> packs = carousel->gameObject()->AddComponent<CTexturePackManager>();
    using ETexturePack = CTexturePackManager::ETexturePack;
    packs->texturePacks = {{ETexturePack::Normal, uikit::Picture("PackNormal")},
                           {ETexturePack::Realistic, uikit::Picture("PackRealistic")},
                           {ETexturePack::Savanna, uikit::Picture("PackSavanna")}};
    // The new-world menu and the carousel share this one manager, so both work on the same pack
    // selection.
    menu->texturePackManager = packs;
    Ref<CUITexturePack> picker = carousel->gameObject()->AddComponent<CUITexturePack>();
    picker->texturePackManager = packs;
    Ref<RectTransform> window = Box("Window", carousel, {0.5f, 0.5f}, {0, 10}, {280, 160});
    // The three pictures are children of this container, so moving it slides them as one strip
    // inside the window.
    Ref<RectTransform> slide = Box("Container", window, {0.5f, 0.5f}, {0, 0}, {280, 160});
    picker->containerIlustration = slide;
    // Adds one picture to the strip at the given horizontal offset. Pictures take no pointer hits,
    // so a neighbour reaching beyond the window cannot catch a click meant for an arrow.
    const auto picture = [&](const std::string& pName, float pX)
    {
        Ref<Image> image =
            Box(pName, slide, {0.5f, 0.5f}, {pX, 0}, {280, 160})->gameObject()->AddComponent<Image>();
        image->raycastTarget = false;
        return image;
    };
    // The offsets equal the picture width, so the three lie edge to edge: with 280 wide pictures
    // the current one spans -140 to 140 and the next 140 to 420. A change of width has to change
    // the offsets too.
    picker->imageIlustration = picture("Ilustration", 0);
    picker->imageIlustrationNext = picture("IlustrationNext", 280);
    picker->imageIlustrationPrev = picture("IlustrationPrev", -280);
    picker->textIlustration = Label(Box("PackName", carousel, {0.5f, 0}, {0, -6}, {300, 36}), "", 28);
    Ref<Button> left = MakeButton("ArrowLeft", carousel, {-200, 10}, kButtonQuiet, "<", {},
                                  [picker]
                                  {
                                      if (picker) picker->ButtonArrowLeft();
                                  });
    // Replaces the size MakeButton gave with a square that fits beside the window.
    left->transform().As<RectTransform>()->SetSizeDelta({64, 64});
    Ref<Button> right = MakeButton("ArrowRight", carousel, {200, 10}, kButtonQuiet, ">", {},
                                   [picker]
                                   {
                                       if (picker) picker->ButtonArrowRight();
                                   });
    right->transform().As<RectTransform>()->SetSizeDelta({64, 64});
    right->gameObject()->AddComponent<TolvarEngine::CScaleAnimationComponent>()->pulseScale =
        Vector3(1.15f, 1.15f, 1);
    // Set after the callbacks were made, which is fine because they refer to this same component
    // rather than a copy of it.
    picker->arrowLeft = left->gameObject();
    picker->arrowRight = right->gameObject();
    pArrowRight = right->gameObject();

    // Two toggles 200 wide, centred at -110 and 110, leave a gap of 20 between them. Survival
    // starts on and Creative off, so the group begins with one choice made.
    Ref<RectTransform> modes = Box("Modes", card, {0.5f, 0.5f}, {0, -130}, {440, 60});
    Ref<ToggleGroup> group = modes->gameObject()->AddComponent<ToggleGroup>();
    menu->toggleSurvival =
        ModeToggle("Survival", modes, -110, "生存模式", "CreateNewGameMenu.Survival", group, true);
    menu->toggleCreative =
        ModeToggle("Creative", modes, 110, "创造模式", "CreateNewGameMenu.Creative", group, false);

    MakeButton("Create", card, {-80, -height * 0.5f + 54}, kButton, "创建", "CreateNewGameMenu.Create",
               [menu]
               {
                   if (menu) menu->ButtonNewGameAction();
               })
        ->transform()
        .As<RectTransform>()
        ->SetSizeDelta({220, kButtonHeight});
    MakeButton("Back", card, {160, -height * 0.5f + 54}, kButtonQuiet, "返回", "MainMenu.Back",
               [menu]
               {
                   if (menu) menu->ButtonBack();
               })
        ->transform()
        .As<RectTransform>()
        ->SetSizeDelta({140, kButtonHeight});
    screen->SetActive(false);
    pMenus.menus.push_back(menu);
    return menu;
}

// The popup asking for a rating. Unlike the screens above, it is registered in the manager's
// popups and not in its menus.
void BuildRatePopup(const Ref<RectTransform>& pMenusRect, CMainMenuManager& pMenus)
{
    // Room for two buttons plus 70 units for the sentence under the title. The buttons therefore
    // start at row 1 and leave row 0 free.
    const float height = CardHeight(2) + 70.0f;
    Ref<RectTransform> card = Screen("RatePopup", pMenusRect, kDim, height, "喜欢这个游戏吗?", {});
    Ref<GameObject> screen = card->transform()->parent()->gameObject();
    Ref<CRateMenuPopup> popup = screen->AddComponent<CRateMenuPopup>();
    Label(Box("Text", card, {0.5f, 1}, {0, -120}, {kButtonWidth + 80, 50}), "给我们打个分吧!", 26);
    MakeButton("Rate", card, {0, Row(height, 1)}, kReward, "去评分", {},
               [popup]
               {
                   if (popup) popup->ButtonRate();
               });
    MakeButton("Later", card, {0, Row(height, 2)}, kButtonQuiet, "以后再说", {},
               [popup]
               {
                   if (popup) popup->ButtonLater();
               });
    screen->SetActive(false);
    pMenus.popups.push_back(popup);
}
} // namespace

// Creates the whole scene; the objects live on in the scene after the local references go out of
// scope.
void BuildMainMenu()
{
    Ref<GameObject> cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    Ref<Camera> camera = cameraObject->AddComponent<Camera>();
    // No world objects are built here, so the clear colour serves as the background behind the
    // canvas.
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kNight;

    Ref<GameObject> canvasObject = GameObject::Create("Canvas");
    canvasObject->SetLayer(Layer::UI);
    canvasObject->AddComponent<Canvas>();
    Ref<CanvasScaler> scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1024.0f, 768.0f);
    // A match of 1 scales by height alone: the canvas is always 768 units high and only its width
    // varies. At 1920x1080 the scale is 1080 / 768, about 1.41, which gives a width of about 1365
    // units.
    scaler->matchWidthOrHeight = 1.0f;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Ref<RectTransform> canvasRect = Area("Screens", canvasObject->transform(), {0, 0}, {1, 1});

    Ref<RectTransform> loadingRect = Area("LoadingScreen", canvasRect, {0, 0}, {1, 1});
    Ref<RectTransform> menusRect = Area("Menus", canvasRect, {0, 0}, {1, 1});
    Ref<CMainMenuManager> menus = menusRect->gameObject()->AddComponent<CMainMenuManager>();
    // Filled in by the screen builders and passed to the help controller at the end.
    Ref<GameObject> newGameButton;
    Ref<GameObject> arrowRight;
    Ref<CUIBaseMenu> base = BuildBaseScreen(menusRect, *menus, newGameButton);

    // The loading screen covers every screen once a world is chosen.
    loadingRect->transform()->SetAsLastSibling();
    loadingRect->gameObject()->AddComponent<Image>()->color = Color(0.08f, 0.09f, 0.12f, 1.0f);
    Ref<CUILoadingScreen> loading = loadingRect->gameObject()->AddComponent<CUILoadingScreen>();
    Label(Area("Title", loadingRect, {0, 0}, {1, 1}), "正在加载世界...", 40, "LoadingScreen.Loading");
    // Starts hidden; its opaque, full-size image would otherwise cover the menus from the start.
    loadingRect->gameObject()->SetActive(false);

    BuildNewWorldScreen(menusRect, *menus, loading, arrowRight);
    BuildOptionsScreen(menusRect, *menus, EGameMenuId::MainMenu_BaseMenu, nullptr);
    BuildLoadGameScreen(menusRect, *menus);
    // The dialog and the rating popup are built after the screens, so as later siblings they are
    // drawn over them.
    BuildConfirmDialog(menusRect, *menus);
    BuildRatePopup(menusRect, *menus);

    // Anchored at 85 percent of the canvas height. It is created after the loading screen was
    // moved to the end, so it comes later still in the drawing order.
    Ref<RectTransform> tooltipRect = Box("Tooltip", canvasRect, {0.5f, 0.85f}, {0, 0}, {400, 40});
    Ref<TolvarEngine::CTooltipController> tooltips =
        tooltipRect->gameObject()->AddComponent<TolvarEngine::CTooltipController>();
    tooltips->tooltipBg = tooltipRect->gameObject()->AddComponent<Image>();
    tooltips->tooltipBg->color = Color(0, 0, 0, 0.5f);
    tooltips->tooltipText = Label(Area("TooltipText", tooltipRect, {0, 0}, {1, 1}), "", 22);

    Ref<GameObject> controllerObject = GameObject::Create("MainMenuController");
    // Kept inactive while the components are added and wired, so that none of them starts up with
    // fields still unset. A new field must be assigned before the object is activated again.
    controllerObject->SetActive(false);
    Ref<CHelperMenuController> help = controllerObject->AddComponent<CHelperMenuController>();
    help->buttonArrowRight = arrowRight;
    help->buttonNewGame = newGameButton;
    Ref<TolvarEngine::CRateController> rate = controllerObject->AddComponent<TolvarEngine::CRateController>();
    Ref<CMainMenuController> controller = controllerObject->AddComponent<CMainMenuController>();
    controller->menuManager = menus;
    controller->helpController = help;
    controller->tooltipController = tooltips;
    controller->loadingScreen = loading;
    controller->rateController = rate;
    controller->uiMenu = base;
    controllerObject->SetActive(true);
}
