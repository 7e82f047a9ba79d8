#pragma once

#include <functional>
#include <string>

#include "game_flow/CMenuBaseVN.h"

/// The load-game screen of both scenes: the list of saved worlds, and the confirmation before a delete.
class CUILoadGame : public CMenuBaseVN
{
public:
    using Action = std::function<void()>;

    CUILoadGame() { id = EGameMenuId::LoadGame; }

    void button_Back() { CloseThisMenu(); }
    void OnClose(bool pCloseInterupted) override;

    /// A yes/no question over this screen with the translated text of pTextKey.
    void ShowDialog(const std::string& pTextKey, Action pYes, Action pNo);
    /// The same with a literal message.
    void ShowDialog(Action pYes, Action pNo, const std::string& pMessage);
};
