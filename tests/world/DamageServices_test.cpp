/*
 * Checks the records and health holders that carry damage between a weapon and its target. Holders
 * come from one creation function that picks the shared immortal holder, one built by an installed
 * factory, or a plain one, in that order of precedence. The record tests fix when a source or
 * target counts as present. The final test covers the pool id component, which needs a running
 * engine scene.
 */
#include <gtest/gtest.h>

#include "world/services/CDamageHandlerBase.h"
#include "world/services/DamageInfo.h"
#include "world/services/DamagedObjectInfo.h"
#include "world/services/WeaponInfo.h"

namespace
{

// Its text lets a test see that a record's ToString passes on that of its target.
class CFakeTarget : public IDamageable
{
public:
    bool GetDamage(const DamageInfo&, bool) override { return false; }
    bool alive() const override { return true; }
    bool dead() const override { return false; }
    std::string ToString() const override { return "fake"; }
};

TEST(CDamageHandlersTest, BlockHoldersByMaterial)
{
    // Indestructible cells share one holder that no hit lowers.
    const auto immortal = CBlockDamageHandlers::Create(EDamageType::DamageNone, 5, 5);
    EXPECT_EQ(immortal, CDamageImmortalHandler::sharedInstance);
    EXPECT_EQ(CBlockDamageHandlers::Create(EDamageType::DamageNone, 1, 1), immortal);
    // A hit of 30000 would leave 2767 of 32767 if it counted, so unchanged health shows it was
    // ignored. The 5 and 1 passed at creation have no effect either.
    immortal->Damage(DamageInfo(30000, EWeaponType::Pickaxe, 0));
    EXPECT_EQ(immortal->Health(), 32767);
    EXPECT_EQ(immortal->MaxHealth(), 32767);

    // Without installed rules each cell gets its own plain holder.
    auto a = CBlockDamageHandlers::Create(EDamageType::DamageHard, 10, 10);
    auto b = CBlockDamageHandlers::Create(EDamageType::DamageHard, 10, 10);
    ASSERT_NE(a, b);
    a->Damage(DamageInfo(4, EWeaponType::Hand, 0));
    EXPECT_EQ(a->Health(), 6);
    EXPECT_EQ(b->Health(), 10);
    // More damage than health stops at 0 and does not go negative.
    a->Damage(100);
    EXPECT_EQ(a->Health(), 0);
    EXPECT_TRUE(a->Dead());
    // UpdateHealth sets a value and keeps it between 0 and the maximum: 50 becomes 10, and -3
    // becomes 0.
    b->UpdateHealth(50);
    EXPECT_EQ(b->Health(), 10);
    b->UpdateHealth(-3);
    EXPECT_EQ(b->Health(), 0);
}

TEST(CDamageHandlersTest, InstalledFactoryReplacesPlainRules)
{
    class CHalfHandler : public CDamageHandlerBase
    {
    public:
        using CDamageHandlerBase::CDamageHandlerBase;
        // Halves the raw damage, so its results differ visibly from the plain rules.
        void Damage(int pRaw) override { LowerHealth(pRaw / 2); }
    };
    CBlockDamageHandlers::SetFactory(
        [](EDamageType pType, std::int16_t pHealth, std::int16_t pMax) -> std::shared_ptr<CDamageHandlerBase>
        {
            // A null answer means the factory has no rule for this type, and creation goes on to a
            // plain holder.
            if (pType != EDamageType::DamageWood) return nullptr;
            return std::make_shared<CHalfHandler>(pHealth, pMax);
        });
    auto wood = CBlockDamageHandlers::Create(EDamageType::DamageWood, 10, 10);
    auto soft = CBlockDamageHandlers::Create(EDamageType::DamageSoft, 10, 10);
    wood->Damage(4);
    soft->Damage(4);
    // Wood loses 4 / 2 = 2 and keeps 8; soft takes the full 4 and keeps 6.
    EXPECT_EQ(wood->Health(), 8);
    EXPECT_EQ(soft->Health(), 6);
    // The shared immortal holder is not the factory's to replace.
    EXPECT_EQ(CBlockDamageHandlers::Create(EDamageType::DamageNone, 1, 1),
              CDamageImmortalHandler::sharedInstance);
    // The factory is shared by the whole process, so it is removed here; otherwise later tests
    // would get halved wood damage. The check below shows the plain rules are back.
    CBlockDamageHandlers::SetFactory(nullptr);
    auto plain = CBlockDamageHandlers::Create(EDamageType::DamageWood, 10, 10);
    plain->Damage(4);
    EXPECT_EQ(plain->Health(), 6);
}

TEST(DamageRecordsTest, EmptySourcesAndTargetsReadFalse)
{
    EXPECT_FALSE(DamageSource::None());
    CFakeTarget target;
    // A source needs live transforms as well as a damageable.
    EXPECT_FALSE(DamageSource({}, &target));

    const WeaponInfo sword{16, EWeaponType::Sword, 0.3f};
    const DamageInfo hit = sword.CreateDamageInfo();
    EXPECT_EQ(hit.damage, 16);
    EXPECT_EQ(hit.weaponType, EWeaponType::Sword);
    EXPECT_FLOAT_EQ(hit.force, 0.3f);
    // The weapon supplies damage, type and force; damage to players stays 0 and the source stays
    // empty until something sets them.
    EXPECT_EQ(hit.damageToPlayer, 0);
    EXPECT_FALSE(hit.source);

    EXPECT_FALSE(DamagedObjectInfo::none());
    EXPECT_EQ(DamagedObjectInfo::none().ToString(), "");
    DamagedObjectInfo info;
    info.damageable = CDamageableHandle(&target);
    EXPECT_TRUE(info);
    EXPECT_EQ(info.ToString(), "fake");
    // A damage holder alone is enough for a record to read true, so callers must still check the
    // target before using it.
    DamagedObjectInfo holderOnly;
    holderOnly.damageHandler = CDamageImmortalHandler::sharedInstance;
    EXPECT_TRUE(holderOnly);
}

} // namespace

#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "world/CObjectsPoolId.h"

namespace
{

TEST(CObjectsPoolIdTest, IdIsTheBlockTypeAndNoPoolController)
{
    // The runner is created first so that the object and its component have a scene to live in.
    engine::TestRunner runner;
    auto id = engine::GameObject::Create("TorchLight")->AddComponent<CObjectsPoolId>();
    id->poolId = EBlockType::Torch;
    // The id is the numeric value of the block type, 68 for Torch.
    EXPECT_EQ(id->GetId(), 68);
    EXPECT_THROW(id->GetPoolController(), std::logic_error);
}

} // namespace
