/*
 * Builds the pickup stands, the start offer's panel and the pair of portal templates for a mode
 * scene. A stand is a trigger, a pedestal and a showpiece made of coloured boxes, and its
 * GameHolder is given what to hand out. The offer is looked up by name among the manager's picker
 * entries, so the picker has to be filled first. The offer's panel and the portals are left with
 * the SandboxMgr.
 */
#include "scenes/sandbox/ModeProps.h"

#include "scenes/sandbox/SandboxShapes.h"
#include "scenes/menu/UiKit.h"
#include "scenes/templates/SandboxModeTemplates.h"

#include "sandbox/SandboxMgr.h"
#include "sandbox/picker/GameHolder.h"
#include "sandbox/picker/SandboxSelect.h"
#include "sandbox/picker/StartRewardPopup.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>

using namespace engine;
using namespace uikit;

namespace
{
/// What stands on the pedestal: a rough likeness of what the stand hands out.
void Showpiece(const Ref<Transform>& pShow, const SModeStand& pStand)
{
    // The positions are local to the show object, which BuildModeStands sets above the pedestal.
    switch (pStand.kind)
    {
    case SModeStand::Kind::Weapon:
        sandboxshapes::ColouredBox(pShow, "Barrel", {0, 0, 0}, {0.18f, 0.18f, 0.9f}, Color(0.3f, 0.34f, 0.28f, 1));
        sandboxshapes::ColouredBox(pShow, "Grip", {0, -0.15f, -0.15f}, {0.1f, 0.25f, 0.12f}, Color(0.2f, 0.2f, 0.22f, 1));
        break;
    case SModeStand::Kind::Unit:
        // The body is 0.6 tall about 0.1 and ends at 0.4; the head is 0.2 tall about 0.52 and
        // starts at 0.42, which leaves a thin gap for a neck.
        sandboxshapes::ColouredBox(pShow, "Figure", {0, 0.1f, 0}, {0.3f, 0.6f, 0.2f}, Color(0.22f, 0.42f, 0.78f, 1));
        sandboxshapes::ColouredBox(pShow, "Head", {0, 0.52f, 0}, {0.2f, 0.2f, 0.2f}, Color(0.93f, 0.76f, 0.6f, 1));
        break;
    case SModeStand::Kind::Vehicle:
        sandboxshapes::ColouredBox(pShow, "Sign", {0, 0, 0}, {0.8f, 0.5f, 0.06f}, Color(0.95f, 0.75f, 0.2f, 1));
        break;
    }
}
} // namespace

void BuildModeStands(const std::vector<SModeStand>& pStands)
{
    int index = 0;
    for (const SModeStand& stand : pStands)
    {
        // Holds the template of a unit stand as well as a vehicle's; for a stand without a
        // unitTemplate it stays empty.
        Ref<GameObject> vehicle;
        if (stand.unitTemplate)
        {
            // Tested before anything is created, so a stand that is left out leaves no bare
            // pedestal behind.
            if (!Templates::Has(stand.unitTemplate))
            {
                log::Info(std::string("No template ") + stand.unitTemplate + " yet; its stand is left out",
                          "ModeStands");
                continue;
            }
            vehicle = Templates::Load(stand.unitTemplate);
        }
        // The index grows only for stands that are built, so the names have no gaps: if the third
        // of four is left out, the fourth becomes Stand2.
        Ref<GameObject> go = GameObject::Create("Stand" + std::to_string(index++));
        go->transform()->SetPosition(stand.at);
        Ref<BoxCollider> trigger = go->AddComponent<BoxCollider>();
        // The trigger reaches from the stand's foot to 2 above it and juts 0.2 beyond the pedestal
        // on each side, so a player walking up to the pedestal enters it.
        trigger->SetCenter({0, 1.0f, 0});
        trigger->SetSize({1.4f, 2.0f, 1.4f});
        trigger->SetIsTrigger(true);
        // 0.9 high about 0.45, so it rests on the stand's origin and its top is at 0.9. The show
        // object at 1.35 keeps each showpiece clear of it: the lowest part, the weapon's grip,
        // ends at 1.075.
        sandboxshapes::ColouredBox(go->transform(), "Pedestal", {0, 0.45f, 0}, {1.0f, 0.9f, 1.0f}, Color(0.55f, 0.55f, 0.6f, 1));
        Ref<GameObject> show = GameObject::Create("Show", go->transform());
        show->transform()->SetLocalPosition({0, 1.35f, 0});
        Showpiece(show->transform(), stand);

        Ref<GameHolder> holder = go->AddComponent<GameHolder>();
        // A unit stand becomes HolderType::Sandbox; what is neither weapon nor unit counts as a
        // vehicle.
        holder->type = stand.kind == SModeStand::Kind::Weapon ? HolderType::Weapon
                       : stand.kind == SModeStand::Kind::Unit ? HolderType::Sandbox
                                                              : HolderType::Vehicle;
        // SModeStand keeps the weapon as a plain int, so the value must be one of Weapons. Unit
        // and vehicle stands pass their 0 through here as well.
        holder->weaponID = static_cast<Weapons>(stand.weapon);
        holder->objectTemplate = vehicle;
        holder->reward = stand.reward;
        holder->showObj = show;
        holder->offset = {2.0f, 0.0f, 0.0f};
        // The video badge over a stand that asks for one.
        Ref<GameObject> badge =
            sandboxshapes::ColouredBox(go->transform(), "Video", {0, 2.1f, 0}, {0.5f, 0.32f, 0.06f}, Color(0.9f, 0.2f, 0.25f, 1));
        // The badge is built whatever stand.reward says; the holder receives both the badge and
        // the flag.
        holder->viodeObj = badge;
    }
}

void BuildStartOffer(SandboxMgr& pMgr, const Ref<Canvas>& pCanvas, const char* pEntry)
{
    // The search does not stop at a match, so of several entries with the same name the last is
    // offered.
    Ref<SandboxSelect> offered;
    for (const auto& entry : pMgr.selectItems)
        if (entry && entry->name == pEntry) offered = entry;
    // The picker leaves out entries whose template is missing, so this can happen in normal use
    // and is logged as information. Nothing has been built yet, and StartRewardPop keeps its
    // value.
    if (!offered)
    {
        log::Info(std::string("The picker has no entry ") + pEntry + "; no start offer", "ModeStands");
        return;
    }
    const Vector2 centre(0.5f, 0.5f);
    Ref<RectTransform> panel = Box("StartRewardPop", pCanvas->transform(), centre, Vector2(0, 20), Vector2(560, 320));
    AddImage(panel, "Panel");
    AddLabel(Box("Title", panel, centre, Vector2(0, 110), Vector2(500, 56)), "免费试用", 36, kGold);
    AddLabel(Box("Offer", panel, centre, Vector2(0, 30), Vector2(500, 60)), std::string("观看视频解锁") + pEntry, 30,
             Color::white());
    Ref<StartRewardPopup> popup = panel->gameObject()->AddComponent<StartRewardPopup>();
    popup->sandboxSelect = offered;
    Ref<Button> video = MakeButton("VideoBtn", panel, centre, Vector2(0, -60), Vector2(260, 70), "ButtonGreen", "");
    AddLabel(Box("Text", video->transform(), centre, Vector2(0, 2), Vector2(260, 70)), "观看视频", 28, Color::white());
    video->onClick.AddListener(
        [popup]
        {
            if (popup) popup->reward();
        });
    Ref<Button> close = MakeButton("CloseBtn", panel, Vector2(1, 1), Vector2(-30, -30), Vector2(52, 52), "ButtonGrey", "");
    AddLabel(Box("Text", close->transform(), centre, Vector2(0, 2), Vector2(52, 52)), "×", 30, Color::white());
    // The close handler holds the object itself and only hides it, so the panel can be shown
    // again.
    Ref<GameObject> panelObject = panel->gameObject();
    close->onClick.AddListener(
        [panelObject]
        {
            if (panelObject) panelObject->SetActive(false);
        });
    // The panel starts hidden, and the manager gets it below through StartRewardPop.
    panelObject->SetActive(false);
    // Over the play controls and readouts, beneath the picker, death, driving, toast and settings views.
    if (const Ref<Transform> picker = pCanvas->transform()->Find("BoxView"))
        panel->SetSiblingIndex(picker->GetSiblingIndex());
    // Set last, when the panel is complete and in its place among the siblings.
    pMgr.StartRewardPop = panelObject;
}

void BuildPortals(SandboxMgr& pMgr)
{
    // The order counts: blue is the first of the pair, orange the second.
    pMgr.portalTemplates = {Templates::Load(SandboxModeTemplates::C_PORTAL_BLUE),
                            Templates::Load(SandboxModeTemplates::C_PORTAL_ORANGE)};
}
