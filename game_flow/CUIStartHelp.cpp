/*
 * Tells the root the first-start help was shown, then closes as usual.
 */
#include "game_flow/CUIStartHelp.h"

#include "game_flow/CVennmoor.h"

void CUIStartHelp::OnClose(bool pCloseInterupted)
{
    if (!CVennmoor::IsNull()) CVennmoor::Instance()->SetFirstStartHelpShown();
    CMenuBaseVN::OnClose(pCloseInterupted);
}
