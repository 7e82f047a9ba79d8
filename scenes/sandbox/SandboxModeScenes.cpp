#include "scenes/sandbox/SandboxModeScenes.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "sandbox/GameMgr.h"
#include "sandbox/GameModeMgr.h"
#include "sandbox/GameUI.h"
#include "sandbox/SettingView.h"
#include "scenes/menu/UiKit.h"

using namespace engine;
using namespace uikit;

namespace
{
const Vector2 kCentre(0.5f, 0.5f);

Ref<SettingView> BuildSettingView(const Ref<Canvas>& pCanvas)
{
    Ref<RectTransform> root = Fill("SettingView", pCanvas->transform());
    AddImage(Fill("Shade", root), "", Color(0, 0, 0, 0.45f));
    Ref<SettingView> view = root->gameObject()->AddComponent<SettingView>();
    view->type = View::SettingView;
    Ref<RectTransform> panel = Box("Panel", root, kCentre, Vector2(0, -10), Vector2(860, 580));
    AddImage(panel, "Panel");
    AddLabel(Box("Title", panel, kCentre, Vector2(0, 253), Vector2(700, 60)), "", 38, kGold,
             TextAnchor::MiddleCenter, "Setting.Title");
    view->soundBtn =
        MakeButton("SoundBtn", panel, kCentre, Vector2(0, 120), Vector2(300, 76), "ButtonOrange", "");
    view->soundText =
        AddLabel(Box("Text", view->soundBtn->transform(), kCentre, Vector2(0, 2), Vector2(300, 76)),
                 "音效：开", 30, Color::white());
    view->musicBtn =
        MakeButton("MusicBtn", panel, kCentre, Vector2(0, 20), Vector2(300, 76), "ButtonOrange", "");
    view->musicText =
        AddLabel(Box("Text", view->musicBtn->transform(), kCentre, Vector2(0, 2), Vector2(300, 76)),
                 "音乐：开", 30, Color::white());
    view->homeBtn = MakeButton("HomeBtn", panel, kCentre, Vector2(0, -90), Vector2(300, 76), "ButtonGreen",
                               "Setting.Home", 30);
    view->closeBtn = MakeButton("CloseBtn", panel, kCentre, Vector2(0, -200), Vector2(180, 60), "ButtonGrey",
                                "Setting.Close", 26);
    return view;
}

void BuildModeScene(GameMode pMode, Color pSky, const char* pTitleKey)
{
    RenderSettings::ambientLight = Color(0.7f, 0.7f, 0.75f);
    Ref<GameObject> cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition(Vector3(0, 6, -14));
    Ref<Camera> camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = pSky;

    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    Ref<Canvas> canvas = MakeCanvas("GameCanvas", 0);
    AddLabel(Box("ModeTitle", canvas->transform(), Vector2(0.5f, 1), Vector2(0, -60), Vector2(600, 60)), "",
             44, kPaper, TextAnchor::MiddleCenter, pTitleKey);
    // The pause button of the play view: opens the settings, from which the player goes home.
    Ref<Button> pause = MakeButton("SettingBtn", canvas->transform(), Vector2(1, 1), Vector2(-60, -56),
                                   Vector2(72, 72), "Gear", "");
    pause->onClick.AddListener([] { GameMgr::Game_Paused(View::SettingView); });

    Ref<GameUI> ui = canvas->gameObject()->AddComponent<GameUI>();
    ui->views = {BuildSettingView(canvas)};

    GameObject::Create("GameModeMgr")->AddComponent<GameModeMgr>()->mode = pMode;
}
} // namespace

void BuildCityScene()
{
    BuildModeScene(GameMode::City, Color(0.55f, 0.76f, 0.93f, 1), "Mode.City");
}

void BuildBurstScene()
{
    BuildModeScene(GameMode::Burst, Color(0.32f, 0.2f, 0.3f, 1), "Mode.Burst");
}
