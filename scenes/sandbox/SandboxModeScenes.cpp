/*
 * Assembles the City and Burst scenes. Both go through BuildModeScene, which sets up camera,
 * canvas, ground, player, views, picker, props and tutorial, with the mode choosing the content.
 * The steps feed each other: the play views supply the pages that the picker fills, the start
 * offer searches the picker's entries, and the tutorial resolves its targets in the finished
 * canvas. City's content is built before the player, Burst's at the very end.
 */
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
#include "sandbox/GameInput.h"
#include "sandbox/GameUI.h"
#include "sandbox/SettingView.h"
#include "scenes/menu/UiKit.h"
#include "scenes/sandbox/BurstContent.h"
#include "scenes/sandbox/CityContent.h"
#include "scenes/sandbox/ModeGuide.h"
#include "scenes/sandbox/ModeProps.h"
#include "scenes/sandbox/SandboxField.h"
#include "scenes/sandbox/SandboxPlayViews.h"
#include "scenes/sandbox/SandboxPlayerRig.h"

#include "sandbox/SandboxMgr.h"
#include "sandbox/picker/SandboxSelect.h"
#include "sandbox/weapons/Weapons.h"
#include "voxel_objects/VoxelManager.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

using namespace engine;
using namespace uikit;

namespace
{
const Vector2 kCentre(0.5f, 0.5f);

// Creates the settings panel and stores its buttons and texts in the SettingView. No click
// handlers are attached here.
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
    // The sound and music buttons are made without a caption key. Their caption is a separate text
    // that the view holds, unlike the home and close buttons, which take a key.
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

// Called first in BuildModeScene, so the layers have their names before any object of the scene is
// put on one.
void NameLayers()
{
    Layers::SetLayerName(SandboxLayer::Player, "Player");
    Layers::SetLayerName(SandboxLayer::Wall, "Wall");
    Layers::SetLayerName(SandboxLayer::Prop, "Prop");
    Layers::SetLayerName(SandboxLayer::Ground, "Ground");
    Layers::SetLayerName(SandboxLayer::Unit, "Unit");
    Layers::SetLayerName(SandboxLayer::Building, "Building");
    Layers::SetLayerName(SandboxLayer::VehicleObj, "VehicleObj");
}

void BuildGround(Vector3 pSize, Color pColour)
{
    Ref<GameObject> ground = GameObject::Create("Ground");
    ground->SetTag("ground");
    ground->SetLayer(SandboxLayer::Ground);
    // With a height of 1, as both modes use, the centre at -0.5 puts the top of the ground at y =
    // 0, the height that buildings, squads and stands are placed at. Another height would need
    // another offset.
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(pSize);
    Ref<GameObject> surface = GameObject::Create("Surface", ground->transform());
    // The scale sits on the child and not on the ground object, because it would also multiply the
    // collider, whose size is already pSize.
    surface->transform()->SetLocalScale(pSize);
    surface->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
    auto material = std::make_shared<Material>("Unlit/Color");
    material->color(pColour);
    surface->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    // This only attaches the baker; the mesh is built in its Start.
    ground->AddComponent<SandboxNavBaker>();
}

// One row of the picker's table. A unit has a template and Weapons::None; a weapon has a null
// template, and so skips the test for a missing one.
struct PickerEntry
{
    const char* name;
    SandboxType type;
    const char* unitTemplate;
    Weapons weapon;
    // 0 means free; anything above it marks the entry as a purchase.
    int price;
};

/// The unit picker: one entry per unit template the app has, and the weapons, each on its tab's page.
void BuildPicker(const Ref<SandboxMgr>& pMgr, PickerPages& pPages)
{
    // The names also serve as keys: the start offer asks for 盟友, and the tutorial looks for the
    // cells Select_纸人 and Select_敌人. Renaming an entry means changing those places too.
    const PickerEntry entries[] = {
        {"纸人", SandboxType::Paper, "Sandbox/Units/Paper", Weapons::None, 0},
        {"敌人", SandboxType::Enemy, "Sandbox/Units/Enemy", Weapons::None, 0},
        {"盟友", SandboxType::Allies, "Sandbox/Units/Ally", Weapons::None, 20},
        {"房屋", SandboxType::Building, "Voxels/Building/House", Weapons::None, 50},
        {"汽车", SandboxType::Vehicle, "Sandbox/Vehicles/Car", Weapons::None, 80},
        {"步枪", SandboxType::Weapon, nullptr, Weapons::Ak, 0},
        {"火箭筒", SandboxType::Weapon, nullptr, Weapons::Stinger, 30},
        {"传送门", SandboxType::Weapon, nullptr, Weapons::Portal, 0},
    };
    for (const PickerEntry& entry : entries)
    {
        // Kinds whose templates the app does not have yet are left out.
        if (entry.unitTemplate && !Templates::Has(entry.unitTemplate)) continue;
        // The cell goes to the page of its type. If no button comes back, the entry is dropped and
        // is not listed with the manager either.
        PickerCell cell = pPages.AddCell(entry.type, entry.name);
        if (!cell.button) continue;
        Ref<SandboxSelect> select = cell.button->gameObject()->AddComponent<SandboxSelect>();
        select->name = entry.name;
        select->type = entry.type;
        select->weapon = entry.weapon;
        select->icon = PickerIcon(entry.type, entry.weapon);
        if (entry.unitTemplate) select->objectTemplate = Templates::Load(entry.unitTemplate);
        // Derived from the price, so the two cannot disagree: 盟友 at 20 is a purchase, 步枪 at 0 is
        // not.
        select->purchase = entry.price > 0;
        select->price = entry.price;
        select->showName = true;
        select->nameText = cell.name;
        select->priceObj = cell.price;
        select->priceText = cell.priceText;
        select->highlight = cell.highlight;
        select->video = cell.video;
        select->img = cell.icon;
        // Comes after the fields and widgets above are set, so the state is worked out from a
        // complete entry.
        select->Update_SelectState(nullptr);
        cell.button->onClick.AddListener(
            [select]
            {
                if (select) select->Selected();
            });
        // The list keeps the table's order without gaps for skipped entries. BuildStartOffer
        // searches it by name.
        pMgr->selectItems.push_back(select);
    }
}

// The order of the steps matters more than it looks; most of them use objects made by earlier
// ones. The mode decides the ground's colour, the content and when it is built, and whether the
// unit stand asks for a video.
void BuildModeScene(GameMode pMode, Color pSky, const char* pTitleKey)
{
    NameLayers();
    RenderSettings::ambientLight = Color(0.7f, 0.7f, 0.75f);
    Ref<GameObject> cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    Ref<Camera> camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = pSky;

    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    // Order 0, below the tutorial's canvas, which uses 20.
    Ref<Canvas> canvas = MakeCanvas("GameCanvas", 0);
    AddLabel(Box("ModeTitle", canvas->transform(), Vector2(0.5f, 1), Vector2(0, -60), Vector2(600, 60)), "",
             44, kPaper, TextAnchor::MiddleCenter, pTitleKey);
    Ref<GameUI> ui = canvas->gameObject()->AddComponent<GameUI>();
    // This assignment replaces the whole list, so it stands before BuildPlayViews, which is handed
    // the same GameUI.
    ui->views = {BuildSettingView(canvas)};

    // The voxel objects' jobs, caches and fragments.
    GameObject::Create("VoxelManager")->AddComponent<Shardwork::VoxelManager>();
    // Centred on the origin, the field runs from -120 to 120 along x and z.
    BuildGround(Vector3(240, 1, 240),
                pMode == GameMode::City ? Color(0.45f, 0.5f, 0.42f, 1) : Color(0.4f, 0.33f, 0.3f, 1));
    // Only City is built here; Burst has to wait until the end of the function.
    if (pMode == GameMode::City) BuildCityContent();
    Ref<SandboxMgr> mgr = GameObject::Create("SandboxMgr")->AddComponent<SandboxMgr>();
    SandboxPlayerRig rig;
    // Just above the ground's top at y = 0, so the player does not start inside it. The squads,
    // stands and bosses are laid out around this point, so moving it means moving them.
    rig.spawn = Vector3(0, 0.05f, -20);
    Ref<Player> player = BuildSandboxPlayer(rig, cameraObject, canvas);
    // Needs the player from the line above and returns the picker's pages and the vehicle look
    // control used below.
    SandboxPlayViews views = BuildPlayViews(canvas, ui, player);
    BuildPicker(mgr, views.picker);

    BuildPortals(*mgr);
    // The name must match an entry of BuildPicker. If the ally template is missing, that entry is
    // too, and the scene simply has no offer.
    BuildStartOffer(*mgr, canvas, "盟友");
    // Also serves as the reward flag of the unit stand below: the ally costs a video in City and
    // is free in Burst.
    const bool city = pMode == GameMode::City;
    // A rocket launcher up the way from the start; bombs for a video beside it.
    BuildModeStands({{SModeStand::Kind::Weapon, {0, 0, -14}, static_cast<int>(Weapons::Stinger), nullptr, false},
                     {SModeStand::Kind::Weapon, {-7, 0, -17}, static_cast<int>(Weapons::Bomb), nullptr, true},
                     {SModeStand::Kind::Unit, {11, 0, -22}, 0, "Sandbox/Units/Ally", city},
                     {SModeStand::Kind::Vehicle, {-12, 0, -22}, 0, "Sandbox/Vehicles/Car", false}});

    // The canvas must already hold the play views and the filled picker, as the tutorial looks up
    // its targets during this call.
    BuildModeGuide(pMode, canvas);
    GameObject::Create("GameModeMgr")->AddComponent<GameModeMgr>()->mode = pMode;
    GameObject::Create("GameInput")->AddComponent<GameInput>()->vehicleLook = views.vehicleLook;
    // After the mode's starter: started directly, the spawner brings the first boss itself, and the
    // starter's call for one finds nobody yet.
    if (pMode == GameMode::Burst) BuildBurstContent();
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
