#pragma once
// The starter of a sandbox mode, one in each mode scene.
#include "engine/scene/Behaviour.h"
#include "sandbox/GameMgr.h"

class GameModeMgr : public engine::Behaviour
{
public:
    /// Set in the scene.
    GameMode mode = GameMode::City;

    /// Starts the mode's run and waits for the loader's "Game_Loaded".
    void Start() override;
    void Game_Start();
    /// The loading screen went away: the tutorial, the Burst boss; heard once.
    void Game_Loaded();
};
