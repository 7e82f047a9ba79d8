// The scene loader: the screen rule, the held activation, the mask's time, "Game_Loaded" after the new
// scene's start steps, and a missing scene refused before the mask shows.
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "sandbox/GameMsg.h"
#include "sandbox/LoadScene.h"
#include "sandbox/Msg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs the scene loader against a small registered scene and checks when things happen, counted in
// frames of 0.1 s. The scene's builder creates a Starter that writes its Start and the
// "Game_Loaded" message into gEvents, so the order of the two can be read from one list. Two
// further tests need no scene: they check the screen reduction as plain arithmetic and as applied
// by the first loader.
std::vector<std::string> gEvents;

class Starter : public engine::Behaviour
{
public:
    void Start() override { gEvents.push_back("start"); }
    void Loaded() { gEvents.push_back("loaded"); }
};

struct LoaderFixture : ::testing::Test
{
    engine::TestRunner runner{0.1f};
    engine::Ref<LoadScene> loader;
    engine::Ref<engine::GameObject> mask;

    void SetUp() override
    {
        gEvents.clear();
        engine::SceneManager::RegisterScene(
            "Target",
            []
            {
                engine::Ref<Starter> s = engine::GameObject::Create("Starter")->AddComponent<Starter>();
                // Subscribed while the scene is being built, before Start has run, so a message
                // sent too early would be heard and would put "loaded" ahead of "start".
                GameMsg::Register(Msg::GAME_LOADED, MsgCallback<>::Bind(s.Get(), &Starter::Loaded));
            });
        engine::Ref<engine::GameObject> go = engine::GameObject::Create("LoadScene");
        mask = engine::GameObject::Create("LoadMask", go->transform());
        // The object is inactive while the component is added, so the loader does not wake before
        // it has its mask; activating it afterwards wakes it with loadMask set.
        go->SetActive(false);
        loader = go->AddComponent<LoadScene>();
        loader->loadMask = mask;
        go->SetActive(true);
    }
};
} // namespace

TEST(LoadSceneScreen, ScreensTallerThan720LinesAreReducedTo720)
{
    struct Case
    {
        int w, h;
        int outW; // 0: unchanged
    };
    // The width keeps the proportions: 2400 * 720 / 1080 = 1600, and 1080 * 720 / 721 = 1078.5,
    // rounded to 1079. A height of exactly 720 is left alone.
    const Case cases[] = {{2400, 1080, 1600}, {2340, 1080, 1560}, {1920, 1080, 1280},
                          {1280, 720, 0},     {800, 480, 0},      {1080, 721, 1079}};
    for (const Case& c : cases)
    {
        auto r = LoadScene::ReducedResolution(c.w, c.h);
        if (c.outW == 0)
            EXPECT_FALSE(r) << c.w << "x" << c.h;
        else
        {
            ASSERT_TRUE(r) << c.w << "x" << c.h;
            EXPECT_EQ(r->width, c.outW) << c.w << "x" << c.h;
            EXPECT_EQ(r->height, 720);
        }
    }
}

TEST(LoadSceneScreen, TheFirstLoaderSetsUpATallScreenOnce)
{
    engine::TestRunner runner;
    // A windowed tall screen and a rate of 30 differ from everything expected below, so each check
    // shows a change made by the loader.
    engine::Screen::SetResolution(2400, 1080, false);
    engine::Application::SetTargetFrameRate(30);
    engine::GameObject::Create("LoadScene")->AddComponent<LoadScene>();
    EXPECT_EQ(engine::Screen::width(), 1600);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::Application::targetFrameRate(), -1) << "unlimited off the phone";

    engine::Screen::SetResolution(1280, 720, false);
    // Set back to 30 so that a second setup would show as -1.
    engine::Application::SetTargetFrameRate(30);
    engine::Ref<engine::GameObject> copy = engine::GameObject::Create("LoadScene");
    copy->AddComponent<LoadScene>();
    // The copy's removal takes effect during a step, not at once.
    runner.Step();
    EXPECT_FALSE(copy) << "a second loader removes itself";
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

TEST_F(LoaderFixture, TheNewSceneRunsBehindTheMaskAndHearsGameLoadedAfterItsStart)
{
    ASSERT_EQ(LoadScene::Instance, loader);
    EXPECT_FALSE(mask->activeSelf());
    loader->Load("Target", 3.0f);
    EXPECT_TRUE(mask->activeSelf());
    int frames = 0;
    float activatedAt = -1.0f;
    // Ends once the scene is active and the mask has gone again. The limit of 200 frames, 20 s of
    // simulated time, keeps a load that never finishes from hanging the test.
    while (frames < 200 && !(activatedAt >= 0 && !mask->activeSelf()))
    {
        runner.Step();
        ++frames;
        if (activatedAt < 0 && engine::SceneManager::GetActiveScene().name() == "Target")
        {
            activatedAt = frames * 0.1f;
            ASSERT_TRUE(loader->async());
            EXPECT_TRUE(loader->async()->isDone());
        }
    }
    ASSERT_GE(activatedAt, 0.0f) << "the scene never loaded";
    // 0.1 s before the load starts, then 1 s of held activation before it may finish.
    EXPECT_GE(activatedAt, 1.1f - 1e-4f);
    EXPECT_FALSE(mask->activeSelf());
    // The 0.25 s of tolerance allows for a little over two frames of rounding.
    EXPECT_NEAR(frames * 0.1f - activatedAt, 3.0f, 0.25f) << "the mask stays the duration after activation";
    EXPECT_EQ(gEvents, (std::vector<std::string>{"start", "loaded"}));
    EXPECT_TRUE(loader) << "the loader outlives the scene it replaced";
}

TEST_F(LoaderFixture, ActivationIsHeldAtNinetyPercentUntilTheFirstSecondPassed)
{
    loader->Load("Target", 0.0f);
    // At 0.5 s the load has begun but the held second is not over, so progress waits at 0.9. The
    // 15 frames below bring it to 2 s, well past the earliest activation at 1.1 s.
    runner.RunFrames(5);
    ASSERT_TRUE(loader->async());
    EXPECT_FLOAT_EQ(loader->async()->progress(), 0.9f);
    EXPECT_FALSE(loader->async()->allowSceneActivation());
    EXPECT_NE(engine::SceneManager::GetActiveScene().name(), "Target");
    runner.RunFrames(15);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Target");
    EXPECT_EQ(gEvents, (std::vector<std::string>{"start", "loaded"}));
}

TEST_F(LoaderFixture, AMissingSceneIsRefusedBeforeTheMaskShows)
{
    engine::log::ScopedCapture log;
    // No scene of this name is registered, so the loader must log an error with the name and leave
    // the mask inactive.
    loader->Load("Nowhere", 8.0f);
    EXPECT_FALSE(mask->activeSelf()) << "the mask would never go away";
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Nowhere"));
}
