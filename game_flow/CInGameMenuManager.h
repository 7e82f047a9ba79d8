#pragma once

#include "framework/menus/CMenuManager.h"
#include "game_flow/EGameMenuId.h"

/// The world scene's pausing menu manager: any open menu or popup pauses the game, closing the last
/// one resumes it.
class CInGameMenuManager : public TolvarEngine::CMenuManager
{
public:
    /// The menu the manager's screens return to; set by the scene.
    EGameMenuId baseMenuId = EGameMenuId::None;

    void Awake() override;

    /// The id of the top opened menu, 0 when none.
    int GetActualMenuId() const;
    bool IsInDeathMenu() const { return GetActualMenuId() == static_cast<int>(EGameMenuId::InGame_Death); }
    /// A menu is open or being processed, or a popup is queued or showing.
    bool IsInAnyMenu() const { return IsActive() || IsPopupsActive(); }
};
