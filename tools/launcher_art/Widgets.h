#pragma once
// The launcher's widget pictures, drawn at the pixel size they show at on a 1280 x 720 canvas.
#include "tools/launcher_art/Picture.h"

namespace art
{
/// A raised rounded button of that colour with a light top edge.
Picture Button(int pW, int pH, Col pColour);
/// A dark translucent rounded panel with a thin light border.
Picture Panel(int pW, int pH);
/// A round arrow button pointing left (pLeft) or right.
Picture Arrow(int pSize, bool pLeft);
/// A gear on a round button.
Picture Gear(int pSize);
/// The rewarded-video badge: a play sign on a red tag.
Picture VideoBadge(int pW, int pH);
/// A mode or option switch, off or on.
Picture Switch(int pW, int pH, bool pOn);
/// The loading bar's track and its fill.
Picture BarTrack(int pW, int pH);
Picture BarFill(int pW, int pH);
/// The card frame behind a game entry.
Picture Card(int pW, int pH);
} // namespace art
