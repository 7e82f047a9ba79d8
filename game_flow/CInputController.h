#pragma once

#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

class CChestMenuManager;
class CCrossMenuManager;
class CFastBuild;
class CNonPauseMenuManagerVN;
namespace TolvarEngine
{
class CMenuManager;
}

/// The back key of the world scene (Escape on a desktop): it closes the open menu, closes the cross or
/// chest menu over the world, or pauses the game.
class CInputController : public CSceneComponent
{
public:
    /// Set by the scene.
    engine::Ref<TolvarEngine::CMenuManager> menuManager;
    engine::Ref<CNonPauseMenuManagerVN> nonPauseMenuManager;
    engine::Ref<CCrossMenuManager> crossMenu;
    engine::Ref<CChestMenuManager> chestMenu;
    engine::Ref<CFastBuild> fastBuilder;
    /// The active scene is the alternative world scene; nothing depends on it.
    bool isPellmarkScene = false;
    /// The map editors keep the game running: the back key pauses nothing there.
    bool isInEditorMode = false;

    void Start() override;
    void Update() override { ProcessKeyboard(); }
    void ProcessKeyboard();
};
