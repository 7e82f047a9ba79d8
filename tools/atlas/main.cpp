// Draws the block atlas "AtlasBlocks" and the icon atlas "AtlasIcons" of every texture pack.
// Usage: atlas <asset output folder>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "blocks/CBlockTileMap.h"
#include "tools/atlas/Art.h"

namespace
{

using namespace atlas;

// A point or direction in block space, where a full block is the unit cube around the origin with
// +y up, +x east and -z north.
struct V3
{
    float x, y, z;
};
V3 operator+(V3 a, V3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator*(V3 a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
float Dot(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A convex piece of a block shape: the points p with n . p <= d for each plane.
struct Plane
{
    // Points out of the piece and has length 1; RenderIcon picks the face to sample by comparing
    // its components with fixed limits.
    V3 n;
    // Signed distance of the plane from the origin along n.
    float d;
};
using Convex = std::vector<Plane>;

// Lower bounds become planes with a negated normal: y >= -0.5 is written as -y <= 0.5. Each
// minimum must be below its maximum, or no point satisfies all six planes.
Convex Box(float pX0, float pY0, float pZ0, float pX1, float pY1, float pZ1)
{
    return {{{1, 0, 0}, pX1},   {{-1, 0, 0}, -pX0}, {{0, 1, 0}, pY1},
            {{0, -1, 0}, -pY0}, {{0, 0, 1}, pZ1},   {{0, 0, -1}, -pZ0}};
}

// Returns convex pieces whose union is the shape. A stair is not convex, so it needs two boxes:
// the lower half and the upper half at +z.
std::vector<Convex> ShapeOf(EIconStyle pStyle)
{
    switch (pStyle)
    {
    case EIconStyle::Slab:
        return {Box(-0.5f, -0.5f, -0.5f, 0.5f, 0.0f, 0.5f)};
    case EIconStyle::Stair:
        return {Box(-0.5f, -0.5f, -0.5f, 0.5f, 0.0f, 0.5f), Box(-0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f)};
    case EIconStyle::Slope:
    {
        Convex c = Box(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
        // The seventh plane keeps the points with y <= z: at z = 0.5 the full height remains, at z
        // = -0.5 only the bottom edge.
        c.push_back({{0, 0.70710678f, -0.70710678f}, 0.0f}); // high at +z, low at -z
        return {c};
    }
    default:
        return {Box(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f)};
    }
}

// Takes the nearest pixel, with pV growing upwards while tile rows grow downwards: pV = 0.25 gives
// row 24. The clamp is needed at the borders, where pU = 1 would give column 32.
Col Sample(const Tile& pTile, float pU, float pV)
{
    const int x = std::clamp(static_cast<int>(pU * kTile), 0, kTile - 1);
    const int y = std::clamp(static_cast<int>((1.0f - pV) * kTile), 0, kTile - 1);
    return pTile.At(x, y);
}

// A three-quarter view from above the north-east corner: the up, north (-z) and east (+x) faces show.
Tile RenderIcon(const Atlas& pBlocks, const SBlockTiles& pEntry)
{
    // Get copies from the block atlas, so the face tiles must be drawn before this call.
    const Tile up = pBlocks.Get(pEntry.up.x, pEntry.up.y);
    const Tile north = pBlocks.Get(pEntry.north.x, pEntry.north.y);
    const Tile east = pBlocks.Get(pEntry.east.x, pEntry.east.y);
    const std::vector<Convex> shape = ShapeOf(pEntry.iconStyle);
    // These three are unit vectors at right angles to each other. With them the north face lands
    // on the left and the east face on the right of the icon.
    const V3 dir{-0.57735f, -0.57735f, 0.57735f};
    const V3 right{0.70710678f, 0, 0.70710678f};
    const V3 screenUp{-0.40824829f, 0.81649658f, 0.40824829f};
    // Half the width of the view. The cube's corners reach 0.707 sideways and 0.816 up and down,
    // so 0.9 leaves a margin of about 1.5 pixels above and below.
    const float extent = 0.9f;
    Tile out;
    out.Fill({0, 0, 0, 0});
    for (int py = 0; py < kTile; ++py)
        for (int px = 0; px < kTile; ++px)
        {
            Col sum{0, 0, 0, 0};
            // Four samples in a 2 x 2 grid, at 0.25 and 0.75 of the pixel in each direction,
            // smooth the edges.
            for (int s = 0; s < 4; ++s)
            {
                const float sx = ((px + (s % 2 + 0.5f) / 2.0f) / kTile * 2 - 1) * extent;
                const float sy = (1 - (py + (s / 2 + 0.5f) / 2.0f) / kTile * 2) * extent;
                // Starts 3 units before the middle of the view, well outside the cube, whose
                // corners are 0.87 from its centre. All rays are parallel, so there is no
                // perspective.
                const V3 origin = right * sx + screenUp * sy + dir * -3.0f;
                float best = 1e9f;
                V3 bestN{0, 0, 0};
                for (const Convex& piece : shape)
                {
                    // Clips the ray against the planes: tIn is the last entry and tOut the first
                    // exit. The ray hits the piece only if it has entered through all planes
                    // before leaving through one.
                    float tIn = -1e9f, tOut = 1e9f;
                    V3 n{0, 0, 0};
                    bool miss = false;
                    for (const Plane& p : piece)
                    {
                        const float denom = Dot(p.n, dir), dist = p.d - Dot(p.n, origin);
                        // A ray parallel to a plane never crosses it: it misses if it runs
                        // outside, otherwise the plane sets no limit.
                        if (std::fabs(denom) < 1e-7f)
                        {
                            if (dist < 0) miss = true;
                            continue;
                        }
                        const float t = dist / denom;
                        if (denom < 0)
                        {
                            if (t > tIn)
                            {
                                tIn = t;
                                n = p.n;
                            }
                        }
                        else
                        {
                            tOut = std::min(tOut, t);
                        }
                    }
                    // Keeps the nearest piece, so the front of a stair hides what lies behind.
                    if (!miss && tIn <= tOut && tIn < best)
                    {
                        best = tIn;
                        bestN = n;
                    }
                }
                // A missed sample adds nothing but still counts in the division by 4 below, which
                // gives soft edges.
                if (best > 1e8f) continue;
                // Hit coordinates run from -0.5 to 0.5, so adding 0.5 turns them into tile
                // coordinates. The top is shown at full brightness, north at 0.82 and east at
                // 0.64, which keeps the faces apart.
                const V3 hit = origin + dir * best;
                Col c;
                if (bestN.y > 0.5f)
                    c = Shade(Sample(up, hit.x + 0.5f, hit.z + 0.5f), 1.0f);
                else if (bestN.z < -0.5f)
                    c = Shade(Sample(north, hit.x + 0.5f, hit.y + 0.5f), 0.82f);
                else if (bestN.y > 0.1f)
                    c = Shade(Sample(up, hit.x + 0.5f, hit.z + 0.5f), 0.92f);
                else
                    c = Shade(Sample(east, hit.z + 0.5f, hit.y + 0.5f), 0.64f);
                // Colours are weighted by alpha so that transparent texture pixels don't tint the
                // result.
                sum.r += c.r * c.a;
                sum.g += c.g * c.a;
                sum.b += c.b * c.a;
                sum.a += c.a;
            }
            // With two opaque hits out of four, sum.a is 2: the colour is the mean of those two
            // and the alpha 0.5. The test avoids dividing by zero.
            if (sum.a > 0) out.At(px, py) = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 4.0f};
        }
    return out;
}

// Throws on failure; main reports the message and ends the run.
void Require(bool pOk, const std::string& pWhat)
{
    if (!pOk) throw std::runtime_error(pWhat);
}

// Writes to a temporary name and renames it only after success, so a failed write leaves an
// existing atlas untouched. The last argument of stbi_write_png is the row length in bytes.
void Write(const Atlas& pAtlas, const std::filesystem::path& pPath)
{
    const std::vector<std::uint8_t> bytes = pAtlas.Bytes();
    const std::filesystem::path tmp = pPath.string() + ".tmp";
    Require(stbi_write_png(tmp.string().c_str(), Atlas::kSize, Atlas::kSize, 4, bytes.data(),
                           Atlas::kSize * 4) != 0,
            "cannot write " + tmp.string());
    std::filesystem::rename(tmp, pPath);
}

std::string Name(EBlockType pType)
{
    switch (pType)
    {
#define VM_ATLAS_NAME(name, value)                                                                           \
    case EBlockType::name:                                                                                   \
        return #name;
        // Expands to one case per block type, so new types get their name here without an edit. A
        // value not in the list falls through to its number.
        VM_BLOCK_TYPES(VM_ATLAS_NAME)
#undef VM_ATLAS_NAME
    }
    return std::to_string(static_cast<int>(pType));
}

// Builds both atlases in memory and writes them only when every check has passed, so a faulty tile
// table produces no files for this pack.
void MakePack(int pIndex, const std::filesystem::path& pOut)
{
    const Palette& palette = GetPalette(pIndex);
    Atlas blocks, icons;
    DrawBlockTiles(blocks, palette);

    // Pictures first: items show theirs on the block atlas too (flat pictures, held models).
    for (const SBlockTiles& e : CBlockTileMap::Entries())
    {
        if (e.iconStyle != EIconStyle::Picture) continue;
        Tile t;
        Require(DrawPicture(e.type, t, palette), "no picture for " + Name(e.type));
        // Must come before Put, which marks the tile as used.
        Require(!icons.Used(e.icon.x, e.icon.y), "icon tile used twice by " + Name(e.type));
        icons.Put(e.icon.x, e.icon.y, t);
        Require(!blocks.Used(e.north.x, e.north.y), "picture of " + Name(e.type) + " covers a block tile");
        blocks.Put(e.north.x, e.north.y, t);
    }
    for (const SBlockTiles& e : CBlockTileMap::Entries())
    {
        // Runs for every entry, pictures included, and so has to wait until the loop above has
        // placed all pictures.
        for (const STile& f : {e.up, e.down, e.north, e.south, e.east, e.west})
            Require(blocks.Used(f.x, f.y), "face tile of " + Name(e.type) + " is not drawn");
        if (e.iconStyle == EIconStyle::Picture || e.iconStyle == EIconStyle::None) continue;
        Require(!icons.Used(e.icon.x, e.icon.y), "icon tile used twice by " + Name(e.type));
        // Flat blocks reuse their north tile as the icon; the remaining styles are rendered as
        // solids.
        if (e.iconStyle == EIconStyle::Flat)
            icons.Put(e.icon.x, e.icon.y, blocks.Get(e.north.x, e.north.y));
        else
            icons.Put(e.icon.x, e.icon.y, RenderIcon(blocks, e));
    }
    for (const STile& f :
         {ModelTiles::kFlagCloth, ModelTiles::kFlagPole, ModelTiles::kTableTop, ModelTiles::kTableWood,
          ModelTiles::kBedCover, ModelTiles::kBedSheet, ModelTiles::kBedWood, ModelTiles::kDoorLower,
          ModelTiles::kDoorUpper, ModelTiles::kSpikes, ModelTiles::kFenceWood, ModelTiles::kTorchStick,
          ModelTiles::kTorchFlame, ModelTiles::kToolHandle, ModelTiles::kToolHead, ModelTiles::kBowString})
        Require(blocks.Used(f.x, f.y), "a model tile is not drawn");
    // Starts at 1 because the first tool head tile is checked above; the other materials follow in
    // the columns to its right.
    for (int m = 1; m < ModelTiles::kToolMaterials; ++m)
        Require(blocks.Used(ModelTiles::kToolHead.x + m, ModelTiles::kToolHead.y), "a tool material tile is not drawn");

    const std::filesystem::path dir = pOut / "Resources" / "TexturePacks" / palette.name;
    std::filesystem::create_directories(dir);
    Write(blocks, dir / "AtlasBlocks.png");
    Write(icons, dir / "AtlasIcons.png");
}

} // namespace

// Returns 0 on success, 1 if a pack fails and 2 on wrong usage. The first failure stops the loop,
// but packs already written stay on disk.
int main(int pArgc, char** pArgv)
{
    if (pArgc != 2)
    {
        std::fprintf(stderr, "usage: atlas <asset output folder>\n");
        return 2;
    }
    try
    {
        for (int pack = 0; pack < 3; ++pack)
            MakePack(pack, pArgv[1]);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "atlas: %s\n", e.what());
        return 1;
    }
    return 0;
}
