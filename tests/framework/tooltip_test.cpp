/*
 * Drives the tooltip queue, the scale pulse, the option switch and the interface sounds through an
 * engine that moves in fixed steps, so durations become frame counts instead of depending on the
 * clock. The tests build their objects by hand, mostly inactive at first, so that a component
 * wakes with its references and settings already in place. They then push input in through a
 * public call or an event and read the outcome from texts, colours, scales or playing audio
 * sources. Tooltips and pulses need runner steps to progress, while clicks, language changes and
 * sounds take effect inside the call.
 */
#include "support/TempDir.h"

#include "framework/audio/CSoundManagerBase.h"
#include "framework/translation/CTranslation.h"
#include "framework/ui/CScaleAnimationComponent.h"
#include "framework/ui/CSwitchButtonBase.h"
#include "framework/ui/CTooltipController.h"
#include "framework/ui/CUISoundBase.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

using namespace TolvarEngine;

namespace
{
// A complete tooltip box with a label child. The runner is declared first, so it exists before the
// constructor body creates objects and is destroyed after the references to them.
struct TooltipRig
{
    // At 0.05 s a step, 1 s is 20 steps and a 0.25 s fade is 5; the frame arithmetic in the tests
    // relies on this.
    engine::TestRunner runner{0.05f};
    engine::Ref<CTooltipController> controller;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> bg;

    TooltipRig()
    {
        auto box = engine::GameObject::Create("tooltip");
        // The controller receives its text and background after AddComponent, so the box stays
        // inactive until both are set. Otherwise it could wake with empty references.
        box->SetActive(false);
        box->AddComponent<engine::RectTransform>();
        bg = box->AddComponent<engine::Image>();
        auto label = engine::GameObject::Create("label", box->transform());
        // Far wider than the longest message used here, which measures 80, so wrapping does not
        // affect the measured size.
        label->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 50});
        text = label->AddComponent<engine::Text>();
        text->font = engine::Font::Fixed();
        text->fontSize = 20;
        controller = box->AddComponent<CTooltipController>();
        controller->tooltipText = text;
        controller->tooltipBg = bg;
        box->SetActive(true);
    }
};
} // namespace

TEST(CTooltipController, WakesHiddenAndShowsQueuedMessagesOneAfterAnother)
{
    TooltipRig rig;
    EXPECT_EQ(rig.text->color.a, 0.0f);
    EXPECT_EQ(rig.bg->color.a, 0.0f);
    rig.controller->AddTooltip("一", 1.0f);
    rig.controller->AddTooltip("二", 1.0f);
    rig.controller->AddTooltip(STooltipData{"三", 0.5f});
    EXPECT_EQ(rig.controller->QueueSize(), 3) << "nothing shows inside the call";
    EXPECT_EQ(rig.text->text(), "");
    rig.runner.Step();
    EXPECT_EQ(rig.controller->QueueSize(), 3) << "two queued plus the one showing";
    EXPECT_EQ(rig.text->text(), "一");

    // Record when each message appears and when its text has fully faded.
    struct Shown
    {
        std::string text;
        int frame;
    };
    // Message 一 is already up after the step above, which counts as frame 1, so the loop begins at
    // 2.
    std::vector<Shown> starts = {{"一", 1}};
    int fadedOut = 0;
    std::string last = "一";
    // The three messages start in frames 1, 28 and 55, and the last one lasts only about 15 more,
    // so the queue is empty well before the loop ends.
    for (int frame = 2; frame < 120; ++frame)
    {
        rig.runner.Step();
        if (rig.text->text() != last)
        {
            last = rig.text->text();
            starts.push_back({last, frame});
        }
        // Seven steps of fading are 0.35 s: past the 0.25 s fade-in and well short of the 1 s
        // hold, so both alphas sit at their targets.
        if (frame == 8)
        {
            EXPECT_FLOAT_EQ(rig.text->color.a, 1.0f) << "faded in";
            EXPECT_FLOAT_EQ(rig.bg->color.a, 0.5f);
        }
        // The text is transparent before its fade-in too, so the early frames are ignored; the
        // fadedOut == 0 test keeps the first match.
        if (last == "一" && rig.text->color.a == 0.0f && fadedOut == 0 && frame > 8)
            fadedOut = frame;
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1].text, "二");
    EXPECT_EQ(starts[2].text, "三");
    // Shown in frame 1, faded in from frame 2, held 1 s including the fade-in, then 0.25 s of fade-out.
    EXPECT_EQ(fadedOut, 2 + 20 + 5);
    EXPECT_EQ(starts[1].frame, fadedOut + 1) << "the next message starts in the frame after the fade-out";
    // The first two messages both last 1 s, so their cycles are equal: 28 - 1 = 27 frames and 55 -
    // 28 = 27.
    EXPECT_EQ(starts[2].frame - starts[1].frame, starts[1].frame - starts[0].frame);
    EXPECT_EQ(rig.controller->QueueSize(), 0);
}

TEST(CTooltipController, BoxFitsTheTextAndTheShowActionRuns)
{
    TooltipRig rig;
    int shown = 0;
    rig.controller->OnTooltipShowAction = [&] { ++shown; };
    rig.controller->AddTooltip("世界你好", 2.0f);
    // The second step shows that the action runs once per message and not again on later frames
    // while the message is up.
    rig.runner.RunFrames(2);
    EXPECT_EQ(shown, 1);
    const auto size = rig.controller->currentTooltipSize();
    // Four full-width characters at font size 20 give 4 * 20 = 80, and the line height comes out
    // at 24.
    EXPECT_NEAR(size.x, 80.0f, 0.5f);
    EXPECT_NEAR(size.y, 24.0f, 0.5f);
    const auto rect = rig.controller->transform().As<engine::RectTransform>()->rect();
    // The box is larger than the measured text by 30 in width and 5 in height: 80 + 30 = 110 and
    // 24 + 5 = 29.
    EXPECT_NEAR(rect.width, 110.0f, 0.5f);
    EXPECT_NEAR(rect.height, 29.0f, 0.5f);
}

TEST(CTooltipController, SetParamsClampsAndRefusesAZeroFade)
{
    struct Case
    {
        float text, bg, fade;
        float expectText, expectBg, expectFade;
    };
    // A fade of zero or less rejects the whole call, not just that value: the second case passes
    // text alpha 0.8 and still keeps the default 1.0. With a positive fade the alphas are clamped
    // to 0..1, so 1.5 becomes 1 and -0.2 becomes 0.
    for (const Case c : {Case{1.5f, -0.2f, 0.3f, 1.0f, 0.0f, 0.3f}, Case{0.8f, 0.5f, 0.0f, 1.0f, 0.5f, 0.25f},
                         Case{0.8f, 0.5f, -1.0f, 1.0f, 0.5f, 0.25f}, Case{0.3f, 0.9f, 2.0f, 0.3f, 0.9f, 2.0f}})
    {
        TooltipRig rig;
        rig.controller->SetParams(c.text, c.bg, c.fade);
        EXPECT_FLOAT_EQ(rig.controller->alphaText, c.expectText);
        EXPECT_FLOAT_EQ(rig.controller->alphaBg, c.expectBg);
        EXPECT_FLOAT_EQ(rig.controller->fadeTime, c.expectFade);
    }
}

TEST(CTooltipController, DisablingMidShowDoesNotStallTheQueue)
{
    TooltipRig rig;
    rig.controller->AddTooltip("一", 1.0f);
    rig.controller->AddTooltip("二", 1.0f);
    rig.runner.RunFrames(5);
    ASSERT_TRUE(rig.controller->showing());
    // Disabling abandons the running message: it is hidden at once, with no fade and no further
    // step.
    rig.controller->SetEnabled(false);
    EXPECT_FALSE(rig.controller->showing());
    EXPECT_EQ(rig.text->color.a, 0.0f);
    // 60 steps exceed the 2 * 27 = 54 that both messages would need, so this shows the queue
    // standing still while disabled. Afterwards 一 is not resumed, and the remaining count of 1 is
    // 二 itself on screen.
    rig.runner.RunFrames(60);
    rig.controller->SetEnabled(true);
    rig.runner.RunFrames(2);
    EXPECT_EQ(rig.text->text(), "二") << "the next message shows after re-enabling";
    EXPECT_EQ(rig.controller->QueueSize(), 1);
}

namespace
{
// Counts how often the object reaches the top of a pulse.
int RunPulses(engine::TestRunner& pRunner, engine::Ref<CScaleAnimationComponent> pPulse, int pFrames)
{
    int tops = 0;
    bool atTop = false;
    for (int i = 0; i < pFrames; ++i)
    {
        pRunner.Step();
        const bool top = pPulse->transform()->localScale().x >= pPulse->pulseScale.x - 1e-4f;
        tops += top && !atTop ? 1 : 0;
        atTop = top;
    }
    return tops;
}
} // namespace

TEST(CScaleAnimationComponent, PulsesCountedTimesThenRests)
{
    struct Case
    {
        int count;
        int expectedTops;
        bool activeAfter;
    };
    // 50 steps of 0.1 s are 5 s. With deltaTime at 0.5 a pulse takes 1 s, half up and half down,
    // so the unlimited count of -1 reaches the top 5 times. A count of 0 starts nothing.
    for (const Case c : {Case{2, 2, false}, Case{1, 1, false}, Case{0, 0, false}, Case{-1, 5, true}})
    {
        engine::TestRunner runner(0.1f);
        auto go = engine::GameObject::Create("arrow");
        go->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
        auto pulse = go->AddComponent<CScaleAnimationComponent>();
        // Must be off before the first step, where the component would otherwise start by itself,
        // even in the case with count 0.
        pulse->autoActive = false;
        pulse->deltaTime = 0.5f;
        pulse->StartPulse(c.count);
        EXPECT_EQ(RunPulses(runner, pulse, 50), c.expectedTops) << c.count;
        EXPECT_EQ(pulse->ActivatedPulse(), c.activeAfter) << c.count;
        if (!c.activeAfter)
        {
            EXPECT_EQ(go->transform()->localScale(), engine::Vector3(1.5f, 1.5f, 1.5f)) << "rests at its own scale";
        }
    }
}

TEST(CScaleAnimationComponent, StartWhilePulsingAndInstantStop)
{
    engine::TestRunner runner(0.1f);
    auto go = engine::GameObject::Create("arrow");
    auto pulse = go->AddComponent<CScaleAnimationComponent>();
    pulse->deltaTime = 0.5f;
    pulse->counter = 3;
    runner.Step(); // autoActive starts it at the start step
    ASSERT_TRUE(pulse->ActivatedPulse());
    pulse->StartPulse(1);
    // The automatic start has used one of the 3 pulses, which leaves 2.
    EXPECT_EQ(pulse->counter, 2) << "a second start while pulsing does nothing";
    // These steps leave the scale partway through a pulse, so the instant stop has something to
    // undo.
    runner.RunFrames(3);
    pulse->StopPulseInstant();
    EXPECT_FALSE(pulse->ActivatedPulse());
    EXPECT_EQ(go->transform()->localScale(), engine::Vector3::one());
    runner.RunFrames(10);
    EXPECT_EQ(go->transform()->localScale(), engine::Vector3::one()) << "no tween left running";
}

namespace
{
// Replaces the refresh hook with a counter, so a test can tell how often the option was applied.
class QualitySwitch : public CSwitchButtonBase
{
public:
    int refreshed = 0;
    void RefreshComponent() override { ++refreshed; }
};

// Points the asset root at a temporary directory and fills it with language tables. It has to
// outlive the loading of those tables.
class Tables
{
public:
    Tables() { engine::Application::SetAssetRoots({m_dir.path()}); }
    void Write(const std::string& pLang, const std::string& pText)
    {
        m_dir.Write("Resources/Localizations/" + pLang + ".txt", pText);
        // A table loaded earlier could otherwise be served from the cache in place of the new
        // text.
        engine::Resources::ClearCache();
    }

private:
    vmtest::TempDir m_dir;
};
} // namespace

TEST(CSwitchButtonBase, WrapsBothWaysAndShowsTheTranslatedOption)
{
    Tables tables;
    // No language is set before the clicks, so the labels come from zh, the default table. The en
    // table needs just Q.Low because the clicks end at index 0.
    tables.Write("zh", "\"Q.Low\":\"\":\"低\"\n\"Q.Mid\":\"\":\"中\"\n\"Q.High\":\"\":\"高\"\n");
    tables.Write("en", "\"Q.Low\":\"\":\"Low\"\n");
    engine::TestRunner runner;
    auto go = engine::GameObject::Create("quality");
    go->SetActive(false);
    auto prev = engine::GameObject::Create("prev")->AddComponent<engine::Button>();
    auto next = engine::GameObject::Create("next")->AddComponent<engine::Button>();
    auto label = engine::GameObject::Create("label")->AddComponent<engine::Text>();
    auto sw = go->AddComponent<QualitySwitch>();
    sw->previousButton = prev;
    sw->nextButton = next;
    sw->currentComponentText = label;
    sw->componentTextKeys = {"Q.Low", "Q.Mid", "Q.High"};
    go->SetActive(true);

    struct Step
    {
        bool forward;
        int index;
        const char* label;
    };
    // The index starts at 0, so the first step back wraps to 2 and the next step forward wraps to
    // 0 again.
    for (const Step s : {Step{false, 2, "高"}, Step{true, 0, "低"}, Step{true, 1, "中"}, Step{false, 0, "低"},
                         Step{false, 2, "高"}, Step{true, 0, "低"}})
    {
        (s.forward ? next : prev)->onClick.Invoke();
        EXPECT_EQ(sw->currentComponentIndex, s.index);
        EXPECT_EQ(label->text(), s.label);
    }
    // Six clicks give six refreshes, so activation itself adds none.
    EXPECT_EQ(sw->refreshed, 6);
    CTranslation::Instance()->SetLanguage("en");
    EXPECT_EQ(label->text(), "Low") << "the label follows language changes";

    // An empty list leaves no range to wrap in, so the method must leave before it moves the index
    // or refreshes.
    sw->componentTextKeys.clear();
    sw->button_NextOption();
    EXPECT_EQ(sw->currentComponentIndex, 0) << "no options: nothing changes";
    EXPECT_EQ(sw->refreshed, 6);
}

namespace
{
class Manager : public Audio::CSoundManagerBase
{
};

// A sound with one clip that carries its name, so a playing source can be matched to the asset. It
// supplies no manager of its own; the one returned by UISound does the playing.
class Asset : public Audio::CAudioClipBase
{
public:
    explicit Asset(const std::string& pName)
    {
        clips.push_back(engine::AudioClip::Create(pName, 100, 1, 1000));
    }
    int GetId() const override { return 4; }
    int GetCategory() const override { return 6; }
    engine::Ref<Audio::CSoundManagerBase> GetManager() const override { return {}; }
    int GetCustomCurveId() const override { return 0; }
};

class UISound : public CUISoundBase
{
public:
    engine::Ref<Audio::CSoundManagerBase> manager;
    engine::Ref<Audio::CSoundManagerBase> GetSoundManager() override { return manager; }
};

// Gives one name per playing source, so a clip started twice appears twice. Call it right after
// the event, without a step in between, because a clip may end as time advances.
std::vector<std::string> Played(const engine::Ref<Manager>& pManager)
{
    std::vector<std::string> out;
    for (const auto& s : pManager->sharedSources())
        if (s->isPlaying())
        {
            out.push_back(s->clip->name());
            EXPECT_EQ(s->spatialBlend, 0.0f) << "interface sounds are 2D";
            EXPECT_FALSE(s->loop);
        }
    return out;
}
} // namespace

TEST(CUISoundBase, PlaysHoverAndClickSoundsByTheWidgetState)
{
    struct Case
    {
        const char* name;
        bool button, toggle, interactable, errorSet;
        std::vector<std::string> played;
    };
    // Button and toggle answer a click independently, hence two sounds for a widget with both. The
    // interactable flag is applied to the button alone.
    const Case cases[] = {
        {"interactable button", true, false, true, true, {"ok"}},
        {"locked button, error sound set", true, false, false, true, {"error"}},
        {"locked button, no error sound", true, false, false, false, {}},
        {"toggle", false, true, true, true, {"ok"}},
        {"button and toggle", true, true, true, true, {"ok", "ok"}},
        {"neither", false, false, true, true, {}},
    };
    for (const Case& c : cases)
    {
        // A new runner and manager for each case keep sounds of an earlier case out of the list.
        engine::TestRunner runner;
        auto managerObject = engine::GameObject::Create("root");
        auto manager = managerObject->AddComponent<Manager>();
        manager->Init(manager);
        auto go = engine::GameObject::Create("widget");
        go->SetActive(false);
        if (c.button)
            go->AddComponent<engine::Button>()->SetInteractable(c.interactable);
        if (c.toggle)
            go->AddComponent<engine::Toggle>();
        auto sound = go->AddComponent<UISound>();
        sound->manager = manager;
        sound->clickSoundOk = std::make_shared<Asset>("ok");
        if (c.errorSet)
            sound->clickSoundError = std::make_shared<Asset>("error");
        go->SetActive(true);
        engine::PointerEventData data;
        sound->OnPointerClick(data);
        EXPECT_EQ(Played(manager), c.played) << c.name;
    }

    engine::TestRunner runner;
    auto manager = engine::GameObject::Create("root")->AddComponent<Manager>();
    manager->Init(manager);
    auto go = engine::GameObject::Create("widget");
    go->SetActive(false);
    auto sound = go->AddComponent<UISound>();
    sound->manager = manager;
    go->SetActive(true);
    engine::PointerEventData data;
    sound->OnPointerEnter(data);
    EXPECT_TRUE(Played(manager).empty()) << "no hover sound set";
    // Assigned after activation, so the field must be read when the event arrives. Unlike the
    // click, hovering needs no button or toggle on the object.
    sound->pointerEnter = std::make_shared<Asset>("hover");
    sound->OnPointerEnter(data);
    EXPECT_EQ(Played(manager), (std::vector<std::string>{"hover"}));
}
