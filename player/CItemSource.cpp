/*
 * Shows an item type and amount in a slot and remembers both, so the getters match the last call.
 */
#include "player/CItemSource.h"

#include <string>

#include "blocks/CConfigBlocks.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CItemSource::SetResource(EBlockType pBlockType, int pAmount)
{
    m_type = pBlockType;
    m_amount = pBlockType == EBlockType::None ? 0 : pAmount;
    if (sourceIcon)
        sourceIcon->sprite =
            pBlockType == EBlockType::None ? nullptr : CConfigBlocks::GetBlockSprite(pBlockType);
    if (sourceAmount) sourceAmount->SetText(pBlockType == EBlockType::None ? "" : std::to_string(pAmount));
}

void CItemSource::ResetResource()
{
    m_type = EBlockType::None;
    m_amount = 0;
    // A reset brings back the default sprite, while SetResource with None leaves the icon without
    // one.
    if (sourceIcon) sourceIcon->sprite = resourceDefaultSprite;
    if (sourceAmount) sourceAmount->SetText("");
}
