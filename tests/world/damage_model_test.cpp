// The hit model: raw damage by weapon kind and material, the block rule by game mode, armour on
// creatures and the player, and the immortal holder shared by indestructible cells.
#include <gtest/gtest.h>

#include <memory>

#include "support/StubGameController.h"
#include "world/services/CDamageEnemyHandler.h"
#include "world/services/CDamageHandlerBase.h"
#include "world/services/CDamageHardHandler.h"
#include "world/services/CDamagePlayerHandler.h"
#include "world/services/CDamageSoftHandler.h"
#include "world/services/CDamageWoodHandler.h"
#include "world/services/DamageInfo.h"

namespace
{

using K = EWeaponType;

using CModeOnly = StubGameController;

// Makes the stub the current game controller for each test. The pointer is raw and aims at a
// member, so TearDown clears it before the fixture is destroyed.
class DamageModel : public ::testing::Test
{
protected:
    void SetUp() override { IGameController::SetCurrent(&game); }
    void TearDown() override
    {
        IGameController::SetCurrent(nullptr);
        // The factory is static state that the immortal holder test fills in. Emptying it here
        // keeps it from reaching the next test.
        CBlockDamageHandlers::SetFactory({});
    }
    // Tests that never set a mode rely on the stub's starting mode being one where a block loses
    // only its computed damage.
    CModeOnly game;
};

struct SKindRow
{
    K kind;
    int damage;
    // Health lost by soft, wood, hard and an unarmoured creature (with 1000 health).
    int soft, wood, hard, enemy;
};

// Every target starts at 1000 health, far above the largest hit of 25, so the difference from 1000
// is the exact loss and never a clamped one.
TEST_F(DamageModel, RawDamageByWeaponKindAndMaterial)
{
    // Blocks that a weapon suits badly still lose at least 1 in most rows: pickaxe 2 on wood gives
    // 1, although pickaxe 10 gives only 2. An arrow takes nothing from blocks and its full 25 from
    // a creature. A sword of damage 0 still chips 1 off each block but leaves the creature unhurt.
    // The last two kinds are cast from plain numbers and must hurt nothing.
    const SKindRow rows[] = {
        {K::Hand, 7, 1, 1, 0, 7},           {K::Pickaxe, 2, 1, 1, 2, 1},
        {K::Pickaxe, 10, 5, 2, 10, 5},      {K::Axe, 2, 1, 2, 1, 1},
        {K::Axe, 16, 2, 16, 2, 8},          {K::Shovel, 10, 10, 2, 2, 2},
        {K::Shovel, 3, 3, 1, 1, 1},         {K::Hammer, 12, 1, 3, 6, 6},
        {K::Arrow, 25, 0, 0, 0, 25},        {K::Knife, 12, 1, 6, 1, 12},
        {K::Bow, 10, 1, 1, 0, 5},           {K::Spear, 16, 2, 8, 2, 16},
        {K::Sword, 16, 2, 8, 2, 16},        {K::Sword, 0, 1, 1, 1, 0},
        {static_cast<K>(5), 9, 0, 0, 0, 0}, {static_cast<K>(11), 9, 0, 0, 0, 0},
    };
    for (const SKindRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(row.kind) << " damage " << row.damage);
        const DamageInfo hit(row.damage, row.kind, 0.0f);
        CDamageSoftHandler soft(1000, 1000);
        CDamageWoodHandler wood(1000, 1000);
        CDamageHardHandler hard(1000, 1000);
        CDamageEnemyHandler enemy(1000, 1000, 0, false);
        soft.Damage(hit);
        wood.Damage(hit);
        hard.Damage(hit);
        enemy.Damage(hit);
        EXPECT_EQ(1000 - soft.Health(), row.soft);
        EXPECT_EQ(1000 - wood.Health(), row.wood);
        EXPECT_EQ(1000 - hard.Health(), row.hard);
        EXPECT_EQ(1000 - enemy.Health(), row.enemy);
    }
}

// The arrow does no raw damage to hard material, so the block's 10 health can only vanish through
// the mode rule. The creature loses 16 of 100 in all four modes.
TEST_F(DamageModel, OutsideSurvivalAnyHitDestroysABlockButCreaturesKeepTheirRule)
{
    struct Case
    {
        EGameMode mode;
        int blockHealth;
        int creatureHealth;
    };
    for (const Case c : {Case{EGameMode::SurvivalMode, 10, 84}, Case{EGameMode::CreativeMode, 0, 84},
                         Case{EGameMode::EditorPoi, 0, 84}, Case{EGameMode::EditorMap, 0, 84}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        game.mode = c.mode;
        CDamageHardHandler block(10, 10);
        block.Damage(DamageInfo(5, K::Arrow, 0.0f)); // raw 0
        EXPECT_EQ(block.Health(), c.blockHealth);
        CDamageEnemyHandler creature(100, 100, 0, false);
        creature.Damage(DamageInfo(16, K::Sword, 0.0f));
        EXPECT_EQ(creature.Health(), c.creatureHealth);
    }
}

TEST_F(DamageModel, ArmourTakesItsShareAndHealthStopsAtZero)
{
    struct Case
    {
        int health, armor, raw, left;
    };
    // The rows fit armour absorbing 0.8 percent of the hit per point, capped at 100 points. Armour
    // 50 takes 4 of 10 and leaves 94; armour 100 takes 20 of 25 and leaves 95, and so does armour
    // 150. With 3 health, a hit of 10 ends at 0, not -7.
    for (const Case c : {Case{100, 0, 10, 90}, Case{100, 50, 10, 94}, Case{100, 100, 4, 100},
                         Case{100, 100, 25, 95}, Case{3, 0, 10, 0}, Case{100, 150, 25, 95}})
    {
        SCOPED_TRACE(testing::Message() << "armour " << c.armor << " raw " << c.raw);
        CDamagePlayerHandler player(80, static_cast<std::int16_t>(c.health), 100,
                                    static_cast<std::int16_t>(c.armor), false);
        // A bare number is passed, without a weapon kind.
        player.Damage(c.raw);
        EXPECT_EQ(player.Health(), c.left);
    }
    CDamagePlayerHandler immortal(80, 100, 100, 0, true);
    immortal.Damage(DamageInfo(50, K::Sword, 0.0f));
    EXPECT_EQ(immortal.Health(), 100);
    EXPECT_EQ(immortal.ToString(), "HP: 100, Armor: 0, Immortal: True, Food: 80");

    CDamageEnemyHandler limits(100, 100, 0, false);
    // The update calls set a value rather than add to it: -5 after 100 gives 0, where adding would
    // give 95. Results are held within 0 to 100.
    limits.UpdateHealth(500);
    EXPECT_EQ(limits.Health(), 100);
    limits.UpdateHealth(-5);
    EXPECT_EQ(limits.Health(), 0);
    limits.UpdateArmor(130);
    EXPECT_EQ(limits.Armor, 100);
    limits.LoseArmor(140);
    EXPECT_EQ(limits.Armor, 0);
    // Immortality does not shield food: -4 replaces the 80 and is raised to 0.
    immortal.UpdateFood(-4);
    EXPECT_EQ(immortal.Food, 0);
}

TEST_F(DamageModel, TheSharedImmortalHolderSurvivesAnInstantKill)
{
    CBlockDamageHandlers::SetFactory(CBlockDamageHandlers::MaterialFactory());
    const auto shared = CBlockDamageHandlers::Create(EDamageType::DamageNone, 5, 5);
    shared->Die();
    // The requested 5 health is ignored for this kind. The holder reports the largest signed
    // 16-bit value, and Die leaves it unchanged.
    EXPECT_EQ(shared->Health(), 32767);
    EXPECT_TRUE(CBlockDamageHandlers::Create(EDamageType::DamageNone, 5, 5)->Alive());
    EXPECT_NE(
        dynamic_cast<CDamageHardHandler*>(CBlockDamageHandlers::Create(EDamageType::DamageHard, 5, 5).get()),
        nullptr);
    EXPECT_NE(
        dynamic_cast<CDamageWoodHandler*>(CBlockDamageHandlers::Create(EDamageType::DamageWood, 5, 5).get()),
        nullptr);
    // The block factory answers the creature kind with the soft block handler.
    EXPECT_NE(
        dynamic_cast<CDamageSoftHandler*>(CBlockDamageHandlers::Create(EDamageType::DamageEnemy, 5, 5).get()),
        nullptr);
}

} // namespace
