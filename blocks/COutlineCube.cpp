/*
 * Places the outline before activating it, so it does not appear at its old cell.
 */
#include "blocks/COutlineCube.h"

void COutlineCube::Show(const engine::Vector3& pPosition)
{
    transform()->SetPosition(pPosition);
    gameObject()->SetActive(true);
}

void COutlineCube::Hide()
{
    gameObject()->SetActive(false);
}
