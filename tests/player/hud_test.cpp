// The heads-up display's per-element states and locks, and the three pick-up notices used in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/hud/CUIHud.h"
#include "player/hud/CUIItemPickedManager.h"

using engine::GameObject;
using engine::Ref;
using S = CUIHud::EVisibleState;

namespace
{
// A HUD of three elements whose indices the tests use directly: 0 is the hotbar, 1 the info and 2
// the crosshair, in hudObjects and hudObjectsState alike.
struct HudFixture
{
    engine::TestRunner runner;
    Ref<CUIHud> hud;
    Ref<GameObject> bar;
    Ref<GameObject> info;
    Ref<GameObject> crosshair;

    HudFixture()
    {
        Ref<GameObject> root = GameObject::Create("HUD");
        // The HUD derives its states from its elements when it wakes, so it must stay switched off
        // until hudObjects is filled and the crosshair is hidden.
        root->SetActive(false);
        bar = GameObject::Create("BottomBar", root->transform());
        info = GameObject::Create("Info", root->transform());
        crosshair = GameObject::Create("Crosshair", root->transform());
        crosshair->SetActive(false);
        hud = root->AddComponent<CUIHud>();
        hud->hudObjects = {bar, info, crosshair};
        root->SetActive(true);
    }
    std::vector<bool> Shown() const
    {
        return {bar->activeSelf(), info->activeSelf(), crosshair->activeSelf()};
    }
};
} // namespace

TEST(Hud, WakesWithEachElementsVisibilityAsItsState)
{
    HudFixture f;
    EXPECT_EQ(f.hud->hudObjectsState, (std::vector<S>{S::Visible, S::Visible, S::Invisible}));
}

TEST(Hud, LockingAndUnlockingSwapOnlyTheSetStates)
{
    struct Case
    {
        S from;
        S locked;
        S unlocked;
    };
    // Locking keeps what the element shows and only adds the lock; unlocking takes it off again. A
    // state without a counterpart stays as it is, so locking twice or unlocking a free element
    // changes nothing.
    const Case cases[] = {
        {S::NotSet, S::NotSet, S::NotSet},
        {S::Visible, S::LockVisible, S::Visible},
        {S::Invisible, S::LockInvisible, S::Invisible},
        {S::LockVisible, S::LockVisible, S::Visible},
        {S::LockInvisible, S::LockInvisible, S::Invisible},
    };
    for (const Case& c : cases)
    {
        HudFixture f;
        f.hud->hudObjectsState[1] = c.from;
        f.hud->LockVisibility(f.info, false);
        EXPECT_EQ(f.hud->hudObjectsState[1], c.locked) << static_cast<int>(c.from);
        EXPECT_EQ(f.hud->hudObjectsState[0], S::Visible) << "another element is left alone";
        // Puts the starting state back, because the lock above has changed it. Without this the
        // unlock would be tried from the locked state instead of from c.from.
        f.hud->hudObjectsState[1] = c.from;
        f.hud->UnlockVisibility(f.info, false);
        EXPECT_EQ(f.hud->hudObjectsState[1], c.unlocked) << static_cast<int>(c.from);
    }
}

TEST(Hud, LockingOneElementChangesOnlyItsFirstEntry)
{
    HudFixture f;
    // Lists the hotbar a second time, as entry 3. Its state is appended by hand because the states
    // were built on waking and the two lists must stay equally long.
    f.hud->hudObjects.push_back(f.bar);
    f.hud->hudObjectsState.push_back(S::Visible);
    f.hud->LockVisibility(f.bar, false);
    EXPECT_EQ(f.hud->hudObjectsState[0], S::LockVisible);
    EXPECT_EQ(f.hud->hudObjectsState[3], S::Visible);
    // Goes by entry and not by element, so the second hotbar entry, which the single lock passed
    // over, is locked too. The hidden crosshair becomes LockInvisible and stays hidden.
    f.hud->LockVisibilityAll();
    EXPECT_EQ(f.hud->hudObjectsState,
              (std::vector<S>{S::LockVisible, S::LockVisible, S::LockInvisible, S::LockVisible}));
}

TEST(Hud, HidingKeepsALockedElementAndRestoringShowsVisibleAndUnsetOnes)
{
    HudFixture f;
    f.hud->SetHudObject(f.bar, S::LockVisible, false);
    ASSERT_TRUE(f.hud->IsLocked(f.bar));
    f.hud->hudObjectsState[2] = S::NotSet;
    // Each unlocked element's visibility is stored before it is switched off: the info is stored
    // as Visible although it is now hidden, and the unset crosshair becomes Invisible because it
    // was already off.
    f.hud->HideHud();
    EXPECT_EQ(f.Shown(), (std::vector<bool>{true, false, false})) << "the locked hotbar stays visible";
    EXPECT_EQ(f.hud->hudObjectsState, (std::vector<S>{S::LockVisible, S::Visible, S::Invisible}))
        << "hiding remembers what showed before";

    f.hud->hudObjectsState[2] = S::NotSet;
    // The info comes back from its stored Visible state. The argument matters only for the unset
    // crosshair: false leaves it off, and true in the second call switches it on.
    f.hud->LoadHudState(false);
    EXPECT_EQ(f.Shown(), (std::vector<bool>{true, true, false})) << "an unset element keeps its visibility";
    f.hud->LoadHudState(true);
    EXPECT_EQ(f.Shown(), (std::vector<bool>{true, true, true})) << "or is shown when asked";
}

TEST(Hud, SettingAnElementRespectsLocksAndCanSetOnlyTheState)
{
    HudFixture f;
    // With the last argument true the change goes into the state alone, and the object follows
    // when LoadHudState applies it.
    f.hud->SetHudObject(f.crosshair, true, true);
    EXPECT_FALSE(f.crosshair->activeSelf()) << "only the state";
    EXPECT_EQ(f.hud->hudObjectsState[2], S::Visible);
    f.hud->LoadHudState(false);
    EXPECT_TRUE(f.crosshair->activeSelf()) << "shown once the state is restored";

    f.hud->LockVisibility(f.crosshair, false);
    f.hud->SetHudObject(f.crosshair, false, false);
    EXPECT_TRUE(f.crosshair->activeSelf()) << "a locked element ignores the change";
    EXPECT_EQ(f.hud->hudObjectsState[2], S::LockVisible);
    // Hides the whole HUD at once, but passes over the locked crosshair just as the single call
    // did.
    f.hud->SetHud(false);
    EXPECT_TRUE(f.crosshair->activeSelf());
    EXPECT_FALSE(f.bar->activeSelf());

    // Unlocked around a change, as the held weapon does with a locked crosshair.
    f.hud->UnlockVisibility(f.crosshair, false);
    // With the lock lifted the change goes through and the state becomes Invisible, so locking
    // again gives LockInvisible and not the earlier LockVisible.
    f.hud->SetHudObject(f.crosshair, false, false);
    f.hud->LockVisibility(f.crosshair, false);
    EXPECT_FALSE(f.crosshair->activeSelf());
    EXPECT_EQ(f.hud->hudObjectsState[2], S::LockInvisible);
}

TEST(Hud, AnElementOutsideTheHudIsNeverLockedAndNeverChanged)
{
    HudFixture f;
    Ref<GameObject> stranger = GameObject::Create("Stranger");
    // The object has no entry in hudObjects, so setting and locking it find nothing to change: it
    // stays switched on and the three known states keep their values.
    f.hud->SetHudObject(stranger, false, false);
    f.hud->LockVisibility(stranger, false);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_FALSE(f.hud->IsLocked(stranger));
    EXPECT_EQ(f.hud->hudObjectsState, (std::vector<S>{S::Visible, S::Visible, S::Invisible}));
}

namespace
{
// Three hidden notices under one manager. Their order in uiItems is the order in which pick-ups
// use them.
struct NoticeFixture
{
    engine::TestRunner runner{0.1f};
    Ref<CUIItemPickedManager> manager;

    NoticeFixture()
    {
        Ref<GameObject> root = GameObject::Create("Notices");
        manager = root->AddComponent<CUIItemPickedManager>();
        for (int i = 0; i < 3; ++i)
        {
            Ref<GameObject> notice = GameObject::Create("Notice" + std::to_string(i), root->transform());
            Ref<CUIItemPickedComponent> item = notice->AddComponent<CUIItemPickedComponent>();
            item->image = notice->AddComponent<engine::Image>();
            item->itemImage = GameObject::Create("Icon", notice->transform())->AddComponent<engine::Image>();
            item->itemText = GameObject::Create("Text", notice->transform())->AddComponent<engine::Text>();
            item->fadeSpeed = 0.5f;
            // A new notice appears at height 10 and each later pick-up lifts it by 40, so three in
            // a row stand at 90, 50 and 10.
            item->defaultYPosition = 10.0f;
            item->moveYPosition = 40.0f;
            notice->SetActive(false);
            manager->uiItems.push_back(item);
        }
    }
    float Y(int pIndex) const { return manager->uiItems[pIndex]->transform()->localPosition().y; }
};
} // namespace

TEST(PickedItems, TheFourthPickUpReusesTheFirstNoticeWhileTheOthersStepUp)
{
    NoticeFixture f;
    f.manager->PickedItem(EBlockType::PlankWood, 4);
    f.manager->PickedItem(EBlockType::Stones, 2);
    f.manager->PickedItem(EBlockType::Torch, 8);
    EXPECT_EQ((std::vector<float>{f.Y(0), f.Y(1), f.Y(2)}), (std::vector<float>{90.0f, 50.0f, 10.0f}));
    // The pointer has wrapped round to notice 0, which drops from 90 back to 10, while notice 1
    // rises from 50 to 90 and notice 2 from 10 to 50.
    f.manager->PickedItem(EBlockType::Coal, 1);
    EXPECT_EQ((std::vector<float>{f.Y(0), f.Y(1), f.Y(2)}), (std::vector<float>{10.0f, 90.0f, 50.0f}));
    EXPECT_EQ(f.manager->uiItems[0]->itemText->text(), "+1");
    EXPECT_EQ(f.manager->uiItems[0]->image->color.a, 1.0f) << "the reused notice is opaque again";
    // The pointer names the notice to use next: after four pick-ups among three notices that is
    // index 1.
    EXPECT_EQ(f.manager->uiItemPointer, 1);
}

TEST(PickedItems, AHiddenNoticeDoesNotMoveAndANoticeFadesOut)
{
    NoticeFixture f;
    f.manager->PickedItem(EBlockType::PlankWood, 100);
    EXPECT_FALSE(f.manager->uiItems[1]->gameObject()->activeSelf());
    EXPECT_EQ(f.Y(1), 0.0f) << "a notice that never showed stays where it was";
    EXPECT_EQ(f.manager->uiItems[0]->itemText->text(), "+100");

    f.runner.RunSeconds(1.0f);
    const float alpha = f.manager->uiItems[0]->image->color.a;
    // At 0.5 per second, one second takes the alpha from 1 to 0.5. The tolerance of 0.06 leaves
    // room for one 0.1-second frame more or less, which is worth 0.05.
    EXPECT_NEAR(alpha, 0.5f, 0.06f);
    EXPECT_EQ(f.manager->uiItems[0]->itemText->color.a, alpha) << "icon and text fade with the background";
    // Makes 2.2 seconds in all, past the 2 seconds a full fade takes, after which the notice
    // switches itself off.
    f.runner.RunSeconds(1.2f);
    EXPECT_FALSE(f.manager->uiItems[0]->gameObject()->activeSelf());
}
