/*
 * Fills the image from its block type, retrying every frame until a sprite is found.
 */
#include "game_flow/CItemIcon.h"

#include "blocks/CConfigBlocks.h"
#include "engine/ui/Image.h"

void CItemIcon::Update()
{
    if (!m_shown) Refresh();
}

bool CItemIcon::Refresh()
{
    if (!image) return false;
    image->sprite = CConfigBlocks::GetBlockSprite(type);
    m_shown = static_cast<bool>(image->sprite);
    return m_shown;
}
