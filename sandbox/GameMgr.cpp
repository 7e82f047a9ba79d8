#include "sandbox/GameMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "sandbox/GameMsg.h"
#include "sandbox/GameUI.h"
#include "sandbox/LoadScene.h"
#include "sandbox/ModeParts.h"
#include "sandbox/Msg.h"
#include "sandbox/SandboxMgr.h"

#include <algorithm>

const char* ToString(GameMode pMode)
{
    return pMode == GameMode::Burst ? "Burst" : "City";
}

namespace
{
// The score the label shows, and the count that brings it to the total.
int gShownScore = 0;
engine::Tween gScoreCount;

void ShowPlayViews()
{
    GameUI::ShowView(View::PlayerView);
    GameUI::ShowView(View::MessageView);
    GameUI::ShowView(View::HUDView);
}
} // namespace

void GameMgr::Game_Init(GameMode pGameMode)
{
    if (GameUI::Instance) GameUI::Instance->Init();
    EraseCount = 1;
    DestroyScore = 0;
    gScoreCount.Cancel();
    gShownScore = 0;
    mode = pGameMode;
    state = GameState::Gaming;
    ShowPlayViews();
    if (IModePlayer* player = ModeParts::player()) player->Init();
    GameMsg::Send(Msg::UPDATE_GAMEINFO);
}

void GameMgr::Game_Paused()
{
    state = GameState::Paused;
    GameMsg::Send<bool>(Msg::GAME_PAUSED, true);
}

void GameMgr::Game_Paused(View pView)
{
    state = GameState::Paused;
    GameUI::ShowView(pView);
    GameMsg::Send<bool>(Msg::GAME_PAUSED, true);
}

void GameMgr::Game_Resume()
{
    state = GameState::Gaming;
    GameMsg::Send<bool>(Msg::GAME_PAUSED, false);
}

void GameMgr::Game_Resume(View pView)
{
    state = GameState::Gaming;
    GameUI::HideView(pView);
    GameMsg::Send<bool>(Msg::GAME_PAUSED, false);
}

void GameMgr::Game_Over()
{
    state = GameState::overed;
    // The registry's flag goes with the units': left on, the first attack after a revive would find the
    // fight already on and never start it again.
    SandboxMgr::SetFighting(false);
    GameMsg::Send<bool>(Msg::SANDBOX_FIGHTSTATE, false);
    GameUI::HideView(View::PlayerView);
    GameUI::HideView(View::HUDView);
}

void GameMgr::Game_Revive()
{
    state = GameState::Gaming;
    GameUI::HideView(View::DeadView);
    if (IModePlayer* player = ModeParts::player()) player->Revive(ShowPlayViews);
}

void GameMgr::Game_Restart()
{
    GameMsg::Send(Msg::GAME_RESET);
    GameMsg::Clear();
    if (LoadScene::Instance)
        LoadScene::Instance->Load(ToString(mode), 0.0f);
    else
        engine::SceneManager::LoadScene(ToString(mode));
}

void GameMgr::Game_Home()
{
    GameMsg::Send(Msg::GAME_RESET);
    GameMsg::Clear();
    engine::SceneManager::LoadScene("Menu");
}

void GameMgr::Game_Erase(bool pRewarded)
{
    engine::log::Info("清除沙盒对象");
    if (!pRewarded) EraseCount -= 1;
    GameMsg::Send<std::string>(Msg::GAME_MESSAGE, "已清除所有对象");
    GameMsg::Send(Msg::SANDBOX_CLEARITEM);
    GameMsg::Send(Msg::UPDATE_GAMEINFO);
}

float GameMgr::DestroyScoreDuration(int pAdd)
{
    return std::clamp(static_cast<float>(pAdd) * 0.02f, 0.02f, 0.5f);
}

void GameMgr::Game_DestroyScore(int pAdd)
{
    DestroyScore += pAdd;
    // One count at a time, always aimed at the total: a new add takes over from the value now shown, so
    // overlapping adds never end on the figure of an older one.
    if (!gScoreCount.isAlive()) gShownScore = DestroyScore - pAdd;
    gScoreCount.Cancel();
    gScoreCount = engine::tween::ValueInt({}, gShownScore, DestroyScore,
                                          DestroyScoreDuration(DestroyScore - gShownScore),
                                          [](int pValue)
                                          {
                                              gShownScore = pValue;
                                              GameMsg::Send<int>(Msg::UPDATE_DESTROYINFO, pValue);
                                          })
                      .SetEase(engine::Ease::OutSine)
                      .SetIgnoreTimeScale(true);
}
