/*
 * Drives the pointer event system with scripted touches and mouse moves, and checks which objects
 * are hit and in what order they hear about it. Tests that need input queue it against frame
 * numbers and then run frames, during which the event system turns it into handler calls. Recorder
 * appends those calls to a journal held by the test, and comparing a whole journal catches
 * missing, extra and misordered events alike. Input has to be queued before the frames that are to
 * play it.
 */
#include "UiTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{
// Writes every event it receives into a shared journal.
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler
{
public:
    // The journal belongs to the test and is only borrowed here, so it must be alive whenever an
    // event is delivered. Several recorders may share one, which puts the events of different
    // objects into a single order.
    explicit Recorder(std::vector<std::string>* pJournal) : m_journal(pJournal) {}
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin drag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end drag"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }

private:
    void Note(const char* pWhat) { m_journal->push_back(name() + " " + pWhat); }
    std::vector<std::string>* m_journal;
};
} // namespace

TEST(EventSystem, HitsTheTopmostWidgetFirst)
{
    uitest::Scene scene;
    auto back = scene.Widget("back", {0, 0}, {300, 300});
    auto front = scene.Widget("front", {100, 100}, {100, 100});
    auto childOfBack = scene.Widget("childOfBack", {50, 50}, {20, 20}, back);
    auto passThrough = scene.Widget("passThrough", {0, 0}, {400, 400});
    // Created last and 400 x 400 in size, this widget lies over all four points of the table. With
    // its image still taking rays it would lead each of the results.
    passThrough->GetComponent<Image>()->raycastTarget = false;

    struct Case
    {
        Vector2 point;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {{150, 150}, {"front", "back"}},       // later sibling on top
        {{55, 55}, {"childOfBack", "back"}},   // a child is above its parent
        {{250, 10}, {"back"}},
        {{350, 350}, {}},                      // only a widget that does not take rays
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> names;
        for (const RaycastResult& r : scene.events->RaycastAll(c.point))
            names.push_back(r.gameObject->name());
        EXPECT_EQ(names, c.order) << c.point.x << "," << c.point.y;
    }

    // A higher sorting order puts a whole canvas on top.
    auto overlay = GameObject::Create("Overlay")->AddComponent<Canvas>();
    overlay->sortingOrder = 5;
    scene.Widget("popup", {0, 0}, {50, 50}, overlay->transform());
    // Both popup and back cover (10, 10). Only the first hit is checked, since the list goes on
    // with what lies below.
    EXPECT_EQ(scene.events->RaycastAll({10, 10}).front().gameObject->name(), "popup");

    // A group that does not block rays lets them through to what is below.
    front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // The table above gave front before back at this point, so back in first place shows that
    // front has dropped out.
    EXPECT_EQ(scene.events->RaycastAll({150, 150}).front().gameObject->name(), "back");
}

TEST(EventSystem, TapDeliversEnterDownUpClickExit)
{
    uitest::Scene scene;
    std::vector<std::string> journal;
    auto button = scene.Widget("button", {100, 100}, {100, 50});
    button->gameObject()->AddComponent<Recorder>(&journal);
    // The tap begins in frame 0 with finger 0 and is held long enough to be still down after two
    // frames, so the hover state can be checked in the middle of it.
    scene.input->Tap(0, 0, {150, 120}, 2);
    scene.runner.RunFrames(2);
    EXPECT_TRUE(scene.events->IsPointerOverWidget(0)) << "while the finger is down on it";
    // The query is per pointer: finger 1 has touched nothing, so finger 0 resting on the button
    // does not count for it.
    EXPECT_FALSE(scene.events->IsPointerOverWidget(1));
    scene.runner.RunFrames(2);
    // A finger does not hover before it lands, so enter comes with the press and exit with the
    // lift. The click follows the up.
    EXPECT_EQ(journal, (std::vector<std::string>{"button enter", "button down", "button up", "button click", "button exit"}));
    EXPECT_FALSE(scene.events->IsPointerOverWidget(0)) << "after the finger lifted";
}

TEST(EventSystem, ReleaseElsewhereIsNoClickAndCancelIsNoClick)
{
    struct Case
    {
        const char* name;
        bool cancel;
        Vector2 releaseAt;
    };
    // The button covers (100, 100) to (200, 150), so (600, 600) is well outside it. The cancel
    // happens at the press point, inside the button, so its position cannot be what suppresses the
    // click.
    for (const Case c : {Case{"released outside", false, {600, 600}}, Case{"touch cancelled", true, {150, 120}}})
    {
        uitest::Scene scene;
        std::vector<std::string> journal;
        auto button = scene.Widget("button", {100, 100}, {100, 50});
        button->gameObject()->AddComponent<Recorder>(&journal);
        scene.input->TouchDown(0, 0, {150, 120});
        if (c.cancel)
            scene.input->TouchCancel(1, 0, c.releaseAt);
        else
            scene.input->TouchUp(1, 0, c.releaseAt);
        scene.runner.RunFrames(3);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "button click"), 0) << c.name;
        // Either ending still gives the pressed object exactly one up and a last exit, so a
        // handler that sets a pressed state on down gets the chance to clear it.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "button up"), 1) << c.name;
        EXPECT_EQ(journal.back(), "button exit") << c.name;
    }
}

TEST(EventSystem, DragSequenceAfterTheThreshold)
{
    uitest::Scene scene;
    std::vector<std::string> journal;
    auto handle = scene.Widget("handle", {100, 100}, {100, 100});
    handle->gameObject()->AddComponent<Recorder>(&journal);
    auto target = scene.Widget("target", {400, 100}, {100, 100});
    target->gameObject()->AddComponent<Recorder>(&journal);
    scene.input->TouchDown(0, 0, {110, 110});
    scene.input->TouchMove(1, 0, {114, 110}); // inside the 10 px threshold: no drag yet
    // This is 90 px from the press, so the drag begins and its first drag event follows. x = 200
    // is the right edge of the handle and still counts as inside, which is why there is no exit
    // yet.
    scene.input->TouchMove(2, 0, {200, 110});
    scene.input->TouchMove(3, 0, {450, 150});
    scene.input->TouchUp(4, 0, {450, 150});
    scene.runner.RunFrames(6);
    // Once the pointer is over the target, drag, up and end drag still go to the handle, because
    // that is what was pressed. The target gets only enter, drop and exit. The drop comes before
    // the end of the drag, and nobody gets a click.
    const std::vector<std::string> expected = {
        "handle enter", "handle down", "handle begin drag", "handle drag", "handle exit", "target enter",
        "handle drag",  "handle up",   "target drop",       "handle end drag", "target exit"};
    EXPECT_EQ(journal, expected);
}

TEST(EventSystem, ButtonsClickOnlyWhileInteractableAndTriggersFire)
{
    uitest::Scene scene;
    auto rt = scene.Widget("ok", {0, 0}, {100, 100});
    auto button = rt->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto trigger = rt->gameObject()->AddComponent<EventTrigger>();
    std::vector<EventTriggerType> fired;
    // The type is captured by value because the loop variable is gone by the time an event fires;
    // the list is captured by reference.
    for (EventTriggerType t : {EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::PointerClick})
        trigger->AddListener(t, [&fired, t](BaseEventData&) { fired.push_back(t); });

    scene.input->Tap(0, 0, {50, 50});
    scene.runner.RunFrames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(fired, (std::vector<EventTriggerType>{EventTriggerType::PointerDown, EventTriggerType::PointerUp,
                                                    EventTriggerType::PointerClick}));

    button->SetInteractable(false);
    // Frame numbers count from the start of the scene, not from the last RunFrames. Three frames
    // have been played, so this tap is due in frame 3 and the next one in frame 6.
    scene.input->Tap(3, 0, {50, 50});
    scene.runner.RunFrames(3);
    EXPECT_EQ(clicks, 1) << "not interactable";

    // The button's own flag is turned back on first, so that the group is the only thing left to
    // block the third tap.
    button->SetInteractable(true);
    rt->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    scene.input->Tap(6, 0, {50, 50});
    scene.runner.RunFrames(3);
    EXPECT_EQ(clicks, 1) << "locked by a canvas group";
    EXPECT_FALSE(button->IsInteractable());
}

TEST(EventSystem, MouseHoverEntersAndExitsWithoutAPress)
{
    uitest::Scene scene;
    std::vector<std::string> journal;
    auto a = scene.Widget("a", {0, 0}, {100, 100});
    a->gameObject()->AddComponent<Recorder>(&journal);
    scene.input->MouseMove(0, {50, 50});
    scene.input->MouseMove(2, {500, 500});
    scene.runner.RunFrames(2);
    // The mouse has the pointer id -1, while fingers count from 0. It rests on the widget in
    // frames 0 and 1 and leaves in frame 2.
    EXPECT_TRUE(scene.events->IsPointerOverWidget(-1));
    scene.runner.RunFrames(2);
    EXPECT_FALSE(scene.events->IsPointerOverWidget(-1));
    EXPECT_EQ(journal, (std::vector<std::string>{"a enter", "a exit"}));
}
