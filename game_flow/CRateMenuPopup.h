#pragma once

#include "game_flow/CMenuBaseVN.h"

/// The rating prompt of the menu scene: rate opens the store page, later closes it; so does the back key.
class CRateMenuPopup : public CMenuPopupVN
{
public:
    CRateMenuPopup() { Id = EGameMenuId::Popup_Rate; }

    void Update() override;
    void ButtonRate();
    void ButtonLater();
};
