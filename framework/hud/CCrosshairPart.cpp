/*
 * Records a piece's current local position as the base for spread offsets.
 */
#include "framework/hud/CCrosshairPart.h"

#include "engine/ui/RectTransform.h"

namespace TolvarEngine
{
void CCrosshairPart::Init()
{
    rect = rectTrans();
    defaultPosition = trans()->localPosition();
}
} // namespace TolvarEngine
