/*
 * Drives the tutorial as an index into the list of steps. Start reads the mode's stored flag,
 * GuideInit opens the start panel if the tutorial is due, its button shows step 0, and NextStep
 * moves the index on by one. A valid index lays out mask, hand, tip and controls; an index past
 * the steps ends the tutorial and clears the stored flag. The guided and moveDisabled states are
 * static, so they outlast the object.
 */
#include "sandbox/modes/GuideMgr.h"

#include "sandbox/DataMgr.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"
#include "sandbox/modes/GuideMask.h"
#include "sandbox/player/Player.h"
#include "sandbox/player/PlayerController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace
{
void SetShown(const engine::Ref<engine::GameObject>& pObject, bool pShown)
{
    if (pObject) pObject->SetActive(pShown);
}
} // namespace

void GuideMgr::Awake()
{
    Instance = engine::Ref<GuideMgr>(this);
    ModeParts::SignInGuide(this);
}

void GuideMgr::OnDestroy()
{
    // Clears the shared reference only if it still points here, so a newer guide that has signed
    // in keeps its place.
    if (Instance.GetUnchecked() == this) Instance = nullptr;
}

void GuideMgr::Start()
{
    // Static, so a value left by an earlier scene has to be reset here.
    moveDisabled = false;
    SetShown(guideStart, false);
    SetShown(guideEnd, false);
    SetShown(guideNext, false);
    if (mask) mask->gameObject()->SetActive(false);
    if (skip)
        guided = false;
    else
        guided = type == GuideType::CityMode ? DataMgr::CityGuided() : DataMgr::BurstGuided();
    engine::log::Info(std::string("引导状态：") + (guided ? "True" : "False"));
}

void GuideMgr::GuideInit()
{
    if (!guided) return;
    SetShown(guideStart, true);
    if (type == GuideType::BurstMode && Player::Instance && Player::Instance->controller)
        Player::Instance->controller->SetViewAngle(-30.0f, 7.0f);
}

void GuideMgr::GuideStart()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    SetShown(guideStart, false);
    Show(0);
}

void GuideMgr::NextStep()
{
    // Once the tutorial is over, player actions that report here no longer have an effect.
    if (guided) Show(guideIndex + 1);
}

void GuideMgr::Show(int pIndex)
{
    guideIndex = pIndex;
    if (type == GuideType::CityMode)
        Show_CityMode();
    else
        Show_BurstMode();
    engine::log::Info("引导：" + std::to_string(pIndex));
}

void GuideMgr::ShowStep(const GuideParme& pStep)
{
    if (mask)
    {
        mask->gameObject()->SetActive(true);
        mask->target = pStep.rect;
        // Placed at once instead of at the mask's next late update, so the hole does not linger at
        // the previous target.
        mask->Follow();
    }
    SetGuideTips(pStep);
}

void GuideMgr::Show_CityMode()
{
    if (guideIndex >= 0 && guideIndex < static_cast<int>(parmes.size()))
    {
        ShowStep(parmes[static_cast<std::size_t>(guideIndex)]);
        return;
    }
    // Must come before guided is cleared, since Hide leaves the mask alone when guided is false.
    Hide();
    guided = false;
    moveDisabled = false;
    DataMgr::CityGuided(false);
}

void GuideMgr::Show_BurstMode()
{
    const int count = static_cast<int>(parmes.size());
    if (guideIndex >= 0 && guideIndex < count)
    {
        ShowStep(parmes[static_cast<std::size_t>(guideIndex)]);
        return;
    }
    SetShown(guideNext, false);
    Hide();
    // One step more than City: the end panel waits at the index past the last step.
    if (guideIndex == count)
    {
        SetShown(guideEnd, true);
        return;
    }
    guided = false;
    moveDisabled = false;
    SetShown(guideEnd, false);
    DataMgr::BurstGuided(false);
}

void GuideMgr::Hide()
{
    if (guided && mask) mask->gameObject()->SetActive(false);
}

void GuideMgr::SetGuideTips(const GuideParme& pStep)
{
    if (mask) mask->SetBlocking(pStep.raycast);
    // The hand moves first because the tip box is placed relative to it. A step without a
    // rectangle leaves the hand where it was.
    if (pStep.rect && hand) hand->SetPosition(GetCornerScreenPos(pStep.rect));
    if (tipsText) tipsText->SetText(pStep.tips);
    if (tips)
    {
        tips->SetSizeDelta(pStep.size);
        if (hand) tips->SetPosition(hand->position() + pStep.offset);
    }
    // A blocking step can only bring all controls back; with control false it leaves them as they
    // are. A step that does not block changes them only when it names one.
    if (pStep.raycast)
    {
        if (pStep.control) SetControls(true, pStep.controlName);
    }
    else if (!pStep.controlName.empty())
        SetControls(pStep.control, pStep.controlName);
}

void GuideMgr::SetControls(bool pState, const std::string& pName)
{
    for (const auto& control : controls)
    {
        if (!control) continue;
        moveDisabled = !pState;
        // True shows every control whatever the name. False with "Jump" leaves only the control of
        // that name active and marks movement as disabled.
        control->SetActive(pState || control->name() == pName);
    }
}

engine::Vector3 GuideMgr::GetCornerScreenPos(const engine::Ref<engine::RectTransform>& pRect)
{
    // The canvases draw as screen overlays: their world corners are screen points already.
    corners = pRect->GetWorldCorners();
    return corners[3];
}
