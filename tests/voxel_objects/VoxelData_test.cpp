/*
 * Pins down the voxel grid as a data structure: how a .vox model becomes a grid with a compact
 * palette, how cells are addressed and counted, and which copies own their data. Models come from
 * a file built in memory, whose palette holds a repeated colour and an alpha variant; the other
 * grids come from shared test helpers. The last test covers the smallest range a destruction
 * request accepts.
 */
#include "VoxelTestGrids.h"

#include "voxel_objects/CachedVoxelData.h"
#include "voxel_objects/DestructionData.h"
#include "voxel_objects/VoxelData.h"

#include "engine/core/Log.h"
#include "engine/vox/VoxFile.h"

#include <gtest/gtest.h>

using namespace Shardwork;
using engine::Color32;
using engine::Vector3Int;

namespace
{
engine::vox::VoxFile FileWith(Vector3Int pSize, std::vector<engine::vox::VoxVoxel> pVoxels)
{
    engine::vox::VoxFile file = engine::vox::MakeFile();
    file.hasPalette = true;
    file.palette[1] = Color32(255, 0, 0, 255);
    file.palette[2] = Color32(0, 255, 0, 255);
    file.palette[3] = Color32(255, 0, 0, 255); // same as 1
    file.palette[4] = Color32(255, 0, 0, 17);  // 1 with another alpha
    file.models.push_back({pSize, std::move(pVoxels)});
    return file;
}
} // namespace

TEST(VoxelGrid, ModelPaletteHoldsDistinctColoursByFirstAppearanceWithAlphaOne)
{
    const auto file =
        FileWith({3, 2, 2}, {{0, 0, 0, 2}, {1, 0, 0, 1}, {2, 0, 0, 3}, {0, 1, 0, 4}, {1, 1, 1, 2}});
    const VoxelData grid(file, file.models[0]);
    // Green first, then red (index 3 is the same red), then red with another alpha: a colour of its own.
    ASSERT_EQ(grid.palette.Length(), 3);
    EXPECT_EQ(grid.palette[0], engine::Color(0, 1, 0, 1));
    EXPECT_EQ(grid.palette[1], engine::Color(1, 0, 0, 1));
    // Slots 1 and 2 look the same here because colours are told apart by the file's alpha (255 and
    // 17), while the stored alpha is 1 for both.
    EXPECT_EQ(grid.palette[2], engine::Color(1, 0, 0, 1));
    EXPECT_EQ(grid.voxels[VoxelData::To1D(2, 0, 0, grid.length)].color, 1);
    EXPECT_EQ(grid.voxels[VoxelData::To1D(0, 1, 0, grid.length)].color, 2);
    EXPECT_EQ(grid.voxels[VoxelData::To1D(1, 1, 1, grid.length)], Voxel(0, 1));
    EXPECT_EQ(grid.GetActiveVoxelCount(), 5);
}

TEST(VoxelGrid, LaterModelVoxelAtAPositionOverwritesTheEarlier)
{
    // The overwritten red voxel still claims palette slot 0, so green gets slot 1 although no red
    // cell is left.
    const auto file = FileWith({2, 2, 2}, {{1, 1, 1, 1}, {1, 1, 1, 2}});
    const VoxelData grid(file, file.models[0]);
    EXPECT_EQ(grid.GetActiveVoxelCount(), 1);
    EXPECT_EQ(grid.voxels[VoxelData::To1D(1, 1, 1, grid.length)].color, 1); // green, the second colour seen
}

TEST(VoxelGrid, ModelVoxelOutsideTheSizeIsAnErrorWithAWarning)
{
    engine::log::ScopedCapture capture;
    // A size of 2 allows y values 0 and 1. The message counts voxels from zero, so the second one
    // is reported as voxel 1.
    const auto file = FileWith({2, 2, 2}, {{0, 0, 0, 1}, {0, 2, 0, 1}});
    EXPECT_THROW(VoxelData(file, file.models[0]), VoxelSortError);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning,
                                 "Error sorting Voxel Array! \n Voxel: 1, Array Position: 0/2/0"));
}

TEST(VoxelGrid, CountsAndTheLargerThanTestStopAtTheAnswer)
{
    const auto grid = voxeltest::Grid({4, 3, 2}, [](int x, int, int) { return Voxel(0, x < 2 ? 1 : 0); });
    EXPECT_EQ(grid->GetActiveVoxelCount(), 12);
    EXPECT_FALSE(grid->IsEmpty());
    // The comparison is strict: 2 * 3 * 2 = 12 active voxels are more than 11 but not more than
    // 12.
    EXPECT_TRUE(grid->ActiveCountLarger(11));
    EXPECT_FALSE(grid->ActiveCountLarger(12));

    const auto none = voxeltest::Grid({0, 0, 0}, [](int, int, int) { return Voxel(); });
    EXPECT_TRUE(none->IsEmpty());
    EXPECT_FALSE(none->ActiveCountLarger(0));
    // x runs fastest, then y, then z: 1 + 4 * (2 + 15) = 69.
    EXPECT_EQ(VoxelData::To1D(1, 2, 3, {4, 5, 6}), 1 + 4 * (2 + 5 * 3));
}

TEST(VoxelGrid, CachedCopiesAreIndependentAndCarryNoNormals)
{
    const auto grid = voxeltest::Grid({2, 1, 1}, [](int x, int, int) { return Voxel(1, 1, x == 0 ? 2 : 0); });
    const CachedVoxelData cached = grid->ToCachedVoxelData();
    EXPECT_EQ(cached.voxels[0].normal, 2);
    const CachedVoxelData copy = cached.GetCopy();
    VoxelData first(copy);
    VoxelData second(cached.GetCopy());
    first.voxels[1] = Voxel();
    first.palette[0] = engine::Color::black();
    EXPECT_EQ(second.voxels[1], Voxel(1, 1));
    EXPECT_EQ(cached.voxels[1], Voxel(1, 1));
    EXPECT_NE(second.palette[0], engine::Color::black());
    // The cached data keeps normal 2, but a grid built from its copy starts with 0.
    EXPECT_EQ(second.voxels[0].normal, 0);
}

TEST(VoxelGrid, DisposeReleasesOnceAndFragmentsOwnTheirPalette)
{
    auto grid = voxeltest::Solid({2, 2, 2});
    // The fragment takes one voxel but the whole palette of four colours. It is read after the
    // source is disposed, so it must hold its own copy.
    VoxelData fragment(grid->voxels.AsSpan().subspan(0, 1), grid->palette, {1, 1, 1});
    grid->Dispose();
    // A second call has to be harmless.
    grid->Dispose();
    EXPECT_TRUE(grid->isDisposed());
    EXPECT_EQ(fragment.palette.Length(), 4);
    EXPECT_EQ(fragment.GetActiveVoxelCount(), 1);
}

TEST(VoxelGrid, VoxelEqualityTakesActivityAsAFlag)
{
    // Activities 1 and 7 are equal because both are nonzero; the normal, in contrast, is compared
    // by value.
    EXPECT_TRUE(Voxel(3, 1).Equals(Voxel(3, 7)));
    EXPECT_FALSE(Voxel(3, 1).Equals(Voxel(3, 0)));
    EXPECT_FALSE(Voxel(3, 1, 1).Equals(Voxel(3, 1, 2)));
    EXPECT_EQ(Voxel(3, 1, 2).CreateCopy(), Voxel(3, 1, 0));
}

TEST(DestructionRequest, RangeBelowOneIsInvalid)
{
    // The limit itself is valid: 1.0 passes and 0.99 does not.
    EXPECT_FALSE(DestructionData(DestructionType::Sphere, {}, {}, 0.99f).IsValidData());
    EXPECT_TRUE(DestructionData(DestructionType::Sphere, {}, {}, 1.0f).IsValidData());
}
