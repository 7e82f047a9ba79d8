#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Text;
}

class CUILoadGame;
class CUILoadingBlockMenu;

/// One saved world in the load-game list: a tap loads it, the delete button asks first.
class CUILoadGameButton : public CSceneComponent
{
public:
    /// Longer names show their first this many characters followed by "...".
    static constexpr std::size_t C_MAX_NAME_SHOWN = 10;
    static constexpr const char* C_DELETE_QUESTION = "您确定删除该存档内容?";
    /// Seconds the loading screen shows before the scene changes.
    static constexpr float C_LOAD_DELAY = 0.5f;

    engine::Ref<engine::Text> worldNameText;
    engine::Ref<CUILoadGame> loadGameController;
    std::string worldName;
    /// A save, not an editor map.
    bool isSave = true;
    engine::Ref<CUILoadingBlockMenu> parentUI;
    int ButtonIndex = 0;

    void Set(const std::string& pName, const engine::Ref<CUILoadingBlockMenu>& pParent, int pIndex,
             bool pIsSave);
    /// Loads the world behind the loading screen; a running world is saved first.
    void ButtonClick();
    /// Asks whether to delete the world.
    void ShowDialog();

    /// The label of a name: whole up to 10 characters, else its first 10 and "...".
    static std::string ShownName(const std::string& pName);

private:
    engine::Routine LoadRoutine();
};
