#pragma once

#include "framework/menus/CMenuManager.h"
#include "game_flow/EGameMenuId.h"

/// The game's pausing menu managers: which menu their screens return to, and the top menu's id.
class CMenuManagerVN : public TolvarEngine::CMenuManager
{
public:
    /// The menu the manager's screens return to; set by the scene.
    EGameMenuId baseMenuId = EGameMenuId::None;

    /// The id of the top opened menu (the last opened that is still open), 0 when none; logged when
    /// asked before Init.
    int GetActualMenuId() const;
    int GetBaseMenuId() const { return static_cast<int>(baseMenuId); }
};
