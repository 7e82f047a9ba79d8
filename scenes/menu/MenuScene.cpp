/*
 * Builds the launcher's menu scene: host bridge, loading canvas, camera, event system, and a menu
 * canvas with a background and four views. Each view builder makes a root that fills the canvas,
 * adds the view component with its type, and links the controls it creates to the component's
 * fields; GameUI then gets the four views as a list. No click listeners are attached here, so
 * views, picker and language button work from the references they are given. Creation order
 * matters, because later siblings draw over earlier ones.
 */
#include "scenes/menu/MenuScene.h"

#include "blocks/CTexturePackManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "host/Constant.h"
#include "host/RewardNode.h"
#include "sandbox/CubewoldView.h"
#include "sandbox/GameUI.h"
#include "sandbox/ImageSwitching.h"
#include "sandbox/LangButton.h"
#include "sandbox/LauncherPackPicker.h"
#include "sandbox/LoadScene.h"
#include "sandbox/MainMgr.h"
#include "sandbox/MainView.h"
#include "sandbox/ModeView.h"
#include "sandbox/SettingView.h"
#include "scenes/menu/UiKit.h"

using namespace engine;
using namespace uikit;

namespace
{
const Vector2 kCentre(0.5f, 0.5f);

// Gives a view the whole canvas as its root, so its children can anchor to the canvas's edges and
// corners.
Ref<RectTransform> ViewRoot(const std::string& pName, const Ref<Canvas>& pCanvas)
{
    return Fill(pName, pCanvas->transform());
}

/// The dark panel of a view with its title on the panel's header.
Ref<RectTransform> ViewPanel(const Ref<RectTransform>& pView, const std::string& pTitleKey)
{
    Ref<RectTransform> panel = Box("Panel", pView, kCentre, Vector2(0, -10), Vector2(860, 580));
    AddImage(panel, "Panel");
    // The title sits 253 above the panel's centre, 37 short of the top edge at 290. Its text
    // starts empty and only the key is given, as with the other keyed labels here.
    AddLabel(Box("Title", panel, kCentre, Vector2(0, 253), Vector2(700, 60)), "", 38, kGold,
             TextAnchor::MiddleCenter, pTitleKey);
    return panel;
}

/// A game's entry card: its art, name and one line about it; the card is the button.
Ref<Button> EntryCard(const std::string& pName, const Ref<RectTransform>& pParent, float pX,
                      const std::string& pArt, const std::string& pNameKey, const std::string& pDescKey)
{
    Ref<Button> card = MakeButton(pName, pParent, kCentre, Vector2(pX, -10), Vector2(500, 380), "Card", "");
    Ref<RectTransform> art = Box("Art", card->transform(), kCentre, Vector2(0, 42), Vector2(480, 280));
    // The picture takes no hits, so a tap on it goes to the card, which carries the button.
    AddImage(art, pArt)->raycastTarget = false;
    AddLabel(Box("Name", card->transform(), kCentre, Vector2(0, -128), Vector2(460, 44)), "", 34, kInk,
             TextAnchor::MiddleCenter, pNameKey);
    AddLabel(Box("Desc", card->transform(), kCentre, Vector2(0, -163), Vector2(460, 30)), "", 20,
             Color(0.35f, 0.36f, 0.42f, 1), TextAnchor::MiddleCenter, pDescKey);
    return card;
}

// Builds the view with the two game cards and the start, settings and language buttons. The title
// band is created before the title and subtitle so that it lies behind them.
Ref<MainView> BuildMainView(const Ref<Canvas>& pCanvas)
{
    Ref<RectTransform> root = ViewRoot("MainView", pCanvas);
    Ref<MainView> view = root->gameObject()->AddComponent<MainView>();
    view->type = View::MainView;

    // A soft band behind the title keeps it readable over every background picture.
    AddImage(Box("TitleBand", root, Vector2(0.5f, 1), Vector2(0, -84), Vector2(640, 120)), "",
             Color(0.05f, 0.08f, 0.16f, 0.45f))
        ->raycastTarget = false;
    AddLabel(Box("Title", root, Vector2(0.5f, 1), Vector2(0, -62), Vector2(800, 70)), "", 60, kGold,
             TextAnchor::MiddleCenter, "Main.Title");
    AddLabel(Box("Subtitle", root, Vector2(0.5f, 1), Vector2(0, -112), Vector2(800, 34)), "", 24, kPaper,
             TextAnchor::MiddleCenter, "Main.Subtitle");

    // The two cards are 540 apart and 500 wide, which leaves a gap of 40 between them.
    view->gameBtn1 = EntryCard("GameBtn1", root, -270, "EntrySandbox", "Main.Game1", "Main.Game1Desc");
    view->gameBtn2 = EntryCard("GameBtn2", root, 270, "EntryVoxel", "Main.Game2", "Main.Game2Desc");
    // The badge is a child of the second card and the hint a child of the badge, so switching
    // view->video off hides both and leaves the card alone.
    Ref<RectTransform> badge =
        Box("Video", view->gameBtn2->transform(), Vector2(1, 1), Vector2(-70, -32), Vector2(110, 44));
    AddImage(badge, "VideoBadge")->raycastTarget = false;
    Ref<RectTransform> hint = Box("Hint", badge, kCentre, Vector2(-20, -40), Vector2(150, 30));
    AddImage(hint, "", Color(0.05f, 0.08f, 0.16f, 0.7f))->raycastTarget = false;
    AddLabel(Box("Text", hint, kCentre, Vector2(0, 0), Vector2(150, 30)), "", 20, Color::white(),
             TextAnchor::MiddleCenter, "Main.Video");
    view->video = badge->gameObject();

    view->startBtn = MakeButton("StartBtn", root, Vector2(0.5f, 0), Vector2(0, 62), Vector2(300, 76),
                                "ButtonGreen", "Main.Start", 34);
    view->settingBtn =
        MakeButton("SettingBtn", root, Vector2(1, 1), Vector2(-60, -56), Vector2(72, 72), "Gear", "");

    Ref<Button> lang = MakeButton("LangBtn", root, Vector2(0, 1), Vector2(110, -56), Vector2(180, 60),
                                  "ButtonGrey", "Main.Lang", 24);
    // The language button is not linked to a MainView field; the LangButton component on the same
    // object gets it instead.
    lang->gameObject()->AddComponent<LangButton>()->button = lang;
    return view;
}

// Builds the mode choice. modeDesc has to be filled before the picture and title are made, since
// both read entry 0, and that entry has to match modeToggle_1, the toggle that starts on.
Ref<ModeView> BuildModeView(const Ref<Canvas>& pCanvas)
{
    Ref<RectTransform> root = ViewRoot("ModeView", pCanvas);
    Ref<ModeView> view = root->gameObject()->AddComponent<ModeView>();
    view->type = View::ModeView;
    view->modeDesc = {
        {"城市", Picture("ModeCity"), "在城市里摆放小人和载具，看他们混战，拆掉积木楼房"},
        {"爆破", Picture("ModeBurst"), "用武器和炸药摧毁建筑，击败巨型首领"},
    };
    Ref<RectTransform> panel = ViewPanel(root, "Mode.Title");

    view->modeImage = AddImage(Box("ModeImage", panel, kCentre, Vector2(0, 98), Vector2(400, 225)), "");
    view->modeImage->sprite = view->modeDesc[0].icon;
    view->modeTitles = AddLabel(Box("ModeTitle", panel, kCentre, Vector2(0, -42), Vector2(500, 44)),
                                view->modeDesc[0].name, 34, kPaper);

    // Both toggles join one group, so choosing one clears the other; starting with one on and one
    // off already fits that rule.
    Ref<ToggleGroup> group = panel->gameObject()->AddComponent<ToggleGroup>();
    view->modeToggle_1 = MakeToggle("ModeToggle_1", panel, kCentre, Vector2(-120, -118), "Mode.City", true);
    view->modeToggle_2 = MakeToggle("ModeToggle_2", panel, kCentre, Vector2(120, -118), "Mode.Burst", false);
    view->modeToggle_1->SetGroup(group);
    view->modeToggle_2->SetGroup(group);

    view->backBtn = MakeButton("BackBtn", panel, kCentre, Vector2(-210, -218), Vector2(180, 60), "ButtonGrey",
                               "Common.Back", 26);
    view->startBtn = MakeButton("StartBtn", panel, kCentre, Vector2(110, -218), Vector2(300, 76),
                                "ButtonGreen", "Mode.Start", 32);
    return view;
}

// Splits the panel into a map column around x = -170 and a texture pack column around x = 270,
// with the game type and the buttons beneath. The map picture and name start empty; mapImg and
// mapText are handed to the view along with the list of pictures.
Ref<CubewoldView> BuildCubewoldView(const Ref<Canvas>& pCanvas)
{
    Ref<RectTransform> root = ViewRoot("CubewoldView", pCanvas);
    Ref<CubewoldView> view = root->gameObject()->AddComponent<CubewoldView>();
    view->type = View::CubewoldView;
    Ref<RectTransform> panel = ViewPanel(root, "Cube.Title");

    // The map: picture, name and the two arrows.
    view->maps = {Picture("MapMaya"), Picture("MapModern"), Picture("MapPyramid")};
    AddLabel(Box("MapLabel", panel, kCentre, Vector2(-170, 200), Vector2(400, 30)), "", 22, kGold,
             TextAnchor::MiddleCenter, "Cube.Map");
    view->mapImg = AddImage(Box("MapImg", panel, kCentre, Vector2(-170, 70), Vector2(400, 225)), "");
    view->mapText =
        AddLabel(Box("MapText", panel, kCentre, Vector2(-170, -66), Vector2(400, 40)), "", 30, kPaper);
    // The arrows stand 235 to either side of the map's centre: -170 - 235 = -405 and -170 + 235 =
    // 65. Shifting the map column means shifting both.
    view->leftBtn =
        MakeButton("LeftBtn", panel, kCentre, Vector2(-405, 70), Vector2(60, 60), "ArrowLeft", "");
    view->rightBtn =
        MakeButton("RightBtn", panel, kCentre, Vector2(65, 70), Vector2(60, 60), "ArrowRight", "");

    // The texture pack: the three packs of the voxel game with their pictures.
    Ref<RectTransform> packs = Box("TexturePacks", panel, kCentre, Vector2(270, 70), Vector2(330, 260));
    Ref<CTexturePackManager> manager = packs->gameObject()->AddComponent<CTexturePackManager>();
    using ETexturePack = CTexturePackManager::ETexturePack;
    manager->texturePacks = {{ETexturePack::Normal, Picture("PackNormal")},
                             {ETexturePack::Realistic, Picture("PackRealistic")},
                             {ETexturePack::Savanna, Picture("PackSavanna")}};
    // The view and the picker below get the same manager, so both work on one list of packs.
    view->texturePackManager = manager;
    AddLabel(Box("PackLabel", packs, kCentre, Vector2(0, 130), Vector2(300, 30)), "", 22, kGold,
             TextAnchor::MiddleCenter, "Cube.Pack");
    Ref<LauncherPackPicker> picker = packs->gameObject()->AddComponent<LauncherPackPicker>();
    picker->texturePackManager = manager;
    picker->picture = AddImage(Box("PackImg", packs, kCentre, Vector2(0, 30), Vector2(200, 112)), "");
    picker->caption =
        AddLabel(Box("PackText", packs, kCentre, Vector2(0, -66), Vector2(300, 40)), "", 28, kPaper);
    picker->prevBtn =
        MakeButton("PackLeft", packs, kCentre, Vector2(-132, 30), Vector2(60, 60), "ArrowLeft", "");
    picker->nextBtn =
        MakeButton("PackRight", packs, kCentre, Vector2(132, 30), Vector2(60, 60), "ArrowRight", "");

    Ref<ToggleGroup> group = panel->gameObject()->AddComponent<ToggleGroup>();
    view->toggleCreative =
        MakeToggle("ToggleCreative", panel, kCentre, Vector2(-120, -138), "Cube.Creative", false);
    view->toggleSurvival =
        MakeToggle("ToggleSurvival", panel, kCentre, Vector2(120, -138), "Cube.Survival", true);
    view->toggleCreative->SetGroup(group);
    view->toggleSurvival->SetGroup(group);

    view->backBtn = MakeButton("BackBtn", panel, kCentre, Vector2(-210, -225), Vector2(180, 60), "ButtonGrey",
                               "Common.Back", 26);
    view->startBtn = MakeButton("StartBtn", panel, kCentre, Vector2(110, -225), Vector2(300, 76),
                                "ButtonGreen", "Cube.Start", 32);
    return view;
}

// Builds the sound and music buttons and the close button. The first two have no text key: their
// captions name a state, here "on", so they are separate labels that the view holds and can
// rewrite.
Ref<SettingView> BuildSettingView(const Ref<Canvas>& pCanvas)
{
    Ref<RectTransform> root = ViewRoot("SettingView", pCanvas);
    Ref<SettingView> view = root->gameObject()->AddComponent<SettingView>();
    view->type = View::SettingView;
    Ref<RectTransform> panel = ViewPanel(root, "Setting.Title");

    view->soundBtn =
        MakeButton("SoundBtn", panel, kCentre, Vector2(0, 95), Vector2(300, 76), "ButtonOrange", "");
    view->soundText =
        AddLabel(Box("Text", view->soundBtn->transform(), kCentre, Vector2(0, 2), Vector2(300, 76)),
                 "音效：开", 30, Color::white());
    view->musicBtn =
        MakeButton("MusicBtn", panel, kCentre, Vector2(0, -15), Vector2(300, 76), "ButtonOrange", "");
    view->musicText =
        AddLabel(Box("Text", view->musicBtn->transform(), kCentre, Vector2(0, 2), Vector2(300, 76)),
                 "音乐：开", 30, Color::white());
    view->closeBtn = MakeButton("CloseBtn", panel, kCentre, Vector2(0, -200), Vector2(180, 60), "ButtonGrey",
                                "Setting.Close", 26);
    return view;
}

// Stacks three pictures for the slideshow. Creation order and list order run opposite ways:
// Background3 is made first and lies at the bottom, while inserting at the front leaves the list
// as Background1, Background2, Background3, so index 0 is the picture on top.
void BuildBackground(const Ref<Canvas>& pCanvas)
{
    Ref<RectTransform> root = Fill("Background", pCanvas->transform());
    Ref<ImageSwitching> slideshow = root->gameObject()->AddComponent<ImageSwitching>();
    // The first picture is the top sibling and the only one showing; the others wait transparent.
    const char* pictures[] = {"Background3", "Background2", "Background1"};
    std::vector<Ref<Image>> images;
    for (const char* name : pictures)
    {
        Ref<Image> image = AddImage(Fill(name, root), name);
        image->raycastTarget = false;
        images.insert(images.begin(), image);
    }
    for (size_t i = 1; i < images.size(); ++i)
        images[i]->SetAlpha(0.0f);
    slideshow->images = images;
}
} // namespace

// Builds the loading screen on its own canvas of order 100, above the menu canvas of order 0.
// Picture, shade, text and bar are all children or parts of the mask object, so switching loadMask
// shows or hides them together.
void BuildSceneLoader()
{
    Ref<Canvas> canvas = MakeCanvas("LoadScene", 100);
    Ref<LoadScene> loader = canvas->gameObject()->AddComponent<LoadScene>();
    // A counter on the player's launcher would only distract; developers switch it on here.
    loader->fps = false;

    Ref<RectTransform> mask = Fill("LoadMask", canvas->transform());
    AddImage(mask, "Background1");
    AddImage(Fill("Shade", mask), "", Color(0.04f, 0.06f, 0.12f, 0.55f));
    AddLabel(Box("Text", mask, kCentre, Vector2(0, -150), Vector2(600, 50)), "", 34, kPaper,
             TextAnchor::MiddleCenter, "Load.Text");
    AddImage(Box("BarTrack", mask, kCentre, Vector2(0, -210), Vector2(640, 30)), "BarTrack");
    // The fill has the same place and size as the track. Filling horizontally from origin 0
    // uncovers it from the left, so its fill amount reads as progress.
    Ref<Image> fill = AddImage(Box("BarFill", mask, kCentre, Vector2(0, -210), Vector2(640, 30)), "BarFill");
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    loader->loadMask = mask->gameObject();
    loader->loadFill = fill;

    // The counter is a child of the canvas and not of the mask, so hiding the mask does not hide
    // it.
    loader->fpsText =
        AddLabel(Box("Fps", canvas->transform(), Vector2(0, 1), Vector2(60, -20), Vector2(100, 30)), "", 20,
                 Color::white(), TextAnchor::MiddleLeft);
}

// Puts both components on one object; RewardNode is already there when Constant is added.
void BuildHostBridge()
{
    Ref<GameObject> bridge = GameObject::Create("Constant");
    bridge->AddComponent<RewardNode>();
    bridge->AddComponent<Constant>();
}

// Assembles the whole scene from the builders above. MainMgr is created last, when the canvas,
// GameUI and its list of views already exist.
void BuildMenuScene()
{
    BuildHostBridge();
    BuildSceneLoader();

    Ref<GameObject> cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    Ref<Camera> camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.1f, 0.13f, 0.22f, 1);

    // UI input runs through the event system; without this object the buttons and toggles would
    // get no touches.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    Ref<Canvas> canvas = MakeCanvas("MenuCanvas", 0);
    // Has to come before the views, or the full-canvas pictures would cover them.
    BuildBackground(canvas);
    Ref<GameUI> ui = canvas->gameObject()->AddComponent<GameUI>();
    // A braced list is evaluated from left to right, so the views become siblings in this order,
    // with the settings view on top. None of them is switched off here.
    ui->views = {BuildMainView(canvas), BuildModeView(canvas), BuildCubewoldView(canvas),
                 BuildSettingView(canvas)};

    GameObject::Create("MainMgr")->AddComponent<MainMgr>();
}
