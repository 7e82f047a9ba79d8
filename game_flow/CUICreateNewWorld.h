#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game_flow/CMenuBaseVN.h"
#include "gamecore/EGameMode.h"

namespace engine
{
class Text;
class Toggle;
} // namespace engine

class CTexturePackManager;
class CUILoadingScreen;

/// The new-world screen of the menu scene: the world's name (a free default is proposed), its mode and
/// texture pack.
class CUICreateNewWorld : public CMenuBaseVN
{
public:
    static constexpr const char* C_NAME_EXISTS = "世界名称已存在!";
    static constexpr const char* C_NAME_INVALID = "世界名称无效!";
    static constexpr float C_NOTICE_TIME = 2.0f;

    // Set by the scene.
    engine::Ref<engine::Toggle> toggleCreative;
    engine::Ref<engine::Toggle> toggleSurvival;
    /// The typed name and the proposed one of the name input.
    engine::Ref<engine::Text> worldNameText;
    engine::Ref<engine::Text> worldNamePlaceholder;
    engine::Ref<CUILoadingScreen> loadingScreen;
    engine::Ref<CTexturePackManager> texturePackManager;

    CUICreateNewWorld() { id = EGameMenuId::MainMenu_NewGame; }

    EGameMode selectedGameMode() const;

    void Awake() override;
    void OnClose(bool pCloseInterupted) override;
    void ButtonBack() { CloseThisMenu(); }
    /// Starts the new world under the typed name, or the proposed one when nothing was typed; a name the
    /// storage refuses, or one a saved world has, is refused with a notice.
    void ButtonNewGameAction();

    /// pDefault, or pDefault followed by 1, 2, 3, ... : the first that no name in pTaken has.
    static std::string FreeName(const std::string& pDefault, const std::vector<std::string>& pTaken);
    /// Why a new world cannot have that name, or empty when it can.
    static std::string RefusalOf(const std::string& pName, const std::vector<std::string>& pTaken);

private:
    static std::vector<std::string> SavedNames();
};
