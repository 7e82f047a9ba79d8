/*
 * Builds a mode's tutorial on a canvas of its own and hands the pieces to a GuideMgr. The steps
 * come from constant tables that name their targets by path below the game canvas. Each path is
 * resolved once, while building, so the views it leads into must exist by then. A target that is
 * not found is logged, and its step is still added with an empty rect. Both modes get a start
 * panel; Burst also gets an end panel and a listener on the picker's enemy tab.
 */
#include "scenes/sandbox/ModeGuide.h"

#include "scenes/menu/UiKit.h"

#include "sandbox/modes/GuideMask.h"
#include "sandbox/modes/GuideMgr.h"
#include "sandbox/views/BoxView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace uikit;

namespace
{
const Vector2 kCentre(0.5f, 0.5f);
const Color kDim(0.0f, 0.0f, 0.0f, 0.6f);

// One row of a step table; BuildModeGuide copies it field by field into a GuideParme. The strings
// are literals, so the tables own nothing.
struct SStep
{
    // Also names the step in the warning when its target is not found.
    const char* name;
    /// Path below the game canvas of the element to highlight.
    const char* target;
    // In both tables raycast is off just for the steps on FireBtn, the same ones that carry a
    // controlName, and control is on just for the last step.
    bool raycast;
    bool control;
    const char* controlName;
    Vector3 offset;
    const char* tips;
};

// City: open the picker, choose a paper figure, close the picker, place it with the gravity gun, then
// take up a weapon.
const SStep kCitySteps[] = {
    {"打开单位", "PlayerView/BoxBtn", true, false, "", {200, 90, 0}, "点击这里打开单位列表"},
    {"选择纸人", "BoxView/Panel/Pages/Paper/Select_纸人", true, false, "", {200, -40, 0}, "选择一个纸人"},
    {"关闭列表", "BoxView/Panel/CloseBtn", true, false, "", {220, 60, 0}, "关闭单位列表"},
    {"放置纸人", "PlayerView/PlayControls/FireBtn", false, false, "FireBtn", {-260, 110, 0},
     "对准地面，按下开火键用重力枪放置纸人"},
    {"切换武器", "PlayerView/WeaponTab", true, true, "", {0, 150, 0}, "切换到武器，去打倒纸人吧"},
};

// Burst: take up the hammer and strike, choose an enemy from the picker (its page first: the picker
// opens on the paper figures), and close it to place it by the boss.
const char* const kEnemyTab = "BoxView/Panel/Tabs/ToggleEnemys";
// The order follows the picker's state: it must be open before its tab can be pressed, and the tab
// must be on before a cell of the enemy page is in view. kEnemyTab is shared with the listener in
// BuildModeGuide, so the step and the hook stay on the same tab.
const SStep kBurstSteps[] = {
    {"切换武器", "PlayerView/WeaponTab", true, false, "", {0, 150, 0}, "切换到武器"},
    {"攻击", "PlayerView/PlayControls/FireBtn", false, false, "FireBtn", {-260, 110, 0}, "按下开火键挥动锤子"},
    {"打开单位", "PlayerView/BoxBtn", true, false, "", {200, 90, 0}, "点击这里打开单位列表"},
    {"敌人分类", kEnemyTab, true, false, "", {200, -40, 0}, "切换到敌人列表"},
    {"选择敌人", "BoxView/Panel/Pages/Enemy/Select_敌人", true, false, "", {200, -40, 0}, "选择一个敌人"},
    {"关闭列表", "BoxView/Panel/CloseBtn", true, true, "", {220, 60, 0}, "关闭列表，用重力枪把敌人放到Boss身边"},
};

/// The cell of a picker entry, wherever the picker's pages put it.
Ref<RectTransform> FindTarget(const Ref<Canvas>& pCanvas, const std::string& pPath)
{
    // The full path is tried first; the search by name is only for cells that the picker's pages
    // have nested differently.
    if (Ref<Transform> found = pCanvas->transform()->Find(pPath))
        return found->gameObject()->GetComponent<RectTransform>();
    // Picker cells are looked up by their own name below the picker's view.
    const std::string cell = pPath.substr(pPath.rfind('/') + 1);
    // The name is what follows the last slash: "BoxView/Panel/Pages/Paper/Select_纸人" becomes
    // "Select_纸人". A path without a slash is kept whole, since rfind gives npos and npos + 1 is 0.
    // Other paths that failed above come here too, but just the objects in BoxView are searched.
    if (Ref<Transform> box = pCanvas->transform()->Find("BoxView"))
    {
        // Depth-first with a stack of its own, starting at BoxView itself. The child pushed last
        // is visited first, so of two objects with the same name the one in the later branch wins.
        std::vector<Ref<Transform>> todo{box};
        while (!todo.empty())
        {
            Ref<Transform> t = todo.back();
            todo.pop_back();
            if (t->gameObject()->name() == cell) return t->gameObject()->GetComponent<RectTransform>();
            for (int i = 0; i < t->childCount(); ++i)
                todo.push_back(t->GetChild(i));
        }
    }
    return {};
}

/// A panel of the tutorial: a title, a text and a button.
Ref<GameObject> Panel(const Ref<Canvas>& pCanvas, const char* pName, const char* pTitle, const char* pText,
                      const char* pButton, std::function<void()> pClick)
{
    // The shade and the panel hang below one root, and that root is what the caller gets, so both
    // can be shown or hidden as one object.
    Ref<RectTransform> root = Fill(pName, pCanvas->transform());
    AddImage(Fill("Shade", root), "", kDim);
    Ref<RectTransform> panel = Box("Panel", root, kCentre, Vector2(0, 0), Vector2(680, 380));
    AddImage(panel, "Panel");
    AddLabel(Box("Title", panel, Vector2(0.5f, 1), Vector2(0, -50), Vector2(600, 60)), pTitle, 40, kGold);
    AddLabel(Box("Text", panel, kCentre, Vector2(0, 10), Vector2(600, 120)), pText, 28, Color::white());
    Ref<Button> button = MakeButton("StartBtn", panel, Vector2(0.5f, 0), Vector2(0, 70), Vector2(240, 72),
                                    "ButtonGreen", "");
    AddLabel(Box("Text", button->transform(), kCentre, Vector2(0, 2), Vector2(240, 72)), pButton, 30,
             Color::white());
    // The handler is moved into the button, which keeps it after this function has returned.
    button->onClick.AddListener(std::move(pClick));
    return root->gameObject();
}
} // namespace

void BuildModeGuide(GameMode pMode, const Ref<Canvas>& pGameCanvas)
{
    // Chooses between the modes throughout the function; whatever is not City is built as Burst.
    const bool city = pMode == GameMode::City;
    // Above the play views, so the mask dims them all.
    Ref<Canvas> canvas = MakeCanvas("GuideCanvas", 20);
    Ref<GuideMgr> guide = canvas->gameObject()->AddComponent<GuideMgr>();
    guide->type = city ? GuideType::CityMode : GuideType::BurstMode;

    Ref<RectTransform> maskRoot = Fill("GuideMask", canvas->transform());
    Ref<GuideMask> mask = maskRoot->gameObject()->AddComponent<GuideMask>();
    const char* names[] = {"Bottom", "Top", "Left", "Right"};
    // The loop runs over the mask's own panel array, so names must hold at least as many entries
    // as that array, in the order the mask expects. The panels start at the centre with no size.
    for (std::size_t i = 0; i < mask->panels.size(); ++i)
        mask->panels[i] = AddImage(Box(names[i], maskRoot, kCentre, Vector2(0, 0), Vector2(0, 0)), "", kDim);
    guide->mask = mask;

    // The hand and the tips lie over the highlighted area. With raycastTarget off on their images
    // and texts, a press passes through them to the control beneath.
    Ref<RectTransform> hand = Box("Hand", maskRoot, kCentre, Vector2(0, 0), Vector2(64, 64));
    AddImage(hand, "", kGold)->raycastTarget = false;
    AddLabel(Box("Text", hand, kCentre, Vector2(0, 0), Vector2(64, 64)), "↖", 44, kInk)->raycastTarget = false;
    guide->hand = hand;
    Ref<RectTransform> tips = Box("Tips", maskRoot, kCentre, Vector2(0, 0), Vector2(360, 120));
    AddImage(tips, "Panel")->raycastTarget = false;
    guide->tips = tips;
    guide->tipsText = AddLabel(Box("Text", tips, kCentre, Vector2(0, 0), Vector2(340, 100)), "", 28, Color::white());
    guide->tipsText->raycastTarget = false;

    // Either table decays to a plain pointer here and loses its length, so the count is taken from
    // the array itself, by the same flag.
    const auto* steps = city ? kCitySteps : kBurstSteps;
    const std::size_t count = city ? std::size(kCitySteps) : std::size(kBurstSteps);
    for (std::size_t i = 0; i < count; ++i)
    {
        const SStep& s = steps[i];
        GuideParme step;
        step.name = s.name;
        step.raycast = s.raycast;
        step.control = s.control;
        step.controlName = s.controlName;
        // Resolved now and kept: a control that is replaced later is not looked up again.
        step.rect = FindTarget(pGameCanvas, s.target);
        if (!step.rect) log::Warning(std::string("Tutorial step ") + s.name + ": no " + s.target, "ModeGuide");
        step.offset = s.offset;
        step.size = Vector2(380, 120);
        step.tips = s.tips;
        guide->parmes.push_back(step);
    }
    // Controls that the game canvas does not have are left out without a message.
    for (const char* control : {"FireBtn", "ThrowBtn", "JumpBtn", "JetBtn"})
        if (Ref<Transform> found = pGameCanvas->transform()->Find(std::string("PlayerView/PlayControls/") + control))
            guide->controls.push_back(found->gameObject());

    // The click handlers outlive this function, so they hold a Ref by value and test it at each
    // click.
    Ref<GuideMgr> self = guide;
    guide->guideStart = Panel(canvas, "GuideStart", "新手教程",
                              city ? "在城市里放置单位，用武器摧毁建筑" : "召唤单位，和Boss一决高下", "开始教程",
                              [self]
                              {
                                  if (self) self->GuideStart();
                              });
    if (!city)
    {
        // The enemies' tab takes the tutorial on when it turns on (the picker's tabs call nothing else).
        const Ref<Transform> tab = pGameCanvas->transform()->Find(kEnemyTab);
        const Ref<Transform> box = pGameCanvas->transform()->Find("BoxView");
        // Either Ref stays empty when its object is missing, and the test below then needs no
        // separate case for it.
        const Ref<Toggle> toggle = tab ? tab->gameObject()->GetComponent<Toggle>() : Ref<Toggle>();
        const Ref<BoxView> view = box ? box->gameObject()->GetComponent<BoxView>() : Ref<BoxView>();
        if (toggle && view)
            toggle->onValueChanged.AddListener(
                [view](bool pOn)
                {
                    // The toggle reports turning off as well as on; without the test on pOn,
                    // leaving the enemy tab would move the tutorial on too.
                    if (pOn && view) view->OnClick_Guided();
                });
        else
            log::Warning(std::string("Tutorial: no picker tab ") + kEnemyTab, "ModeGuide");
    }
    // This panel's button calls NextStep, where the start panel's calls GuideStart. In City
    // guideEnd is left unset.
    if (!city)
        guide->guideEnd = Panel(canvas, "GuideEnd", "准备战斗", "Boss的核心受到保护，先摧毁它的其他部位！", "开始战斗",
                                [self]
                                {
                                    if (self) self->NextStep();
                                });
}
