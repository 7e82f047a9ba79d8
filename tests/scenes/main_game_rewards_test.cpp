// The rewarded videos of "MainGame": what each grant adds and says, the offer popups' host states and
// answers, the health button, the help pack's amounts and the pick-ups spawned around the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "MainGameFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/menus/CMenuManager.h"
#include "framework/ui/CTooltipController.h"
#include "game_flow/CAdHealthController.h"
#include "game_flow/CInGameMenuManager.h"
#include "game_flow/CUIHelpPack.h"
#include "game_flow/RewardController.h"
#include "game_flow/RewardOfferPopup.h"
#include "game_flow/RewardPointManager.h"
#include "game_flow/RewardPointPoolId.h"
#include "player/CPlayerManager.h"

using engine::Ref;

namespace
{
class MainGameRewards : public MainGameFixture
{
protected:
    void TearDown() override { TolvarEngine::CMenuManager::hostScreenState() = nullptr; }

    /// Enters the world with the host's answer on rewarded videos, collecting every host report.
    Ref<CGameController> Enter(const std::string& pWorld, bool pCreative = false, bool pRewards = true,
                               bool pPickUps = false)
    {
        // Both answers are stored before the base Enter, so they are in place while the world is
        // being set up; set later, they could not affect what the scene switches on or off at its
        // start.
        rewardsOffered = pRewards;
        pickUps = pPickUps;
        Ref<CGameController> game = MainGameFixture::Enter(pWorld, pCreative);
        game->host.changeState = [this](int pState) { hostStates.push_back(pState); };
        TolvarEngine::CMenuManager::hostScreenState() = [this](int pState) { hostStates.push_back(pState); };
        return game;
    }

    /// A tooltip controller of its own, so the text a grant shows can be read in the next frame.
    Ref<engine::Text> WatchTooltips(const Ref<CGameController>& pGame)
    {
        // Each call puts a new controller in place of the last one. Its queue starts empty, so the
        // text read after a grant cannot be left over from an earlier one, and an empty text means
        // that nothing was said.
        Ref<engine::GameObject> object = engine::GameObject::Create("TooltipSpy");
        Ref<TolvarEngine::CTooltipController> tooltips =
            object->AddComponent<TolvarEngine::CTooltipController>();
        tooltips->tooltipText = object->AddComponent<engine::Text>();
        pGame->tooltipController = tooltips;
        return tooltips->tooltipText;
    }

    /// Videos that the test answers: watched (the grant runs) or not.
    void AnswerVideos(const Ref<CGameController>& pGame, bool pWatched)
    {
        // Replaces the answer given before, so a test can refuse a video first and grant the next.
        // A watched video runs its grant before openVideo returns, which lets a test read the
        // result without waiting.
        pGame->host.openVideo = [this, pWatched](std::function<void()> pGrant)
        {
            ++videos;
            if (pWatched) pGrant();
        };
    }

    // Counts videos opened, whether or not they were watched.
    int videos = 0;
    std::vector<int> hostStates;
};

// Checks IsNull before asking for the instance, so a scene without the controller yields a null
// that the caller's ASSERT_TRUE can report.
Ref<RewardController> Controller()
{
    return RewardController::IsNull() ? nullptr : RewardController::Instance();
}
} // namespace

TEST_F(MainGameRewards, EachResourceGrantAddsItsItemsAndSaysSo)
{
    Ref<CGameController> game = Enter("Grants");
    ASSERT_TRUE(game);
    Ref<RewardController> controller = Controller();
    ASSERT_TRUE(controller);
    Ref<CPlayerManager> player = game->playerManagerRef;
    // The types are plain numbers so that 99 and 104, the neighbours of the four that grant
    // something, can be passed too. Those two must add nothing and leave the tooltip empty.
    const struct
    {
        int type;
        EBlockType item;
        int amount;
        const char* tooltip;
    } cases[] = {{100, EBlockType::Bed, 1, "成功获得 床 x1"},
                 {101, EBlockType::Meat, 20, "成功获得 肉 x20"},
                 {102, EBlockType::PureDiamond, 10, "成功获得 钻石 x10"},
                 {103, EBlockType::Stones, 20, "成功获得 石头 x20"},
                 {99, EBlockType::None, 0, ""},
                 {104, EBlockType::None, 0, ""}};
    for (const auto& c : cases)
    {
        Ref<engine::Text> shown = WatchTooltips(game);
        // The player may already own the item, so the gain is measured from here. With 20 stones
        // in the bag, for example, the grant of 20 must leave 40.
        const int before = c.item == EBlockType::None ? 0 : player->GetAmountItem(c.item);
        controller->GetResourceReward(static_cast<ResourceType>(c.type));
        // The tooltip controller puts its text up in its own update, so one frame has to pass
        // between the grant and the reading.
        runner.Step();
        EXPECT_EQ(shown->text(), c.tooltip) << c.type;
        if (c.item != EBlockType::None)
        {
            EXPECT_EQ(player->GetAmountItem(c.item), before + c.amount) << c.type;
        }
    }

    // The two sets: one of each piece.
    Ref<engine::Text> shown = WatchTooltips(game);
    // The pieces below are checked as exactly one, without a count taken before, so this relies on
    // a new survival world holding no diamond gear.
    controller->GetWeaponReward();
    runner.Step();
    EXPECT_EQ(shown->text(), RewardController::C_WEAPON_TOOLTIP);
    for (EBlockType piece :
         {EBlockType::DiaSword, EBlockType::DiaAxe, EBlockType::DiaKnife, EBlockType::DiaSpear})
        EXPECT_EQ(player->GetAmountItem(piece), 1) << ToString(piece);
    controller->GetArmorReward();
    for (EBlockType piece :
         {EBlockType::DiaHelmet, EBlockType::DiaVest, EBlockType::DiaPants, EBlockType::DiaBoots})
        EXPECT_EQ(player->GetAmountItem(piece), 1) << ToString(piece);
}

TEST_F(MainGameRewards, OutsideSurvivalAGrantAddsNothingAndSaysNothingWasAdded)
{
    Ref<CGameController> game = Enter("CreativeGrants", true);
    ASSERT_TRUE(game);
    ASSERT_EQ(game->gameMode(), EGameMode::CreativeMode);
    Ref<RewardController> controller = Controller();
    ASSERT_TRUE(controller);
    // Each grant has a sample item at the same place in the list below: the sword stands for the
    // weapon set, the helmet for the armor set and the diamond for the resources.
    const std::function<void()> grants[] = {[&] { controller->GetWeaponReward(); },
                                            [&] { controller->GetArmorReward(); },
                                            [&] { controller->GetResourceReward(ResourceType::Diamond); }};
    const EBlockType granted[] = {EBlockType::DiaSword, EBlockType::DiaHelmet, EBlockType::PureDiamond};
    std::vector<int> before;
    for (EBlockType item : granted)
        before.push_back(game->playerManagerRef->GetAmountItem(item));
    for (const auto& grant : grants)
    {
        // A new spy for each grant, so that the notice of the one before cannot satisfy the check.
        Ref<engine::Text> shown = WatchTooltips(game);
        grant();
        runner.Step();
        EXPECT_EQ(shown->text(), RewardController::C_NOTHING_ADDED);
    }
    // Counts are compared with those from before the grants, not with zero, so the check holds
    // whatever a creative player starts with.
    for (std::size_t i = 0; i < std::size(granted); ++i)
        EXPECT_EQ(game->playerManagerRef->GetAmountItem(granted[i]), before[i]) << ToString(granted[i]);
}

TEST_F(MainGameRewards, AnOfferPopupPausesGrantsOnlyAWatchedVideoAndEveryAnswerReportsPlay)
{
    Ref<CGameController> game = Enter("Offers");
    ASSERT_TRUE(game);
    Ref<CInGameMenuManager> menus = game->menuManager;
    Ref<engine::GameObject> hud = engine::GameObject::Find("Rewards");
    ASSERT_TRUE(hud);

    // Declined: state 15 as it shows, 2 as it closes, and the game runs again.
    Click(hud, "WeaponReward");
    runner.RunFrames(2);
    ASSERT_TRUE(menus->CurrentPopup());
    EXPECT_EQ(menus->CurrentPopup()->GetMenuId(), static_cast<int>(EGameMenuId::Popup_Weapon));
    EXPECT_TRUE(game->paused());
    Click(menus->CurrentPopup()->gameObject(), "No");
    runner.RunFrames(3);
    EXPECT_FALSE(menus->IsPopupsActive());
    EXPECT_FALSE(game->paused());
    EXPECT_EQ(hostStates, (std::vector<int>{15, 2}));

    // A video that was not watched leaves the offer open and grants nothing.
    hostStates.clear();
    // The video is opened but its grant is never run, as when the player closes it early.
    AnswerVideos(game, false);
    Click(hud, "ArmorReward");
    runner.RunFrames(2);
    // Kept so that the later check can tell this same popup from a new one of the same kind, and
    // so that its Yes button can be pressed again.
    Ref<TolvarEngine::CMenuPopup> armor = menus->CurrentPopup();
    ASSERT_TRUE(armor);
    Click(armor->gameObject(), "Yes");
    runner.RunFrames(3);
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(menus->CurrentPopup(), armor) << "still offered";
    EXPECT_EQ(game->playerManagerRef->GetAmountItem(EBlockType::DiaHelmet), 0);

    // Watched: the set arrives, the popup closes, play is reported.
    AnswerVideos(game, true);
    Click(armor->gameObject(), "Yes");
    runner.RunFrames(3);
    EXPECT_EQ(game->playerManagerRef->GetAmountItem(EBlockType::DiaHelmet), 1);
    EXPECT_FALSE(menus->IsPopupsActive());
    EXPECT_FALSE(game->paused());
    // The list was cleared before this offer, so it covers both presses of Yes. One 15 and one 2
    // mean that the unwatched video reported neither a close nor a new offer.
    EXPECT_EQ(hostStates, (std::vector<int>{15, 2}));
}

TEST_F(MainGameRewards, WithoutRewardedVideosTheOffersAreOffAndNoPickUpsSpawn)
{
    Ref<CGameController> game = Enter("NoRewards", false, false);
    ASSERT_TRUE(game);
    // The absence is checked after two seconds of play, so something that starts only a while
    // after the world is entered would be caught as well.
    runner.RunSeconds(2.0f);
    Ref<engine::GameObject> hud = engine::GameObject::Find("Rewards");
    EXPECT_FALSE(hud) << "the offers' object is switched off";
    EXPECT_FALSE(game->rewardPointManager->spawning());
    EXPECT_TRUE(game->rewardPointManager->pointList.empty());
    EXPECT_FALSE(game->menuManager->packReward);
}

TEST_F(MainGameRewards, TheHealthButtonShowsBelowFiftyAndItsGrantHidesIt)
{
    Ref<CGameController> game = Enter("Health");
    ASSERT_TRUE(game);
    Ref<CPlayerManager> player = game->playerManagerRef;
    Ref<CAdHealthController> health =
        engine::GameObject::Find("Rewards")->GetComponent<CAdHealthController>();
    ASSERT_TRUE(health);
    EXPECT_EQ(health->healthText->text(), "+50");
    // The order matters as well as the values. 50 is the edge and does not show the button, 49
    // does, and 60 coming after 1 proves that a recovery hides it again.
    const struct
    {
        int health;
        bool shown;
    } cases[] = {{100, false}, {50, false}, {49, true}, {1, true}, {60, false}};
    for (const auto& c : cases)
    {
        player->UpdateHealth(c.health, false);
        EXPECT_EQ(health->healthButton->activeSelf(), c.shown) << c.health;
    }

    player->UpdateHealth(30, false);
    AnswerVideos(game, true);
    // Without the offer popup the button goes straight to the video. The test's video grants at
    // once, so the new health can be read on the next line with no frame run.
    health->usePopup = false;
    health->ButtonShowAdAction();
    // 30 and the 50 promised on the button make 80, which is also what takes the button away.
    EXPECT_EQ(player->health(), 80);
    EXPECT_FALSE(health->healthButton->activeSelf());
    EXPECT_FALSE(health->CanShow()) << "a grant starts the 20 s wait";
    // No frame has run since the grant, so its wait is still on. The button must come back all the
    // same: its showing follows the health, not CanShow.
    player->UpdateHealth(40, false);
    EXPECT_TRUE(health->healthButton->activeSelf()) << "the next change below 50 shows it again";
}

TEST_F(MainGameRewards, HelpPackSlotsStayWithinTheirBoundsAndAWatchedVideoAddsThem)
{
    // u x (max - min) + min, truncated: 3 to 6 for bounds 3 and 7, and 7 only at u = 1.
    const struct
    {
        float u;
        int min;
        int max;
        int amount;
    } amounts[] = {{0.0f, 3, 7, 3}, {0.5f, 3, 7, 5}, {0.999f, 3, 7, 6},
                   {1.0f, 3, 7, 7}, {0.7f, 5, 5, 5}, {0.5f, 4, 2, 4}};
    // For u = 0.999 the sum is 0.999 x 4 + 3 = 6.996, cut to 6. With bounds 4 and 2 the formula
    // alone would give 0.5 x -2 + 4 = 3, so the expected 4 means that reversed bounds fall back to
    // the minimum.
    for (const auto& c : amounts)
        EXPECT_EQ(CUIHelpPack::Amount(c.u, c.min, c.max), c.amount) << c.u << " " << c.min << ".." << c.max;

    Ref<CGameController> game = Enter("HelpPack");
    ASSERT_TRUE(game);
    Ref<CInGameMenuManager> menus = game->menuManager;
    ASSERT_TRUE(menus->packPopup) << "the scene registers the help pack";
    menus->OpenPopup(static_cast<int>(EGameMenuId::Popup_HelpPack), false, false);
    runner.RunFrames(2);
    Ref<CUIHelpPack> pack = menus->packPopup->GetComponent<CUIHelpPack>();
    // The pack's lists run in parallel: index i means the same slot in the items, their bounds,
    // texts, types and categories.
    ASSERT_EQ(pack->items.size(), pack->itemsImage.size());
    for (std::size_t i = 0; i < pack->items.size(); ++i)
    {
        const SResource item = pack->items[i];
        EXPECT_NE(item.blockType, EBlockType::None);
        // The amounts are drawn at random, so only the bounds can be checked, both included.
        EXPECT_GE(item.amount, pack->itemsMinAmount[i]);
        EXPECT_LE(item.amount, pack->itemsMaxAmount[i]);
        EXPECT_EQ(pack->itemsAmount[i]->text(), std::to_string(item.amount) + "x");
        // A slot with no block type of its own gets a random item, which must come from the slot's
        // category.
        if (pack->itemsBlockType[i] == EBlockType::None)
        {
            EXPECT_EQ(CConfigBlocks::GetBlockCategory(item.blockType), pack->itemsBlockCategory[i]);
        }
    }

    // Counted only after the popup has opened, because the items are not known until then.
    std::vector<int> before;
    for (const SResource& item : pack->items)
        before.push_back(game->playerManagerRef->GetAmountItem(item.blockType));
    AnswerVideos(game, true);
    // Moves the clock on from the moment the popup opened. Otherwise a timer started at the
    // opening could not be told from one started at the answer.
    runner.RunSeconds(1.0f);
    const float offered = engine::Time::time();
    pack->OkButton();
    runner.RunFrames(3);
    // At least, not exactly: two slots may hold the same item and both add to one count. From 20
    // stones, slots of 3 and 5 lead to 28, which is above either slot's own 23 or 25.
    for (std::size_t i = 0; i < pack->items.size(); ++i)
        EXPECT_GE(game->playerManagerRef->GetAmountItem(pack->items[i].blockType),
                  before[i] + pack->items[i].amount);
    EXPECT_FALSE(menus->IsPopupsActive());
    EXPECT_GE(menus->PackTiming(), offered) << "the next offer counts from the answer";
}

TEST_F(MainGameRewards, PickUpsStartWithABedNearThePlayerStayApartAndGoWhenThePlayerIsFar)
{
    Ref<CGameController> game = Enter("PickUps", false, true, true);
    ASSERT_TRUE(game);
    Ref<RewardPointManager> points = game->rewardPointManager;
    ASSERT_TRUE(points->spawning());
    const auto position = [](const Ref<engine::GameObject>& pPoint)
    { return pPoint->transform()->position(); };
    ASSERT_TRUE(runner.RunUntil([&] { return !points->pointList.empty(); }, 600));
    // New pick-ups join the end of the list, so the front is the first one placed.
    const Ref<engine::GameObject> bed = points->pointList.front();
    EXPECT_EQ(bed->GetComponent<RewardPointPoolId>()->poolId, ResourceType::Bed);
    // Measured when placed; the player may have settled a little onto the ground since.
    EXPECT_LE(engine::Vector3::Distance(position(bed), game->playerTransformRef->position()),
              RewardPointManager::C_FIRST_DISTANCE + 0.25f);

    ASSERT_TRUE(runner.RunUntil(
        [&] { return static_cast<int>(points->pointList.size()) == points->maxPoints; }, 600));
    // The limit has been reached; these six seconds give the spawner time to go past it if it did
    // not stop.
    runner.RunSeconds(6.0f);
    ASSERT_EQ(static_cast<int>(points->pointList.size()), points->maxPoints) << "never more than five";
    for (std::size_t i = 0; i < points->pointList.size(); ++i)
    {
        const Ref<engine::GameObject> point = points->pointList[i];
        EXPECT_TRUE(point->activeInHierarchy());
        if (i > 0)
        {
            EXPECT_NE(point->GetComponent<RewardPointPoolId>()->poolId, ResourceType::Bed);
        }
        // Starting at i + 1 measures each pair once and never a pick-up against itself.
        for (std::size_t j = i + 1; j < points->pointList.size(); ++j)
            EXPECT_GE(engine::Vector3::Distance(position(point), position(points->pointList[j])),
                      RewardPointManager::C_SPACING);
    }

    // One carried far away from the player goes back to its pool; the next refill replaces it.
    const Ref<engine::GameObject> far = points->pointList.back();
    far->transform()->SetPosition(game->playerTransformRef->position() + engine::Vector3(45, 0, 0));
    runner.RunFrames(3);
    EXPECT_EQ(std::count(points->pointList.begin(), points->pointList.end(), far), 0);
    // Switched off but not destroyed, so the pool can hand it out again.
    EXPECT_FALSE(far->activeSelf());
    ASSERT_TRUE(runner.RunUntil(
        [&] { return static_cast<int>(points->pointList.size()) == points->maxPoints; }, 400));
}

TEST_F(MainGameRewards, TouchingAPickUpOffersItsResourceAndTheGrantTakesItAway)
{
    Ref<CGameController> game = Enter("Touch", false, true, true);
    ASSERT_TRUE(game);
    Ref<RewardPointManager> points = game->rewardPointManager;
    ASSERT_TRUE(runner.RunUntil([&] { return !points->pointList.empty(); }, 600));
    runner.RunSeconds(1.5f);
    const Ref<engine::GameObject> bed = points->pointList.front();
    // The touch has to raise the offer first. With this off, there would be no popup to examine
    // below.
    Controller()->usePopup = true;
    // Carried a little away, then laid where the player stands.
    bed->transform()->SetPosition(game->playerTransformRef->position() + engine::Vector3(0, 0, 6));
    // These frames let the game see the pick-up and the player apart, so that laying it on the
    // player starts a new contact. At 6 units it is still near enough not to be taken back, unlike
    // at the 45 used above.
    runner.RunFrames(3);
    bed->transform()->SetPosition(game->playerTransformRef->position());
    ASSERT_TRUE(runner.RunUntil([&] { return static_cast<bool>(game->menuManager->CurrentPopup()); }, 30));
    Ref<TolvarEngine::CMenuPopup> offer = game->menuManager->CurrentPopup();
    EXPECT_EQ(offer->GetMenuId(), static_cast<int>(EGameMenuId::Popup_Resource));
    // The cast gives null if the popup is of another kind, which the next line turns into a clear
    // failure.
    Ref<ResourceRewardPopup> resource = offer.As<ResourceRewardPopup>();
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->Type, ResourceType::Bed);
    EXPECT_TRUE(resource->BedReward->activeSelf());
    EXPECT_FALSE(resource->StoneReward->activeSelf());

    AnswerVideos(game, true);
    // Counted before Yes is pressed, since the grant comes within that click.
    const int beds = game->playerManagerRef->GetAmountItem(EBlockType::Bed);
    Click(offer->gameObject(), "Yes");
    runner.RunFrames(3);
    EXPECT_EQ(game->playerManagerRef->GetAmountItem(EBlockType::Bed), beds + 1);
    // The pick-up goes only once its grant has been given: it leaves the list and is switched off,
    // just as one left far behind.
    EXPECT_EQ(std::count(points->pointList.begin(), points->pointList.end(), bed), 0);
    EXPECT_FALSE(bed->activeSelf());
}
