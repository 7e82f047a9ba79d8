/*
 * Paints the material tiles of the block atlas from a Palette, with hash and noise arithmetic
 * instead of stored pictures. DrawBlockTiles goes cell by cell: its local put creates a Tile,
 * passes it with a seed made from the cell to a drawing lambda, applies light and colour grade,
 * and stores it. The lambdas call shared painters such as Stone or Planks, which branch on the
 * palette's style to a Realistic or Savanna painter or go on with the plain drawing. Painters work
 * in layers: a base coat overwrites the pixels, so details must follow it. GetPalette supplies the
 * three packs.
 */
#include <functional>
#include <stdexcept>

#include "blocks/CBlockTileMap.h"
#include "tools/atlas/Art.h"

namespace atlas
{

namespace
{

// The seed depends on the cell alone, so redrawing a cell starts from the same number, and two
// cells of a 16-wide atlas start from different ones. Cell (3, 1) gives 19 * 7919 + 13 = 150474.
// Moving a tile to another cell therefore changes its pattern too.
std::uint32_t SeedOf(int pCol, int pRow)
{
    return static_cast<std::uint32_t>(pRow * 16 + pCol) * 7919u + 13u;
}

// A surface of pBase with noise of strength pAmount.
void Mottled(Tile& pT, Col pBase, float pAmount, std::uint32_t pSeed, float pGrain)
{
    // Assigns each pixel from pBase and ignores what was there, so this has to be the first layer
    // of a tile.
    pT.Each(
        [&](int x, int y, Col& c)
        {
            // Subtracting 0.5 centres both noises on zero, so the average brightness stays that of
            // pBase. The code here treats Hash, Noise and Fbm as values from 0 to 1.
            const float n = Fbm(static_cast<float>(x), static_cast<float>(y), pSeed) - 0.5f;
            const float fine = Hash(x, y, pSeed + 5) - 0.5f;
            // The per-pixel noise counts half as much as the broad one. With pAmount 0.4 and
            // pGrain 1 the factor reaches at most 1 + 0.2 + 0.1 = 1.3 and at least 0.7. A pack
            // with a higher grain widens that range in proportion.
            c = Shade(pBase, 1.0f + (n * pAmount + fine * pAmount * 0.5f) * pGrain);
        });
}

// Scatters pCount small ellipses over the existing surface. The second argument of Hash acts as a
// channel: 1 and 2 place the speck, 3 and 4 size it, so the four values of one speck are
// independent. Each radius lies between 0.6 and 1.6 times pSize.
void Specks(Tile& pT, Col pC, int pCount, float pSize, std::uint32_t pSeed)
{
    for (int i = 0; i < pCount; ++i)
    {
        const float x = Hash(i, 1, pSeed) * kTile, y = Hash(i, 2, pSeed) * kTile;
        pT.Ellipse(x, y, pSize * (0.6f + Hash(i, 3, pSeed)), pSize * (0.6f + Hash(i, 4, pSeed)), pC);
    }
}

// ---- The "Realistic" drawing: finer detail, natural tones, light from the upper left ----------------------

// Soft light from the upper left over a whole tile.
void SideLight(Tile& pT)
{
    // The largest x + y is 2 * (kTile - 1), so the factor runs from 1.1 in the upper left corner
    // through 1.0 on the diagonal to 0.9 in the lower right. It scales the finished pixels, which
    // is why it runs after the drawing.
    pT.Each([&](int x, int y, Col& c) { c = Shade(c, 1.1f - 0.2f * static_cast<float>(x + y) / (2.0f * (kTile - 1))); });
}

// Fine grain: two octaves of small noise and single bright and dark grains.
void FineGrain(Tile& pT, Col pBase, float pAmount, std::uint32_t pSeed)
{
    // Like Mottled this overwrites the tile and must come first. It takes no grain argument, so
    // the palette's grain has no effect on surfaces made with it.
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // The weights 0.55 and 0.45 add up to 1, so taking off 0.5 centres the sum on zero.
            // The octaves use different seeds, otherwise their patterns would be related.
            const float n = 0.55f * Noise(fx, fy, 4, pSeed) + 0.45f * Noise(fx, fy, 2, pSeed + 3) - 0.5f;
            const float g = Hash(x, y, pSeed + 7);
            float f = 1.0f + n * pAmount;
            // About 6 in 100 pixels become bright grains and 5 in 100 dark ones. The two ranges of
            // g do not overlap, so a pixel gets at most one of the two corrections.
            if (g > 0.94f) f += 0.12f;
            if (g < 0.05f) f -= 0.14f;
            c = Shade(pBase, f);
        });
}

// A thin crack that wanders and forks, dark with a lit lower lip.
void Crack(Tile& pT, Col pBase, float pX, float pY, float pAngle, int pSteps, std::uint32_t pSeed, int pDepth = 0)
{
    // Walks pSteps steps of 1.6 px from the start, with pAngle in radians and y growing downwards.
    // 14 steps make a path of about 22 px, and less as the crow flies because the heading drifts.
    float x = pX, y = pY, a = pAngle;
    for (int i = 0; i < pSteps; ++i)
    {
        // The heading turns by up to 0.55 radians either way in each step. The turns add up, which
        // makes the crack wander instead of jittering around a straight line.
        a += (Hash(i, pDepth, pSeed) - 0.5f) * 1.1f;
        const float nx = x + std::cos(a) * 1.6f, ny = y + std::sin(a) * 1.6f;
        // The bright lip is drawn 0.8 px lower and before the dark line, so the dark line covers
        // the part where the two overlap.
        pT.Line(x, y + 0.8f, nx, ny + 0.8f, 0.7f, Shade(pBase, 1.15f));
        pT.Line(x, y, nx, ny, 0.8f, Shade(pBase, 0.5f));
        // The depth test stops the recursion after one level: a fork cannot fork again. A step
        // forks with a chance of about 18 in 100, turning 0.9 radians to one side for half of
        // pSteps, so a crack of 14 gets branches of 7. The changed seed and depth keep a branch
        // from repeating its parent's turns.
        if (pDepth < 1 && Hash(i, 40 + pDepth, pSeed) > 0.82f)
            Crack(pT, pBase, nx, ny, a + (Hash(i, 41, pSeed) > 0.5f ? 0.9f : -0.9f), pSteps / 2, pSeed + 97, pDepth + 1);
        x = nx;
        y = ny;
    }
}

// Lays the grain first, then shades the patches on top of it, then cuts two cracks. The patches
// scale the present colour instead of replacing it, so the grain stays visible inside them.
void RealisticStone(Tile& pT, Col pBase, std::uint32_t pSeed)
{
    FineGrain(pT, pBase, 0.3f, pSeed);
    // Mineral patches, lighter and darker.
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const float n = Noise(static_cast<float>(x), static_cast<float>(y), 8, pSeed + 11);
            // The thresholds leave a wide middle band of noise, 0.25 to 0.7, untouched, so the
            // patches show as separate islands.
            if (n > 0.7f) c = Shade(c, 1.08f);
            if (n < 0.25f) c = Shade(c, 0.92f);
        });
    // The first crack starts near the left edge and heads right and slightly down. The second
    // starts in the upper right and heads down, as 1.9 radians is a little past vertical.
    // Different seeds give them different paths.
    Crack(pT, pBase, Hash(1, 1, pSeed) * 10, 4 + Hash(1, 2, pSeed) * 20, 0.3f, 14, pSeed);
    Crack(pT, pBase, 18 + Hash(2, 1, pSeed) * 8, 2 + Hash(2, 2, pSeed) * 8, 1.9f, 9, pSeed + 5);
}

// The layers are grain, pebbles, then roots, so a root can cross a pebble. RealisticCoveredSide
// uses this as its ground and paints the cover over it.
void RealisticDirt(Tile& pT, const Palette& pP, std::uint32_t pSeed)
{
    FineGrain(pT, pP.dirt, 0.35f, pSeed);
    // Small pebbles with their own light and shadow, and thin roots.
    for (int i = 0; i < 12; ++i)
    {
        const float x = Hash(i, 1, pSeed) * kTile, y = Hash(i, 2, pSeed) * kTile;
        const float r = 0.7f + Hash(i, 3, pSeed) * 0.9f;
        const Col pebble = Mix(pP.dirt, pP.stone, 0.5f + Hash(i, 4, pSeed) * 0.4f);
        // Three ellipses from back to front: a shadow shifted to the lower right, the pebble
        // itself, and a small highlight to the upper left. The shifts agree with the direction of
        // SideLight, so changing one without the other would make the light inconsistent.
        pT.Ellipse(x + 0.4f, y + 0.5f, r, r * 0.8f, Shade(pP.dirt, 0.6f));
        pT.Ellipse(x, y, r, r * 0.8f, pebble);
        pT.Ellipse(x - r * 0.3f, y - r * 0.3f, r * 0.35f, r * 0.3f, Shade(pebble, 1.3f));
    }
    // Each root takes six steps of 2 px to the right, 12 px in all, and moves up or down by at
    // most 1.5 px per step. Channel 22 + i gives each root its own path.
    for (int i = 0; i < 3; ++i)
    {
        float x = Hash(i, 20, pSeed) * kTile, y = Hash(i, 21, pSeed) * kTile;
        for (int k = 0; k < 6; ++k)
        {
            const float nx = x + 2.0f, ny = y + (Hash(k, 22 + i, pSeed) - 0.5f) * 3.0f;
            pT.Line(x, y, nx, ny, 0.5f, Shade(pP.dirt, 0.55f));
            x = nx;
            y = ny;
        }
    }
}

// Blades of many lengths, leaning either way, in three greens.
void RealisticBlades(Tile& pT, const Palette& pP, int pCount, float pMinLength, float pMaxLength, float pTop,
                     float pBottom, std::uint32_t pSeed)
{
    // Four tones from dark to light, the third pulled towards dry yellow. The array size is
    // repeated as the 4 in the index below, so adding a tone means changing both numbers there.
    const Col tones[] = {Shade(pP.grass, 0.7f), pP.grass, Mix(pP.grass, Rgb(0.75f, 0.75f, 0.35f), 0.35f),
                         Shade(pP.grass, 1.2f)};
    for (int i = 0; i < pCount; ++i)
    {
        const float x = Hash(i, 1, pSeed) * kTile;
        // pTop and pBottom bound the roots, not the tips: a blade grows upwards from y to y -
        // length, so its tip may end above pTop.
        const float y = pTop + Hash(i, 2, pSeed) * (pBottom - pTop);
        const float length = pMinLength + Hash(i, 3, pSeed) * (pMaxLength - pMinLength);
        // The lean is a share of the length, at most 0.4 of it either way, so short and long
        // blades tilt by similar angles.
        const float lean = (Hash(i, 4, pSeed) - 0.5f) * length * 0.8f;
        // The remainder after the cast keeps the index inside the array even if the hash were
        // exactly 1, when 1 * 4 would give 4.
        pT.Line(x, y, x + lean, y - length, 0.6f + Hash(i, 5, pSeed) * 0.4f,
                tones[static_cast<int>(Hash(i, 6, pSeed) * 4) % 4]);
    }
}

void RealisticGrassTop(Tile& pT, const Palette& pP, std::uint32_t pSeed)
{
    // The ground is a quarter darker than the grass colour, so the blades stand out and the gaps
    // between them read as depth.
    FineGrain(pT, Shade(pP.grass, 0.75f), 0.25f, pSeed);
    // Roots may lie up to 4 px below the tile. Blades grow upwards, so without this margin the
    // bottom rows would get fewer of them than the rest.
    RealisticBlades(pT, pP, 170, 1.5f, 4.5f, 0, kTile + 4, pSeed + 1);
}

// Draws the whole side as dirt, then overwrites the top rows of each column with pTop, then hangs
// blades over the uneven edge. The caller chooses pTop, so the same code serves grass and snow.
void RealisticCoveredSide(Tile& pT, const Palette& pP, Col pTop, std::uint32_t pSeed)
{
    RealisticDirt(pT, pP, pSeed);
    for (int x = 0; x < kTile; ++x)
    {
        // The depth is 3 to 6 rows for noise below 1. Noise over x gives neighbouring columns
        // related depths, so the edge rolls instead of jumping.
        const int depth = 3 + static_cast<int>(Noise(static_cast<float>(x), 0, 2, pSeed + 3) * 4);
        for (int y = 0; y < depth; ++y)
            pT.At(x, y) = Shade(pTop, 0.9f + (Hash(x, y, pSeed + 4) - 0.5f) * 0.3f);
    }
    // Blade tips hang over the edge, each its own length.
    for (int i = 0; i < 26; ++i)
    {
        const float x = Hash(i, 8, pSeed) * kTile, length = 2.0f + Hash(i, 9, pSeed) * 6.0f;
        // The blades start at row 3, where the shallowest cover ends, so they join the cover with
        // no dirt showing between. They reach 2 to 8 px further down.
        pT.Line(x, 3, x + (Hash(i, 10, pSeed) - 0.5f) * 2.0f, 3 + length, 0.8f,
                Shade(pTop, 0.75f + Hash(i, 11, pSeed) * 0.45f));
    }
}

void RealisticSand(Tile& pT, Col pBase, std::uint32_t pSeed)
{
    // Ripples repeat about every 5.7 px down the tile (6.283 / 1.1). The 0.35 * x term slants them
    // and the noise bends them, so they do not run as straight rows.
    pT.Each(
        [&](int x, int y, Col& c)
        {
            // Faint wind ripples under single grains.
            const float ripple = std::sin((y + 0.35f * x + Noise(static_cast<float>(x), 0, 8, pSeed) * 4.0f) * 1.1f);
            const float g = Hash(x, y, pSeed) - 0.5f;
            c = Shade(pBase, 1.0f + ripple * 0.045f + g * 0.16f);
            // About 3 in 100 pixels are replaced by one dark grain colour. This comes last because
            // it discards the ripple shade computed above.
            if (Hash(x, y, pSeed + 9) > 0.97f) c = Shade(pBase, 0.72f);
        });
}

// Computes each pixel from its board and its row in the board, then adds a knot and nails. The
// tests inside run from weak to strong: edge light, seam, then joint, and a later one overrides an
// earlier one.
void RealisticPlanks(Tile& pT, Col pWood, std::uint32_t pSeed)
{
    pT.Each(
        [&](int x, int y, Col& c)
        {
            // Boards laid half a board lower than the plain planks, so the seams fall between theirs.
            const int yy = (y + 4) % kTile;
            const int board = yy / 8;
            const float fy = static_cast<float>(yy % 8);
            // Long wavy grain lines along the board.
            const float wave = std::sin((fy + std::sin((x + board * 11) * 0.35f) * 1.2f) * 2.4f + board);
            const float fine = Hash(x / 3, y, pSeed + board) - 0.5f;
            c = Shade(pWood, 0.95f + wave * 0.07f + fine * 0.08f + (Hash(board, 0, pSeed) - 0.5f) * 0.12f);
            if (yy % 8 == 0) c = Shade(c, 1.12f);
            if (yy % 8 == 7) c = Shade(pWood, 0.5f);
            // Each board gets its end joint from its own hash, between columns 4 and 27. The
            // column right of it is lightened, which makes the joint look like a lit edge.
            const int joint = 4 + static_cast<int>(Hash(board, 5, pSeed) * 24);
            if (x == joint) c = Shade(pWood, 0.55f);
            if (x == joint + 1) c = Shade(c, 1.1f);
        });
    // A knot and the nails of each board.
    const float kx = 6 + Hash(1, 9, pSeed) * 20, ky = 8 + 4.0f;
    pT.Ellipse(kx, ky, 2.2f, 1.4f, Shade(pWood, 0.6f));
    pT.Ellipse(kx, ky, 1.0f, 0.6f, Shade(pWood, 0.4f));
    for (int board = 0; board < 4; ++board)
        for (float x : {2.0f, 29.5f})
            pT.Ellipse(x, static_cast<float>((board * 8 + 3) % kTile) + 0.5f, 0.6f, 0.6f, Rgb(0.2f, 0.2f, 0.22f));
}

// Birch is a separate drawing that returns early: pale grain with dark horizontal marks. Other
// barks get vertical ridges and short breaks.
void RealisticBark(Tile& pT, Col pBark, std::uint32_t pSeed, bool pBirch)
{
    if (pBirch)
    {
        FineGrain(pT, pBark, 0.12f, pSeed);
        // Horizontal lenticels and peeling dark patches.
        for (int i = 0; i < 14; ++i)
        {
            const float x = Hash(i, 1, pSeed) * 30, y = Hash(i, 2, pSeed) * kTile;
            pT.Rect(x, y, x + 2 + Hash(i, 3, pSeed) * 6, y + 0.8f, Rgb(0.2f, 0.18f, 0.16f));
        }
        for (int i = 0; i < 3; ++i)
            pT.Ellipse(Hash(i, 5, pSeed) * kTile, Hash(i, 6, pSeed) * kTile, 2.5f, 1.5f, Rgb(0.3f, 0.27f, 0.24f));
        return;
    }
    pT.Each(
        [&](int x, int y, Col& c)
        {
            // Ridges between deep furrows that wander a little down the trunk.
            const float wander = (Noise(0, static_cast<float>(y), 8, pSeed) - 0.5f) * 3.0f;
            // One ridge is 6.4 px wide, so five fit exactly into 32 px and the pattern meets
            // itself at the left and right edges. A width that does not divide the tile would show
            // a seam around a trunk.
            const float ridge = 0.5f + 0.5f * std::sin((x + wander) * 2.0f * 3.14159265f / 6.4f);
            const float fine = Hash(x, y / 2, pSeed + 1) - 0.5f;
            c = Shade(pBark, 0.55f + ridge * 0.6f + fine * 0.12f);
        });
    // Short breaks across the ridges.
    for (int i = 0; i < 8; ++i)
    {
        const float x = Hash(i, 7, pSeed) * kTile, y = Hash(i, 8, pSeed) * kTile;
        pT.Line(x, y, x + 2.5f, y + 0.5f, 0.8f, Shade(pBark, 0.45f));
    }
}

void RealisticLogTop(Tile& pT, Col pWood, Col pBark, std::uint32_t pSeed)
{
    pT.Each(
        [&](int x, int y, Col& c)
        {
            // 15.5 is the middle of pixels 0 to 31, so the rings are centred between the two
            // middle pixels and the four sides match.
            const float dx = x - 15.5f, dy = y - 15.5f;
            // Noise of up to 0.75 px is added to the radius before the cosine, which bends the
            // rings themselves instead of only changing their brightness. A ring comes about every
            // 2.4 px.
            const float r = std::sqrt(dx * dx + dy * dy) + (Noise(static_cast<float>(x), static_cast<float>(y), 4, pSeed) - 0.5f) * 1.5f;
            const float ring = 0.5f + 0.5f * std::cos(r * 2.6f);
            c = Shade(pWood, 0.82f + ring * 0.18f + (Hash(x, y, pSeed) - 0.5f) * 0.06f);
            // The larger of the two distances gives a square border instead of a round one. Its
            // limit varies from 13 to 14.5, so the bark is one to three pixels thick and has a
            // ragged inner edge.
            if (std::max(std::fabs(dx), std::fabs(dy)) > 13.0f + Hash(x + y, 0, pSeed) * 1.5f)
                c = Shade(pBark, 0.7f + Hash(x, y, pSeed + 2) * 0.4f);
        });
    // Drying checks running out from the heart.
    for (int i = 0; i < 2; ++i)
    {
        const float a = Hash(i, 3, pSeed) * 6.283f;
        // The lines run from 3 to 11 px from the centre, so they stay inside the wood and leave
        // the bark whole.
        pT.Line(16 + std::cos(a) * 3, 16 + std::sin(a) * 3, 16 + std::cos(a) * 11, 16 + std::sin(a) * 11, 0.7f,
                Shade(pWood, 0.45f));
    }
}

// Leaves as single small leaves over a dark inside, with gaps where the sky shows.
void RealisticLeaves(Tile& pT, const Palette& pP, Col pLeaf, bool pHoles, bool pSnowy, std::uint32_t pSeed)
{
    // Lays a dark inside, strews 110 leaves over it, then adds snow. Where pHoles is set, low
    // noise leaves pixels fully transparent; otherwise those spots are simply the darkest.
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const float n = Noise(static_cast<float>(x), static_cast<float>(y), 4, pSeed);
            c = n < 0.32f && pHoles ? Col{0, 0, 0, 0} : Shade(pLeaf, 0.4f + n * 0.2f);
        });
    for (int i = 0; i < 110; ++i)
    {
        const float x = Hash(i, 1, pSeed) * kTile, y = Hash(i, 2, pSeed) * kTile;
        // Repeats the noise, seed and limit of the gap test above, so leaves centred in a gap are
        // dropped and the gap stays open. The three values must be changed together in both
        // places.
        if (pHoles && Noise(x, y, 4, pSeed) < 0.32f) continue;
        // Half a turn is enough, because the leaf is drawn equally far to both sides of its
        // centre.
        const float a = Hash(i, 3, pSeed) * 3.14159f;
        const float len = 1.4f + Hash(i, 4, pSeed) * 1.2f;
        const Col tone = Shade(pLeaf, 0.7f + Hash(i, 5, pSeed) * 0.6f);
        pT.Line(x - std::cos(a) * len, y - std::sin(a) * len, x + std::cos(a) * len, y + std::sin(a) * len, 1.3f, tone);
        pT.Line(x, y, x + std::cos(a) * len * 0.6f, y + std::sin(a) * len * 0.6f, 0.4f, Shade(tone, 1.25f));
    }
    if (pSnowy)
        pT.Each(
            [&](int x, int y, Col& c)
            {
                // The alpha test keeps snow out of the gaps. Without it the opaque snow colour
                // would close holes that should let the sky through.
                if (c.a > 0 && Noise(static_cast<float>(x), static_cast<float>(y), 4, pSeed + 5) > 0.6f)
                    c = Shade(pP.snow, 0.85f + Hash(x, y, pSeed) * 0.15f);
            });
}

// ---- The "Savanna" drawing: a dry, sun-baked world ---------------------------------------------------------

// The distance to the nearest and second nearest of a wrapping grid of jittered points (cells of pCell px).
void Cells(float pX, float pY, int pCell, std::uint32_t pSeed, float& pNearest, float& pSecond)
{
    // Number of cells along one side. pCell must not be larger than kTile, or this is 0 and the
    // remainders below divide by zero.
    const int period = kTile / pCell;
    const int cx = static_cast<int>(std::floor(pX / pCell)), cy = static_cast<int>(std::floor(pY / pCell));
    pNearest = pSecond = 1e9f;
    // Looks at the pixel's own cell and its eight neighbours, since the nearest point may well lie
    // across a cell border.
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
        {
            const int gx = cx + i, gy = cy + j;
            // A remainder of a negative number stays negative in C++, hence the added period. With
            // pCell 16 the period is 2, and gx = -1 becomes (-1 + 2) % 2 = 1.
            const int wx = ((gx % period) + period) % period, wy = ((gy % period) + period) % period;
            // The hash takes the wrapped index, while the position uses the unwrapped gx, so the
            // same jitter reappears beyond the edge at the right distance. The jitter runs from
            // 0.15 to 0.85 of a cell, which keeps each point inside its cell.
            const float px = (gx + 0.15f + 0.7f * Hash(wx, wy, pSeed)) * pCell;
            const float py = (gy + 0.15f + 0.7f * Hash(wx, wy, pSeed + 1)) * pCell;
            const float d = std::sqrt((pX - px) * (pX - px) + (pY - py) * (pY - py));
            if (d < pNearest)
            {
                // The old nearest becomes the second before it is overwritten; the other order
                // would store the new distance in both.
                pSecond = pNearest;
                pNearest = d;
            }
            else if (d < pSecond)
                pSecond = d;
        }
}

// Baked earth broken into plates by dry cracks.
void CrackedEarth(Tile& pT, Col pBase, int pCell, std::uint32_t pSeed)
{
    pT.Each(
        [&](int x, int y, Col& c)
        {
            float d1 = 0, d2 = 0;
            // The added 0.5 measures from the middle of the pixel. The two distances are equal on
            // the border between two plates, so their difference tells how close the pixel is to a
            // crack.
            Cells(x + 0.5f, y + 0.5f, pCell, pSeed, d1, d2);
            const float n = Noise(static_cast<float>(x), static_cast<float>(y), 8, pSeed + 4) - 0.5f;
            // The last term darkens a plate slightly with the distance from its point, by 0.04 at
            // 5 px.
            c = Shade(pBase, 1.0f + n * 0.16f + (Hash(x, y, pSeed + 2) - 0.5f) * 0.12f - d1 * 0.008f);
            // Cracks open and close along their length.
            const float width = 0.6f + Noise(static_cast<float>(x), static_cast<float>(y), 4, pSeed + 6) * 0.9f;
            if (d2 - d1 < width) c = Shade(pBase, 0.6f);
            else if (d2 - d1 < width + 0.8f) c = Shade(c, 1.08f);
        });
}

void SavannaStone(Tile& pT, Col pBase, std::uint32_t pSeed)
{
    // Layered rock: horizontal strata, wind-worn pits.
    pT.Each(
        [&](int x, int y, Col& c)
        {
            // Scaling x by 0.25 stretches the noise four times sideways, which turns round
            // blotches into flat layers.
            const float band = Noise(static_cast<float>(x) * 0.25f, static_cast<float>(y), 4, pSeed);
            const float fine = Hash(x, y, pSeed + 1) - 0.5f;
            c = Shade(pBase, 0.85f + band * 0.3f + fine * 0.1f);
            // On every eighth row, pieces of 4 px are darkened with a chance of 3 in 4, giving a
            // broken line. Dividing x by 4 is what keeps the four pixels of a piece together.
            if (y % 8 == 0 && Hash(x / 4, y, pSeed + 2) > 0.25f) c = Shade(pBase, 0.7f);
        });
    for (int i = 0; i < 7; ++i)
    {
        const float x = Hash(i, 5, pSeed) * kTile, y = Hash(i, 6, pSeed) * kTile, r = 0.8f + Hash(i, 7, pSeed) * 1.2f;
        // Each pit is a dark ellipse with a lighter, flatter one low inside it, as if light from
        // above caught its lower rim.
        pT.Ellipse(x, y, r, r * 0.7f, Shade(pBase, 0.6f));
        pT.Ellipse(x + 0.3f, y + r * 0.4f, r * 0.8f, r * 0.3f, Shade(pBase, 1.15f));
    }
}

void SavannaGrassTop(Tile& pT, const Palette& pP, std::uint32_t pSeed)
{
    // Sun-bleached straw lying every way, with the red earth showing in bare patches.
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const float bare = Noise(static_cast<float>(x), static_cast<float>(y), 8, pSeed + 3);
            c = bare > 0.68f ? Shade(Mix(pP.dirt, pP.grass, 0.3f), 0.95f + (Hash(x, y, pSeed) - 0.5f) * 0.15f)
                             : Shade(pP.grass, 0.78f + (Hash(x, y, pSeed + 1) - 0.5f) * 0.1f);
        });
    for (int i = 0; i < 150; ++i)
    {
        const float x = Hash(i, 1, pSeed) * kTile, y = Hash(i, 2, pSeed) * kTile;
        // Uses the same noise and seed as the bare patches but a higher limit, 0.72 against 0.68.
        // Straw may therefore start on the outer fringe of a patch, which softens its edge, while
        // the middle stays free.
        if (Noise(x, y, 8, pSeed + 3) > 0.72f) continue;
        const float a = Hash(i, 3, pSeed) * 3.14159f, len = 2.0f + Hash(i, 4, pSeed) * 3.5f;
        const Col straw = Mix(pP.grass, Rgb(0.96f, 0.92f, 0.76f), Hash(i, 5, pSeed) * 0.6f);
        pT.Line(x, y, x + std::cos(a) * len, y + std::sin(a) * len, 0.7f, straw);
    }
}

void SavannaCoveredSide(Tile& pT, const Palette& pP, Col pTop, std::uint32_t pSeed)
{
    // The ground uses cells of 16 px here and 11 px in Dirt, so the plates on a covered side are
    // larger. This call overwrites the tile and must come before the cover.
    CrackedEarth(pT, pP.dirt, 16, pSeed);
    pT.Rect(0, 0, 32, 2, Shade(pTop, 0.8f));
    // Sparse dry stalks along the edge.
    for (int i = 0; i < 11; ++i)
    {
        const float x = Hash(i, 5, pSeed) * kTile, len = 3.0f + Hash(i, 6, pSeed) * 5.0f;
        // Stalks start at row 1, inside the 2 px band of cover, so they hang from it without a
        // gap. They are 3 to 8 px long.
        pT.Line(x, 1, x + (Hash(i, 7, pSeed) - 0.5f) * 3.0f, 1 + len, 0.9f, Mix(pTop, Rgb(0.95f, 0.9f, 0.7f), 0.3f));
    }
}

void SavannaSand(Tile& pT, Col pBase, std::uint32_t pSeed)
{
    // Pale sand combed into ripples by the wind.
    pT.Each(
        [&](int x, int y, Col& c)
        {
            // 0.196 is close to 6.283 / 32, so the wave completes one turn over 32 px and the
            // ripples meet at the left and right edges.
            const float phase = y * 0.75f + std::sin(x * 0.196f) * 2.5f;
            // The phase can go down to -2.5 and std::fmod keeps the sign, so 100 is added to stay
            // positive. The result climbs from 0 to 1 and drops back, which gives each ripple a
            // gentle slope and a sharp edge, about every 6.3 px.
            const float ripple = std::fmod(phase + 100.0f, 4.7f) / 4.7f;
            c = Shade(pBase, 0.93f + ripple * 0.12f + (Hash(x, y, pSeed) - 0.5f) * 0.06f);
            if (ripple > 0.92f) c = Shade(pBase, 0.82f);
        });
}

void SavannaPlanks(Tile& pT, Col pWood, std::uint32_t pSeed)
{
    // Two wide boards of dry, weathered wood split along the grain.
    pT.Each(
        [&](int x, int y, Col& c)
        {
            // Boards are 16 px high, twice those of the plain planks, with seams on rows 15 and
            // 31. The board number times 9 moves the noise along, so the two boards differ.
            const int board = y / 16;
            const float streak = Noise(static_cast<float>(x) * 0.15f + board * 9.0f, static_cast<float>(y), 2, pSeed);
            c = Shade(Mix(pWood, Rgb(0.55f, 0.52f, 0.48f), streak * 0.35f), 0.9f + streak * 0.2f);
            if (y % 16 == 15) c = Shade(pWood, 0.35f);
        });
    for (int i = 0; i < 5; ++i)
    {
        // The odd and even passes choose the board, and y stays 3 to 13 px below its top. The
        // slope adds at most half a pixel, so a split does not run over a seam.
        const float y = (i % 2) * 16 + 3 + Hash(i, 1, pSeed) * 10, x = Hash(i, 2, pSeed) * 20;
        pT.Line(x, y, x + 6 + Hash(i, 3, pSeed) * 8, y + (Hash(i, 4, pSeed) - 0.5f), 0.8f, Shade(pWood, 0.35f));
    }
}

void SavannaBark(Tile& pT, Col pBark, std::uint32_t pSeed, bool pBirch)
{
    // Dry bark split into long narrow strips, each broken across here and there (papery and pale for birch).
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const int strip = x / 4;
            // Each 4 px strip slides down by its own amount and wraps at the tile height, so
            // breaks lie at different heights from strip to strip while a strip still joins itself
            // in a stack of tiles.
            const float shift = Hash(strip, 0, pSeed) * kTile;
            const float along = std::fmod(y + shift, static_cast<float>(kTile));
            // Dividing by 11 numbers the pieces of a strip, 0 to 2 for a 32 px tile, and each
            // piece gets one tone. The break test below uses the same 11, so tones change exactly
            // at the breaks.
            const float tone = Hash(strip, static_cast<int>(along / 11.0f), pSeed + 1);
            c = Shade(pBark, (pBirch ? 0.95f : 0.8f) + tone * 0.3f + (Hash(x, y, pSeed + 2) - 0.5f) * 0.12f);
            if (x % 4 == 0) c = Shade(pBark, pBirch ? 0.75f : 0.45f);
            if (std::fmod(along, 11.0f) < 1.0f) c = Shade(pBark, pBirch ? 0.7f : 0.4f);
        });
}

void SavannaLogTop(Tile& pT, Col pWood, Col pBark, std::uint32_t pSeed)
{
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const float dx = x - 15.5f, dy = y - 15.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Broad, even rings about 7 px apart, with no wobble in the radius, unlike the other
            // two log tops.
            c = Shade(pWood, 0.8f + 0.15f * std::cos(r * 0.9f) + (Hash(x, y, pSeed) - 0.5f) * 0.1f);
            // With the centre at 15.5, columns 0 to 2 and 29 to 31 lie more than 12.5 away, so the
            // bark is an even 3 px thick.
            if (std::max(std::fabs(dx), std::fabs(dy)) > 12.5f) c = Shade(pBark, 0.6f + Hash(x, y, pSeed + 2) * 0.3f);
        });
    // Deep splits from the heart to the bark.
    for (int i = 0; i < 4; ++i)
    {
        // One split per quarter turn, each turned on by up to 0.8 radians. As that is less than
        // 1.57, two splits cannot fall on the same line.
        const float a = i * 1.57f + Hash(i, 3, pSeed) * 0.8f;
        pT.Line(16 + std::cos(a), 16 + std::sin(a), 16 + std::cos(a) * 12, 16 + std::sin(a) * 12, 1.3f,
                Shade(pWood, 0.3f));
    }
}

void SavannaLeaves(Tile& pT, const Palette& pP, Col pLeaf, bool pHoles, bool pSnowy, std::uint32_t pSeed)
{
    // Small flat clusters of dusty leaves with sky between them.
    pT.Fill(pHoles ? Col{0, 0, 0, 0} : Shade(pLeaf, 0.35f));
    for (int cluster = 0; cluster < 9; ++cluster)
    {
        const float cx = Hash(cluster, 1, pSeed) * kTile, cy = Hash(cluster, 2, pSeed) * kTile;
        for (int i = 0; i < 14; ++i)
        {
            // Leaves spread 5 px sideways but only 2.5 px up and down from the cluster's centre,
            // which makes the clusters flat. The offsets 3, 30 and 60 keep the hash channels of
            // the nine clusters apart.
            const float x = cx + (Hash(i, cluster + 3, pSeed) - 0.5f) * 10, y = cy + (Hash(i, cluster + 30, pSeed) - 0.5f) * 5;
            pT.Ellipse(x, y, 1.3f, 0.9f, Shade(pLeaf, 0.75f + Hash(i, cluster + 60, pSeed) * 0.4f));
        }
    }
    // Dust settled on the leaves.
    pT.Each(
        [&](int x, int y, Col& c)
        {
            // Dust and snow both require alpha above 0, otherwise they would paint loose pixels
            // into the open sky. Snow comes second and covers the dust.
            if (c.a > 0 && Hash(x, y, pSeed + 9) > 0.9f) c = Mix(c, Rgb(0.85f, 0.78f, 0.62f), 0.6f);
            if (pSnowy && c.a > 0 && Noise(static_cast<float>(x), static_cast<float>(y), 4, pSeed + 5) > 0.6f)
                c = Shade(pP.snow, 0.9f);
        });
}

// Bricks of uneven lengths with chipped corners, set in recessed mortar.
void RealisticBricks(Tile& pT, Col pBrick, Col pMortar, std::uint32_t pSeed, int pRowH)
{
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const int row = y / pRowH;
            // Each row is shifted by its own hash, 0 to 15 px, so the joints do not alternate
            // regularly. The bricks themselves repeat every 16 px; it is the shift that differs.
            const int off = static_cast<int>(Hash(row, 0, pSeed) * 16);
            const int bx = (x + off) % 16;
            // A row shows at most three bricks, numbered 0 to 2, because x + off stays below 48.
            // Row times 3 therefore gives each brick in the tile its own number for tone and
            // chipping.
            const int brick = (x + off) / 16 + row * 3;
            const int inRow = y % pRowH;
            // Picks pixels at the corners of a brick face: the outer two columns and the first or
            // last row above the mortar. The hash goes by brick, so about half the bricks lose
            // their corners and the others keep them.
            const bool chipped = (bx < 2 || bx > 12) && (inRow == 0 || inRow == pRowH - 2) && Hash(brick, 7, pSeed) > 0.5f;
            if (inRow == pRowH - 1 || bx == 15 || chipped)
                c = Shade(pMortar, 0.7f + Hash(x, y, pSeed) * 0.2f);
            else
            {
                const float n = Noise(static_cast<float>(x), static_cast<float>(y), 2, pSeed + brick) - 0.5f;
                c = Shade(pBrick, 0.85f + Hash(brick, row, pSeed) * 0.25f + n * 0.18f);
                // Lightens the top row and darkens the bottom row and right column, in line with
                // light from the upper left.
                if (inRow == 0) c = Shade(c, 1.1f);
                if (inRow == pRowH - 2 || bx == 14) c = Shade(c, 0.85f);
            }
        });
}

// Dressed stone blocks of two sizes with fine grain, chisel marks and a crack.
void RealisticStoneBricks(Tile& pT, const Palette& pP, bool pMossy, std::uint32_t pSeed)
{
    FineGrain(pT, Shade(pP.stone, 0.95f), 0.2f, pSeed);
    pT.Each(
        [&](int x, int y, Col& c)
        {
            // The courses are 12, 10 and 10 px high and cover rows 0 to 31. The three expressions
            // for row, top and bottom describe the same split and must be changed together.
            const int row = y < 12 ? 0 : (y < 22 ? 1 : 2);
            const int top = row == 0 ? 0 : (row == 1 ? 12 : 22);
            const int bottom = row == 0 ? 11 : (row == 1 ? 21 : 31);
            // A shift of 7 px per course puts the upright joints at x = 15 and 31, then 8 and 24,
            // then 1 and 17, so none lines up with the course above.
            const int off = row * 7;
            const int bx = (x + off) % 16;
            // The joint takes the plain stone colour, while the edge and chisel marks scale the
            // pixel's present colour and so keep the grain laid before.
            if (y == bottom || bx == 15) c = Shade(pP.stone, 0.45f);
            else if (y == top || bx == 0) c = Shade(c, 1.18f);
            else if ((x + y * 3) % 9 == 0 && Hash(x, y, pSeed + 3) > 0.6f) c = Shade(c, 0.9f);
        });
    Crack(pT, pP.stone, 20, 14, 1.2f, 5, pSeed + 8);
    if (pMossy)
    {
        const Col moss = Mix(pP.grass, Rgb(0.2f, 0.3f, 0.1f), 0.5f);
        pT.Each(
            [&](int x, int y, Col& c)
            {
                const float n = Noise(static_cast<float>(x), static_cast<float>(y), 4, pSeed + 9);
                // The broad noise marks where moss grows and the hash leaves out about 3 in 10
                // pixels there, so stone shows through. Moss comes last and also covers joints and
                // the crack.
                if (n > 0.6f && Hash(x, y, pSeed + 4) > 0.3f) c = Shade(moss, 0.7f + Hash(x, y, pSeed) * 0.5f);
            });
    }
}

// Sun-dried mud bricks: long soft-edged blocks with straw in them.
void SavannaBricks(Tile& pT, Col pBrick, Col pMortar, std::uint32_t pSeed, int pRowH)
{
    // Raises low courses to at least 10 px: the default height of 8 becomes 10, while a height of
    // 16 is kept.
    const int rowH = std::max(pRowH, 10);
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const int row = y / rowH;
            const int off = (row % 2) ? 11 : 0;
            const int bx = (x + off) % 22;
            const int inRow = y % rowH;
            // The distance to the nearest side of the brick, measured from the last row above the
            // mortar. For bx = 1 and inRow = 5 with courses of 10 px it is min(1, 20, 5, 3) = 1.
            const float edge = std::min({static_cast<float>(bx), 21.0f - bx, static_cast<float>(inRow),
                                         static_cast<float>(rowH - 2 - inRow)});
            // The last condition fills the rows left below the last whole course with mortar. With
            // 10 px courses in 32 px these are rows 30 and 31, which would otherwise begin a
            // fourth course only 2 px high.
            if (inRow >= rowH - 1 || bx == 21 || y >= (kTile / rowH) * rowH)
                c = Shade(pMortar, 0.75f + Hash(x, y, pSeed) * 0.15f);
            else
                c = Shade(pBrick, 0.8f + std::min(edge, 3.0f) * 0.06f + (Hash(x, y, pSeed + 1) - 0.5f) * 0.1f);
        });
    for (int i = 0; i < 14; ++i)
    {
        const float x = Hash(i, 1, pSeed) * kTile, y = Hash(i, 2, pSeed) * kTile;
        const float a = Hash(i, 3, pSeed) * 3.14159f;
        pT.Line(x, y, x + std::cos(a) * 2.5f, y + std::sin(a) * 2.5f, 0.5f, Rgb(0.85f, 0.75f, 0.45f));
    }
}

// Blocks of layered sandstone, their joints worn by the wind.
void SavannaStoneBricks(Tile& pT, const Palette& pP, bool pMossy, std::uint32_t pSeed)
{
    SavannaStone(pT, pP.stone, pSeed);
    pT.Each(
        [&](int x, int y, Col& c)
        {
            // The upper row is shifted by 11 and the lower by 5, so the joints fall at x = 4 and
            // 20 above and at x = 10 and 26 below.
            const int off = (y / 16) ? 5 : 11;
            const int bx = (x + off) % 16;
            if (y % 16 == 15 || bx == 15) c = Shade(pP.stone, 0.55f);
            else if (y % 16 == 14 || bx == 14) c = Shade(c, 0.85f);
            else if (pMossy && Noise(static_cast<float>(x), static_cast<float>(y), 8, pSeed + 9) > 0.62f)
                c = Mix(c, Rgb(0.55f, 0.55f, 0.3f), 0.5f);
        });
}

// The pattern shared by the material painters below: a Realistic or Savanna palette leaves through
// its own painter, and the rest of the body is the Normal drawing. A new style without a branch
// here would be drawn as Normal. The grain is not passed on, so in this painter it affects Normal
// alone.
void Stone(Tile& pT, const Palette& pP, Col pBase, std::uint32_t pSeed)
{
    if (pP.style == Style::Realistic) return RealisticStone(pT, pBase, pSeed);
    if (pP.style == Style::Savanna) return SavannaStone(pT, pBase, pSeed);
    Mottled(pT, pBase, 0.35f, pSeed, pP.grain);
    // A few darker cracks.
    for (int i = 0; i < 3; ++i)
    {
        const float x = Hash(i, 7, pSeed) * kTile, y = Hash(i, 8, pSeed) * kTile;
        // A crack runs 4 to 10 px to the right and ends at most 2 px above or below its start.
        pT.Line(x, y, x + 4 + Hash(i, 9, pSeed) * 6, y + 2 - Hash(i, 10, pSeed) * 4, 1.0f,
                Shade(pBase, 0.7f));
    }
}

// Draws the flecks over whatever stone the style gives, so ore matches the stone around it. Only
// pFleck tells one ore from another.
void Ore(Tile& pT, const Palette& pP, Col pFleck, std::uint32_t pSeed)
{
    Stone(pT, pP, pP.stone, pSeed);
    for (int i = 0; i < 6; ++i)
    {
        const float x = 3 + Hash(i, 11, pSeed) * 26, y = 3 + Hash(i, 12, pSeed) * 26;
        const float r = 1.8f + Hash(i, 13, pSeed) * 1.6f;
        // A dark rim, the body a little smaller and up to the left, then a pale glint. The order
        // matters, as each ellipse lies on the one before.
        pT.Ellipse(x, y, r + 0.6f, r, Shade(pFleck, 0.6f));
        pT.Ellipse(x - 0.3f, y - 0.3f, r * 0.75f, r * 0.7f, pFleck);
        pT.Ellipse(x - r * 0.35f, y - r * 0.35f, r * 0.3f, r * 0.3f, Mix(pFleck, Rgb(1, 1, 1), 0.6f));
    }
}

// Also serves as the ground of CoveredSide in the Normal style. The two sets of specks use seeds
// of their own, so they do not land on each other.
void Dirt(Tile& pT, const Palette& pP, std::uint32_t pSeed)
{
    if (pP.style == Style::Realistic) return RealisticDirt(pT, pP, pSeed);
    if (pP.style == Style::Savanna) return CrackedEarth(pT, pP.dirt, 11, pSeed);
    Mottled(pT, pP.dirt, 0.4f, pSeed, pP.grain);
    Specks(pT, Shade(pP.dirt, 0.7f), 7, 0.9f, pSeed + 1);
    Specks(pT, Mix(pP.dirt, pP.stone, 0.6f), 4, 0.8f, pSeed + 2);
}

void GrassTop(Tile& pT, const Palette& pP, std::uint32_t pSeed)
{
    if (pP.style == Style::Realistic) return RealisticGrassTop(pT, pP, pSeed);
    if (pP.style == Style::Savanna) return SavannaGrassTop(pT, pP, pSeed);
    Mottled(pT, pP.grass, 0.35f, pSeed, pP.grain);
    for (int i = 0; i < 40; ++i)
    {
        const float x = Hash(i, 1, pSeed) * kTile, y = Hash(i, 2, pSeed) * kTile;
        // Short upright strokes of 2 px, half of them lighter and half darker than the grass. They
        // lean by half a pixel, so they do not look like a grid.
        pT.Line(x, y, x + 0.5f, y - 2.0f, 0.8f, Shade(pP.grass, Hash(i, 3, pSeed) > 0.5f ? 1.2f : 0.8f));
    }
}

// Side of a covered block: pTop hangs over the edge of pBelow-coloured ground.
void CoveredSide(Tile& pT, const Palette& pP, Col pTop, std::uint32_t pSeed)
{
    // The ground is always the palette's dirt; only the cover colour is a parameter.
    if (pP.style == Style::Realistic) return RealisticCoveredSide(pT, pP, pTop, pSeed);
    if (pP.style == Style::Savanna) return SavannaCoveredSide(pT, pP, pTop, pSeed);
    Dirt(pT, pP, pSeed);
    for (int x = 0; x < kTile; ++x)
    {
        // The base depth is 4 to 8 rows for noise below 1, and about 15 in 100 columns hang 3 rows
        // lower. For noise 0.5 it is 4 + 2 = 6, or 9 in a long column.
        const int depth = 4 + static_cast<int>(Noise(static_cast<float>(x), 0, 4, pSeed + 3) * 5) +
                          (Hash(x, 9, pSeed) > 0.85f ? 3 : 0);
        for (int y = 0; y < depth && y < kTile; ++y)
        {
            const float n = Hash(x, y, pSeed + 4) - 0.5f;
            // The lowest covered pixel of a column is 0.2 darker, which draws a shadow line along
            // the ragged edge. That shadow is not scaled by grain.
            pT.At(x, y) = Shade(pTop, 1.0f + n * 0.3f * pP.grain - (y == depth - 1 ? 0.2f : 0.0f));
        }
    }
}

// A fine-grained surface without features of its own. DrawBlockTiles also uses it for snow and for
// the several sand colours, which differ in pBase.
void Sand(Tile& pT, const Palette& pP, Col pBase, std::uint32_t pSeed)
{
    if (pP.style == Style::Realistic) return RealisticSand(pT, pBase, pSeed);
    if (pP.style == Style::Savanna) return SavannaSand(pT, pBase, pSeed);
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const float n = Noise(static_cast<float>(x), static_cast<float>(y), 8, pSeed) - 0.5f;
            const float fine = Hash(x, y, pSeed) - 0.5f;
            c = Shade(pBase, 1.0f + (n * 0.12f + fine * 0.22f) * pP.grain);
        });
}

void Planks(Tile& pT, const Palette& pP, Col pWood, std::uint32_t pSeed)
{
    if (pP.style == Style::Realistic) return RealisticPlanks(pT, pWood, pSeed);
    if (pP.style == Style::Savanna) return SavannaPlanks(pT, pWood, pSeed);
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const int board = y / 8;
            // x is compressed and y stretched before the lookup, so the noise becomes long streaks
            // along the board. The board number shifts both the position and the seed.
            const float grain = Noise(x * 0.25f + board * 7.0f, y * 2.0f, 4, pSeed + board) - 0.5f;
            // The hash ignores x, so the streak has one value over a whole row and reads as a
            // straight grain line.
            const float streak = Hash(0, y, pSeed + 3) - 0.5f;
            c = Shade(pWood, 1.0f + (grain * 0.25f + streak * 0.12f + (board % 2) * 0.04f) * pP.grain);
            if (y % 8 == 7) c = Shade(pWood, 0.6f);
            // End joints alternate between columns 6 and 20, so they never meet in neighbouring
            // boards. This test comes after the seam and wins where the two cross.
            const int joint = (board % 2) ? 20 : 6;
            if (x == joint) c = Shade(pWood, 0.7f);
        });
}

void Bark(Tile& pT, const Palette& pP, Col pBark, std::uint32_t pSeed, bool pBirch)
{
    if (pP.style == Style::Realistic) return RealisticBark(pT, pBark, pSeed, pBirch);
    if (pP.style == Style::Savanna) return SavannaBark(pT, pBark, pSeed, pBirch);
    pT.Each(
        [&](int x, int y, Col& c)
        {
            // The reverse of the scaling in Planks: x is stretched and y compressed, so the
            // streaks run up the trunk.
            const float n = Noise(x * 2.0f, y * 0.3f, 4, pSeed) - 0.5f;
            const float f = Hash(x, y / 3, pSeed + 1) - 0.5f;
            c = Shade(pBark, 1.0f + (n * 0.45f + f * 0.15f) * pP.grain);
        });
    if (pBirch)
    {
        for (int i = 0; i < 7; ++i)
        {
            const float x = Hash(i, 1, pSeed) * 28, y = Hash(i, 2, pSeed) * kTile;
            pT.Rect(x, y, x + 3 + Hash(i, 3, pSeed) * 5, y + 1.2f, Rgb(0.15f, 0.14f, 0.12f));
        }
    }
}

void LogTop(Tile& pT, const Palette& pP, Col pWood, Col pBark, std::uint32_t pSeed)
{
    if (pP.style == Style::Realistic) return RealisticLogTop(pT, pWood, pBark, pSeed);
    if (pP.style == Style::Savanna) return SavannaLogTop(pT, pWood, pBark, pSeed);
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const float dx = x - 15.5f, dy = y - 15.5f;
            // The small jitter in the radius roughens the rings, which come about every 3.9 px.
            // The wood beyond 13.5 from the middle is bark, two pixels on each side.
            const float r = std::sqrt(dx * dx + dy * dy) + (Hash(x, y, pSeed) - 0.5f) * 0.8f;
            const float ring = 0.5f + 0.5f * std::cos(r * 1.6f);
            c = Shade(pWood, 0.85f + ring * 0.2f * pP.grain);
            if (std::max(std::fabs(dx), std::fabs(dy)) > 13.5f)
                c = Shade(pBark, 0.9f + Hash(x, y, pSeed + 2) * 0.2f);
        });
}

void Bricks(Tile& pT, const Palette& pP, Col pBrick, Col pMortar, std::uint32_t pSeed, int pRowH = 8)
{
    if (pP.style == Style::Realistic) return RealisticBricks(pT, pBrick, pMortar, pSeed, pRowH);
    if (pP.style == Style::Savanna) return SavannaBricks(pT, pBrick, pMortar, pSeed, pRowH);
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const int row = y / pRowH;
            const int off = (row % 2) ? 8 : 0;
            const int bx = ((x + off) % 16);
            // Numbers the bricks so that each keeps one tone over its whole face. Pixel (10, 9)
            // with 8 px courses has row 1 and off 8, so bx is 2 and brick is 18 / 16 + 3 = 4.
            const int brick = (x + off) / 16 + row * 3;
            // The last row of a course and the last of 16 columns are mortar, so a brick face is
            // 15 px wide and pRowH - 1 high. pRowH must be above zero, as it is a divisor here.
            if (y % pRowH == pRowH - 1 || bx == 15)
            {
                c = Shade(pMortar, 0.9f + Hash(x, y, pSeed) * 0.15f);
            }
            else
            {
                const float tone = 0.88f + Hash(brick, row, pSeed) * 0.2f;
                c = Shade(pBrick, tone + (Hash(x, y, pSeed + 1) - 0.5f) * 0.15f * pP.grain);
            }
        });
}

void StoneBricks(Tile& pT, const Palette& pP, bool pMossy, std::uint32_t pSeed)
{
    if (pP.style == Style::Realistic) return RealisticStoneBricks(pT, pP, pMossy, pSeed);
    if (pP.style == Style::Savanna) return SavannaStoneBricks(pT, pP, pMossy, pSeed);
    Mottled(pT, Shade(pP.stone, 0.95f), 0.25f, pSeed, pP.grain);
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const int row = y / 16;
            // The lower course is shifted by half a block. Dark lines at the last row and column
            // and light ones at the first make each block look raised.
            const int off = row ? 8 : 0;
            if (y % 16 == 15 || (x + off) % 16 == 15)
                c = Shade(pP.stone, 0.55f);
            else if (y % 16 == 0 || (x + off) % 16 == 0)
                c = Shade(c, 1.15f);
        });
    if (pMossy)
    {
        const Col moss = Mix(pP.grass, Rgb(0.2f, 0.3f, 0.1f), 0.4f);
        pT.Each(
            [&](int x, int y, Col& c)
            {
                const float n = Noise(static_cast<float>(x), static_cast<float>(y), 8, pSeed + 9);
                // Above the limit the pixel is replaced, joints included, so the moss grows over
                // the blocks as one sheet.
                if (n > 0.58f) c = Shade(moss, 0.8f + Hash(x, y, pSeed) * 0.4f);
            });
    }
}

void Leaves(Tile& pT, const Palette& pP, Col pLeaf, bool pHoles, bool pSnowy, std::uint32_t pSeed)
{
    if (pP.style == Style::Realistic) return RealisticLeaves(pT, pP, pLeaf, pHoles, pSnowy, pSeed);
    if (pP.style == Style::Savanna) return SavannaLeaves(pT, pP, pLeaf, pHoles, pSnowy, pSeed);
    pT.Each(
        [&](int x, int y, Col& c)
        {
            const float n = Noise(static_cast<float>(x), static_cast<float>(y), 4, pSeed);
            const float f = Hash(x, y, pSeed + 1);
            c = Shade(pLeaf, 0.75f + n * 0.5f * pP.grain + (f - 0.5f) * 0.2f);
            // The lowest noise becomes either a transparent hole or a dark hollow in the same
            // place. pHoles thus changes whether one can see through the leaves, not their
            // pattern.
            if (n < 0.3f) c = pHoles ? Col{0, 0, 0, 0} : Shade(pLeaf, 0.45f);
        });
    if (pSnowy)
    {
        pT.Each(
            [&](int x, int y, Col& c)
            {
                // Skips transparent pixels, so the holes survive the snow. The other seed makes
                // the snow independent of the leaf pattern.
                if (c.a > 0 && Noise(static_cast<float>(x), static_cast<float>(y), 4, pSeed + 5) > 0.55f)
                    c = Shade(pP.snow, 0.9f + Hash(x, y, pSeed) * 0.1f);
            });
    }
}

// Clears the tile first, so that everything pDraw leaves alone stays transparent around the plant.
// The callback must not fill the background.
void Plant(Tile& pT, const std::function<void(Tile&)>& pDraw)
{
    pT.Fill({0, 0, 0, 0});
    pDraw(pT);
}

void Wheat(Tile& pT, const Palette& pP, int pStage, std::uint32_t pSeed)
{
    // Below stage 7 the stem moves from grass green towards straw by stage / 8, so stage 4 is
    // halfway. From 7 on it is the ripe colour.
    const Col stem =
        pStage >= 7 ? Rgb(0.8f, 0.68f, 0.25f) : Mix(pP.grass, Rgb(0.8f, 0.7f, 0.3f), pStage / 8.0f);
    // Row of the stem tips before jitter: 16.6 at stage 4, 9.4 at stage 6 and 5.8 at stage 7.
    // Stages above 8 would put the tips above the tile.
    const float top = 31.0f - pStage * 3.6f;
    for (int i = 0; i < 6; ++i)
    {
        const float x = 3 + i * 5 + Hash(i, 1, pSeed) * 2;
        pT.Line(x, 32, x + (Hash(i, 2, pSeed) - 0.5f) * 3, top + Hash(i, 3, pSeed) * 3, 1.4f, stem);
        // The ears hang from the unjittered top, and appear from stage 6 on.
        if (pStage >= 6) pT.Ellipse(x + 0.5f, top + 2.5f, 1.5f, 3.5f, Shade(stem, 1.1f));
    }
}

// Paints one half of a door. pKind is the index into the colour list in DrawBlockTiles, where 1 is
// wood; other kinds get a smooth surface, rivets and, in the upper half, a window.
void Door(Tile& pT, const Palette& pP, Col pC, bool pLower, int pKind, std::uint32_t pSeed)
{
    if (pKind == 1)
    {
        // Wooden door: vertical boards.
        pT.Each(
            [&](int x, int y, Col& c)
            {
                const float n = Noise(x * 2.0f, y * 0.25f, 4, pSeed) - 0.5f;
                c = Shade(pC, 1.0f + n * 0.25f * pP.grain);
                if (x % 8 == 7) c = Shade(pC, 0.65f);
            });
    }
    else
    {
        Mottled(pT, pC, 0.15f, pSeed, pP.grain);
    }
    // Frame and a recessed panel.
    pT.Rect(0, 0, 32, 3, Shade(pC, 0.7f));
    pT.Rect(0, 29, 32, 32, Shade(pC, 0.7f));
    pT.Rect(0, 0, 3, 32, Shade(pC, 0.75f));
    pT.Rect(29, 0, 32, 32, Shade(pC, 0.75f));
    // The panel lies 3 px lower in the upper half than in the lower half. The window is drawn over
    // it and must come after it.
    pT.Rect(7, pLower ? 6 : 9, 25, pLower ? 22 : 25, Shade(pC, 0.85f));
    if (!pLower && pKind != 1) pT.Rect(9, 11, 23, 21, Rgb(0.55f, 0.75f, 0.85f, 0.9f));
    if (pLower)
    {
        // The handle sits near the top of the lower half, which places it about mid-height when
        // the two halves are stacked.
        pT.Ellipse(25, 5, 1.8f, 1.8f, Rgb(0.2f, 0.18f, 0.15f));
        pT.Ellipse(24.6f, 4.6f, 0.8f, 0.8f, Rgb(0.9f, 0.85f, 0.6f));
    }
    if (pKind != 1)
    {
        // The rivets at x = 5 and 27 sit in the strips between the frame, which ends 3 px in, and
        // the panel from 7 to 25.
        for (float x : {5.0f, 27.0f})
            for (float y : {5.0f, 16.0f, 27.0f})
                pT.Ellipse(x, y, 0.9f, 0.9f, Shade(pC, 1.3f));
    }
}

void Spikes(Tile& pT, Col pC)
{
    pT.Fill({0, 0, 0, 0});
    pT.Rect(0, 26, 32, 32, Shade(pC, 0.6f));
    for (int i = 0; i < 4; ++i)
    {
        // Four spikes of 7 px at a spacing of 8 start at x = 1, so the last one ends at 32. They
        // reach one row into the base drawn before, which leaves no gap.
        const float x = 1 + i * 8.0f;
        pT.Polygon({x, 27, x + 3.5f, 4, x + 7, 27}, pC);
        // Covers the right part of the spike with a darker colour, so it must follow the full
        // triangle.
        pT.Polygon({x + 3.5f, 4, x + 4.5f, 27, x + 7, 27}, Shade(pC, 0.75f));
    }
}

} // namespace

void DrawBlockTiles(Atlas& pBlocks, const Palette& pP)
{
    // The one way a tile gets into the atlas here. The order is fixed: draw, light from the side
    // for Realistic, grade, store. The drawing runs before put returns, so the lambdas may capture
    // locals and loop counters by reference.
    auto put = [&](int pCol, int pRow, const std::function<void(Tile&, std::uint32_t)>& pDraw)
    {
        // Stops two drawings from claiming the same cell, where the later would silently replace
        // the earlier. It also means the atlas must arrive with these cells free.
        if (pBlocks.Used(pCol, pRow)) throw std::logic_error("tile drawn twice");
        Tile t;
        pDraw(t, SeedOf(pCol, pRow));
        if (pP.style == Style::Realistic) SideLight(t);
        Grade(t, pP);
        pBlocks.Put(pCol, pRow, t);
    };
    // These metal and gem colours are the same in each pack. They are shared by the ores, the gold
    // bricks, the doors and the spikes; the pack's grade still changes them at the end.
    const Col iron = Rgb(0.78f, 0.8f, 0.82f), gold = Rgb(1.0f, 0.8f, 0.22f),
              diamond = Rgb(0.45f, 0.92f, 0.92f);

    // Row 0: grass side, ground, logs, bookshelf front, cactus.
    put(0, 0, [&](Tile& t, std::uint32_t s) { CoveredSide(t, pP, pP.grass, s); });
    put(1, 0, [&](Tile& t, std::uint32_t s) { Dirt(t, pP, s); });
    put(2, 0, [&](Tile& t, std::uint32_t s) { Bark(t, pP, pP.oakBark, s, false); });
    put(3, 0, [&](Tile& t, std::uint32_t s) { LogTop(t, pP, pP.oak, pP.oakBark, s); });
    put(4, 0,
        [&](Tile& t, std::uint32_t s)
        {
            Planks(t, pP, pP.oak, s);
            const Col books[] = {Rgb(0.6f, 0.15f, 0.12f), Rgb(0.15f, 0.3f, 0.55f), Rgb(0.2f, 0.45f, 0.2f),
                                 Rgb(0.55f, 0.45f, 0.15f), Rgb(0.35f, 0.2f, 0.4f)};
            for (int shelf = 0; shelf < 2; ++shelf)
            {
                float x = 2;
                int i = 0;
                // Books are 2 to 4 px wide with gaps of 0.5. One that starts just before 29 is cut
                // at 30, so the row ends evenly and the last book is still more than 1 px wide.
                while (x < 29)
                {
                    const float w = 2.0f + Hash(i, shelf, s) * 2.0f;
                    const float h = 10.0f + Hash(i, shelf + 4, s) * 3.0f;
                    const float base = shelf ? 30.0f : 14.0f;
                    // The second shelf starts two colours further on, so the same colours do not
                    // stand above each other.
                    const Col c = books[(i + shelf * 2) % 5];
                    t.Rect(x, base - h, std::min(x + w, 30.0f), base, c);
                    t.Rect(x, base - h + 2, std::min(x + w, 30.0f), base - h + 3, Shade(c, 1.4f));
                    x += w + 0.5f;
                    ++i;
                }
                // The board is drawn after the books and begins exactly at their base, row 14 or
                // 30.
                t.Rect(0, shelf ? 30.0f : 14.0f, 32, shelf ? 32.0f : 16.0f, Shade(pP.oak, 0.7f));
            }
        });
    put(5, 0, [&](Tile& t, std::uint32_t s) { Bark(t, pP, pP.birchBark, s, true); });
    put(6, 0, [&](Tile& t, std::uint32_t s) { LogTop(t, pP, pP.birch, pP.birchBark, s); });
    put(7, 0, [&](Tile& t, std::uint32_t s) { Bark(t, pP, pP.bigOakBark, s, false); });
    put(8, 0, [&](Tile& t, std::uint32_t s) { LogTop(t, pP, pP.bigOak, pP.bigOakBark, s); });
    put(9, 0,
        [&](Tile& t, std::uint32_t s)
        {
            Bark(t, pP, pP.jungleBark, s, false);
            Specks(t, Mix(pP.jungleBark, pP.grass, 0.5f), 5, 1.2f, s + 3);
        });
    put(10, 0, [&](Tile& t, std::uint32_t s) { LogTop(t, pP, pP.jungle, pP.jungleBark, s); });
    put(11, 0, [&](Tile& t, std::uint32_t s) { Bark(t, pP, pP.spruceBark, s, false); });
    put(12, 0, [&](Tile& t, std::uint32_t s) { LogTop(t, pP, pP.spruce, pP.spruceBark, s); });
    put(13, 0,
        [&](Tile& t, std::uint32_t s)
        {
            Mottled(t, pP.cactus, 0.2f, s, pP.grain);
            for (int x = 3; x < 32; x += 7)
                t.Rect(x, 0, x + 1.5f, 32, Shade(pP.cactus, 0.7f));
            for (int i = 0; i < 10; ++i)
                t.Rect(Hash(i, 1, s) * 30, Hash(i, 2, s) * 30, Hash(i, 1, s) * 30 + 1, Hash(i, 2, s) * 30 + 1,
                       Rgb(0.95f, 0.92f, 0.75f));
        });
    put(14, 0,
        [&](Tile& t, std::uint32_t s)
        {
            Mottled(t, pP.cactus, 0.15f, s, pP.grain);
            t.Rect(0, 0, 32, 2, Shade(pP.cactus, 0.7f));
            t.Rect(0, 30, 32, 32, Shade(pP.cactus, 0.7f));
            t.Rect(0, 0, 2, 32, Shade(pP.cactus, 0.7f));
            t.Rect(30, 0, 32, 32, Shade(pP.cactus, 0.7f));
            t.Ellipse(16, 16, 6, 6, Shade(pP.cactus, 1.2f));
        });
    put(15, 0,
        [&](Tile& t, std::uint32_t s)
        { Mottled(t, Mix(pP.cactus, Rgb(0.8f, 0.8f, 0.6f), 0.5f), 0.1f, s, pP.grain); });

    // Row 1: snow side, grass top, snow, melon, clay, TNT, water, glass, bars, ladder, leaves, flag cloth.
    put(0, 1, [&](Tile& t, std::uint32_t s) { CoveredSide(t, pP, pP.snow, s); });
    put(1, 1, [&](Tile& t, std::uint32_t s) { GrassTop(t, pP, s); });
    put(2, 1, [&](Tile& t, std::uint32_t s) { Sand(t, pP, pP.snow, s); });
    put(3, 1,
        [&](Tile& t, std::uint32_t s)
        {
            Mottled(t, pP.melon, 0.15f, s, pP.grain);
            t.Each(
                [&](int x, int, Col& c)
                {
                    // Stripes are 3 px wide every 8 px. Columns 30, 31 and 0 form one stripe, so
                    // it continues across the edge to the next tile.
                    if ((x + 2) % 8 < 3) c = Shade(Mix(pP.melon, Rgb(0.75f, 0.85f, 0.3f), 0.5f), 1.0f);
                });
        });
    put(4, 1,
        [&](Tile& t, std::uint32_t s)
        {
            Mottled(t, pP.melon, 0.15f, s, pP.grain);
            t.Each(
                [&](int x, int y, Col& c)
                {
                    // The angle runs from about -3.14 to 3.14, and adding 6.3 keeps the remainder
                    // positive. 0.785 is an eighth of a turn, so eight rays leave the centre and
                    // widen outwards.
                    const float a = std::atan2(y - 15.5f, x - 15.5f);
                    if (std::fmod(a + 6.3f, 0.785f) < 0.2f) c = Mix(pP.melon, Rgb(0.75f, 0.85f, 0.3f), 0.5f);
                });
            t.Ellipse(16, 16, 3, 3, Rgb(0.45f, 0.35f, 0.15f));
        });
    put(5, 1,
        [&](Tile& t, std::uint32_t s)
        {
            Mottled(t, pP.clay, 0.12f, s, pP.grain);
            t.Each(
                [&](int, int y, Col& c)
                {
                    if (y % 11 == 5) c = Shade(c, 0.92f);
                });
        });
    put(6, 1,
        [&](Tile& t, std::uint32_t s)
        {
            t.Each(
                [&](int x, int y, Col& c) {
                    c = Shade(Rgb(0.8f, 0.18f, 0.12f),
                              (x % 8 == 0 ? 0.7f : 1.0f) + (Hash(x, y, s) - 0.5f) * 0.1f);
                });
            // The white label covers the red sticks, then the dark blocks go on it, and the two
            // border lines come last to close its edges.
            t.Rect(0, 11, 32, 21, Rgb(0.92f, 0.9f, 0.85f));
            for (int i = 0; i < 3; ++i)
                t.Rect(6 + i * 8, 13, 10 + i * 8, 19, Rgb(0.12f, 0.1f, 0.1f));
            t.Rect(0, 11, 32, 12, Rgb(0.3f, 0.3f, 0.3f));
            t.Rect(0, 20, 32, 21, Rgb(0.3f, 0.3f, 0.3f));
        });
    put(7, 1,
        [&](Tile& t, std::uint32_t s)
        {
            t.Each(
                [&](int x, int y, Col& c)
                {
                    const float w =
                        std::sin((x + Noise(static_cast<float>(x), static_cast<float>(y), 8, s) * 8) * 0.4f +
                                 y * 0.2f);
                    // The alpha is part of the drawing: the body is 0.72 opaque and the crests
                    // 0.8. The noise shifts x before the sine, which makes the wave fronts uneven.
                    c = WithAlpha(Shade(pP.water, 0.9f + w * 0.1f * pP.grain), 0.72f);
                    if (w > 0.93f) c = WithAlpha(Mix(pP.water, Rgb(1, 1, 1), 0.5f), 0.8f);
                });
        });
    put(8, 1,
        [&](Tile& t, std::uint32_t)
        {
            // A nearly clear pane with an almost solid frame. The seed is unused, as glass has no
            // noise and looks the same in each pack up to its light and grade.
            t.Fill(Rgb(0.75f, 0.9f, 0.95f, 0.12f));
            const Col frame = Rgb(0.85f, 0.95f, 1.0f, 0.9f);
            t.Rect(0, 0, 32, 1.5f, frame);
            t.Rect(0, 30.5f, 32, 32, frame);
            t.Rect(0, 0, 1.5f, 32, frame);
            t.Rect(30.5f, 0, 32, 32, frame);
            t.Line(6, 14, 14, 6, 1.5f, Rgb(1, 1, 1, 0.7f));
            t.Line(9, 17, 17, 9, 1.0f, Rgb(1, 1, 1, 0.5f));
            t.Line(19, 26, 26, 19, 1.0f, Rgb(1, 1, 1, 0.5f));
        });
    put(9, 1,
        [&](Tile& t, std::uint32_t)
        {
            t.Fill({0, 0, 0, 0});
            // Bars stand at x = 2, 10, 18 and 26, each 3 px wide with a lighter first pixel. The
            // rails are drawn over their ends.
            for (int x = 2; x < 32; x += 8)
            {
                t.Rect(static_cast<float>(x), 0, x + 3.0f, 32, Rgb(0.45f, 0.47f, 0.5f));
                t.Rect(static_cast<float>(x), 0, x + 1.0f, 32, Rgb(0.65f, 0.67f, 0.7f));
            }
            t.Rect(0, 0, 32, 2, Rgb(0.4f, 0.42f, 0.45f));
            t.Rect(0, 30, 32, 32, Rgb(0.4f, 0.42f, 0.45f));
        });
    put(10, 1,
        [&](Tile& t, std::uint32_t)
        {
            t.Fill({0, 0, 0, 0});
            const Col wood = pP.oak;
            t.Rect(3, 0, 7, 32, Shade(wood, 0.85f));
            t.Rect(25, 0, 29, 32, Shade(wood, 0.85f));
            // Rungs lie at rows 3, 11, 19 and 27. The next would be at 35, which is row 3 of the
            // tile below, so the spacing holds in a stack of ladders.
            for (int y = 3; y < 32; y += 8)
            {
                t.Rect(3, static_cast<float>(y), 29, y + 3.0f, wood);
                t.Rect(3, y + 2.0f, 29, y + 3.0f, Shade(wood, 0.6f));
            }
        });
    put(11, 1, [&](Tile& t, std::uint32_t s) { Leaves(t, pP, pP.leaf1, false, false, s); });
    put(12, 1, [&](Tile& t, std::uint32_t s) { Leaves(t, pP, pP.leaf2, true, false, s); });
    put(13, 1, [&](Tile& t, std::uint32_t s) { Leaves(t, pP, pP.leaf3, false, false, s); });
    put(14, 1,
        [&](Tile& t, std::uint32_t s)
        {
            Mottled(t, Rgb(0.75f, 0.12f, 0.12f), 0.12f, s, pP.grain);
            t.Each(
                [&](int x, int, Col& c)
                {
                    if (x % 4 == 0) c = Shade(c, 0.92f);
                });
            t.Polygon({16, 7, 19, 14, 26, 14, 20, 18, 22, 25, 16, 21, 10, 25, 12, 18, 6, 14, 13, 14},
                      Rgb(1.0f, 0.85f, 0.2f));
        });
    put(15, 1, [&](Tile& t, std::uint32_t s) { Leaves(t, pP, pP.snowLeaf, false, true, s); });

    // Row 2: snowy leaves, ores, bricks, dark material, stone bricks, crafting table.
    put(0, 2,
        [&](Tile& t, std::uint32_t s) { Leaves(t, pP, Shade(pP.snowLeaf, 0.85f), false, true, s + 40); });
    put(1, 2, [&](Tile& t, std::uint32_t s) { Ore(t, pP, Rgb(0.12f, 0.12f, 0.13f), s); });
    put(2, 2, [&](Tile& t, std::uint32_t s) { Ore(t, pP, Rgb(0.85f, 0.65f, 0.5f), s); });
    put(3, 2, [&](Tile& t, std::uint32_t s) { Ore(t, pP, diamond, s); });
    put(4, 2, [&](Tile& t, std::uint32_t s) { Ore(t, pP, Rgb(0.9f, 0.1f, 0.2f), s); });
    put(5, 2, [&](Tile& t, std::uint32_t s) { Ore(t, pP, gold, s); });
    put(6, 2, [&](Tile& t, std::uint32_t s) { Bricks(t, pP, pP.brickRed, pP.mortar, s); });
    put(7, 2, [&](Tile& t, std::uint32_t s) { Bricks(t, pP, pP.brickGrey, Shade(pP.mortar, 0.8f), s); });
    put(8, 2,
        [&](Tile& t, std::uint32_t s)
        {
            // Courses of 16 px instead of the default 8 give larger blocks. The glints on every
            // thirteenth diagonal are then blended over blocks and joints alike.
            Bricks(t, pP, gold, Shade(gold, 0.6f), s, 16);
            t.Each(
                [&](int x, int y, Col& c)
                {
                    if ((x + y) % 13 == 0) c = Mix(c, Rgb(1, 1, 0.85f), 0.5f);
                });
        });
    put(9, 2, [&](Tile& t, std::uint32_t s) { Bricks(t, pP, pP.brickDark, Shade(pP.brickDark, 0.5f), s); });
    put(10, 2,
        [&](Tile& t, std::uint32_t s)
        {
            // Passes a grain of 1 instead of the palette's, so the strength of the noise does not
            // differ between packs.
            Mottled(t, Rgb(0.07f, 0.06f, 0.09f), 0.4f, s, 1.0f);
            Specks(t, Rgb(0.45f, 0.2f, 0.6f), 6, 0.6f, s + 1);
        });
    put(11, 2, [&](Tile& t, std::uint32_t s) { StoneBricks(t, pP, false, s); });
    put(12, 2, [&](Tile& t, std::uint32_t s) { StoneBricks(t, pP, true, s); });
    put(13, 2,
        [&](Tile& t, std::uint32_t s)
        {
            Planks(t, pP, pP.plank, s);
            t.Rect(0, 0, 32, 3, Shade(pP.plank, 0.7f));
            t.Rect(0, 29, 32, 32, Shade(pP.plank, 0.7f));
            t.Rect(0, 0, 3, 32, Shade(pP.plank, 0.7f));
            t.Rect(29, 0, 32, 32, Shade(pP.plank, 0.7f));
            for (int i = 1; i < 3; ++i)
            {
                // The lines at about 11.7 and 21.4, drawn across and down, divide the inside of
                // the frame into a grid of three by three.
                t.Rect(3, i * 9.7f + 2, 29, i * 9.7f + 3, Shade(pP.plank, 0.55f));
                t.Rect(i * 9.7f + 2, 3, i * 9.7f + 3, 29, Shade(pP.plank, 0.55f));
            }
        });
    put(14, 2,
        [&](Tile& t, std::uint32_t s)
        {
            Planks(t, pP, pP.plank, s);
            t.Rect(0, 0, 32, 4, Shade(pP.plank, 0.7f));
            // A saw and a hammer hanging on the front.
            t.Polygon({5, 9, 15, 9, 15, 14, 5, 20}, Rgb(0.75f, 0.77f, 0.8f));
            t.Rect(15, 8, 19, 15, Rgb(0.45f, 0.28f, 0.15f));
            t.Line(23, 10, 23, 26, 2, Rgb(0.45f, 0.28f, 0.15f));
            t.Rect(19, 8, 28, 12, Rgb(0.5f, 0.52f, 0.55f));
        });
    put(15, 2,
        [&](Tile& t, std::uint32_t s)
        {
            Planks(t, pP, pP.plank, s);
            t.Rect(0, 0, 32, 4, Shade(pP.plank, 0.7f));
            t.Rect(4, 10, 28, 22, Shade(pP.plank, 0.8f));
            t.Rect(6, 12, 26, 20, Rgb(0.3f, 0.2f, 0.12f));
        });

    // Row 3: stone, furnace, planks, model parts.
    put(0, 3, [&](Tile& t, std::uint32_t s) { Stone(t, pP, pP.stone, s); });
    put(1, 3,
        [&](Tile& t, std::uint32_t s)
        {
            StoneBricks(t, pP, false, s);
            t.Rect(7, 14, 25, 27, Rgb(0.12f, 0.1f, 0.1f));
            // The glow lies at the bottom of the dark opening, a wide orange ellipse under a
            // smaller yellow one.
            t.Ellipse(16, 25, 7, 3, Rgb(1.0f, 0.55f, 0.1f));
            t.Ellipse(16, 24, 4, 2, Rgb(1.0f, 0.9f, 0.4f));
            t.Rect(5, 6, 27, 9, Shade(pP.stone, 0.6f));
        });
    put(2, 3, [&](Tile& t, std::uint32_t s) { StoneBricks(t, pP, false, s + 3); });
    put(3, 3,
        [&](Tile& t, std::uint32_t s)
        {
            Stone(t, pP, Shade(pP.stone, 1.05f), s);
            t.Bevel(1.2f, 0.7f);
        });
    put(4, 3, [&](Tile& t, std::uint32_t s) { Planks(t, pP, pP.bigOak, s); });
    put(5, 3, [&](Tile& t, std::uint32_t s) { Planks(t, pP, pP.birch, s); });
    put(6, 3, [&](Tile& t, std::uint32_t s) { Planks(t, pP, pP.jungle, s); });
    put(7, 3, [&](Tile& t, std::uint32_t s) { Planks(t, pP, pP.oak, s); });
    put(8, 3, [&](Tile& t, std::uint32_t s) { Planks(t, pP, pP.spruce, s); });
    put(9, 3, [&](Tile& t, std::uint32_t s) { Planks(t, pP, pP.plank, s); });
    put(10, 3, [&](Tile& t, std::uint32_t s) { Bark(t, pP, Mix(pP.oak, pP.oakBark, 0.5f), s, false); });
    put(11, 3, [&](Tile& t, std::uint32_t s) { Bark(t, pP, Shade(pP.oak, 0.8f), s, false); });
    put(12, 3,
        [&](Tile& t, std::uint32_t s)
        {
            Planks(t, pP, Shade(pP.oak, 1.05f), s);
            t.Bevel(1.2f, 0.7f);
        });
    put(13, 3,
        [&](Tile& t, std::uint32_t s)
        {
            Mottled(t, Rgb(0.7f, 0.12f, 0.15f), 0.15f, s, pP.grain);
            t.Each(
                [&](int x, int y, Col& c)
                {
                    // Both families of diagonals, 8 px apart, cross to form a lattice of diamonds.
                    // As 8 divides 32, the lattice continues on the next tile.
                    if ((x + y) % 8 == 0 || (x - y + 64) % 8 == 0) c = Shade(c, 1.15f);
                });
        });
    put(14, 3, [&](Tile& t, std::uint32_t s) { Mottled(t, Rgb(0.93f, 0.93f, 0.9f), 0.06f, s, pP.grain); });

    // Tool heads and blades by material (row 6): knapped flint, forged iron, gold and cut diamond, each
    // with a bright edge along the top where a blade catches the light.
    {
        // The order is the material index m used below, and the special cases for 0 and 3 rely on
        // it. The list needs at least kToolMaterials entries, since the loop reads one for each.
        const struct
        {
            Col base;
            float grain;
            Col edge;
        } heads[] = {{Rgb(0.46f, 0.45f, 0.44f), 0.3f, Rgb(0.7f, 0.69f, 0.66f)},
                     {Rgb(0.72f, 0.74f, 0.78f), 0.1f, Rgb(0.95f, 0.96f, 0.98f)},
                     {Rgb(0.93f, 0.76f, 0.22f), 0.12f, Rgb(1.0f, 0.95f, 0.6f)},
                     {Rgb(0.35f, 0.86f, 0.88f), 0.08f, Rgb(0.85f, 1.0f, 1.0f)}};
        for (int m = 0; m < ModelTiles::kToolMaterials; ++m)
            put(ModelTiles::kToolHead.x + m, ModelTiles::kToolHead.y,
                [&, m](Tile& t, std::uint32_t s)
                {
                    Mottled(t, heads[m].base, heads[m].grain, s, pP.grain);
                    if (m == 0)
                        Specks(t, Shade(heads[m].base, 0.7f), 10, 1.6f, s + 11);
                    else if (m == 3)
                        t.Each(
                            [&](int x, int y, Col& c)
                            {
                                // Facets: light and dark diagonal bands.
                                if (((x + y) / 6) % 2 == 0) c = Shade(c, 1.12f);
                            });
                    // The edge goes on before the bevel, so the bevel shades it together with the
                    // rest of the head.
                    t.Rect(0, 0, 32, 3, heads[m].edge);
                    t.Bevel(1.25f, 0.7f);
                });
    }

    // Row 4: plants, bow string, flame.
    put(0, 4,
        [&](Tile& t, std::uint32_t)
        {
            Plant(t,
                  [&](Tile& p)
                  {
                      const Col twig = Rgb(0.5f, 0.35f, 0.18f);
                      p.Line(16, 31, 16, 18, 1.5f, twig);
                      p.Line(16, 22, 8, 10, 1.2f, twig);
                      p.Line(16, 20, 25, 8, 1.2f, twig);
                      p.Line(11, 14, 6, 13, 1.0f, twig);
                      p.Line(22, 12, 27, 14, 1.0f, twig);
                      p.Line(16, 25, 23, 19, 1.0f, twig);
                  });
        });
    auto mushroom = [&](Tile& p, Col pCap, bool pDots)
    {
        p.Rect(14, 18, 18, 31, Rgb(0.9f, 0.87f, 0.78f));
        p.Ellipse(16, 17, 9, 6, pCap);
        p.Rect(6, 17, 26, 23, {0, 0, 0, 0});
        p.Each(
            [&](int x, int y, Col& c)
            {
                // Assigns clear pixels directly to rows 17 to 22, which cuts off the lower half of
                // the cap. Columns 14 to 17 are spared for the stalk, so the dots must lie above
                // row 17.
                if (y >= 17 && y < 23 && !(x >= 14 && x < 18)) c = {0, 0, 0, 0};
            });
        if (pDots)
        {
            p.Ellipse(12, 14, 1.5f, 1.2f, Rgb(1, 1, 1));
            p.Ellipse(19, 12, 1.5f, 1.2f, Rgb(1, 1, 1));
            p.Ellipse(16, 15, 1.0f, 1.0f, Rgb(1, 1, 1));
        }
    };
    put(1, 4,
        [&](Tile& t, std::uint32_t)
        { Plant(t, [&](Tile& p) { mushroom(p, Rgb(0.6f, 0.42f, 0.28f), false); }); });
    put(2, 4,
        [&](Tile& t, std::uint32_t)
        { Plant(t, [&](Tile& p) { mushroom(p, Rgb(0.85f, 0.12f, 0.1f), true); }); });
    put(3, 4,
        [&](Tile& t, std::uint32_t s)
        {
            Plant(t,
                  [&](Tile& p)
                  {
                      p.Line(16, 31, 16, 16, 2, pP.oakBark);
                      for (int i = 0; i < 9; ++i)
                          p.Ellipse(10 + Hash(i, 1, s) * 12, 8 + Hash(i, 2, s) * 10, 3.5f, 3,
                                    Shade(pP.leaf1, 0.8f + Hash(i, 3, s) * 0.4f));
                  });
        });
    put(4, 4, [&](Tile& t, std::uint32_t s) { Plant(t, [&](Tile& p) { Wheat(p, pP, 4, s); }); });
    put(5, 4, [&](Tile& t, std::uint32_t s) { Plant(t, [&](Tile& p) { Wheat(p, pP, 6, s); }); });
    put(6, 4, [&](Tile& t, std::uint32_t s) { Plant(t, [&](Tile& p) { Wheat(p, pP, 7, s); }); });
    put(7, 4,
        [&](Tile& t, std::uint32_t s)
        {
            Plant(t,
                  [&](Tile& p)
                  {
                      for (int i = 0; i < 7; ++i)
                      {
                          const float x = 5 + i * 3.6f;
                          // All leaves spring from the same point at the bottom middle and fan out
                          // to tips from x = 5 to 26.6.
                          p.Line(16, 31, x, 18 + Hash(i, 1, s) * 6, 1.5f, Mix(pP.leaf3, pP.snow, 0.3f));
                      }
                  });
        });
    put(8, 4,
        [&](Tile& t, std::uint32_t s)
        {
            Plant(t,
                  [&](Tile& p)
                  {
                      for (int i = 0; i < 5; ++i)
                      {
                          const float x = 6 + i * 5.0f;
                          p.Line(x, 31, x + 1, 20 + Hash(i, 1, s) * 4, 1.2f, Shade(pP.leaf1, 0.8f));
                          // Repeats the hash of the stem's tip, so the blossom sits 1 px above the
                          // end of its own stem. Changing the channel in one line alone would
                          // detach the two.
                          p.Ellipse(x + 1, 19 + Hash(i, 1, s) * 4, 2, 2, Rgb(0.85f, 0.7f, 0.95f));
                      }
                  });
        });
    put(14, 4, [&](Tile& t, std::uint32_t s) { Mottled(t, Rgb(0.9f, 0.88f, 0.8f), 0.05f, s, 1.0f); });
    put(15, 4,
        [&](Tile& t, std::uint32_t)
        {
            // y / 31 is 0 in the top row and 1 in the bottom row, so the colour goes from yellow
            // at the top to orange at the bottom.
            t.Each([&](int, int y, Col& c)
                   { c = Mix(Rgb(1.0f, 0.95f, 0.5f), Rgb(1.0f, 0.45f, 0.05f), y / 31.0f); });
        });

    // Row 5: sands, bookshelf sides.
    put(0, 5, [&](Tile& t, std::uint32_t s) { Sand(t, pP, pP.sandLight, s); });
    put(1, 5,
        [&](Tile& t, std::uint32_t s)
        {
            Sand(t, pP, pP.sandRed, s);
            Specks(t, Shade(pP.sandRed, 0.75f), 6, 0.8f, s);
        });
    put(2, 5, [&](Tile& t, std::uint32_t s) { Bricks(t, pP, pP.sand, Shade(pP.sand, 0.7f), s); });
    put(3, 5,
        [&](Tile& t, std::uint32_t s)
        {
            Sand(t, pP, Shade(pP.sand, 1.02f), s);
            t.Bevel(1.15f, 0.7f);
            t.Rect(4, 4, 28, 6, Shade(pP.sand, 0.75f));
            t.Rect(4, 26, 28, 28, Shade(pP.sand, 0.75f));
            t.Polygon({16, 9, 23, 16, 16, 23, 9, 16}, Shade(pP.sand, 0.8f));
        });
    put(4, 5, [&](Tile& t, std::uint32_t s) { Planks(t, pP, Shade(pP.oak, 0.95f), s); });
    put(5, 5,
        [&](Tile& t, std::uint32_t s)
        {
            t.Each(
                [&](int x, int y, Col& c)
                {
                    const float band = Noise(x * 0.3f, static_cast<float>(y), 4, s);
                    c = Shade(pP.sand, 0.85f + band * 0.25f + (Hash(x, y, s) - 0.5f) * 0.08f * pP.grain);
                });
            t.Rect(0, 0, 32, 3, Shade(pP.sand, 1.1f));
            t.Rect(0, 29, 32, 32, Shade(pP.sand, 0.75f));
        });
    put(6, 5, [&](Tile& t, std::uint32_t s) { Sand(t, pP, pP.sandDark, s); });
    put(8, 5, [&](Tile& t, std::uint32_t s) { Sand(t, pP, pP.sand, s); });

    // Chest: lid, bottom, front with its latch, sides.
    auto chestWood = [&](Tile& t, std::uint32_t s)
    {
        Planks(t, pP, Shade(pP.oak, 0.9f), s);
        t.Rect(0, 0, 32, 2, Shade(pP.oak, 0.5f));
        t.Rect(0, 30, 32, 32, Shade(pP.oak, 0.5f));
        t.Rect(0, 0, 2, 32, Shade(pP.oak, 0.5f));
        t.Rect(30, 0, 32, 32, Shade(pP.oak, 0.5f));
    };
    put(9, 8,
        [&](Tile& t, std::uint32_t s)
        {
            chestWood(t, s);
            t.Rect(13, 0, 19, 32, Rgb(0.45f, 0.45f, 0.48f));
        });
    put(9, 6, [&](Tile& t, std::uint32_t s) { chestWood(t, s); });
    put(9, 7,
        [&](Tile& t, std::uint32_t s)
        {
            chestWood(t, s);
            // The dark line below the lid is at rows 11 to 13 here and on the side tile, so it
            // runs round the corner of the chest. The latch is drawn over it.
            t.Rect(0, 11, 32, 13, Shade(pP.oak, 0.45f));
            t.Rect(13, 9, 19, 17, Rgb(0.75f, 0.75f, 0.78f));
            t.Rect(15, 12, 17, 15, Rgb(0.15f, 0.15f, 0.15f));
        });
    put(8, 7,
        [&](Tile& t, std::uint32_t s)
        {
            chestWood(t, s);
            t.Rect(0, 11, 32, 13, Shade(pP.oak, 0.45f));
        });

    // Doors: lower halves in row 14, upper halves in row 15; iron, wood, gold, diamond.
    const Col doorColours[] = {iron, pP.oak, gold, diamond};
    for (int k = 0; k < 4; ++k)
    {
        put(k, 14, [&](Tile& t, std::uint32_t s) { Door(t, pP, doorColours[k], true, k, s); });
        put(k, 15, [&](Tile& t, std::uint32_t s) { Door(t, pP, doorColours[k], false, k, s); });
    }
    // Spikes: iron, wood, gold, diamond (the order of the spikes' atlas offsets).
    const Col spikeColours[] = {iron, pP.oak, gold, diamond};
    for (int k = 0; k < 4; ++k)
        put(4 + k, 14, [&](Tile& t, std::uint32_t) { Spikes(t, spikeColours[k]); });
}

// Meant to run once on a finished tile: a second pass would apply saturation and tint again. Alpha
// is left as it is, so holes and glass keep their transparency.
void Grade(Tile& pTile, const Palette& pP)
{
    for (Col& c : pTile.px)
    {
        // A weighted grey whose factors add up to 1, so grey pixels keep their value whatever the
        // saturation.
        const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        // Saturation scales the distance from grey: 0 gives grey, 1 changes nothing, more than 1
        // strengthens the colour. In Realistic, the colour (0.8, 0.4, 0.2) has l = 0.498, so red
        // becomes (0.498 + 0.302 * 0.7) * 0.95, about 0.67. The result is not clamped here.
        c.r = (l + (c.r - l) * pP.saturation) * pP.tint.r;
        c.g = (l + (c.g - l) * pP.saturation) * pP.tint.g;
        c.b = (l + (c.b - l) * pP.saturation) * pP.tint.b;
    }
}

namespace
{
// The base of all three packs. Style, grain, saturation and tint keep the defaults of Palette. The
// other packs start as a copy and replace some fields, so changing a colour such as snow or clay
// here changes it in each pack.
Palette MakeNormal()
{
    Palette p;
    p.name = "Normal";
    p.stone = Hex(0x8a8a8a);
    p.dirt = Hex(0x8a5e3c);
    p.grass = Hex(0x5fa83a);
    p.sand = Hex(0xdccf95);
    p.sandLight = Hex(0xe8e0b8);
    p.sandRed = Hex(0xc98f5a);
    p.sandDark = Hex(0xb39b62);
    p.snow = Hex(0xf2f6fa);
    p.clay = Hex(0x9fa5b3);
    p.water = Hex(0x2f6fd0);
    p.leaf1 = Hex(0x3f8f2a);
    p.leaf2 = Hex(0x4fa33a);
    p.leaf3 = Hex(0x2f6e32);
    p.snowLeaf = Hex(0x2f5e3a);
    p.oak = Hex(0xb08850);
    p.birch = Hex(0xd8c58a);
    p.bigOak = Hex(0x5e3f22);
    p.jungle = Hex(0xb07a55);
    p.spruce = Hex(0x7a5a35);
    p.plank = Hex(0xa0783f);
    p.oakBark = Hex(0x6a5030);
    p.birchBark = Hex(0xe6e2d6);
    p.bigOakBark = Hex(0x3e2c1a);
    p.jungleBark = Hex(0x5a4a22);
    p.spruceBark = Hex(0x3f2e1c);
    p.brickRed = Hex(0xa34a38);
    p.brickGrey = Hex(0x8c8f96);
    p.brickDark = Hex(0x4a3a3e);
    p.mortar = Hex(0xc8c0b0);
    p.cactus = Hex(0x3d8c3a);
    p.melon = Hex(0x4d9a2a);
    return p;
}
} // namespace

// pIndex must be 0, 1 or 2 and is not checked.
const Palette& GetPalette(int pIndex)
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the returned reference. The order of the entries is the meaning of pIndex.
    static const Palette packs[3] = {
        MakeNormal(),
        []
        {
            // Earthy, less saturated, stronger surface detail.
            Palette p = MakeNormal();
            p.name = "Realistic";
            p.style = Style::Realistic;
            p.stone = Hex(0x7b7a76);
            p.dirt = Hex(0x6b4a33);
            p.grass = Hex(0x4c7a34);
            p.sand = Hex(0xc9b98a);
            p.water = Hex(0x275a8a);
            p.leaf1 = Hex(0x35602a);
            p.leaf2 = Hex(0x3d6d30);
            p.leaf3 = Hex(0x2a4a2a);
            p.oak = Hex(0x93704a);
            p.plank = Hex(0x86643e);
            p.brickRed = Hex(0x8c4535);
            // The grain reaches only drawing that takes it as a factor, such as the direct Mottled
            // calls for cactus, clay or melon. The Realistic stone, dirt and wood painters set
            // their own strength.
            p.grain = 1.7f;
            p.saturation = 0.7f;
            p.tint = Rgb(0.95f, 0.95f, 0.93f);
            return p;
        }(),
        []
        {
            // Dry and warm: bleached straw, red earth, pale sand, dark dry wood, dusty olive leaves.
            Palette p = MakeNormal();
            p.name = "Savanna";
            p.style = Style::Savanna;
            p.stone = Hex(0x9a8a78);
            p.dirt = Hex(0xa0522d);
            p.grass = Hex(0xc9b76a);
            p.sand = Hex(0xeadbb0);
            p.sandLight = Hex(0xf4ead0);
            p.water = Hex(0x2c8fa8);
            p.leaf1 = Hex(0x7d8552);
            p.leaf2 = Hex(0x8e9560);
            p.leaf3 = Hex(0x636b40);
            p.oak = Hex(0x6e4c30);
            p.plank = Hex(0x5e4029);
            p.oakBark = Hex(0x3b2b1f);
            p.bigOakBark = Hex(0x2e2219);
            p.spruceBark = Hex(0x33261b);
            p.cactus = Hex(0x6f9a3a);
            p.saturation = 1.15f;
            // Lifts red and lowers blue, which warms each tile, including those with fixed colours
            // such as the TNT or the doors.
            p.tint = Rgb(1.06f, 0.98f, 0.86f);
            return p;
        }(),
    };
    return packs[pIndex];
}

} // namespace atlas
