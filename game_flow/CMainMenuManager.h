#pragma once

#include "game_flow/CMenuManagerVN.h"

/// The manager of the voxel game's own menu scene: it opens on the base screen, and the back key closes
/// every other screen but never the base one.
class CMainMenuManager : public CMenuManagerVN
{
public:
    CMainMenuManager() { baseMenuId = EGameMenuId::MainMenu_BaseMenu; }

    void Awake() override;
    void Start() override;
    void Update() override;
};
