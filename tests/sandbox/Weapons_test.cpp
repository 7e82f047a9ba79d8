// The player's weapons: ammunition and cool-downs, the hammer after the last round, tabs that switch
// without refilling, throwers that stop when their load is spent, and where TNT may go.
#include "SandboxKit.h"

#include "sandbox/weapons/Block_TNT.h"
#include "sandbox/weapons/BulletItem.h"
#include "sandbox/weapons/ThrowBomb.h"
#include "sandbox/weapons/WeaponAk.h"
#include "sandbox/weapons/WeaponBomb.h"
#include "sandbox/weapons/WeaponGravity.h"
#include "sandbox/weapons/WeaponHammer.h"
#include "sandbox/weapons/WeaponTNT.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Templates.h"

using namespace sandboxkit;

namespace
{
// Puts weapons in the player's hands on a small test field, fires them, and checks ammunition
// reports, complaints, the weapon in hand and the number of projectiles. Templates are registered
// before the weapons load them, and the weapons are carried before the player is initialised. Two
// ways of taking a weapon run through the tests: SetWeapon refills it, while SwitchWeapon brings
// back a tab's weapon as it was left.
constexpr const char* kBullet = "Test/Bullet";
constexpr const char* kBomb = "Test/Bomb";
constexpr const char* kTnt = "Test/TNT";

class WeaponsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Subscriptions left by an earlier test go first; after Listen this call could drop the
        // new ones.
        GameMsg::Clear();
        engine::Templates::Register(kBullet,
                                    [](const engine::Ref<engine::GameObject>& pRoot)
                                    {
                                        pRoot->AddComponent<engine::SphereCollider>()->SetRadius(0.05f);
                                        // Without gravity a bullet keeps its line; the bomb below
                                        // leaves the setting alone.
                                        pRoot->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
                                        pRoot->AddComponent<BulletItem>();
                                    });
        engine::Templates::Register(kBomb,
                                    [](const engine::Ref<engine::GameObject>& pRoot)
                                    {
                                        pRoot->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
                                        pRoot->AddComponent<engine::Rigidbody>();
                                        pRoot->AddComponent<ThrowBomb>();
                                    });
        // The component is enough, since the TNT test only counts the blocks placed.
        engine::Templates::Register(kTnt, [](const engine::Ref<engine::GameObject>& pRoot)
                                    { pRoot->AddComponent<Block_TNT>(); });
        field.Build();
        heard.Listen();
        gravity = field.Carry<WeaponGravity>(Weapons::Gravity, WeaponType::Gravity);
        hammer = field.Carry<WeaponHammer>(Weapons::Hammer, WeaponType::Weapon, WeaponAtk::Melee);
        rifle = field.Carry<WeaponAk>(Weapons::Ak, WeaponType::Weapon, WeaponAtk::Shoot);
        rifle->bullet = engine::Templates::Load(kBullet);
        // This is the amount a refill gives, which later tests read back as 30.
        rifle->ammoBase = 30;
        field.player->Init();
        field.Hold();
        // Drops whatever the setup itself reported, so each test starts with an empty record.
        heard.Clear();
    }
    void TearDown() override { GameMsg::Clear(); }

    /// Bullets handed out by the pool so far (live or back in it).
    static std::size_t BulletsMade()
    {
        const auto& pool = PoolMgr::Instance().objectPool;
        // The pool has no entry until a first bullet has come back, so a missing key counts as
        // zero.
        auto it = pool.find("Bullet");
        // A returned bullet moves from the first count to the second, so the sum does not drop
        // when it lands.
        return engine::Object::FindObjectsOfType<BulletItem>().size() +
               (it == pool.end() ? 0 : it->second.size());
    }

    engine::TestRunner runner;
    Field field;
    Heard heard;
    engine::Ref<WeaponGravity> gravity;
    engine::Ref<WeaponHammer> hammer;
    engine::Ref<WeaponAk> rifle;
};
} // namespace

TEST_F(WeaponsFixture, RoundsCoolDownsAndTheHammerAfterTheLastShot)
{
    struct Case
    {
        const char* what;
        int ammo;
        bool cheat;
        int shots;
        std::vector<int> heardAmmo;
        std::size_t toasts;
        Weapons inHandAfter;
    };
    // Two shots from three rounds report 2 and then 1, and the rifle stays. With the cheat a
    // single round is reported as 1 each time. The empty rifle reports no ammunition, complains
    // once and is replaced, so its second shot is never tried.
    const Case cases[] = {
        {"the last round switches to the hammer", 1, false, 1, {0}, 0, Weapons::Hammer},
        {"two of three rounds", 3, false, 2, {2, 1}, 0, Weapons::Ak},
        {"a cheat never runs out", 1, true, 3, {1, 1, 1}, 0, Weapons::Ak},
        {"an empty rifle complains and gives way to the hammer", 0, false, 2, {}, 1, Weapons::Hammer},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Taking the rifle refills it, so the case's own count has to be set afterwards.
        field.player->SetWeapon(Weapons::Ak);
        rifle->ammo = c.ammo;
        rifle->cheat = c.cheat;
        heard.Clear();
        for (int shot = 0; shot < c.shots; ++shot)
        {
            // Once the hammer is in hand the remaining shots are skipped; otherwise the test would
            // fire a rifle the player no longer holds.
            if (field.player->currWeapon != rifle) break;
            rifle->Attack();
            runner.RunSeconds(0.35f); // one cool-down
        }
        EXPECT_EQ(heard.ammo, c.heardAmmo);
        EXPECT_EQ(heard.toasts.size(), c.toasts);
        for (const auto& toast : heard.toasts)
            EXPECT_EQ(toast, "当前武器弹药不足");
        EXPECT_EQ(field.player->currWeapon->id, c.inHandAfter);
    }
    // Taken again, the rifle is full.
    field.player->SetWeapon(Weapons::Ak);
    EXPECT_EQ(rifle->ammo, 30);
}

TEST_F(WeaponsFixture, HoldingFireShootsAtTheRifleRateAndStopsOnRelease)
{
    field.player->SetWeapon(Weapons::Ak);
    std::vector<float> shotTimes;
    // Only the held state is set here; the shots themselves come from the frames that follow.
    Player::Attacking(true);
    int lastHeard = 0;
    for (int frame = 0; frame < 60; ++frame)
    {
        runner.Step();
        // Each shot adds one ammunition report, so a longer list marks the frame in which it was
        // fired.
        if (heard.ammo.size() != static_cast<std::size_t>(lastHeard))
        {
            lastHeard = static_cast<int>(heard.ammo.size());
            shotTimes.push_back(static_cast<float>(frame) / 60.0f);
        }
    }
    // Shots exactly 0.3 apart fall at 0, 0.3, 0.6 and 0.9, which makes four within the second. If
    // each comes two frames late, the fourth falls at 1.0, just outside the 60 frames, and three
    // remain.
    ASSERT_GE(shotTimes.size(), 3u);
    ASSERT_LE(shotTimes.size(), 4u);
    for (std::size_t i = 1; i < shotTimes.size(); ++i)
    {
        // A shot may wait for the next frames but may not come early; the small margin only
        // absorbs float rounding.
        EXPECT_GE(shotTimes[i] - shotTimes[i - 1], 0.3f - 1e-4f);
        EXPECT_LE(shotTimes[i] - shotTimes[i - 1], 0.3f + 2.0f / 60.0f + 1e-4f);
    }
    Player::Attacking(false);
    const std::size_t fired = heard.ammo.size();
    // A second is more than three cool-downs, so fire that had not stopped would show.
    runner.RunSeconds(1.0f);
    EXPECT_EQ(heard.ammo.size(), fired);
    // One bullet per report, including those already back in the pool.
    EXPECT_EQ(BulletsMade(), fired);
}

TEST_F(WeaponsFixture, TabsSwitchWithoutRefillingAndAStandRefills)
{
    field.player->SetWeapon(Weapons::Ak);
    // Five is neither full nor empty, so both a refill and a loss would be noticed.
    rifle->ammo = 5;
    field.player->SwitchWeapon(WeaponType::Gravity);
    EXPECT_EQ(field.player->currWeapon, gravity);
    EXPECT_FALSE(rifle->gameObject()->activeSelf());
    field.player->SwitchWeapon(WeaponType::Weapon);
    // The hammer shares this tab, so the tab must remember which weapon was last used.
    EXPECT_EQ(field.player->currWeapon, rifle);
    EXPECT_TRUE(rifle->gameObject()->activeSelf());
    EXPECT_EQ(rifle->ammo, 5);
    field.player->SetWeapon(Weapons::Ak);
    EXPECT_EQ(rifle->ammo, 30);
    // An id the player does not carry gives the gravity gun.
    EXPECT_EQ(field.player->GetWeapon(Weapons::Stinger), gravity);
}

TEST_F(WeaponsFixture, ABombThrowerWithItsLoadSpentThrowsNothing)
{
    auto bombs = field.Carry<WeaponBomb>(Weapons::Bomb, WeaponType::Prop);
    bombs->bomb = engine::Templates::Load(kBomb);
    bombs->ammoBase = 2;
    bombs->ammo = 2;
    auto thrown = [] { return engine::Object::FindObjectsOfType<ThrowBomb>().size(); };
    field.player->SetWeapon(Weapons::Bomb);
    bombs->Attack();
    // Lets the cool-down pass; otherwise the second throw could be refused.
    runner.RunSeconds(0.35f);
    EXPECT_EQ(thrown(), 1u);
    EXPECT_EQ(heard.ammo, (std::vector<int>{1}));
    bombs->Attack();
    // Counted without running a frame, so the throw and the change to the hammer both happen
    // within Attack.
    EXPECT_EQ(thrown(), 2u);
    EXPECT_EQ(field.player->currWeapon, hammer) << "the last bomb switches to the hammer";
    // Taken again from its tab with nothing left.
    field.player->SwitchWeapon(WeaponType::Prop);
    ASSERT_EQ(field.player->currWeapon, bombs);
    heard.Clear();
    // No time has passed since the last throw, yet the complaint is still expected and the count
    // must not go below zero.
    bombs->Attack();
    EXPECT_EQ(thrown(), 2u);
    EXPECT_EQ(bombs->ammo, 0);
    EXPECT_EQ(heard.toasts, (std::vector<std::string>{"当前武器弹药不足"}));
}

TEST_F(WeaponsFixture, TntGoesOnlyOnGroundAwayFromThePlayer)
{
    auto tnt = field.Carry<WeaponTNT>(Weapons::TNT, WeaponType::Prop);
    tnt->block = engine::Templates::Load(kTnt);
    tnt->camera = field.camera;
    auto marker = engine::GameObject::Create("Marker");
    tnt->marker = marker;
    // Centred at -0.5 and 1 thick, so the ground's surface is at y = 0.
    Ground({0, -0.5f, 0}, {200, 1, 200});
    Ground({0, 5, 30}, {20, 10, 1}, "Untagged"); // a wall
    field.player->SetWeapon(Weapons::TNT);

    struct Case
    {
        const char* what;
        float pitch; // degrees down
        float yaw;
        const char* toast;
        bool placed;
    };
    // From 1.6 up, a look 47 degrees down meets the ground 1.5 away; 10 degrees down about 9 away.
    const Case cases[] = {
        {"ground 1.5 away is too near", 46.8f, 0, "距离太近无法放置", false},
        {"ground about 9 away", 10, 0, nullptr, true},
        {"a wall is no ground", -5, 0, "该位置无法放置", false},
        {"the sky", -30, 180, "该位置无法放置", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The yaw turns the player and the pitch only the camera, so together they give the line
        // of sight.
        field.player->transform()->SetRotation(engine::Quaternion::Euler(0, c.yaw, 0));
        field.camera->SetLocalRotation(engine::Quaternion::Euler(c.pitch, 0, 0));
        // The marker follows the look during a frame, so one has to run before its position is
        // read.
        runner.Step();
        // The case that is too near matches neither branch, so nothing is asked of its marker.
        if (c.toast == nullptr)
        {
            EXPECT_NEAR(marker->transform()->position().y, 0.3f, 1e-4f);
            EXPECT_NEAR(marker->transform()->position().z, 8.0f, 0.2f);
        }
        else if (std::string(c.toast) == "该位置无法放置")
        {
            EXPECT_EQ(marker->transform()->position(), engine::Vector3(0, -10, 0)) << "parked out of sight";
        }
        heard.Clear();
        // Blocks from earlier cases may still stand, so only the difference is checked.
        const std::size_t before = engine::Object::FindObjectsOfType<Block_TNT>().size();
        tnt->Attack();
        EXPECT_EQ(engine::Object::FindObjectsOfType<Block_TNT>().size(), before + (c.placed ? 1 : 0));
        if (c.toast)
            EXPECT_EQ(heard.toasts, (std::vector<std::string>{c.toast}));
        else
            EXPECT_EQ(heard.detonator, (std::vector<bool>{true}));
        // Waits out the cool-down, so the next case is judged by its aim alone.
        runner.RunSeconds(0.35f);
    }
}
