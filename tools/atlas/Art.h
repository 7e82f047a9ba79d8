#pragma once

#include <string>

#include "blocks/EBlockType.h"
#include "tools/atlas/Canvas.h"

namespace atlas
{

/// How a pack draws its block tiles: the same places and sizes, each its own look.
enum class Style
{
    Normal,
    Realistic, ///< finer detail, natural tones, light from the upper left
    Savanna,   ///< dry and sun-baked
};

/// The colours and the drawing of one texture pack.
struct Palette
{
    std::string name;
    Style style = Style::Normal;
    Col stone, dirt, grass, sand, sandLight, sandRed, sandDark, snow, clay, water;
    Col leaf1, leaf2, leaf3, snowLeaf;
    Col oak, birch, bigOak, jungle, spruce, plank; // plank colours
    Col oakBark, birchBark, bigOakBark, jungleBark, spruceBark;
    Col brickRed, brickGrey, brickDark, mortar;
    Col cactus, melon;
    float grain = 1.0f;      // strength of the surface noise
    float saturation = 1.0f; // applied to every finished tile
    Col tint{1, 1, 1, 1};    // multiplied into every finished tile
};

/// The palettes of "Normal", "Realistic" and "Savanna".
const Palette& GetPalette(int pIndex);

/// Draws every material tile of the block atlas (faces and model parts).
void DrawBlockTiles(Atlas& pBlocks, const Palette& pPalette);

/// Draws the picture of an item or a model-drawn block; false when the type has none.
bool DrawPicture(EBlockType pType, Tile& pTile, const Palette& pPalette);

/// The pack's colour grade applied to a finished tile.
void Grade(Tile& pTile, const Palette& pPalette);

} // namespace atlas
