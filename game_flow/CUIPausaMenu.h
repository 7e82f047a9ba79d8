#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "game_flow/CMenuBaseVN.h"

namespace engine
{
class Text;
}

/// The pause menu: back to the game, options, loading, renaming, leaving and the app-wide sound switch.
class CUIPausaMenu : public CMenuBaseVN
{
public:
    static constexpr const char* C_SOUND_ON = "音效：开";
    static constexpr const char* C_SOUND_OFF = "音效: 关";

    /// Set by the scene.
    engine::Ref<engine::Text> soundText;
    /// The app-wide sound switch (its writer also sets the game's master volume); set by the scene.
    std::function<bool()> getSound;
    std::function<void(bool)> setSound;

    CUIPausaMenu() { id = EGameMenuId::InGame_Pause; }

    void OnOpen() override;

    void ButtonBackToGame();
    void ButtonOptions();
    void ButtonLoadGame();
    void ButtonRename();
    void ButtonMainMenu();
    void ButtonSound();
    void RefreshSoundText();
};
