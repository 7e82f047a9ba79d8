/*
 * Tests countdowns that must survive pauses and restarts, along with the typed getters of the
 * online settings. Two kinds of time are moved separately: the runner advances frames, while the
 * held clock changes only when a test says so, which lets a test imitate hours spent in the
 * background within one frame. Timestamps pass through Prefs as decimal text, so tests plant a
 * stamp before a component is enabled or read it back afterwards. The runner has to be constructed
 * before the clock is held, because its reset releases the clock.
 */
#include "framework/countdown/CEventController.h"
#include "framework/countdown/CHourBonusButton.h"
#include "framework/countdown/COnlineSettings.h"
#include "framework/countdown/CRateController.h"
#include "framework/countdown/CRealTimeCounter.h"

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TolvarEngine;
using engine::DateTime;
using engine::SteadyDateTimeControl;

namespace
{
// Every countdown here runs on a held steady clock, moved on only by the test.
struct HeldClock
{
    HeldClock()
    {
        // Holding in the constructor and releasing in the destructor frees the clock even when a
        // failed ASSERT leaves the test early. The fixed start makes the expected stamps and
        // remaining times exact.
        SteadyDateTimeControl::Hold(DateTime(2026, 5, 4, 10, 30, 0, 0, engine::DateTimeKind::Utc));
    }
    ~HeldClock() { SteadyDateTimeControl::Release(); }
    static void Advance(double pSeconds) { SteadyDateTimeControl::Advance(pSeconds); }
};

// Writes a time in the form ReadTimestamp parses: the signed 64-bit binary value as decimal text.
std::string StampText(DateTime pTime)
{
    return std::to_string(pTime.ToBinary());
}
} // namespace

TEST(CEventControllerStamp, LocalTimesRoundTripAsNegativeDecimalsAndBadTextMeansNone)
{
    HeldClock clock;
    const DateTime now = CEventController::Now();
    CEventController::WriteTimestamp("stamp", now);
    const std::string text = engine::Prefs::GetString("stamp");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), '-') << "local stamps carry bit 63";
    EXPECT_EQ(CEventController::ReadTimestamp("stamp", DateTime()), now);
    EXPECT_EQ(CEventController::ReadTimestamp("stamp", DateTime()).Kind(), engine::DateTimeKind::Local);

    // This fallback differs from the default DateTime, so a reader that returned an empty time
    // instead of the given one would be noticed.
    const DateTime fallback(2020, 1, 1);
    struct Case
    {
        const char* stored;
        bool valid;
    };
    // Besides plain garbage, the rows cover a trailing letter, a trailing space and a number too
    // long for 64 bits, so the whole text has to parse. "0" is a proper number but still means no
    // stamp.
    const std::vector<Case> cases = {
        {"0", false},     {"", false},    {"abc", false},
        {"-123x", false}, {"12 ", false}, {"99999999999999999999999", false},
        {"--5", false},
    };
    for (const Case& c : cases)
    {
        engine::Prefs::SetString("stamp", c.stored);
        EXPECT_EQ(CEventController::ReadTimestamp("stamp", fallback), fallback) << '"' << c.stored << '"';
    }
    EXPECT_EQ(CEventController::ReadTimestamp("absent", fallback), fallback);
}

namespace
{
// Builds the bonus button the way a loaded scene would present it: inactive while its fields are
// filled, then activated. The stamp is written before that, because enabling the component is what
// reads it. Member order matters here, since members are constructed in the order they are
// declared.
struct HourRig
{
    engine::TestRunner runner{0.25f}; // first: its engine reset releases the clock
    HeldClock clock;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    engine::Ref<CHourBonusButton> bonus;

    // pStartedAgo: seconds since the stored period began; negative stores no stamp.
    explicit HourRig(double pStartedAgo)
    {
        if (pStartedAgo >= 0)
            engine::Prefs::SetString("hourButton",
                                     StampText(CEventController::Now().AddSeconds(-pStartedAgo)));
        object = engine::GameObject::Create("bonus");
        // Adding the component to an active object would enable it before its text and ids are
        // set.
        object->SetActive(false);
        button = object->AddComponent<engine::Button>();
        text = engine::GameObject::Create("time")->AddComponent<engine::Text>();
        bonus = object->AddComponent<CHourBonusButton>();
        bonus->eventTimeData = "";
        bonus->timeText = text;
        bonus->finalTextId = "HourBonus.Ready";
        object->SetActive(true);
    }
};
} // namespace

TEST(CHourBonusButton, WithoutStampAFullPeriodCountsDownOnceASecond)
{
    HourRig rig(-1);
    EXPECT_EQ(rig.bonus->eventTimeData, "hourButton");
    EXPECT_FALSE(rig.button->interactable());
    EXPECT_TRUE(rig.bonus->IsRunning());
    rig.runner.Step();
    EXPECT_EQ(rig.text->text(), "03:00:00");
    // Both times have to move: the clock decides what remains, while the frames give the countdown
    // the chance to refresh its text. 10800 - 1 = 10799 s reads 02:59:59.
    HeldClock::Advance(1.0);
    rig.runner.RunSeconds(1.0f);
    EXPECT_EQ(rig.text->text(), "02:59:59");
    EXPECT_FALSE(rig.button->interactable());
}

TEST(CHourBonusButton, PeriodOverAtEnableMakesTheBonusAvailableAtOnce)
{
    struct Case
    {
        double startedAgo;
        bool available;
    };
    // 10800 s ago leaves 0 whole seconds: the period is over, and restarting it would take the bonus away.
    const std::vector<Case> cases = {{10799.0, false}, {10800.0, true}, {10801.0, true}, {50000.0, true}};
    for (const Case& c : cases)
    {
        // Each case builds a new rig, which overwrites the stored stamp and resets the engine
        // through its runner.
        HourRig rig(c.startedAgo);
        EXPECT_EQ(rig.button->interactable(), c.available) << c.startedAgo;
        rig.runner.Step();
        if (c.available)
        {
            EXPECT_EQ(rig.text->text(), rig.bonus->finalText) << c.startedAgo;
            EXPECT_EQ(rig.text->text(), "领取奖励");
            EXPECT_LE(rig.bonus->GetRemainingTime(), 0) << "the period was kept, not restarted";
        }
        else
            EXPECT_EQ(rig.text->text(), "00:00:01") << c.startedAgo;
    }
}

TEST(CHourBonusButton, TimeAwayEndsTextAndButtonTogetherAndAClickStartsAFreshPeriod)
{
    HourRig rig(-1);
    rig.runner.Step();
    // A long stay in the background: frames barely advance, the steady clock moves on.
    HeldClock::Advance(4 * 3600.0);
    rig.runner.Step();
    EXPECT_TRUE(rig.button->interactable());
    EXPECT_FALSE(rig.bonus->IsRunning());
    // A further second of frames shows that no leftover countdown writes over the final text.
    rig.runner.RunSeconds(1.0f);
    EXPECT_EQ(rig.text->text(), "领取奖励");

    // The click takes effect without a frame in between: the button locks and the full period is
    // shown at once.
    rig.bonus->ResetClickAction();
    EXPECT_FALSE(rig.button->interactable());
    EXPECT_EQ(rig.text->text(), "03:00:00");

    engine::FrameLoop::SendApplicationPause(true);
    // The clock has not moved since the click, so the stored start of the period equals the
    // current time.
    EXPECT_EQ(CEventController::ReadTimestamp("hourButton", DateTime()), CEventController::Now())
        << "the period's start is stored when the app goes to the background";
}

TEST(CHourBonusButton, CountdownTextShowsTotalHoursAndTheChosenParts)
{
    struct Case
    {
        std::int64_t remaining;
        bool hours, minutes, seconds;
        const char* text;
    };
    // Hours are not folded into days: 90061 = 25 * 3600 + 61 gives 25:01:01. A part that is
    // switched off is dropped and its time is not carried into the others: 239 s is 3 min 59 s,
    // which without minutes reads 0059. 3725 s is 1 h 2 min 5 s.
    const std::vector<Case> cases = {
        {10800, true, true, true, "03:00:00"}, {3599, true, true, true, "00:59:59"},
        {90061, true, true, true, "25:01:01"}, {360000, true, true, true, "100:00:00"},
        {239, true, false, true, "0059"},      {239, false, true, true, "03:59"},
        {3725, true, true, false, "01:02"},    {3725, false, false, true, "05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHourBonusButton::FormatRemaining(c.remaining, c.hours, c.minutes, c.seconds), c.text)
            << c.remaining;
}

namespace
{
// Counts how often the controller prompts and calls back, and reads the stored number of prompts
// from Prefs, so a test sees what would outlive the session and not just a field of the
// controller.
struct RateRig
{
    engine::TestRunner runner{0.5f};
    HeldClock clock;
    engine::Ref<CRateController> rate;
    int prompts = 0;
    int callbacks = 0;

    RateRig()
    {
        auto object = engine::GameObject::Create("rate");
        rate = object->AddComponent<CRateController>();
    }
    bool Start()
    {
        // Both lambdas capture the rig by address, so the rig has to stay where it is while the
        // timer can still fire.
        return rate->StartTimer([this] { ++prompts; }, [this] { ++callbacks; });
    }
    int Shown() const { return engine::Prefs::GetInt("CRateControllerRateMenuShown", 0); }
};
} // namespace

TEST(CRateController, PromptsOncePerPeriodUntilTheLimit)
{
    // Five earlier prompts leave room for exactly one more, which lets a single test cover both
    // the last allowed prompt and the refusal after it.
    engine::Prefs::SetInt("CRateControllerRateMenuShown", 5);
    RateRig rig;
    EXPECT_EQ(rig.rate->eventTimeData, "CRateControllerRateTime");
    ASSERT_TRUE(rig.Start()) << "5 + 1 < 7";
    EXPECT_TRUE(rig.rate->IsRunning());
    rig.rate->RestartTimer(); // a countdown runs: nothing more starts
    // 10799 s is one second short of the period of 10800 s, so the three frames after it must not
    // prompt.
    HeldClock::Advance(10799.0);
    rig.runner.RunFrames(3);
    EXPECT_EQ(rig.prompts, 0);
    HeldClock::Advance(1.0);
    // One frame would do to prompt; the extra ones would reveal a second prompt for the same
    // period.
    rig.runner.RunFrames(3);
    EXPECT_EQ(rig.prompts, 1) << "one prompt per period";
    EXPECT_EQ(rig.callbacks, 1);
    EXPECT_EQ(rig.Shown(), 6);
    EXPECT_TRUE(rig.rate->waitForMenuActionEnd);

    // Answering the prompt clears the wait and would start the next period, but the limit is now
    // reached, so no countdown runs.
    rig.rate->OnMenuAction();
    EXPECT_FALSE(rig.rate->waitForMenuActionEnd);
    EXPECT_FALSE(rig.rate->IsRunning()) << "6 + 1 reaches 7";
    EXPECT_FALSE(rig.Start());
    // Nearly twice the period passes here, so a countdown that had started in spite of the refusal
    // would prompt.
    HeldClock::Advance(20000.0);
    rig.runner.RunFrames(3);
    EXPECT_EQ(rig.prompts, 1);
}

TEST(CRateController, PausedRefusesAndAnsweredPromptStartsAFreshPeriod)
{
    RateRig rig;
    // While paused, StartTimer returns false and leaves nothing running, so it has to be called
    // again once the pause is lifted.
    rig.rate->IsPaused = true;
    EXPECT_FALSE(rig.Start());
    EXPECT_FALSE(rig.rate->IsRunning());
    rig.rate->IsPaused = false;
    ASSERT_TRUE(rig.Start());
    HeldClock::Advance(10800.0);
    rig.runner.Step();
    ASSERT_EQ(rig.prompts, 1);
    rig.rate->RestartTimer();
    EXPECT_FALSE(rig.rate->IsRunning()) << "no new period while the prompt is open";
    // The five seconds tell two possible starting points apart: counted from the moment the prompt
    // appeared, 10795 s would remain; counted from the answer, it is 10800.
    HeldClock::Advance(5.0);
    rig.rate->OnMenuAction();
    EXPECT_TRUE(rig.rate->IsRunning());
    EXPECT_EQ(rig.rate->GetRemainingTime(), 10800) << "the next period starts when the prompt was answered";
}

namespace
{
// Replaces the finish hook with a counter, so that a missing or repeated report of the end can be
// seen.
class CountingCounter : public CRealTimeCounter
{
public:
    int finished = 0;
    void OnCountdownFinished() override { ++finished; }
};
} // namespace

TEST(CRealTimeCounter, ResetWhileCheckingReportsTheEndOnce)
{
    engine::TestRunner runner(0.25f);
    HeldClock clock;
    auto object = engine::GameObject::Create("counter");
    // The key and the length are set while the object is inactive, since enabling the counter is
    // what makes it use them.
    object->SetActive(false);
    auto counter = object->AddComponent<CountingCounter>();
    counter->key = "dailyGift";
    counter->timeToCountdown = 60;
    object->SetActive(true);
    EXPECT_DOUBLE_EQ(counter->GetTimeRemaining(), 60.0);
    runner.RunSeconds(2.0f);
    // A check is already running when the two resets come. If each reset started another check
    // without replacing the old one, the end would be reported several times.
    counter->ResetTimer();
    counter->ResetTimer();
    // The stamp of this counter is the end of the countdown, whereas the hour button stores the
    // start of its period.
    EXPECT_EQ(CEventController::ReadTimestamp("dailyGift", DateTime()),
              CEventController::Now().AddSeconds(60));
    HeldClock::Advance(59.0);
    runner.RunSeconds(2.0f);
    EXPECT_EQ(counter->finished, 0);
    // 59 + 2 = 61 s lies past the end at 60. The seconds of frames that follow give a second
    // report the time to appear.
    HeldClock::Advance(2.0);
    runner.RunSeconds(3.0f);
    EXPECT_TRUE(counter->CountdownFinished());
    EXPECT_EQ(counter->finished, 1);
}

TEST(CRealTimeCounter, StoredEndSurvivesARestart)
{
    const DateTime start(2026, 5, 4, 10, 30, 0, 0, engine::DateTimeKind::Utc);
    // Declared outside the block because it is compared after the first session has gone.
    DateTime end;
    {
        // The block is the first session: its runner and object references go out of scope before
        // the second runner is made, leaving only Prefs to carry the time over.
        engine::TestRunner runner(0.25f);
        // The clock is held after the runner exists, as the reset made by its construction would
        // release it.
        SteadyDateTimeControl::Hold(start);
        end = CEventController::Now().AddSeconds(30);
        auto object = engine::GameObject::Create("counter");
        object->SetActive(false);
        auto counter = object->AddComponent<CountingCounter>();
        counter->key = "gift";
        counter->timeToCountdown = 30;
        object->SetActive(true);
        // Quitting is the last event of the first session; from here on the stamp has to be in
        // Prefs for the next session to find.
        engine::FrameLoop::SendApplicationQuit();
    }
    EXPECT_EQ(CEventController::ReadTimestamp("gift", DateTime()), end);
    engine::TestRunner runner(0.25f);
    HeldClock clock;
    // The new clock starts at the same instant as the first session. 20 s later, 10 of the 30 s
    // are left; a restarted countdown would show 30.
    HeldClock::Advance(20.0);
    auto object = engine::GameObject::Create("counter");
    object->SetActive(false);
    auto counter = object->AddComponent<CountingCounter>();
    counter->key = "gift";
    counter->timeToCountdown = 30;
    object->SetActive(true);
    EXPECT_DOUBLE_EQ(counter->GetTimeRemaining(), 10.0) << "the stored end is kept, not a fresh 30 s";
}

namespace
{
struct SOnlineRecord
{
    float speed = 0.0f;
    std::string title;
    // The names listed here are the same as the keys in the JSON text saved further down.
    VM_JSON_FIELDS(SOnlineRecord, speed, title)
};
} // namespace

TEST(COnlineSettings, TypedGettersParseTheStoredTexts)
{
    // This test never calls SaveSettings, so the text has to be in Prefs before the settings
    // object is asked for values.
    engine::Prefs::SetString(
        "onlineSettingsJson",
        R"({"count":"12","ratio":"12.5","on":"True","off":"false","word":"abc","num":7})");
    engine::TestRunner runner;
    const auto settings = COnlineSettings::Instance();
    ASSERT_TRUE(settings);
    struct Case
    {
        const char* name;
        bool intOk;
        int intValue;
        bool floatOk;
        float floatValue;
        bool boolOk;
        bool boolValue;
    };
    // Quoted numbers are parsed, and a bare number such as 7 is read the same way. "12.5" is
    // refused as an integer and not cut to 12. "12" is not taken for a truth value, while "True"
    // and "false" are accepted with either first letter.
    const std::vector<Case> cases = {
        {"count", true, 12, true, 12.0f, false, false}, {"ratio", false, 0, true, 12.5f, false, false},
        {"on", false, 0, false, 0.0f, true, true},      {"off", false, 0, false, 0.0f, true, false},
        {"word", false, 0, false, 0.0f, false, false},  {"missing", false, 0, false, 0.0f, false, false},
        {"num", true, 7, true, 7.0f, false, false},
    };
    for (const Case& c : cases)
    {
        // The starting values differ from what a failed lookup should leave behind, so a getter
        // that returned false without writing 0 or false to its output would be caught.
        std::int32_t i = -1;
        float f = -1.0f;
        bool b = true;
        EXPECT_EQ(settings->IntSetting(c.name, i), c.intOk) << c.name;
        EXPECT_EQ(i, c.intValue) << c.name;
        EXPECT_EQ(settings->FloatSetting(c.name, f), c.floatOk) << c.name;
        EXPECT_EQ(f, c.floatValue) << c.name;
        EXPECT_EQ(settings->BoolSetting(c.name, b), c.boolOk) << c.name;
        EXPECT_EQ(b, c.boolValue) << c.name;
    }
    std::string text = "x";
    EXPECT_TRUE(settings->StringSetting("word", text));
    EXPECT_EQ(text, "abc");
    EXPECT_FALSE(settings->StringSetting("missing", text));
    EXPECT_EQ(text, "");
}

TEST(COnlineSettings, DamagedOrMissingTextGivesNoSettingsAndIsKeptAsGiven)
{
    engine::TestRunner runner;
    const auto settings = COnlineSettings::Instance();
    EXPECT_FALSE(settings->Settings<SOnlineRecord>().has_value()) << "nothing stored";
    std::string text;
    EXPECT_FALSE(settings->StringSetting("a", text));

    // The first text breaks off in the middle. The other two are valid JSON but an array and a
    // bare string, so there is no object to look names up in.
    for (const char* damaged : {"{\"a\":", "[\"a\"]", "\"a\""})
    {
        settings->SaveSettings(damaged);
        std::int32_t i = 5;
        EXPECT_FALSE(settings->IntSetting("a", i)) << damaged;
        EXPECT_EQ(i, 0);
        // The text is stored exactly as given, even though nothing can be read from it.
        EXPECT_EQ(engine::Prefs::GetString("onlineSettingsJson"), damaged);
    }
    // A good text after the damaged ones shows that an earlier failure does not stick.
    settings->SaveSettings(R"({"speed":2.5,"title":"夜"})");
    const auto record = settings->Settings<SOnlineRecord>();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->speed, 2.5f);
    EXPECT_EQ(record->title, "夜");
    settings->SaveSettings("");
    EXPECT_FALSE(settings->settings.has_value());
    EXPECT_EQ(engine::Prefs::GetString("onlineSettingsJson", "x"), "");
}
