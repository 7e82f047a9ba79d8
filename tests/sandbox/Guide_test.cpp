// The tutorial: the start panel, steps moved on by the player's actions (and nothing else), the dimming
// mask round the step's control, the controls it leaves usable, and the ends of City and Burst with
// their stored flags.
#include "sandbox/DataMgr.h"
#include "sandbox/ModeParts.h"
#include "sandbox/modes/GuideMask.h"
#include "sandbox/modes/GuideMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{
// Builds a small tutorial canvas in code and walks GuideMgr through it, checking the step index,
// the panels, the mask, the usable controls and the stored flags. This helper makes each rectangle
// with both anchors on one point and a centred pivot, so its size is exactly pSize. A test stores
// the DataMgr flags first, then calls Build, which fills in the guide and steps one frame so that
// it starts with them. After that GuideStart opens step 0 and each NextStep moves on by one. The
// guided and moveDisabled flags are static, so they are read through the class.
Ref<RectTransform> Rect(const Ref<Transform>& pParent, const char* pName, Vector2 pAnchor, Vector2 pSize)
{
    Ref<GameObject> go = GameObject::Create(pName, pParent);
    Ref<RectTransform> rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(pAnchor, pAnchor);
    rt->SetPivot(Vector2(0.5f, 0.5f));
    rt->SetSizeDelta(pSize);
    rt->SetAnchoredPosition(Vector2(0, 0));
    return rt;
}

struct Guide : ::testing::Test
{
    TestRunner runner{0.02f};
    Ref<GuideMgr> guide;
    Ref<Canvas> canvas;
    std::vector<Ref<GameObject>> controls;

    /// A tutorial of pSteps steps over a canvas with four controls; step 2 leaves only "Fire" usable.
    void Build(GuideType pType, int pSteps, bool pSkip = false)
    {
        Ref<GameObject> root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        // Everything assigned to the guide from here on must be in place before the runner's step
        // at the end of Build, which is when it first gets a frame to act on its type, skip flag
        // and steps.
        guide = root->AddComponent<GuideMgr>();
        guide->type = pType;
        guide->skip = pSkip;
        Ref<RectTransform> maskRoot = Rect(root->transform(), "Mask", Vector2(0.5f, 0.5f), Vector2(0, 0));
        // Replaces the single anchor point with the parent's opposite corners; with a size delta
        // of zero, the mask then covers the whole canvas.
        maskRoot->SetAnchors(Vector2(0, 0), Vector2(1, 1));
        maskRoot->SetSizeDelta(Vector2(0, 0));
        Ref<GuideMask> mask = maskRoot->gameObject()->AddComponent<GuideMask>();
        for (auto& panel : mask->panels)
            panel = Rect(maskRoot, "Dim", Vector2(0.5f, 0.5f), Vector2(0, 0))->gameObject()->AddComponent<Image>();
        guide->mask = mask;
        guide->hand = Rect(root->transform(), "Hand", Vector2(0.5f, 0.5f), Vector2(40, 40));
        guide->tips = Rect(root->transform(), "Tips", Vector2(0.5f, 0.5f), Vector2(100, 40));
        guide->tipsText = guide->tips->gameObject()->AddComponent<Text>();
        guide->guideStart = GameObject::Create("Start", root->transform());
        // Only a Burst tutorial gets an end panel; for City guideEnd stays unset, and that
        // tutorial has to finish without it.
        if (pType == GuideType::BurstMode) guide->guideEnd = GameObject::Create("End", root->transform());
        for (const char* name : {"Fire", "Jump", "Throw", "Jet"})
            controls.push_back(Rect(root->transform(), name, Vector2(1, 0), Vector2(100, 100))->gameObject());
        guide->controls = controls;
        for (int i = 0; i < pSteps; ++i)
        {
            // Steps differ by index so that each rule has its own case: step 2 alone lets touches
            // through and names "Fire" as its control, and step 3 alone sets control, which brings
            // the others back. The target wraps round after four, so step 4 points at "Fire"
            // again.
            GuideParme step;
            step.name = "step " + std::to_string(i);
            step.rect = controls[static_cast<std::size_t>(i % 4)]->GetComponent<RectTransform>();
            step.raycast = i != 2;
            step.control = i == 3;
            step.controlName = i == 2 ? "Fire" : "";
            step.offset = Vector3(-120, 80, 0);
            step.tips = "tip " + std::to_string(i);
            guide->parmes.push_back(step);
        }
        runner.Step();
    }

    // Gives one digit per control in the order Fire, Jump, Throw, Jet, so "1000" means that only
    // Fire is active.
    std::string Shown() const
    {
        std::string s;
        for (const auto& control : controls)
            s += control->activeSelf() ? '1' : '0';
        return s;
    }
};
} // namespace

TEST_F(Guide, BurstStepsThroughItsStepsThenItsEndPanelAndStoresThatItIsDone)
{
    // True means the tutorial is still to be shown. It has to be stored before Build, whose step
    // starts the guide.
    DataMgr::BurstGuided(true);
    Build(GuideType::BurstMode, 5);
    ASSERT_TRUE(GuideMgr::guided);
    EXPECT_EQ(RunningGuide(), guide.Get()) << "it signs in as the mode's tutorial";
    EXPECT_FALSE(guide->guideStart->activeSelf());
    EXPECT_FALSE(guide->mask->gameObject()->activeSelf());
    guide->GuideInit();
    EXPECT_TRUE(guide->guideStart->activeSelf());
    guide->GuideStart();
    EXPECT_FALSE(guide->guideStart->activeSelf());
    EXPECT_EQ(guide->guideIndex, 0);
    EXPECT_TRUE(guide->mask->gameObject()->activeSelf());
    EXPECT_EQ(guide->tipsText->text(), "tip 0");
    // Step 0 is already open, so four calls reach index 4, the last of five steps.
    for (int i = 1; i <= 4; ++i)
    {
        guide->NextStep();
        EXPECT_EQ(guide->guideIndex, i);
        EXPECT_TRUE(GuideMgr::guided);
    }
    // Index 5 equals the number of steps: the mask goes and the end panel opens, but the stored
    // flag stays true. It takes one more call, to index 6, to close the panel, store the flag as
    // false and sign the guide out.
    guide->NextStep();
    EXPECT_EQ(guide->guideIndex, 5);
    EXPECT_TRUE(GuideMgr::guided) << "the end panel waits";
    EXPECT_TRUE(guide->guideEnd->activeSelf());
    EXPECT_FALSE(guide->mask->gameObject()->activeSelf());
    EXPECT_TRUE(DataMgr::BurstGuided());
    guide->NextStep();
    EXPECT_EQ(guide->guideIndex, 6);
    EXPECT_FALSE(GuideMgr::guided);
    EXPECT_FALSE(guide->guideEnd->activeSelf());
    EXPECT_FALSE(DataMgr::BurstGuided()) << "stored as done";
    EXPECT_EQ(RunningGuide(), nullptr);
    guide->NextStep();
    EXPECT_EQ(guide->guideIndex, 6) << "a finished tutorial hears no more steps";
}

TEST_F(Guide, CityEndsAfterItsLastStep)
{
    DataMgr::CityGuided(true);
    Build(GuideType::CityMode, 5);
    guide->GuideStart();
    for (int i = 1; i <= 4; ++i)
        guide->NextStep();
    EXPECT_TRUE(GuideMgr::guided);
    EXPECT_TRUE(guide->mask->gameObject()->activeSelf());
    // The same call that only opens the end panel in Burst ends the tutorial here: at index 5
    // guided is false and the flag is stored at once.
    guide->NextStep();
    EXPECT_EQ(guide->guideIndex, 5);
    EXPECT_FALSE(GuideMgr::guided);
    EXPECT_FALSE(GuideMgr::moveDisabled);
    EXPECT_FALSE(guide->mask->gameObject()->activeSelf());
    EXPECT_FALSE(DataMgr::CityGuided());
}

TEST_F(Guide, SkippedOrAlreadyShownTheTutorialDoesNotRunAndTheStoredFlagsStay)
{
    // With the City flag still true, skip is the only thing that can keep this tutorial from
    // running. The two flags get different values so that a write to either would show.
    DataMgr::CityGuided(true);
    DataMgr::BurstGuided(false);
    Build(GuideType::CityMode, 5, true);
    EXPECT_FALSE(GuideMgr::guided);
    guide->GuideInit();
    EXPECT_FALSE(guide->guideStart->activeSelf());
    EXPECT_EQ(RunningGuide(), nullptr);
    EXPECT_TRUE(DataMgr::CityGuided());
    EXPECT_FALSE(DataMgr::BurstGuided());
}

TEST_F(Guide, EachStepDimsRoundItsControlPointsAtItAndLimitsTheControls)
{
    DataMgr::CityGuided(true);
    Build(GuideType::CityMode, 5);
    guide->GuideStart();
    // Gives the mask, hand and tip a frame to take their places before their positions are read.
    runner.Step();
    // The hole is the control's rectangle; the hand stands at its bottom-right corner with the tip beside.
    const engine::Rect target = controls[0]->GetComponent<RectTransform>()->worldRect();
    const engine::Rect hole = guide->mask->hole();
    EXPECT_NEAR(hole.xMin(), target.xMin(), 0.5f);
    EXPECT_NEAR(hole.yMax(), target.yMax(), 0.5f);
    EXPECT_NEAR(guide->hand->position().x, target.xMax(), 0.5f);
    EXPECT_NEAR(guide->hand->position().y, target.yMin(), 0.5f);
    // The step's offset is -120 in x, measured from the hand's corner at the target's right edge.
    EXPECT_NEAR(guide->tips->position().x, target.xMax() - 120, 0.5f);
    EXPECT_TRUE(guide->mask->panels[0]->raycastTarget) << "touches outside the hole are taken";

    struct Case
    {
        int step;
        const char* shown;
        bool moveDisabled;
        bool blocking;
    };
    // The rows follow step 0 in order, one NextStep each, so row 3 also proves that the limits set
    // by step 2 are lifted: the three hidden controls return and moving is allowed again.
    const Case cases[] = {
        {1, "1111", false, true},  // touches blocked, controls as they were
        {2, "1000", true, false},  // free touches, only the fire button
        {3, "1111", false, true},  // all controls back
    };
    for (const Case& c : cases)
    {
        guide->NextStep();
        runner.Step();
        EXPECT_EQ(guide->guideIndex, c.step);
        EXPECT_EQ(Shown(), c.shown) << c.step;
        EXPECT_EQ(GuideMgr::moveDisabled, c.moveDisabled) << c.step;
        // The static flag and the method the rest of the mode can ask must agree.
        EXPECT_EQ(guide->MoveDisabled(), c.moveDisabled) << c.step;
        EXPECT_EQ(guide->mask->panels[1]->raycastTarget, c.blocking) << c.step;
    }
}
