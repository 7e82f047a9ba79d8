/*
 * Checks toggles, sliders, scrollbars and input fields both through their setters and through
 * scripted input. Listeners write the reported changes into local variables, so a test can tell a
 * change that notifies from one that does not. Where input is used, the frames must be run before
 * the state is read, since a widget reacts only while they play.
 */
#include "UiTestScene.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Widgets, TogglesInAGroupKeepExactlyOneOn)
{
    uitest::Scene scene;
    auto group = scene.canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Ref<Toggle>> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i)
    {
        auto rt = scene.Widget("t" + std::to_string(i), {100.0f * i, 0}, {90, 90});
        auto t = rt->gameObject()->AddComponent<Toggle>();
        // The starting state is set before the toggle joins the group and before a listener is
        // attached, so nothing of the set-up ends up in the list of changes.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        t->onValueChanged.AddListener([&changes, i](bool pOn) { changes.push_back(std::to_string(i) + (pOn ? "+" : "-")); });
        toggles.push_back(t);
    }
    // The toggles are 90 wide and start at x = 0, 100 and 200, so x = 150 falls on the second.
    scene.input->Tap(0, 0, {150, 50}); // the second one
    scene.runner.RunFrames(3);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The one that was on reports first that it went off, and then the tapped one reports that it
    // is on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->isOn()) << "the last one on stays on";
    // Only with this set does the group accept having none on; the same call was refused just
    // above.
    group->allowSwitchOff = true;
    toggles[1]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(Widgets, SliderFollowsThePointerAndRoundsWholeNumbers)
{
    uitest::Scene scene;
    auto rt = scene.Widget("slider", {100, 100}, {200, 20});
    auto slider = rt->gameObject()->AddComponent<Slider>();
    auto fill = scene.Widget("fill", {0, 0}, {0, 0}, rt);
    slider->fillRect = fill;
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float pV) { values.push_back(pV); });
    // The slider spans x from 100 to 300. The press at 150 is a quarter of the way, 2.5 on the
    // range of 0 to 10, and is reported as 3. The drag ends 100 px beyond the right edge, so the
    // value has to stop at 10.
    scene.input->Drag(0, 0, {150, 110}, {400, 110}, 3);
    scene.runner.RunFrames(6);
    // The list must hold something before its first and last entries are read.
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), 3.0f) << "a press sets the value at once (2.5 rounds to even)";
    EXPECT_EQ(slider->value(), 10.0f) << "clamped at the end";
    // The fill was created without any size, so its 200 px come from the slider.
    EXPECT_NEAR(fill->worldRect().width, 200.0f, 1e-3f);
    slider->SetValueWithoutNotify(-4);
    EXPECT_EQ(slider->value(), 0.0f);
    // The silent setter still clamps -4 to 0 but does not call the listener, so the last reported
    // value is the one from the drag.
    EXPECT_EQ(values.back(), 10.0f);
}

TEST(Widgets, ScrollbarSnapsToStepsAndPlacesTheHandle)
{
    uitest::Scene scene;
    auto rt = scene.Widget("bar", {0, 0}, {20, 200});
    auto bar = rt->gameObject()->AddComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    auto handle = scene.Widget("handle", {0, 0}, {0, 0}, rt);
    handle->SetAnchors({0, 0}, {1, 0});
    bar->handleRect = handle;
    bar->SetSize(0.25f);
    struct Case
    {
        int steps;
        float set, expected;
    };
    // Zero steps means a continuous value. Five steps allow 0, 0.25, 0.5, 0.75 and 1: 0.33 * 4 =
    // 1.32 goes to step 1, and 0.9 * 4 = 3.6 to step 4. Values outside 0 to 1 are clamped.
    for (const Case c : {Case{0, 0.33f, 0.33f}, Case{5, 0.33f, 0.25f}, Case{5, 0.9f, 1.0f}, Case{0, -1.0f, 0.0f}})
    {
        bar->SetNumberOfSteps(c.steps);
        bar->SetValue(c.set);
        EXPECT_NEAR(bar->value(), c.expected, 1e-5f) << c.steps << " steps, " << c.set;
        // A handle of 0.25 * 200 = 50 px leaves 150 px of travel, so a value of 0.25 puts its
        // bottom at 37.5.
        EXPECT_NEAR(handle->worldRect().y, 150.0f * c.expected, 1e-3f);
        EXPECT_NEAR(handle->worldRect().height, 50.0f, 1e-3f);
    }
}

TEST(Widgets, InputFieldFiltersByContentTypeAndLimit)
{
    struct Case
    {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {InputField::ContentType::Standard, 0, "世界 1!", "世界 1!"},
        {InputField::ContentType::Standard, 3, "abcdef", "abc"},
        {InputField::ContentType::Standard, 2, "世界名", "世界"},
        {InputField::ContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "1.2.3", "1.23"},
        {InputField::ContentType::Alphanumeric, 0, "a b_c9", "abc9"},
        {InputField::ContentType::Standard, 0, "ab\bc", "ac"},
    };
    // A limit of 0 means no limit, and a limit counts characters, not bytes: two CJK characters
    // pass a limit of 2 although they take six bytes. A minus sign is accepted only at the start
    // of an integer and a point only once in a decimal number. A backspace in the appended text
    // removes the character before it.
    for (const Case& c : cases)
    {
        uitest::Scene scene;
        auto field = scene.Widget("field", {0, 0}, {200, 30})->gameObject()->AddComponent<InputField>();
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->AppendText(c.typed);
        EXPECT_EQ(field->text(), c.expected) << c.typed;
    }
}

TEST(Widgets, InputFieldTakesTypedTextWhileFocusedAndEndsOnReturn)
{
    uitest::Scene scene;
    auto rt = scene.Widget("field", {0, 0}, {200, 30});
    auto label = scene.Widget("label", {0, 0}, {200, 30}, rt)->gameObject();
    label->GetComponent<Image>()->SetEnabled(false);
    auto text = label->AddComponent<Text>();
    auto field = rt->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& pText) { ended = pText; });
    // Typed in frame 0, before the tap of frame 1 gives the field its focus. The real text waits
    // until frame 4, so that the tap is over by then.
    scene.input->Text(0, "ignored");
    scene.input->Tap(1, 0, {10, 10});
    scene.input->Text(4, "新世界");
    scene.input->KeyPress(6, KeyCode::Return);
    scene.runner.RunFrames(9);
    EXPECT_EQ(field->text(), "新世界") << "text typed before the focus is not taken";
    EXPECT_EQ(text->text(), "新世界");
    // Return ends the edit: it hands over the final text, adds no line break to it and takes the
    // focus away.
    EXPECT_EQ(ended, "新世界");
    EXPECT_FALSE(field->isFocused());
}
