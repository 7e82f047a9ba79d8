/*
 * Checks the layer numbers and the bit masks built from them. Both are shared static values:
 * RegisterNames sets up the names, and Refresh looks them up again after they change. A test that
 * clears the names therefore affects later ones until the fixture registers them again.
 */
#include <gtest/gtest.h>

#include "engine/scene/Layers.h"
#include "gamecore/Layer.h"

namespace
{

class LayerTest : public testing::Test
{
protected:
    // Back to the start-up state that every other test sees.
    void TearDown() override { Layer::RegisterNames(); }
};

TEST_F(LayerTest, NineNamesGetFixedNumbersAndMasks)
{
    // Looked up when the program started, before any test ran.
    EXPECT_EQ(Layer::Chunk, 8);
    EXPECT_EQ(LayerMasks::Collidable, (1 << 8) | (1 << 9) | (1 << 12));
    Layer::RegisterNames();
    EXPECT_EQ(Layer::Default, 0);
    EXPECT_EQ(Layer::IgnoreRaycast, 2);
    EXPECT_EQ(Layer::UI, 5);
    EXPECT_EQ(Layer::Chunk, 8);
    EXPECT_EQ(Layer::NPC, 9);
    EXPECT_EQ(Layer::NPCDead, 10);
    EXPECT_EQ(Layer::ShootCollider, 11);
    EXPECT_EQ(Layer::Player, 12);
    EXPECT_EQ(Layer::Light, 13);
    EXPECT_EQ(engine::Layers::LayerToName(Layer::kShootCollider), "ShootCollider");

    EXPECT_EQ(LayerMasks::Chunk, 1 << 8);
    EXPECT_EQ(LayerMasks::ProjectileCollision, (1 << 8) | (1 << 12) | (1 << 11));
    EXPECT_EQ(LayerMasks::Collidable, (1 << 8) | (1 << 9) | (1 << 12));
    EXPECT_EQ(LayerMasks::NotPlayer, (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMasks::NotNPC, (1 << 8) | (1 << 12));
    EXPECT_EQ(LayerMasks::Living, (1 << 9) | (1 << 12));
    EXPECT_EQ(LayerMasks::All, -1);
    EXPECT_EQ(LayerMasks::WithoutLight, ~(1 << 13));
}

// With its name gone a layer reads -1, and a shift count of -1 kept to its low five bits is 31.
// The Chunk mask becomes 0x80000000, and WithoutLight, its complement form, becomes 0x7FFFFFFF.
// Default keeps 0 even after the reset.
TEST_F(LayerTest, MissingLayerReadsMinusOneAndMasksUseBit31)
{
    engine::Layers::ResetNames();
    Layer::Refresh();
    EXPECT_EQ(Layer::Chunk, -1);
    EXPECT_EQ(Layer::Default, 0);
    EXPECT_EQ(LayerMasks::Chunk, static_cast<std::int32_t>(0x80000000u));
    EXPECT_EQ(LayerMasks::WithoutLight, 0x7FFFFFFF);
}

} // namespace
