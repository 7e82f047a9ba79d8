#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class GameObject;
class RectTransform;
class Scrollbar;
} // namespace engine

class CUILoadGame;
class CUILoadGameButton;

/// The list of the load-game screen: one entry per saved world, saves before editor maps and the newest
/// first, rebuilt from the storage every time the screen shows; a notice when there is none.
class CUILoadingBlockMenu : public CSceneComponent
{
public:
    /// Shown when a delete was refused by the file system; the entry stays.
    static constexpr const char* C_DELETE_FAILED = "无法删除该存档";
    static constexpr float C_NOTICE_TIME = 2.0f;
    /// The copies of the entry template are named this followed by the world's name.
    static constexpr const char* C_ENTRY_PREFIX = "ButtonLoadWorld_";

    // Set by the scene.
    engine::Ref<engine::GameObject> loadButtonTemplate;
    engine::Ref<engine::RectTransform> containerTransform;
    engine::Ref<engine::Scrollbar> scrollBarSceneObject;
    engine::Ref<engine::GameObject> emptyInfoBlock;
    engine::Ref<CUILoadGame> loadGameController;

    /// The entries' objects, in list order; empty while the screen is hidden.
    std::vector<engine::Ref<engine::GameObject>> buttons;
    engine::Ref<CUILoadGameButton> lastClickedButton;

    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::GameObject> CreateButton(const std::string& pName, bool pIsSave, int pIndex);
    /// Deletes the last clicked entry's world and closes the dialog; the entry goes only when the world
    /// did, else the player is told.
    void RemoveSave();
    void SetClickedButton(const engine::Ref<CUILoadGameButton>& pButton) { lastClickedButton = pButton; }
    void CloseMenu();

private:
    void RefreshEmptyInfo();
};
