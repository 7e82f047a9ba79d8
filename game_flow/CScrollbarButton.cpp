/*
 * The flag picks the direction: true lowers the bar's value by one step, false raises it.
 */
#include "game_flow/CScrollbarButton.h"

#include "engine/ui/Scrollbar.h"

void CScrollbarButton::OnScrollButtonClick(bool pIsButtonDown)
{
    if (scrollBar) scrollBar->SetValue(scrollBar->value() + (pIsButtonDown ? -C_STEP : C_STEP));
}
