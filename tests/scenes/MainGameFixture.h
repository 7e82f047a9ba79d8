#pragma once
// Runs the registered "MainGame" scene as the launcher enters it, on a small start area.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "blocks/CConfigBlocks.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Button.h"
#include "framework/translation/CTranslation.h"
#include "game_flow/CGameController.h"
#include "game_flow/CGameSettings.h"
#include "game_flow/CVennmoor.h"
#include "game_flow/RewardController.h"
#include "game_flow/RewardPointManager.h"
#include "gamecore/Layer.h"
#include "host/Constant.h"
#include "scenes/SceneRegistry.h"
#include "scenes/game/MainGameScene.h"
#include "world/CConfigDebug.h"
#include "world/storage/CStorage.h"

/// The app's scenes registered, and the voxel game's singletons free to be made again.
class SceneFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllScenes();
        // The launcher stands in as an empty scene until its own builder is registered.
        if (!engine::SceneManager::IsRegistered(CVennmoor::launcherSceneName))
            engine::SceneManager::RegisterScene(CVennmoor::launcherSceneName,
                                                [] { engine::GameObject::Create("Launcher"); });
    }

    void SetUp() override
    {
        Layer::RegisterNames();
        CVennmoor::destroyed = false;
        CGameController::destroyed = false;
        // A quit in an earlier test of this program ends the translation singleton for good.
        TolvarEngine::CTranslation::destroyed = false;
    }

    /// Presses the button of that name on the screen, shown or not.
    static void Click(const engine::Ref<engine::GameObject>& pScreen, const std::string& pButton)
    {
        for (const engine::Ref<engine::Button>& button : pScreen->GetComponentsInChildren<engine::Button>(true))
            if (button->gameObject()->name() == pButton)
            {
                button->onClick.Invoke();
                return;
            }
        ADD_FAILURE() << "no button " << pButton << " on " << pScreen->name();
    }
};

class MainGameFixture : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        CConfigBlocks::ReloadModels();
        // A small start area: visibility 1, 3 x 3 columns.
        engine::Prefs::SetFloat(CGameSettings::C_RENDER_DISTANCE_KEY, 19.0f);
    }

    void TearDown() override { CConfigDebug::Get().noGenerateEnemies = false; }

    /// Enters "MainGame" and runs until the world has loaded.
    engine::Ref<CGameController> Load(const std::string& pWorld, bool pCreative = false)
    {
        // The host's answer whether rewarded videos are offered.
        Constant::Instance()->storedReward = rewardsOffered;
        std::string error;
        EXPECT_TRUE(PrepareMainGame(pWorld, pCreative, error)) << error;
        engine::SceneManager::LoadScene(kMainGameScene);
        if (!engine::FrameLoop::inFrame()) runner.Step();
        engine::Ref<CGameController> game = CGameController::Instance();
        if (game && game->rewardPointManager && !pickUps) game->rewardPointManager->SetEnabled(false);
        if (game && pickUps && !RewardController::IsNull())
        {
            // A pick-up may land on the player while the world is made: its offer asks for a video that
            // nobody answers, so nothing pauses the game until the test says how offers go.
            RewardController::Instance()->usePopup = false;
            game->host.openVideo = [](std::function<void()>) {};
        }
        EXPECT_TRUE(runner.RunUntil([&] { return game && !game->loading(); }, 200));
        return game;
    }

    /// Loads the world and runs its first playable frame.
    engine::Ref<CGameController> Enter(const std::string& pWorld, bool pCreative = false)
    {
        engine::Ref<CGameController> game = Load(pWorld, pCreative);
        runner.Step();
        return game;
    }

    static std::filesystem::path SaveFolder(const std::string& pWorld)
    {
        return std::filesystem::path(engine::Application::persistentDataPath()) / CStorage::SAVES_FOLDER / pWorld;
    }

    engine::TestRunner runner;
    /// Off unless a test asks: an offer, or a pick-up touching the player, would pause the game under it.
    bool rewardsOffered = false;
    /// Whether the reward pick-ups spawn (with rewards offered).
    bool pickUps = false;
};
