// Choosing and placing units: the picker's entries, their prices and videos, and the gravity gun that
// places the selection at a safe distance, hovers and drags units.
#include "SandboxKit.h"

#include "sandbox/DataMgr.h"
#include "sandbox/GameMgr.h"
#include "sandbox/GlobalTool.h"
#include "sandbox/picker/GameHolder.h"
#include "sandbox/picker/SandboxSelect.h"
#include "sandbox/weapons/WeaponGravity.h"
#include "sandbox/weapons/WeaponHammer.h"

#include "host/Constant.h"

#include "engine/nav/NavMesh.h"
#include "engine/scene/Templates.h"

using namespace sandboxkit;

namespace
{
constexpr const char* kFigure = "Test/PaperFigure";

/// A unit that counts what the gun does with it.
class Figure : public SandboxItem
{
public:
    // Take and Put only count and do not call the base versions, whereas Move records the point
    // and then passes it on to the base.
    int takes = 0;
    int puts = 0;
    std::vector<engine::Vector3> moves;
    void Take() override { ++takes; }
    void Put() override { ++puts; }
    void Move(engine::Vector3 pPoint) override
    {
        moves.push_back(pPoint);
        SandboxItem::Move(pPoint);
    }
};

// Player, camera, manager and weapons come from the shared Field, and Heard collects the messages
// the tests check. Tests aim with Aim, act through the gun, an entry or the manager, and then read
// what was heard or listed.
class Placement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before Listen and Register below, or it would drop the very subscriptions
        // the tests rely on.
        GameMsg::Clear();
        GameMgr::DestroyScore = 0;
        engine::Templates::Register(kFigure,
                                    [](const engine::Ref<engine::GameObject>& pRoot)
                                    {
                                        // The template sets no type, so units made from it keep
                                        // the default one. The stand test depends on this when it
                                        // looks for its unit among the paper items.
                                        auto unit = pRoot->AddComponent<Figure>();
                                        unit->healthItem = pRoot->AddComponent<HealthItem>();
                                    });
        field.Build();
        heard.Listen();
        // Records the points sent for placing in heard.placed, which lets a test compare the
        // chosen point and also see that a refused shot sent none.
        GameMsg::Register<engine::Vector3>(Msg::SANDBOX_PLACEITEM,
                                           MsgCallback<engine::Vector3>::Bind(&heard, &Heard::Placed));
        gun = field.Carry<WeaponGravity>(Weapons::Gravity, WeaponType::Gravity);
        gun->camera = field.camera;
        // A second weapon to switch to, for the tests that put the gun away or are handed a
        // hammer.
        field.Carry<WeaponHammer>(Weapons::Hammer, WeaponType::Weapon, WeaponAtk::Melee);
        // Set before Init so that the player starts with the gravity gun in hand, as the stand
        // test checks.
        field.player->defaultWeapon = Weapons::Gravity;
        field.player->Init();
        field.Hold();
        runner.Step(); // the registry's start
    }
    void TearDown() override
    {
        // The placing callback is bound to the fixture's own heard member, so it must be removed
        // before the fixture is destroyed.
        GameMsg::Clear();
        // The mesh and the score are static and would otherwise carry over into the next test.
        engine::NavMesh::Clear();
        GameMgr::DestroyScore = 0;
    }

    // Builds a picker entry and lists it with the manager itself, so callers must not add it
    // again. Price and weapon are left for the caller to set.
    engine::Ref<SandboxSelect> Entry(SandboxType pType, const char* pName)
    {
        auto entry = engine::GameObject::Create(pName)->AddComponent<SandboxSelect>();
        entry->type = pType;
        entry->name = pName;
        entry->objectTemplate = engine::Templates::Load(kFigure);
        entry->highlight = engine::GameObject::Create("Highlight", entry->transform());
        field.mgr->selectItems.push_back(entry);
        return entry;
    }

    // Yaw turns the player and pitch tilts only the camera. Positive pitch looks down, so -60
    // points at the sky.
    void Aim(float pPitch, float pYaw = 0)
    {
        field.player->transform()->SetRotation(engine::Quaternion::Euler(0, pYaw, 0));
        field.camera->SetLocalRotation(engine::Quaternion::Euler(pPitch, 0, 0));
    }

    engine::TestRunner runner;
    Field field;
    Heard heard;
    engine::Ref<WeaponGravity> gun;
};

/// The pitch (degrees down) from 1.6 up that meets flat ground pDistance away.
float PitchFor(float pDistance)
{
    // The angle whose tangent is 1.6 / pDistance, turned from radians into degrees: 4.1 away gives
    // about 21.3.
    return std::atan2(1.6f, pDistance) * 57.29578f;
}
} // namespace

TEST_F(Placement, TheGunPlacesAtASafeDistanceOnGroundWithTheNavMesh)
{
    // The box is 1 high and centred at -0.5, so its top, the walkable surface, lies at height 0.
    Ground({0, -0.5f, 0}, {60, 1, 60});
    auto roof = Ground({-20, 4, 20}, {6, 8, 6}, "Untagged"); // a building, no ground
    roof->SetLayer(SandboxLayer::Building);
    // Built after both boxes are in place, because the mesh is made from the geometry present at
    // this moment.
    ASSERT_TRUE(engine::NavMesh::Build());
    Entry(SandboxType::Paper, "Paper")->Selected();

    struct Case
    {
        const char* what;
        float pitch;
        float yaw;
        const char* toast;
        bool placed;
        engine::Vector3 at;
    };
    // On the ground the hit (0, 0, 4.1) is raised by 0.5 on each axis to (0.5, 0.5, 4.6). Into the
    // sky the point is 15 along the view with no offset: 15 * cos 60 = 7.5 forward and 15 * sin 60
    // above the eye height of 1.6.
    const Case cases[] = {
        {"3.9 away is too near for paper", PitchFor(3.9f), 0, "距离太近无法放置", false, {}},
        {"4.1 away on walkable ground", PitchFor(4.1f), 0, nullptr, true, {0.5f, 0.5f, 4.6f}},
        {"the sky: 15 along the view", -60, 0, nullptr, true, {0, 1.6f + 15 * 0.8660254f, 7.5f}},
        {"a building wall: in front of the player", -2, -45, nullptr, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Aim(c.pitch, c.yaw);
        heard.Clear();
        gun->Attack();
        if (c.toast)
            EXPECT_EQ(heard.toasts, (std::vector<std::string>{c.toast}));
        else
            EXPECT_TRUE(heard.toasts.empty()) << heard.toasts.front();
        // Stops the test on a mismatch, so placed[0] is read only when it exists. Three of the
        // four cases place, which gives the three figures counted at the end.
        ASSERT_EQ(heard.placed.size(), c.placed ? 1u : 0u);
        // An "at" left at its default means the position is not compared, so the wall case checks
        // only that one placement was sent.
        if (c.placed && c.at != engine::Vector3())
        {
            EXPECT_NEAR(heard.placed[0].x, c.at.x, 0.05f);
            EXPECT_NEAR(heard.placed[0].y, c.at.y, 0.05f);
            EXPECT_NEAR(heard.placed[0].z, c.at.z, 0.05f);
        }
        runner.RunSeconds(0.35f);
    }
    // On the wall: the found point lies ahead of the player, at the hit's height, no offset added.
    ASSERT_EQ(engine::Object::FindObjectsOfType<Figure>().size(), 3u);
}

TEST_F(Placement, SafePlacePointsLieAheadOnTheMeshAndAwayFromThePlayer)
{
    // The ground reaches 15 from the origin in x and z, which puts the last case, at z = 40, well
    // off the mesh.
    Ground({0, -0.5f, 0}, {30, 1, 30});
    ASSERT_TRUE(engine::NavMesh::Build());
    struct Case
    {
        const char* what;
        engine::Vector3 pos;
        float dis;
        bool found;
        engine::Vector3 point;
    };
    // Distances are level ones from the player at the origin. In the first case 3² + 11.61895² =
    // 144, so the hit is 12 away, and 12 - 5 = 7 gives a point 7 straight ahead at the hit's
    // height. In the second, 10 - 5 = 5 only equals the distance, which is not enough.
    const Case cases[] = {
        {"a wall 12 away", {3, 2.5f, 11.61895f}, 5, true, {0, 2.5f, 7}},
        {"a wall 10 away ends at the distance itself", {3, 2.5f, 9.539392f}, 5, false, {}},
        {"3 away with distance 5: the player's own place", {0, 1, 3}, 5, false, {}},
        {"beyond the mesh", {0, 0, 40}, 5, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine::Vector3 point;
        ASSERT_EQ(GlobalTool::SafePlacePoint(c.pos, c.dis, point), c.found);
        if (!c.found) continue;
        EXPECT_NEAR(point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(point.z, c.point.z, 1e-3f);
    }
    // The level distance is exactly 2, and equal counts as too near: the next check passes only
    // because 2.01 is more than 2.
    EXPECT_FALSE(GlobalTool::SafeDistance({0, 50, 2}, 2.0f)) << "height does not count";
    EXPECT_TRUE(GlobalTool::SafeDistance({0, 0, 2.01f}, 2.0f));
}

TEST_F(Placement, PricesAreDueOnceOrAtEveryChoice)
{
    struct Case
    {
        const char* what;
        // False means the price is taken at the first choice only, 100 to 70. True means it is
        // taken at every choice: 100 to 70, 40 and 10.
        bool once;
        std::vector<int> scoreAfter;
    };
    const Case cases[] = {{"paid once", false, {70, 70, 70}}, {"paid every time", true, {70, 40, 10}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameMgr::DestroyScore = 100;
        // A fresh entry per round, so that a payment remembered from the previous round cannot
        // make this one free.
        auto entry = Entry(SandboxType::Enemy, "Enemy");
        entry->purchase = true;
        entry->price = 30;
        entry->once = c.once;
        for (int score : c.scoreAfter)
        {
            entry->Selected();
            EXPECT_EQ(GameMgr::DestroyScore, score);
            EXPECT_EQ(field.mgr->selectedItem, entry);
        }
        // Too poor: a toast and no change.
        field.mgr->selectedItem = nullptr;
        // Less than the price of 30, so the outcome now depends on whether anything is still due.
        GameMgr::DestroyScore = 5;
        heard.Clear();
        entry->Selected();
        if (c.once)
        {
            EXPECT_EQ(heard.toasts, (std::vector<std::string>{"当前钻石不足"}));
            EXPECT_FALSE(field.mgr->selectedItem);
        }
        else
            EXPECT_EQ(field.mgr->selectedItem, entry) << "already paid for";
        // Entry appends to this list, so it is emptied to keep the next round's entry the only
        // one.
        field.mgr->selectItems.clear();
    }
}

TEST_F(Placement, AWeaponEntryGivesTheWeaponAndKeepsTheUnitSelected)
{
    auto ally = Entry(SandboxType::Allies, "Ally");
    auto weaponEntry = Entry(SandboxType::Weapon, "Hammer");
    // The same hammer the player already carries from SetUp, so choosing the entry can switch to
    // it.
    weaponEntry->weapon = Weapons::Hammer;
    ally->Selected();
    EXPECT_TRUE(ally->highlight->activeSelf());
    // The highlight moves to the weapon entry although the ally stays selected for placing, so the
    // two must not be taken as one state.
    weaponEntry->Selected();
    EXPECT_EQ(field.mgr->selectedItem, ally);
    EXPECT_EQ(field.player->currWeapon->id, Weapons::Hammer);
    EXPECT_TRUE(weaponEntry->highlight->activeSelf());
    EXPECT_FALSE(ally->highlight->activeSelf());
    // The distance depends on the selected unit: 5 for an ally, while paper in the first test is
    // refused at 3.9 and accepted at 4.1.
    EXPECT_FLOAT_EQ(field.mgr->Get_SafeDistance(), 5.0f);
    // Placing the ally: listed and live.
    field.mgr->PlaceItem({3, 0, 3});
    ASSERT_EQ(field.mgr->AllieItems.size(), 1u);
    EXPECT_TRUE(field.mgr->AllieItems[0]->inited);
    // Nothing chosen: a toast.
    field.mgr->selectedItem = nullptr;
    heard.Clear();
    field.mgr->PlaceItem({3, 0, 3});
    EXPECT_EQ(heard.toasts, (std::vector<std::string>{"请先选择放置对象"}));
}

TEST_F(Placement, TheGunHoversWhatItAimsAtAndDragsWithinHeightLimits)
{
    auto unitAt = [&](engine::Vector3 pAt)
    {
        auto go = engine::Templates::Instantiate(kFigure, pAt, engine::Quaternion::identity());
        // The collider sits on a child in the Unit layer, so what the gun hovers is this child,
        // and the checks below go through its parent to find the figure.
        auto body = engine::GameObject::Create("Body", go->transform());
        body->SetLayer(SandboxLayer::Unit);
        body->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
        // Lifting the 2 high box by 1 makes it span heights 0 to 2, so a level view from 1.6 meets
        // it.
        body->transform()->SetLocalPosition({0, 1, 0});
        return go->GetComponent<Figure>();
    };
    auto left = unitAt({-2, 0, 10});
    auto right = unitAt({2, 0, 10});
    // The unit is 2 to the side and 10 ahead, about 11.3 degrees off centre; the left one mirrors
    // it.
    const float toRight = std::atan2(2.0f, 10.0f) * 57.29578f;
    Aim(0, -toRight);
    runner.Step();
    ASSERT_TRUE(gun->sandboxObj);
    EXPECT_EQ(gun->sandboxObj->transform()->parent()->gameObject(), left->gameObject());
    // Swinging straight to the other unit: the hover follows.
    Aim(0, toRight);
    runner.Step();
    ASSERT_TRUE(gun->sandboxObj);
    EXPECT_EQ(gun->sandboxObj->transform()->parent()->gameObject(), right->gameObject());

    gun->Take();
    EXPECT_EQ(right->takes, 1);
    EXPECT_TRUE(gun->moving);
    struct Case
    {
        float pitch;
        float minY;
        float maxY;
    };
    // Looking 80 degrees down must leave the unit at height 0 exactly, not below it. Looking 85 up
    // must lift it to at least 10, and 99 is only a loose upper bound.
    const Case drags[] = {{80, 0, 0}, {-85, 10.0f, 99}};
    for (const Case& c : drags)
    {
        Aim(c.pitch, toRight);
        runner.Step();
        ASSERT_FALSE(right->moves.empty());
        EXPECT_GE(right->moves.back().y, c.minY);
        EXPECT_LE(right->moves.back().y, c.maxY);
    }
    // Putting the gun away while holding sets the unit down.
    field.player->SwitchWeapon(WeaponType::Weapon);
    EXPECT_EQ(right->puts, 1);
    EXPECT_FALSE(gun->sandboxItem);
    field.player->SwitchWeapon(WeaponType::Gravity);
    // The switch already set the unit down, so this call must not reach it a second time.
    gun->Put();
    EXPECT_EQ(right->puts, 1) << "nothing held any more";
}

TEST_F(Placement, AWeaponStandHandsOutItsWeaponAndStandsAgainAfterItsCoolDown)
{
    auto stand = engine::GameObject::Create("Stand")->AddComponent<GameHolder>();
    stand->type = HolderType::Weapon;
    stand->weaponID = Weapons::Hammer;
    runner.Step();
    ASSERT_EQ(field.player->currWeapon, gun);
    stand->GetHolderReward();
    EXPECT_EQ(field.player->currWeapon->id, Weapons::Hammer);
    EXPECT_FALSE(stand->gameObject()->activeSelf());
    runner.SetFrameTime(0.25f);
    // One second short of the cool-down the stand must still be hidden. The next 1.5 seconds end
    // half a second past it, a margin of two frames of 0.25.
    runner.RunSeconds(static_cast<float>(DataMgr::HolderCooldown) - 1.0f);
    EXPECT_FALSE(stand->gameObject()->activeSelf());
    runner.RunSeconds(1.5f);
    EXPECT_TRUE(stand->gameObject()->activeSelf());

    // A unit stand hands out one fighting unit, listed, and stays hidden.
    auto units = engine::GameObject::Create("UnitStand")->AddComponent<GameHolder>();
    units->type = HolderType::Sandbox;
    units->objectTemplate = engine::Templates::Load(kFigure);
    runner.Step();
    units->GetHolderReward();
    ASSERT_EQ(field.mgr->paperItems.size(), 1u);
    EXPECT_TRUE(field.mgr->paperItems[0]->inited);
    EXPECT_FALSE(units->gameObject()->activeSelf());
    // Longer past the cool-down than the weapon stand needed to return, so staying hidden here is
    // not just a matter of waiting.
    runner.RunSeconds(static_cast<float>(DataMgr::HolderCooldown) + 1.0f);
    EXPECT_FALSE(units->gameObject()->activeSelf());
}
