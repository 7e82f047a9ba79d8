#pragma once

#include "game_flow/CMenuBaseVN.h"

/// The first-start help: once closed, the root remembers it was shown.
class CUIStartHelp : public CMenuBaseVN
{
public:
    CUIStartHelp() { id = EGameMenuId::InGame_StartHelp; }

    void ButtonOk() { CloseCurrentMenu(); }
    void OnClose(bool pCloseInterupted) override;
};
