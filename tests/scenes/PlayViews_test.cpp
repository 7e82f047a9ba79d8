// The in-play views of "City", headless and driven by scripted touches where the player would touch: the
// toast bar's timing, the readouts of the player view, the picker panel that pauses and switches tabs, the
// erase button, and the death view's revive, retry and home.
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "host/Constant.h"
#include "host/DesktopHost.h"
#include "sandbox/GameInput.h"
#include "sandbox/DataMgr.h"
#include "sandbox/GameMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/HealthItem.h"
#include "sandbox/LangText.h"
#include "sandbox/LoadScene.h"
#include "sandbox/LocalizationManager.h"
#include "sandbox/MainView.h"
#include "sandbox/ModeView.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxItem.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/SettingView.h"
#include "sandbox/Vehicle.h"
#include "sandbox/VehicleCar.h"
#include "sandbox/picker/SandboxSelect.h"
#include "sandbox/player/LookJoystick.h"
#include "sandbox/player/Player.h"
#include "sandbox/views/BoxView.h"
#include "sandbox/views/DeadView.h"
#include "sandbox/views/HUDView.h"
#include "sandbox/views/MessageView.h"
#include "sandbox/views/PlayerView.h"
#include "sandbox/views/VehicleView.h"
#include "sandbox/weapons/Weapon.h"
#include "sandbox/weapons/WeaponGravity.h"
#include "scenes/SceneRegistry.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using namespace engine;

namespace
{
// Keeps the pause messages in the order they arrive, so comparing the whole list shows a missing
// one as well as one sent twice.
struct PauseLog
{
    std::vector<bool> heard;
    void Paused(bool pOn) { heard.push_back(pOn); }
};

// There is no SetUp here: a test calls Start or Open first, since the scene and the rewards differ
// between tests. Game messages and scripted touches then drive the views, and the fixture's
// references are used to read them. Those references last as long as the loaded scene; after
// another load of "City", Find fetches them again.
struct PlayViews : ::testing::Test
{
    // Steps of 0.01 s let the toast tests check 0.05 s either side of a deadline, which is about
    // five frames.
    TestRunner runner{0.01f};
    ScriptedInputSource* input = nullptr;
    SDesktopHostSettings settings{true, "none", 1.0f};
    std::shared_ptr<DesktopHost> host;
    Ref<PlayerView> playerView;
    Ref<MessageView> messages;
    Ref<BoxView> box;
    Ref<DeadView> dead;
    Ref<HUDView> hud;
    Ref<VehicleView> driving;

    void Start(bool pRewards = true) { Open("City", pRewards); }
    void Open(const char* pScene, bool pRewards = true)
    {
        // The flag has to be set before the host is made from these settings on the next line.
        settings.rewards = pRewards;
        host = std::make_shared<DesktopHost>(settings);
        RegisterAllScenes();
        Constant::SetHost(host);
        InputSystem::Install();
        input = &Input::UseSource<ScriptedInputSource>();
        // A device that has been through both tutorials: the views are tested without the tutorial's mask.
        DataMgr::CityGuided(false);
        DataMgr::BurstGuided(false);
        ASSERT_TRUE(runner.LoadScene(pScene));
        // Twenty frames are 0.2 s here, time for the scene to start before its views are looked
        // up.
        runner.RunFrames(20);
        // The launcher scene lacks these views, so looking them up there would fail. A test that
        // opens "Menu" calls Find itself once the mode has loaded.
        if (std::string(pScene) == "City") Find();
    }
    // Needed after each load of "City" whose views are then read through the fixture. The searches
    // include inactive objects, because the picker, death and driving views start hidden.
    void Find()
    {
        playerView = Object::FindObjectOfType<PlayerView>(true);
        messages = Object::FindObjectOfType<MessageView>(true);
        box = Object::FindObjectOfType<BoxView>(true);
        dead = Object::FindObjectOfType<DeadView>(true);
        hud = Object::FindObjectOfType<HUDView>(true);
        driving = Object::FindObjectOfType<VehicleView>(true);
        ASSERT_TRUE(playerView && messages && box && dead && hud && driving && Player::Instance);
    }
    void TearDown() override { Constant::SetHost(nullptr); }

    // The four frames take 0.04 s at this step. The tap uses finger 0; the driving tests hold
    // their buttons with finger 1.
    template <class T> void Tap(const Ref<T>& pWidget)
    {
        ASSERT_TRUE(pWidget);
        ASSERT_TRUE(pWidget->gameObject()->activeInHierarchy())
            << pWidget->gameObject()->name() << " is hidden";
        Ref<RectTransform> rect = pWidget->gameObject()->template GetComponent<RectTransform>();
        input->Tap(input->nextFrame(), 0, rect->worldRect().center());
        runner.RunFrames(4);
    }

    static bool Shown(const Ref<ViewBase>& pView) { return pView->gameObject()->activeSelf(); }
    // The text empties when the bar begins to shrink, while the bar itself stays active until the
    // shrink ends. That is why the tests check the two separately.
    std::string Toast() const { return messages->message->text(); }
    bool BarShown() const { return messages->messageBar->activeSelf(); }
};

// Sends the toast over the message channel. No frame runs in here, so a check straight after the
// call sees what the receiver did during the send.
void Say(const std::string& pText)
{
    GameMsg::Send<std::string>(Msg::GAME_MESSAGE, pText);
}
} // namespace

TEST_F(PlayViews, AModeStartsWithThePlayViewsAndItsReadouts)
{
    Start();
    EXPECT_TRUE(Shown(playerView));
    EXPECT_TRUE(Shown(messages));
    EXPECT_TRUE(Shown(hud));
    EXPECT_FALSE(Shown(box));
    EXPECT_FALSE(Shown(dead));
    EXPECT_FALSE(Shown(driving));
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(messages->rewardPopup->activeSelf());
    EXPECT_EQ(playerView->healthValue->text(), "100");
    EXPECT_EQ(playerView->gravityUI.destroyScore->text(), "0");
    EXPECT_FALSE(playerView->gravityUI.eraseVideo->activeSelf()) << "the first erase is free";
    EXPECT_FALSE(playerView->gravityUI.explosionBtn->activeSelf());
    EXPECT_FALSE(playerView->gravityUI.inCardBtn->gameObject()->activeSelf());
    // The player's controls belong to the view, and every weapon carries its icon.
    EXPECT_TRUE(GameObject::Find("LookPad")->transform()->IsChildOf(playerView->transform()));
    Player& player = *Player::Instance;
    // The icons are checked for presence as well, since two empty ones would pass the comparisons
    // with the view's images below.
    EXPECT_TRUE(player.gravityItem->icon);
    for (const auto& weapon : player.weapons)
        EXPECT_TRUE(weapon->icon) << weapon->gameObject()->name();
    for (const auto& prop : player.props)
        EXPECT_TRUE(prop->icon) << prop->gameObject()->name();
    // The mode starts with the hammer on the weapon tab and the bomb on the prop tab, although the
    // hand holds one thing at a time.
    EXPECT_EQ(playerView->gravityUI.weaponImg->sprite, player.GetWeapon(Weapons::Hammer)->icon);
    EXPECT_EQ(playerView->gravityUI.propImg->sprite, player.GetWeapon(Weapons::Bomb)->icon);
}

TEST_F(PlayViews, EveryLabelOfTheModeComesFromTheTextTableOrIsItsOwnText)
{
    Start();
    // Keys the table lacks would show nothing; a key given as text would show itself.
    for (const Ref<LangText>& lang : Object::FindObjectsOfType<LangText>(true))
        EXPECT_TRUE(LocalizationManager::GetInstance().GetValue(lang->key)) << lang->key;
    // The whole text has to match: two words with capitals joined by a dot, such as "Box.Papers".
    // "Play" has no dot and "100" no letters, so ordinary labels and numbers pass.
    const std::regex keyLike("[A-Z][A-Za-z]*\\.[A-Z][A-Za-z]*");
    for (const Ref<Text>& text : Object::FindObjectsOfType<Text>(true))
        EXPECT_FALSE(std::regex_match(text->text(), keyLike))
            << text->gameObject()->name() << " shows " << text->text();
}

TEST_F(PlayViews, TheWeaponTabShowsTheHeldWeaponAndItsRounds)
{
    Start();
    Player& player = *Player::Instance;
    // A reference, so that the widgets are read from the live view and its struct is not copied.
    const GravityUI& g = playerView->gravityUI;
    const struct
    {
        // The hammer's readout is a single space, not "0" and not an empty text.
        Weapons id;
        const char* ammo;
    } cases[] = {{Weapons::Ak, "30"}, {Weapons::Hammer, " "}, {Weapons::Stinger, "6"}, {Weapons::Hand, "20"}};
    for (const auto& c : cases)
    {
        // No frame runs between the change and the checks, so the readout has to follow within the
        // call.
        player.SetWeapon(c.id);
        EXPECT_EQ(g.weaponAmmo->text(), c.ammo) << static_cast<int>(c.id);
        EXPECT_EQ(g.weaponImg->sprite, player.GetWeapon(c.id)->icon);
    }
    player.SetWeapon(Weapons::Ak);
    // The message alone sets the number: 30 becomes 17 without a shot being fired.
    GameMsg::Send<int>(Msg::UPDATE_AMMOINFO, 17);
    EXPECT_EQ(g.weaponAmmo->text(), "17");
    // A prop changes only the prop tab, the gravity gun neither.
    const auto rifleIcon = g.weaponImg->sprite;
    player.SetWeapon(Weapons::TNT);
    EXPECT_EQ(g.propImg->sprite, player.GetWeapon(Weapons::TNT)->icon);
    EXPECT_EQ(g.weaponImg->sprite, rifleIcon);
    EXPECT_EQ(g.weaponAmmo->text(), "17");

    // The tabs switch what the hand holds.
    Tap(g.gravityBtn);
    EXPECT_EQ(player.currWeapon, player.gravityItem);
    EXPECT_TRUE(g.moveBtn->activeSelf()) << "the gravity gun's move button shows while the gun is held";
    // The weapon tab brings back the rifle although the TNT was chosen after it. Each tab
    // remembers its own last choice, and the prop tab returns the TNT in the same way.
    Tap(g.weaponBtn);
    EXPECT_EQ(player.currWeapon->id, Weapons::Ak);
    EXPECT_FALSE(g.moveBtn->activeSelf());
    Tap(g.propBtn);
    EXPECT_EQ(player.currWeapon->id, Weapons::TNT);

    // The TNT is in the hand now, so the button was hidden. The message alone brings it back and
    // also gives it its colour.
    GravityMoveState state;
    state.active = true;
    state.color = Color(0.45f, 1.0f, 0.55f, 1);
    GameMsg::Send<GravityMoveState>(Msg::UPDATE_GRAVITYMOVE, state);
    EXPECT_TRUE(g.moveBtn->activeSelf());
    EXPECT_EQ(g.moveImg->color, state.color);
    GameMsg::Send<bool>(Msg::UPDATE_TNTEXPLOSION, true);
    EXPECT_TRUE(g.explosionBtn->activeSelf());
    GameMsg::Send<int>(Msg::UPDATE_HEALTHINFO, 42);
    EXPECT_EQ(playerView->healthValue->text(), "42");
}

TEST_F(PlayViews, ToastsHoldTwoSecondsAfterGrowingAndShrinkAway)
{
    Start();
    // One toast: in at once, its text until 2.2 s, the bar gone after the 0.15 s shrink.
    Say("A");
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Toast(), "A");
    // Halfway through the growth. The text goes at 2.2 s after a hold of two seconds, which leaves
    // 0.2 s for growing, so the scale must be well away from both ends here.
    runner.RunSeconds(0.1f);
    EXPECT_GT(messages->messageBar->transform()->localScale().x, 0.2f);
    EXPECT_LT(messages->messageBar->transform()->localScale().x, 0.8f);
    // This brings the clock to 1.05 s. Had the repeat started the hide afresh, the text would last
    // until 3.25 s and the check at 2.25 s would fail.
    runner.RunSeconds(0.95f);
    Say("A"); // the same text while it shows: ignored, the hide stays where it was
    runner.RunSeconds(1.1f);
    EXPECT_EQ(Toast(), "A") << "still shown at 2.15 s";
    runner.RunSeconds(0.1f);
    EXPECT_EQ(Toast(), "") << "hidden at 2.25 s";
    EXPECT_TRUE(BarShown()) << "shrinking";
    // The shrink starts at 2.2 s and takes 0.15 s, so it is over by 2.35 s, just before this
    // check.
    runner.RunSeconds(0.15f);
    EXPECT_FALSE(BarShown()) << "gone at 2.4 s";
    EXPECT_FLOAT_EQ(messages->messageBar->transform()->localScale().x, 0.0f);

    // Gone, the same text shows again; a different one 0.5 s later replaces it and keeps its own 2.2 s.
    Say("A");
    EXPECT_EQ(Toast(), "A");
    runner.RunSeconds(0.5f);
    Say("B");
    EXPECT_EQ(Toast(), "B");
    // The clock stands at 2.3 s after "A", whose hide was due at 2.2 s, but at 1.8 s after "B".
    // The text survives only if the new toast cancelled the old hide.
    runner.RunSeconds(1.8f);
    EXPECT_EQ(Toast(), "B") << "the first toast's hide was cancelled";
    runner.RunSeconds(0.3f);
    EXPECT_EQ(Toast(), "B") << "2.1 s after the second";
    runner.RunSeconds(0.15f);
    EXPECT_EQ(Toast(), "") << "2.25 s after the second";
    runner.RunSeconds(0.3f);
    EXPECT_FALSE(BarShown());
}

TEST_F(PlayViews, AToastArrivingWhileAnotherGrowsOrShrinksKeepsItsText)
{
    Start();
    Say("first");
    runner.RunSeconds(0.1f);
    Say("second"); // while the first still grows
    // Now 0.25 s after the first toast, whose growth would have ended at 0.2 s. Anything it still
    // did at its end would show by now.
    runner.RunSeconds(0.15f);
    EXPECT_EQ(Toast(), "second") << "the first's growth must not put its text back";
    runner.RunSeconds(1.95f);
    EXPECT_EQ(Toast(), "second");
    runner.RunSeconds(0.1f); // 2.3 s after the second: it shrinks
    EXPECT_EQ(Toast(), "");
    // An empty text with the bar still active means the shrink is under way, which is the moment
    // the third toast has to hit.
    ASSERT_TRUE(BarShown());
    Say("third"); // while the bar shrinks away
    // Far longer than the 0.15 s shrink, so its end would have come by now. The full scale below
    // shows that the bar grew again and did not stay at a half-shrunk size.
    runner.RunSeconds(0.5f);
    EXPECT_TRUE(BarShown()) << "the shrink's end must not put the new toast away";
    EXPECT_EQ(Toast(), "third");
    EXPECT_FLOAT_EQ(messages->messageBar->transform()->localScale().x, 1.0f);
}

TEST_F(PlayViews, ThePickerPausesHoldsTheGravityGunAndSwitchesItsTabs)
{
    Start();
    Player& player = *Player::Instance;
    // Starting from the hammer makes the later check for the gravity gun prove a real change.
    ASSERT_EQ(player.currWeapon->id, Weapons::Hammer);
    PauseLog pauses;
    // Registered before the panel opens, so that the first pause is heard too.
    GameMsg::Register<bool>(Msg::GAME_PAUSED, MsgCallback<bool>::Bind(&pauses, &PauseLog::Paused));
    // Counting the states first proves that the last one below was reported by this opening and is
    // not left from earlier.
    const std::size_t statesBefore = host->states().size();

    Tap(playerView->gravityUI.boxBtn);
    EXPECT_TRUE(Shown(box));
    EXPECT_EQ(GameMgr::state, GameState::Paused);
    EXPECT_EQ(pauses.heard, std::vector<bool>{true});
    EXPECT_EQ(player.currWeapon, player.gravityItem) << "what is chosen here is placed with the gun";
    ASSERT_GT(host->states().size(), statesBefore);
    EXPECT_EQ(host->states().back(), 5);

    // The first tab's page shows; another tab swaps the pages.
    auto pageOf = [](const Ref<SandboxSelect>& pEntry)
    { return pEntry->transform()->parent()->gameObject(); };
    Ref<SandboxSelect> paper, rifle;
    // The last entry that fits is kept for each. They serve as samples for finding the two pages,
    // and the rifle is also tapped further down.
    for (const auto& entry : SandboxMgr::Instance->selectItems)
    {
        if (entry->type == SandboxType::Paper) paper = entry;
        if (entry->weapon == Weapons::Ak) rifle = entry;
    }
    ASSERT_TRUE(paper && rifle);
    EXPECT_TRUE(box->togglePapers->isOn());
    EXPECT_TRUE(pageOf(paper)->activeSelf());
    EXPECT_FALSE(pageOf(rifle)->activeSelf());
    for (const auto& entry : SandboxMgr::Instance->selectItems)
    {
        // Presence is checked first, because a missing icon and an empty image would compare as
        // equal.
        EXPECT_TRUE(entry->icon) << entry->name;
        EXPECT_EQ(entry->img->sprite, entry->icon) << entry->name;
    }
    Tap(box->toggleWeapons);
    EXPECT_TRUE(box->toggleWeapons->isOn());
    EXPECT_FALSE(box->togglePapers->isOn());
    EXPECT_FALSE(pageOf(paper)->activeSelf());
    EXPECT_TRUE(pageOf(rifle)->activeSelf());
    // The panel is still open and the game paused, so taps have to keep working during a pause.
    // The choice replaces the gravity gun at once, before the panel closes.
    Tap(rifle->GetComponent<Button>());
    EXPECT_EQ(player.currWeapon->id, Weapons::Ak);

    Tap(box->closeBtn);
    EXPECT_FALSE(Shown(box));
    EXPECT_EQ(GameMgr::state, GameState::Gaming);
    // Opening and closing send one message each; switching tabs and choosing a weapon add none.
    EXPECT_EQ(pauses.heard, (std::vector<bool>{true, false}));

    // The settings button pauses under the settings view the same way.
    Tap(hud->settingBtn);
    EXPECT_EQ(GameMgr::state, GameState::Paused);
    // The same state number that the launcher reports for its settings.
    EXPECT_EQ(host->states().back(), 4);
}

TEST_F(PlayViews, TheFirstEraseIsFreeTheNextAsksForAVideo)
{
    Start();
    const GravityUI& g = playerView->gravityUI;
    Tap(g.eraseBtn);
    EXPECT_EQ(Toast(), "已清除所有对象");
    // The free erase has been used up, and from here on the badge announces a video.
    EXPECT_EQ(GameMgr::EraseCount, 0);
    EXPECT_TRUE(g.eraseVideo->activeSelf());
    // A toast is gone after 2.35 s. Without this wait the first erase's text would still show, and
    // neither check of the second erase would prove anything.
    runner.RunSeconds(2.5f);
    Tap(g.eraseBtn);
    EXPECT_EQ(Toast(), "") << "nothing before the video is watched";
    EXPECT_TRUE(host->isPlayingVideo());
    // The tap took 0.04 s and found the video still running; this wait carries on past its end,
    // when the erase happens.
    runner.RunSeconds(1.2f);
    EXPECT_EQ(Toast(), "已清除所有对象");
    EXPECT_EQ(GameMgr::EraseCount, 0) << "a rewarded erase keeps the count";
}

TEST_F(PlayViews, AVehicleOfferedShowsTheButtonToGetInAndTheDrivingViewSwapsWithThePlayView)
{
    Start();
    // A bare object with just the vehicle component is enough here, because the message makes the
    // offer and no driving is involved.
    Ref<Vehicle> car = GameObject::Create("Car")->AddComponent<Vehicle>();
    GameMsg::Send<Ref<Vehicle>>(Msg::UPDATE_GETVEHICLE, car);
    ASSERT_TRUE(playerView->gravityUI.inCardBtn->gameObject()->activeSelf());
    Tap(playerView->gravityUI.inCardBtn);
    EXPECT_TRUE(car->driving);
    EXPECT_FALSE(Shown(playerView));
    EXPECT_TRUE(Shown(driving));
    // The score message reaches the driving view as well, so the count goes on while the player's
    // own view is hidden.
    GameMsg::Send<int>(Msg::UPDATE_DESTROYINFO, 250);
    EXPECT_EQ(driving->destroyScore->text(), "250");
    // The settings stay in reach while driving.
    Tap(hud->settingBtn);
    EXPECT_EQ(GameMgr::state, GameState::Paused);
    // This local hides the fixture's member of the same name, which holds the host's settings.
    Ref<SettingView> settings = Object::FindObjectOfType<SettingView>(true);
    ASSERT_TRUE(settings && settings->gameObject()->activeSelf());
    Tap(settings->closeBtn);
    EXPECT_EQ(GameMgr::state, GameState::Gaming);
    Tap(driving->getOutBtn);
    EXPECT_FALSE(car->driving);
    EXPECT_TRUE(Shown(playerView));
    EXPECT_FALSE(Shown(driving));
    // An empty reference withdraws the offer and hides the button again.
    GameMsg::Send<Ref<Vehicle>>(Msg::UPDATE_GETVEHICLE, Ref<Vehicle>());
    EXPECT_FALSE(playerView->gravityUI.inCardBtn->gameObject()->activeSelf());
}

TEST_F(PlayViews, TheDrivingButtonsHoldWhilePressedAndLetGoWhenThePlayerGetsOut)
{
    Start();
    ASSERT_TRUE(GameInput::Instance);
    // The player view has a "LookPad" too. Searching below the driving view's transform picks the
    // right one, and the input must hand out that one for vehicles.
    EXPECT_EQ(GameInput::VehicleLook(), driving->transform()->Find("LookPad")->GetComponent<LookJoystick>());
    Ref<Vehicle> car = GameObject::Create("Car")->AddComponent<Vehicle>();
    GameMsg::Send<Ref<Vehicle>>(Msg::UPDATE_GETVEHICLE, car);
    // Getting in is called directly here; the button for it is covered by the test before.
    Player::Instance->InVehicle();
    ASSERT_TRUE(Shown(driving));

    // Pairs each button's object name with the static query that should report it, so one loop
    // covers all five.
    const struct
    {
        const char* button;
        bool (*held)();
    } cases[] = {{"TurnLeftBtn", &GameInput::TurnLeft},
                 {"TurnRightBtn", &GameInput::TurnRight},
                 {"AccelerateBtn", &GameInput::Accelerate},
                 {"BrakeBtn", &GameInput::Brake},
                 {"HandbrakeBtn", &GameInput::Handbrake}};
    for (const auto& c : cases)
    {
        const Vector2 at =
            driving->transform()->Find(c.button)->GetComponent<RectTransform>()->worldRect().center();
        // Unlike a Tap, the finger stays down until TouchUp, which lets the held state be read in
        // between. The three frames after each call deliver the event.
        input->TouchDown(input->nextFrame(), 1, at);
        runner.RunFrames(3);
        EXPECT_TRUE(c.held()) << c.button;
        input->TouchUp(input->nextFrame(), 1, at);
        runner.RunFrames(3);
        EXPECT_FALSE(c.held()) << c.button;
    }

    // Getting out with the pedal down lets it go.
    const Vector2 pedal =
        driving->transform()->Find("AccelerateBtn")->GetComponent<RectTransform>()->worldRect().center();
    input->TouchDown(input->nextFrame(), 1, pedal);
    runner.RunFrames(3);
    ASSERT_TRUE(GameInput::Accelerate());
    // No frame runs before the check of the pedal, so it has to be let go inside this call. The
    // finger itself is still on the screen then.
    Player::Instance->OutVehicle();
    EXPECT_FALSE(Shown(driving));
    EXPECT_FALSE(GameInput::Accelerate()) << "the next drive would start with the pedal down";
    // Lifts the finger at last, so that the script does not end with a touch held down.
    input->TouchUp(input->nextFrame(), 1, pedal);
    runner.RunFrames(3);
}

TEST_F(PlayViews, TheCarOfThePickerIsDrivenWithTheDrivingViewsButtons)
{
    Start();
    Ref<SandboxSelect> entry;
    for (const auto& item : SandboxMgr::Instance->selectItems)
        if (item->type == SandboxType::Vehicle) entry = item;
    ASSERT_TRUE(entry && entry->objectTemplate);
    // The car is taken from the pool with the picker entry's template and set 2.6 units beside the
    // player, without going through the panel.
    Ref<GameObject> placed = PoolMgr::Instance().Get(
        entry->objectTemplate, Player::Position() + Vector3(2.6f, 0, 0), Quaternion::identity());
    placed->GetComponent<SandboxItem>()->Init(false);
    Ref<VehicleCar> car = placed->GetComponent<VehicleCar>();
    ASSERT_TRUE(car);
    // Gives the car time to settle and to be offered. No message is sent by hand here: Tap fails
    // if the button is still hidden, so the offer itself is tested too.
    runner.RunSeconds(1.0f);
    Tap(playerView->gravityUI.inCardBtn);
    ASSERT_TRUE(car->driving);
    ASSERT_TRUE(Shown(driving));

    // Taken after getting in, so that only the drive counts towards the distance.
    const Vector3 start = car->transform()->position();
    const Vector2 pedal =
        driving->transform()->Find("AccelerateBtn")->GetComponent<RectTransform>()->worldRect().center();
    input->TouchDown(input->nextFrame(), 1, pedal);
    runner.RunSeconds(2.0f);
    input->TouchUp(input->nextFrame(), 1, pedal);
    runner.RunFrames(2);
    // The straight distance between start and end, so the direction does not matter. More than 3
    // units rules out a car that merely settles or rocks.
    EXPECT_GT((car->transform()->position() - start).magnitude(), 3.0f) << "two seconds on the pedal";
    EXPECT_GT(car->carSpeed, 10.0f);

    Tap(driving->getOutBtn);
    EXPECT_FALSE(car->driving);
    EXPECT_TRUE(Shown(playerView));
    // Asks for the whole chain of parents, so the player must really be back in the scene and not
    // just switched on under a hidden object.
    EXPECT_TRUE(Player::Instance->gameObject()->activeInHierarchy());
}

namespace
{
// Needs a running mode with a living player. It goes through the static Instance, so it also works
// after a reload without fresh references. The damage of 1000 is ten times the full health of 100,
// and the wait lets the fall end, since the death view comes after it.
void Kill(PlayViews& pTest)
{
    Player::Instance->healthItem->Hurt(1000);
    pTest.runner.RunSeconds(0.7f); // the fall
}
} // namespace

TEST_F(PlayViews, DeathShowsTheDeathViewAndAWatchedVideoRevives)
{
    Start();
    Kill(*this);
    EXPECT_TRUE(Shown(dead));
    EXPECT_FALSE(Shown(playerView));
    EXPECT_FALSE(Shown(hud));
    EXPECT_EQ(host->states().back(), 3);
    // The tap runs for just 0.04 s, so the check after it falls within the video.
    Tap(dead->reviveBtn);
    EXPECT_TRUE(Shown(dead)) << "not before the video is watched";
    runner.RunSeconds(1.8f);
    EXPECT_FALSE(Shown(dead));
    EXPECT_TRUE(Shown(playerView));
    EXPECT_TRUE(Shown(hud));
    // Reviving restores full health, and the readout has to follow.
    EXPECT_EQ(playerView->healthValue->text(), "100");
}

TEST_F(PlayViews, WithoutAWatchedVideoTheDeathViewStaysUp)
{
    Start(false);
    Kill(*this);
    ASSERT_TRUE(Shown(dead));
    Tap(dead->reviveBtn);
    // Longer than the 1.8 s in which the rewarded revive succeeds, so a late revive would show up
    // here.
    runner.RunSeconds(3.0f);
    EXPECT_TRUE(Shown(dead));
    EXPECT_FALSE(Shown(playerView));
}

TEST_F(PlayViews, RetryLoadsTheModeAgainAndHomeGoesToTheLauncher)
{
    Start();
    Kill(*this);
    // Keeps hold of the old view. "City" is the active scene before and after, so its name cannot
    // prove a reload; this reference turning empty does.
    const Ref<DeadView> first = dead;
    Tap(dead->retryBtn);
    runner.RunFrames(5);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "City");
    EXPECT_FALSE(first) << "a fresh scene";
    Ref<PlayerView> again = Object::FindObjectOfType<PlayerView>(true);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->healthValue->text(), "100");
    // The static Instance has to point at the new scene's player and not at the one who died.
    EXPECT_FALSE(Player::Instance->death);

    // The fixture's reference went with the old scene and has to be renewed before the second
    // death can be checked.
    dead = Object::FindObjectOfType<DeadView>(true);
    Kill(*this);
    ASSERT_TRUE(Shown(dead));
    Tap(dead->homeBtn);
    runner.RunFrames(5);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_TRUE(Object::FindObjectOfType<MainView>());
}

TEST_F(PlayViews, FromTheLauncherRetryGoesBackThroughTheLoaderWithoutTheFirstWait)
{
    // Starting from the launcher creates the loader, which is absent when "City" is opened
    // directly. That decides which way the retry takes.
    Open("Menu");
    Ref<MainView> main = Object::FindObjectOfType<MainView>(true);
    Ref<ModeView> mode = Object::FindObjectOfType<ModeView>(true);
    ASSERT_TRUE(main && mode);
    Tap(main->gameBtn1);
    Tap(mode->modeToggle_1);
    Tap(mode->startBtn);
    ASSERT_TRUE(LoadScene::Instance);
    // Covers the load and the 8 s bar of a first start, so the mask must be down before the test
    // goes on.
    runner.RunSeconds(10.0f);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "City");
    ASSERT_FALSE(LoadScene::Instance->loadMask->activeSelf());
    // The views exist only now, since Open skipped this step for "Menu".
    Find();

    Kill(*this);
    ASSERT_TRUE(Shown(dead));
    Tap(dead->retryBtn);
    EXPECT_TRUE(LoadScene::Instance->loadMask->activeSelf()) << "behind the loader";
    // Well short of the 8 s bar of the first start, so the mask can be down by now only if the
    // retry leaves that wait out.
    runner.RunSeconds(2.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "City");
    EXPECT_FALSE(LoadScene::Instance->loadMask->activeSelf()) << "no wait beyond the load itself";
    // The retry loaded a new scene, so the checks below need its views and not the old ones.
    Find();
    EXPECT_TRUE(Shown(playerView));
    EXPECT_FALSE(Shown(dead));
    EXPECT_EQ(GameMgr::state, GameState::Gaming);

    // The second death uses the references just renewed and shows that the way home still works
    // after a retry through the loader.
    Kill(*this);
    Tap(dead->homeBtn);
    runner.RunFrames(5);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
}
