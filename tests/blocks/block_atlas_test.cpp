// The texture packs the build draws: every pack has both atlases at full size, every type's icon
// and face tiles hold a picture, and the packs look different.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "blocks/CBlockTileMap.h"
#include "engine/render/Texture2D.h"

namespace
{

const char* const kPacks[] = {"Normal", "Realistic", "Savanna"};

std::shared_ptr<engine::Texture2D> Load(const std::string& pPack, const std::string& pAtlas)
{
    const std::filesystem::path path =
        std::filesystem::path(VM_ASSET_BUILD_DIR) / "Resources" / "TexturePacks" / pPack / (pAtlas + ".png");
    return engine::Texture2D::LoadPNG(path);
}

// Number of pixels of the tile whose alpha is above half; rows of tiles count from the bottom.
int OpaquePixels(const engine::Texture2D& pAtlas, const STile& pTile)
{
    const int size = pAtlas.width() / 16;
    int count = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (pAtlas.GetPixel32(pTile.x * size + x, pTile.y * size + y).a > 127) ++count;
    return count;
}

TEST(TexturePacks, EveryPackHasBothAtlasesOfSixteenBySixteenTiles)
{
    for (const char* pack : kPacks)
        for (const char* atlas : {"AtlasBlocks", "AtlasIcons"})
        {
            const auto texture = Load(pack, atlas);
            ASSERT_NE(texture, nullptr) << pack << "/" << atlas;
            EXPECT_EQ(texture->width(), 512) << pack << "/" << atlas;
            EXPECT_EQ(texture->height(), 512) << pack << "/" << atlas;
        }
}

TEST(TexturePacks, EveryTypeHasAPictureOnItsIconAndFaceTiles)
{
    for (const char* pack : kPacks)
    {
        const auto blocks = Load(pack, "AtlasBlocks");
        const auto icons = Load(pack, "AtlasIcons");
        ASSERT_TRUE(blocks && icons) << pack;
        for (const SBlockTiles& e : CBlockTileMap::Entries())
        {
            if (e.iconStyle == EIconStyle::None) continue;
            SCOPED_TRACE(std::string(pack) + " " + ToString(e.type));
            // Glass is a nearly clear pane; everything else covers a good part of its tile.
            const int least = e.type == EBlockType::Glass ? 20 : 60;
            EXPECT_GE(OpaquePixels(*icons, e.icon), least);
            for (const STile& face : {e.up, e.down, e.north, e.south, e.east, e.west})
                EXPECT_GE(OpaquePixels(*blocks, face), least);
        }
        // Leaves with holes let the sky through; solid ground does not.
        EXPECT_LT(OpaquePixels(*blocks, CBlockTileMap::Get(EBlockType::Leafs2).up), 32 * 32);
        EXPECT_EQ(OpaquePixels(*blocks, CBlockTileMap::Get(EBlockType::Stones).up), 32 * 32);
    }
}

TEST(TexturePacks, PacksUseVisiblyDifferentColours)
{
    const auto normal = Load("Normal", "AtlasBlocks");
    const auto savanna = Load("Savanna", "AtlasBlocks");
    const auto realistic = Load("Realistic", "AtlasBlocks");
    ASSERT_TRUE(normal && savanna && realistic);
    // The average colour of the grass top differs by a clear margin between packs.
    auto average = [](const engine::Texture2D& pAtlas)
    {
        const STile t = CBlockTileMap::Get(EBlockType::Grass).up;
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                const engine::Color32 c = pAtlas.GetPixel32(t.x * 32 + x, t.y * 32 + y);
                r += c.r;
                g += c.g;
                b += c.b;
            }
        return std::array<double, 3>{r / 1024, g / 1024, b / 1024};
    };
    auto distance = [](const std::array<double, 3>& pA, const std::array<double, 3>& pB)
    { return std::abs(pA[0] - pB[0]) + std::abs(pA[1] - pB[1]) + std::abs(pA[2] - pB[2]); };
    const auto n = average(*normal), s = average(*savanna), r = average(*realistic);
    EXPECT_GT(distance(n, s), 40.0);
    EXPECT_GT(distance(n, r), 20.0);
    EXPECT_GT(distance(s, r), 40.0);
}

// The luminance pattern of a tile with its mean and contrast taken out: a recolouring of a drawing
// keeps it, a drawing of its own does not.
std::vector<double> Structure(const engine::Texture2D& pAtlas, const STile& pTile)
{
    std::vector<double> l;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const engine::Color32 c = pAtlas.GetPixel32(pTile.x * 32 + x, pTile.y * 32 + y);
            l.push_back(0.3 * c.r + 0.59 * c.g + 0.11 * c.b);
        }
    double mean = 0;
    for (double v : l) mean += v;
    mean /= static_cast<double>(l.size());
    double spread = 0;
    for (double v : l) spread += (v - mean) * (v - mean);
    spread = std::sqrt(spread / static_cast<double>(l.size())) + 1e-9;
    for (double& v : l) v = (v - mean) / spread;
    return l;
}

double Correlation(const std::vector<double>& pA, const std::vector<double>& pB)
{
    double sum = 0;
    for (std::size_t i = 0; i < pA.size(); ++i) sum += pA[i] * pB[i];
    return sum / static_cast<double>(pA.size());
}

TEST(TexturePacks, GroundWoodAndStoneAreDrawnDifferentlyInEveryPack)
{
    std::shared_ptr<engine::Texture2D> atlases[3];
    for (int i = 0; i < 3; ++i)
    {
        atlases[i] = Load(kPacks[i], "AtlasBlocks");
        ASSERT_NE(atlases[i], nullptr) << kPacks[i];
    }
    struct Case
    {
        const char* name;
        STile tile;
    };
    for (const Case& c : {Case{"ground", CBlockTileMap::Get(EBlockType::Ground).up},
                          Case{"grass top", CBlockTileMap::Get(EBlockType::Grass).up},
                          Case{"bark", CBlockTileMap::Get(EBlockType::Oak).north},
                          Case{"planks", CBlockTileMap::Get(EBlockType::PlankOak).up},
                          Case{"stone", CBlockTileMap::Get(EBlockType::Stones).up},
                          Case{"sand", CBlockTileMap::Get(EBlockType::Sand).up}})
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
            {
                SCOPED_TRACE(std::string(c.name) + ": " + kPacks[a] + " and " + kPacks[b]);
                // A recolouring correlates at about 1; a pattern of its own far below.
                EXPECT_LT(Correlation(Structure(*atlases[a], c.tile), Structure(*atlases[b], c.tile)), 0.6);
            }
}
} // namespace
