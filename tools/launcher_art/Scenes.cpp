/*
 * Paints each launcher picture from gradients, block terrain and simple props. A scene function
 * creates its own Picture, draws into it from back to front and returns it by value. There is no
 * depth buffer, so the order of calls is what hides one thing behind another. Helpers share no
 * mutable state, and their variation comes from Hash with fixed seeds. Positions are mostly
 * fractions of the width and height, while some sizes, such as windows and figures, are fixed in
 * pixels.
 */
#include "tools/launcher_art/Scenes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace art
{
namespace
{
constexpr float kPi = 3.14159265f;

// Face colours in the order IsoCube takes them, which the brace initialisers rely on.
struct Block
{
    Col top, left, right;
};

Block Tinted(Col pBase)
{
    // A bright top, a darker left and the darkest right face make the cube look lit from one side.
    // A grey of 141 becomes about 152, 110 and 85.
    return {Shade(pBase, 1.08f), Shade(pBase, 0.78f), Shade(pBase, 0.6f)};
}

const Block kGrass{Hex(0x6fbf48), Hex(0x8a5a34), Hex(0x6d4527)};
const Block kDirt = Tinted(Hex(0x8a5a34));
const Block kStone = Tinted(Hex(0x8d8d8d));
const Block kSand = Tinted(Hex(0xe3c77e));
const Block kSandstone = Tinted(Hex(0xd2a85e));
const Block kWood = Tinted(Hex(0x7a5230));
const Block kLeaves = Tinted(Hex(0x3f8f3a));
// An alpha of 0.9 lets a little of what was drawn earlier show through the water.
const Block kWater{Hex(0x3f8fd8, 0.9f), Hex(0x2f6fb0, 0.9f), Hex(0x285d95, 0.9f)};

void Cube(Picture& pP, float pX, float pY, float pSize, const Block& pB)
{
    pP.IsoCube(pX, pY, pSize, pB.top, pB.left, pB.right);
}

/// A grid of block columns seen from the front corner; pBlock answers the block at (x, z, level) or null.
void IsoField(Picture& pP, float pOx, float pOy, float pSize, int pW, int pD,
              const std::function<int(int, int)>& pHeight,
              const std::function<const Block*(int, int, int)>& pBlock)
{
    // Walks the diagonals of equal x + z from the far corner forward, because screen y grows with
    // x + z. Cells on one diagonal are at least pSize apart in screen x, so their order among
    // themselves does not matter.
    for (int sum = 0; sum < pW + pD - 1; ++sum)
        for (int x = 0; x < pW; ++x)
        {
            const int z = sum - x;
            if (z < 0 || z >= pD) continue;
            const int h = pHeight(x, z);
            // Blocks below the lower of the two front neighbours are hidden.
            const int front =
                std::min(x + 1 < pW ? pHeight(x + 1, z) : 0, z + 1 < pD ? pHeight(x, z + 1) : 0);
            // With height 4 and front neighbours of 3 and 2, drawing starts at level 1. Off the
            // grid the neighbour height is 0, so border columns go down to level 0. A cell two or
            // more levels below both neighbours draws nothing: height 1 between 4 and 4 would
            // start at 3.
            for (int k = std::max(0, front - 1); k <= h; ++k)
                if (const Block* b = pBlock(x, z, k))
                {
                    // (pOx, pOy) is the top face centre of cell (0, 0) at level 0, the far corner
                    // of the field. A level rises by half of pSize, the side height IsoCube draws,
                    // so stacked blocks meet without gaps.
                    const float sx = pOx + (x - z) * pSize * 0.5f;
                    const float sy = pOy + (x + z) * pSize * 0.25f - k * pSize * 0.5f;
                    Cube(pP, sx, sy, pSize, *b);
                }
        }
}

void Sun(Picture& pP, float pX, float pY, float pR, Col pC)
{
    // Halo discs from 3.1 down to 1.35 times pR. Their faint layers add up towards the centre:
    // just outside the sun all six overlap, for a total alpha of about 0.26.
    for (int i = 6; i >= 1; --i)
        pP.Ellipse(pX, pY, pR * (1 + i * 0.35f), pR * (1 + i * 0.35f), WithAlpha(pC, 0.05f));
    pP.Ellipse(pX, pY, pR, pR, pC);
}

void BlockCloud(Picture& pP, float pX, float pY, float pS, std::uint32_t pSeed)
{
    const Col white = Hex(0xffffff, 0.85f);
    // The rectangles start 0.8 pS apart and are at least pS wide, so neighbours overlap and the
    // cloud has no holes. Overlaps are more opaque than single layers, about 0.98 against 0.85.
    for (int i = 0; i < 5; ++i)
    {
        const float w = pS * (1.0f + Hash(i, 1, pSeed));
        const float x = pX + i * pS * 0.8f - pS * 2.0f;
        const float y = pY - Hash(i, 2, pSeed) * pS * 0.6f;
        pP.Rect(x, y, x + w, y + pS * 0.6f, white);
    }
}

void Stars(Picture& pP, int pCount, float pMaxY, std::uint32_t pSeed)
{
    // The second Hash argument separates the random values of one star. They depend on the index
    // and not on pCount, so raising the count keeps the existing stars in place.
    for (int i = 0; i < pCount; ++i)
    {
        const float x = Hash(i, 0, pSeed) * pP.width();
        const float y = Hash(i, 1, pSeed) * pMaxY;
        const float r = 0.6f + Hash(i, 2, pSeed) * 1.2f;
        pP.Ellipse(x, y, r, r, Hex(0xffffff, 0.5f + Hash(i, 3, pSeed) * 0.5f));
    }
}

// Heights run from 0 to 5, as the sum stays between about -0.8 and 5.7. The result depends only on
// the arguments, so a scene's height and block callbacks must pass the same ones to agree.
int Hills(int pX, int pZ, float pScale, std::uint32_t pSeed)
{
    const float v = 2.0f + 1.6f * std::sin(pX * 0.45f * pScale + pSeed) +
                    1.2f * std::cos(pZ * 0.38f * pScale + pSeed * 0.7f) + Hash(pX, pZ, pSeed) * 0.9f;
    return std::max(0, static_cast<int>(v));
}

/// A tree of blocks standing on the cell top at (pX, pY).
void Tree(Picture& pP, float pX, float pY, float pS, const Block& pLeaves)
{
    for (int k = 0; k < 3; ++k)
        Cube(pP, pX, pY - k * pS * 0.5f, pS, kWood);
    // One level above the third trunk block; the 3 x 3 canopy is centred there. Its loops draw
    // each cube after the ones behind it, and the single cap comes last.
    const float top = pY - 3 * pS * 0.5f;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx)
            Cube(pP, pX + (dx - dz) * pS * 0.5f, top + (dx + dz) * pS * 0.25f, pS, pLeaves);
    Cube(pP, pX, top - pS * 0.5f, pS, pLeaves);
}

/// A building of windowed floors drawn as an isometric box.
void Tower(Picture& pP, float pX, float pY, float pW, float pH, Col pWall, Col pWindow, std::uint32_t pSeed)
{
    // (pX, pY) is the centre of the footprint, so the nearest bottom corner lies q below pY and
    // the roof centre pH above it.
    const float hw = pW * 0.5f, q = pW * 0.25f;
    pP.Polygon({{pX - hw, pY - pH}, {pX, pY + q - pH}, {pX, pY + q}, {pX - hw, pY}}, Shade(pWall, 0.85f));
    pP.Polygon({{pX, pY + q - pH}, {pX + hw, pY - pH}, {pX + hw, pY}, {pX, pY + q}}, Shade(pWall, 0.62f));
    pP.Polygon({{pX - hw, pY - pH}, {pX, pY - q - pH}, {pX + hw, pY - pH}, {pX, pY + q - pH}},
               Shade(pWall, 1.1f));
    // Rows are a fixed 14 pixels apart, so a taller tower gets more windows, not larger ones. A
    // height of 70 gives 5 floors and 4 window rows; below 28 there are none.
    const int floors = std::max(1, static_cast<int>(pH / 14));
    for (int f = 1; f < floors; ++f)
        for (int c = 0; c < 3; ++c)
        {
            const float t = (c + 0.5f) / 3.0f;
            const float base = pY - f * 14.0f;
            // About 65 percent of the windows are lit. The left and right wall share this choice
            // for the same floor and column.
            const bool lit = Hash(f, c, pSeed) > 0.35f;
            const Col w = lit ? pWindow : Shade(pWall, 0.45f);
            // On the left wall the windows sink towards the near corner, on the right they rise
            // away from it. Each is skewed 3 pixels over a width of 6, the same slope as the wall
            // edges.
            const float lx = pX - hw + t * hw, ly = base - pH * 0 + t * q - 9;
            pP.Polygon({{lx - 3, ly - 3}, {lx + 3, ly}, {lx + 3, ly + 6}, {lx - 3, ly + 3}}, w);
            const float rx = pX + t * hw, ry = base + q - t * q - 9;
            pP.Polygon({{rx - 3, ry}, {rx + 3, ry - 3}, {rx + 3, ry + 3}, {rx - 3, ry + 6}}, Shade(w, 0.8f));
        }
}

/// A stepped pyramid of blocks, pLevels high, its top at (pX, pY).
void StepPyramid(Picture& pP, float pX, float pY, float pS, int pLevels, const Block& pB, const Block& pTopB)
{
    for (int level = 0; level < pLevels; ++level)
    {
        // Cells from the centre to the edge, shrinking by one per level: 5 levels have sides of 9,
        // 7, 5, 3 and 1.
        const int half = pLevels - 1 - level;
        const float base = pY + (pLevels - 1 - level) * pS * 0.5f;
        for (int sum = -2 * half; sum <= 2 * half; ++sum)
            for (int x = -half; x <= half; ++x)
            {
                const int z = sum - x;
                if (z < -half || z > half) continue;
                // Only the outer ring of a level is drawn, so a side of 9 takes 32 cubes instead
                // of 81. The top level is a single cube.
                if (std::abs(x) != half && std::abs(z) != half && level < pLevels - 1) continue;
                Cube(pP, pX + (x - z) * pS * 0.5f, base + (x + z) * pS * 0.25f - level * pS * 0.5f, pS,
                     level == pLevels - 1 ? pTopB : pB);
            }
    }
}

void Fragments(Picture& pP, float pX, float pY, float pR, int pCount, Col pA, Col pB, std::uint32_t pSeed)
{
    for (int i = 0; i < pCount; ++i)
    {
        // Scatters by angle and distance, from 0.3 to 1.2 times pR, so the very centre stays free.
        // The vertical offset is flattened to 0.8, and cubes measure 5 to 14 pixels.
        const float ang = Hash(i, 0, pSeed) * 2 * kPi;
        const float dist = pR * (0.3f + Hash(i, 1, pSeed) * 0.9f);
        const float s = 5 + Hash(i, 2, pSeed) * 9;
        const Col c = Mix(pA, pB, Hash(i, 3, pSeed));
        pP.IsoCube(pX + std::cos(ang) * dist, pY + std::sin(ang) * dist * 0.8f, s, Shade(c, 1.1f),
                   Shade(c, 0.8f), Shade(c, 0.6f));
    }
}

void Blast(Picture& pP, float pX, float pY, float pR)
{
    const Col rings[] = {Hex(0xff5a1f, 0.35f), Hex(0xff8a2a, 0.55f), Hex(0xffc23d, 0.75f),
                         Hex(0xfff2b0, 0.95f)};
    // Largest star first, at 1, 0.78, 0.56 and 0.34 of pR, so the paler and more opaque inner ones
    // stay visible on top.
    for (int i = 0; i < 4; ++i)
    {
        const float r = pR * (1.0f - i * 0.22f);
        std::vector<Pt> star;
        for (int k = 0; k < 22; ++k)
        {
            const float ang = k * kPi / 11.0f;
            // Even points are tips and odd ones are pulled in to 0.62, which makes 11 spikes. The
            // jitter of 0.85 to 1.15 lets a tip reach past pR. The seed is fixed, so every blast
            // has the same outline, only scaled.
            const float rr = (k % 2 ? r * 0.62f : r) * (0.85f + Hash(k, i, 77) * 0.3f);
            star.push_back({pX + std::cos(ang) * rr, pY + std::sin(ang) * rr});
        }
        pP.Polygon(star, rings[i]);
    }
}
} // namespace

Picture BackgroundMeadow(int pW, int pH)
{
    Picture p(pW, pH);
    p.VerticalGradient(Hex(0x5fa8e8), Hex(0xcfe9f7));
    Sun(p, pW * 0.8f, pH * 0.18f, pH * 0.07f, Hex(0xfff3b0));
    BlockCloud(p, pW * 0.2f, pH * 0.16f, 26, 3);
    BlockCloud(p, pW * 0.55f, pH * 0.1f, 20, 9);
    const float s = pH / 13.0f;
    // The origin is the far corner. The front cell is 42 steps of s / 4 lower, at about 1.19 pH,
    // so the field runs off the bottom edge, where Blend drops the pixels.
    IsoField(
        p, pW * 0.5f, pH * 0.38f, s, 22, 22, [](int x, int z) { return Hills(x, z, 1.0f, 5); },
        [](int x, int z, int k) -> const Block*
        {
            const int h = Hills(x, z, 1.0f, 5);
            // Low columns turn into water. In a column of height 5, level 5 is grass, 4 and 3 are
            // dirt, and 2 to 0 are stone.
            if (h <= 1 && k <= 1) return &kWater;
            if (k == h) return &kGrass;
            return k < h - 2 ? &kStone : &kDirt;
        });
    // Trees are placed by picture fractions, not by cell, and cover all terrain since they come
    // after it. Changing the hills does not move them.
    Tree(p, pW * 0.3f, pH * 0.62f, s, kLeaves);
    Tree(p, pW * 0.68f, pH * 0.56f, s, kLeaves);
    return p;
}

Picture BackgroundCity(int pW, int pH)
{
    Picture p(pW, pH);
    p.VerticalGradient(Hex(0x2a2f6b), Hex(0xf29a6b));
    Stars(p, 80, pH * 0.35f, 11);
    Sun(p, pW * 0.22f, pH * 0.55f, pH * 0.09f, Hex(0xffc98a));
    // Far row dim, near row bright.
    for (int row = 0; row < 2; ++row)
    {
        // The far row has 13 towers standing at 0.7 pH, the near row 9 at 0.9 pH. The far towers
        // may be taller, up to 0.57 pH against 0.42, so they can show above the near ones.
        const float base = pH * (0.7f + row * 0.2f);
        const int count = row ? 9 : 13;
        for (int i = 0; i < count; ++i)
        {
            const float x = (i + 0.5f) * pW / count + (Hash(i, row, 4) - 0.5f) * 30;
            const float h = pH * (row ? 0.28f : 0.38f) * (0.5f + Hash(i, row, 5));
            const Col wall = row ? Hex(0x4d5a7a) : Hex(0x2f3855);
            // The factor 31 keeps the window seeds of the rows apart: 0 to 12 and 31 to 39.
            Tower(p, x, base, row ? 120.0f : 90.0f, h, wall, Hex(0xffe29a),
                  static_cast<std::uint32_t>(i + row * 31));
        }
    }
    // Drawn last so that the ground covers whatever reaches below 0.93 pH.
    p.Rect(0, pH * 0.93f, static_cast<float>(pW), static_cast<float>(pH), Hex(0x23283d));
    return p;
}

Picture BackgroundDesert(int pW, int pH)
{
    Picture p(pW, pH);
    p.VerticalGradient(Hex(0xf6a55c), Hex(0xfde3a7));
    Sun(p, pW * 0.5f, pH * 0.36f, pH * 0.11f, Hex(0xfff0c2));
    const float s = pH / 16.0f;
    // Half the scale makes the dunes twice as wide, and the integer division lowers them to
    // heights of 0 to 2. Both callbacks need the same expression, or the sand would not lie on
    // top.
    IsoField(
        p, pW * 0.5f, pH * 0.52f, s, 26, 26, [](int x, int z) { return Hills(x, z, 0.5f, 8) / 2; },
        [](int x, int z, int k) -> const Block*
        { return k == Hills(x, z, 0.5f, 8) / 2 ? &kSand : &kSandstone; });
    StepPyramid(p, pW * 0.3f, pH * 0.42f, s * 0.9f, 6, kSandstone, kSand);
    StepPyramid(p, pW * 0.72f, pH * 0.5f, s * 0.7f, 5, kSandstone, kSand);
    return p;
}

Picture EntryVoxel(int pW, int pH)
{
    Picture p(pW, pH);
    p.VerticalGradient(Hex(0x4aa3ef), Hex(0xbfe6ff));
    Sun(p, pW * 0.84f, pH * 0.2f, pH * 0.08f, Hex(0xfff6c0));
    BlockCloud(p, pW * 0.28f, pH * 0.18f, 16, 21);
    const float s = pH / 7.5f;
    // Diagonals where x + z is 0, 5 or 10 form ridges of height 2. Dirt shows up only in those,
    // between the stone at level 0 and the grass.
    IsoField(
        p, pW * 0.5f, pH * 0.45f, s, 7, 7, [](int x, int z) { return (x + z) % 5 == 0 ? 2 : 1; },
        [](int x, int z, int k) -> const Block*
        {
            const int h = (x + z) % 5 == 0 ? 2 : 1;
            return k == h ? &kGrass : (k == 0 ? &kStone : &kDirt);
        });
    Tree(p, pW * 0.32f, pH * 0.5f, s * 0.8f, kLeaves);
    // A small house of planks with a stone door frame.
    const Block planks = Tinted(Hex(0xb98a52));
    // The steps fit cubes of 0.8 s: 0.4 s up is one level, and 0.4 s across with 0.2 s down is the
    // next cell forward. Lower cubes come first so that the upper ones cover them.
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 2; ++i)
            Cube(p, pW * 0.62f + i * s * 0.4f, pH * 0.6f + i * s * 0.2f - k * s * 0.4f, s * 0.8f, planks);
    Cube(p, pW * 0.66f, pH * 0.62f - 2 * s * 0.4f, s * 0.8f, kStone);
    return p;
}

Picture EntrySandbox(int pW, int pH)
{
    Picture p(pW, pH);
    p.VerticalGradient(Hex(0x3b3f7a), Hex(0xf08a5d));
    Stars(p, 40, pH * 0.3f, 12);
    p.Rect(0, pH * 0.82f, static_cast<float>(pW), static_cast<float>(pH), Hex(0x3a3140));
    Tower(p, pW * 0.22f, pH * 0.86f, 80, pH * 0.45f, Hex(0x58607f), Hex(0xffe29a), 2);
    Tower(p, pW * 0.8f, pH * 0.88f, 90, pH * 0.38f, Hex(0x6a5f7f), Hex(0xffe29a), 5);
    // The tower in the middle breaks apart: its top half as loose fragments around the blast.
    Tower(p, pW * 0.5f, pH * 0.88f, 110, pH * 0.28f, Hex(0x7c6a58), Hex(0xffd27a), 9);
    // The blast reaches below the middle tower's roof at 0.6 pH, so it must follow the tower to
    // hide the roof. The fragments come after it and start from the tower's wall colour.
    Blast(p, pW * 0.5f, pH * 0.46f, pH * 0.26f);
    Fragments(p, pW * 0.5f, pH * 0.46f, pH * 0.42f, 46, Hex(0x7c6a58), Hex(0xc9a27a), 13);
    // Paper-figure units at the foot of the towers.
    for (int i = 0; i < 5; ++i)
    {
        // y is the reference for a figure's feet, and all parts hang off it in pixels: the legs
        // begin at y - 6, where the body ends.
        const float x = pW * (0.12f + i * 0.19f), y = pH * 0.9f;
        const Col c = i % 2 ? Hex(0x3f7fdc) : Hex(0xdc4f3f);
        p.Ellipse(x, y - 30, 6, 6, Hex(0xf2d6b8));
        p.RoundRect(x - 6, y - 24, x + 6, y - 6, 3, c);
        p.Rect(x - 5, y - 6, x - 1, y + 4, Hex(0x2b2b2b));
        p.Rect(x + 1, y - 6, x + 5, y + 4, Hex(0x2b2b2b));
    }
    return p;
}

Picture MapMaya(int pW, int pH)
{
    Picture p(pW, pH);
    p.VerticalGradient(Hex(0x6ec6c9), Hex(0xd8f1d2));
    const float s = pH / 9.0f;
    // Height 0 everywhere gives a flat field with one cube per cell.
    IsoField(
        p, pW * 0.5f, pH * 0.5f, s, 8, 8, [](int, int) { return 0; },
        [](int, int, int) -> const Block* { return &kGrass; });
    const Block mossy = Tinted(Hex(0x8c9a6a));
    // The base is 9 cubes of 0.8 s, or 7.2 s across, which leaves a rim of grass on the 8 s wide
    // field.
    StepPyramid(p, pW * 0.5f, pH * 0.3f, s * 0.8f, 5, mossy, Tinted(Hex(0xa39a78)));
    Tree(p, pW * 0.15f, pH * 0.72f, s * 0.7f, Tinted(Hex(0x2f7a2f)));
    Tree(p, pW * 0.86f, pH * 0.7f, s * 0.7f, Tinted(Hex(0x2f7a2f)));
    return p;
}

Picture MapModern(int pW, int pH)
{
    Picture p(pW, pH);
    p.VerticalGradient(Hex(0x7fb6ef), Hex(0xe4f0fb));
    p.Rect(0, pH * 0.85f, static_cast<float>(pW), static_cast<float>(pH), Hex(0x6f7480));
    for (int i = 0; i < 6; ++i)
    {
        const float x = pW * (0.1f + i * 0.16f);
        const float h = pH * (0.35f + Hash(i, 0, 41) * 0.4f);
        // Size and wall tint use seed 41 with different second arguments, so a tower's height does
        // not determine its colour. Window seeds start at 50.
        Tower(p, x, pH * 0.88f, 70, h, Mix(Hex(0x8fa6bf), Hex(0xc9d3de), Hash(i, 1, 41)), Hex(0xbfe3ff),
              static_cast<std::uint32_t>(i + 50));
    }
    return p;
}

Picture MapPyramid(int pW, int pH)
{
    Picture p(pW, pH);
    p.VerticalGradient(Hex(0xf7b267), Hex(0xfde9b8));
    Sun(p, pW * 0.82f, pH * 0.22f, pH * 0.08f, Hex(0xfff3c8));
    const float s = pH / 9.0f;
    IsoField(
        p, pW * 0.5f, pH * 0.52f, s, 8, 8, [](int, int) { return 0; },
        [](int, int, int) -> const Block* { return &kSand; });
    StepPyramid(p, pW * 0.48f, pH * 0.26f, s * 0.75f, 6, kSandstone, kSand);
    return p;
}

Picture ModeCity(int pW, int pH)
{
    Picture p(pW, pH);
    p.VerticalGradient(Hex(0x86c5f0), Hex(0xe9f5fc));
    p.Rect(0, pH * 0.8f, static_cast<float>(pW), static_cast<float>(pH), Hex(0x7a8a6a));
    for (int i = 0; i < 5; ++i)
        Tower(p, pW * (0.12f + i * 0.19f), pH * 0.84f, 80, pH * (0.3f + Hash(i, 2, 61) * 0.35f),
              Mix(Hex(0xc08a6a), Hex(0x8aa0c0), Hash(i, 3, 61)), Hex(0xfff2c0),
              static_cast<std::uint32_t>(i + 70));
    for (int i = 0; i < 7; ++i)
    {
        const float x = pW * (0.08f + i * 0.14f), y = pH * 0.93f;
        // The first four figures are blue and the last three red, so the two sides stand apart
        // instead of alternating.
        const Col c = i < 4 ? Hex(0x3f7fdc) : Hex(0xdc4f3f);
        p.Ellipse(x, y - 24, 5, 5, Hex(0xf2d6b8));
        p.RoundRect(x - 5, y - 19, x + 5, y - 5, 2, c);
        p.Rect(x - 4, y - 5, x - 1, y + 3, Hex(0x2b2b2b));
        p.Rect(x + 1, y - 5, x + 4, y + 3, Hex(0x2b2b2b));
    }
    return p;
}

Picture ModeBurst(int pW, int pH)
{
    Picture p(pW, pH);
    p.VerticalGradient(Hex(0x30213f), Hex(0xa8473a));
    p.Rect(0, pH * 0.82f, static_cast<float>(pW), static_cast<float>(pH), Hex(0x2a2230));
    Blast(p, pW * 0.5f, pH * 0.5f, pH * 0.34f);
    Fragments(p, pW * 0.5f, pH * 0.5f, pH * 0.5f, 60, Hex(0x5a5a66), Hex(0xb0a090), 71);
    // The boss: a big voxel head with glowing eyes.
    const Block armour = Tinted(Hex(0x4a4f5a));
    for (int i = -1; i <= 1; ++i)
        for (int k = 0; k < 2; ++k)
            Cube(p, pW * 0.82f + i * 16, pH * 0.7f - k * 16 + i * 8, 32, armour);
    // The eyes must follow the cubes, whose opaque faces would paint over them.
    p.Ellipse(pW * 0.8f, pH * 0.62f, 4, 3, Hex(0xff3030));
    p.Ellipse(pW * 0.85f, pH * 0.64f, 4, 3, Hex(0xff3030));
    return p;
}

Picture PackPicture(int pPack, int pW, int pH)
{
    Picture p(pW, pH);
    Block top, soil, stone, leaves;
    switch (pPack)
    {
    case 1:
        p.VerticalGradient(Hex(0x9db6c9), Hex(0xe0e6ea));
        top = {Hex(0x5e8a3c), Hex(0x6b5440), Hex(0x54402f)};
        soil = Tinted(Hex(0x6b5440));
        stone = Tinted(Hex(0x7d7f82));
        leaves = Tinted(Hex(0x2e5e2a));
        break;
    case 2:
        p.VerticalGradient(Hex(0xf2b66b), Hex(0xfbe2b0));
        top = {Hex(0xc9b45a), Hex(0xb07a44), Hex(0x8e5f33)};
        soil = Tinted(Hex(0xb07a44));
        stone = Tinted(Hex(0xd2a85e));
        leaves = Tinted(Hex(0x7a8f3a));
        break;
    // Pack 0 and any unknown number use the standard blocks.
    default:
        p.VerticalGradient(Hex(0x5fb0ef), Hex(0xd6eefc));
        top = kGrass;
        soil = kDirt;
        stone = kStone;
        leaves = kLeaves;
        break;
    }
    const float s = pH / 5.0f;
    // Only the far corner cell has a second level, so a single stone block stands on a flat 4 x 4
    // field of top blocks.
    IsoField(
        p, pW * 0.5f, pH * 0.42f, s, 4, 4, [](int x, int z) { return x == 0 && z == 0 ? 1 : 0; },
        [&](int, int, int k) -> const Block* { return k == 0 ? &top : &stone; });
    (void)soil;
    // Right by s and down by s / 2 from the origin is cell (2, 0) at level 0, which ties the tree
    // to the grid. Change these offsets together with the field origin.
    Tree(p, pW * 0.5f + s, pH * 0.42f + s * 0.5f, s * 0.6f, leaves);
    return p;
}
} // namespace art
