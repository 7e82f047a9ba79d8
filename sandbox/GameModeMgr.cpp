/*
 * Starts the run of the scene's mode, then does the late steps once GAME_LOADED arrives, from the
 * loader or from this object itself.
 */
#include "sandbox/GameModeMgr.h"

#include "sandbox/GameMsg.h"
#include "sandbox/LoadScene.h"
#include "sandbox/ModeParts.h"
#include "sandbox/Msg.h"

void GameModeMgr::Start()
{
    Game_Start();
}

void GameModeMgr::Game_Start()
{
    GameMgr::Game_Init(mode);
    // Subscribed before the send below: sends are synchronous, so a later subscription would miss
    // it.
    GameMsg::Register(Msg::GAME_LOADED, MsgCallback<>::Bind(this, &GameModeMgr::Game_Loaded));
    // Started directly, without the loader: nobody else will say the scene is ready.
    if (!LoadScene::Instance) GameMsg::Send(Msg::GAME_LOADED);
}

void GameModeMgr::Game_Loaded()
{
    if (IModeGuide* guide = ModeParts::guide(); guide && guide->Guided()) guide->GuideInit();
    if (mode == GameMode::Burst) GameMsg::Send(Msg::BURST_BOSSCREATE);
    GameMsg::Remove(Msg::GAME_LOADED, MsgCallback<>::Bind(this, &GameModeMgr::Game_Loaded));
}
