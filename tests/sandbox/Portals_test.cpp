// The pair of portals: the gun's placing rules with their toasts, the registry's list by placing order,
// the third shot moving the first portal, an erase, and walking into one portal to come out of the other.
#include "SandboxKit.h"

#include "sandbox/modes/PortalItem.h"
#include "sandbox/weapons/WeaponPortal.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Templates.h"

using namespace engine;
using namespace sandboxkit;

namespace
{
void BuildPortal(const Ref<GameObject>& pRoot)
{
    Ref<SphereCollider> ring = pRoot->AddComponent<SphereCollider>();
    ring->SetRadius(1.0f);
    pRoot->AddComponent<PortalItem>();
}

struct Portals : ::testing::Test
{
    TestRunner runner{0.02f};
    Field field;
    Heard heard;
    Ref<WeaponPortal> gun;

    void SetUp() override
    {
        GameMsg::Clear();
        Templates::Register("Test/PortalBlue", BuildPortal);
        Templates::Register("Test/PortalOrange", BuildPortal);
        Ground({0, -0.5f, 0}, {200, 1, 200});
        // A wall on another layer: no place for a portal.
        auto wall = GameObject::Create("Wall");
        wall->SetLayer(SandboxLayer::Wall);
        wall->transform()->SetPosition({-30, 5, 0});
        wall->AddComponent<BoxCollider>()->SetSize({1, 10, 40});
        field.Build();
        field.player->gameObject()->AddComponent<CharacterController>();
        field.Hold();
        field.mgr->portalTemplates = {Templates::Load("Test/PortalBlue"), Templates::Load("Test/PortalOrange")};
        gun = field.Carry<WeaponPortal>(Weapons::Portal, WeaponType::Prop);
        gun->camera = field.camera;
        gun->layerMask = LayerBit(SandboxLayer::Ground);
        gun->atkTimer = 0.1f;
        runner.Step();
        heard.Listen();
    }
    void TearDown() override { GameMsg::Clear(); }

    /// Aims the view at the ground pDistance ahead along the heading pYaw (degrees) and shoots.
    void ShootAt(float pYaw, float pDistance)
    {
        const float pitch = pDistance > 0 ? std::atan2(1.6f, pDistance) * 57.29578f : -30.0f;
        field.camera->SetRotation(Quaternion::Euler(pitch, pYaw, 0));
        heard.Clear();
        gun->Attack();
        runner.RunSeconds(0.15f);
    }

    Vector3 PortalAt(std::size_t pIndex) const
    {
        return field.mgr->portalItems.at(pIndex)->transform()->position();
    }
};

using Strings = std::vector<std::string>;
} // namespace

TEST_F(Portals, TheGunPlacesOnTheGroundAwayFromThePlayerAndFromTheOtherPortal)
{
    struct Case
    {
        const char* what;
        float yaw, distance;
        Strings toasts;
        std::size_t placed;
        int nextIndex;
    };
    const Case cases[] = {
        {"the sky", 0, -1, {"传送门只能在地面放置"}, 0, 0},
        {"a wall", -90, 0, {"传送门只能在地面放置"}, 0, 0},
        {"the feet", 0, 4.5f, {"距离太近无法放置"}, 0, 0},
        {"the first", 0, 12, {"再放置一个传送门开始传送"}, 1, 1},
        {"beside the first", 15, 12, {"传送门的距离太近了"}, 1, 1},
        {"the second", 90, 12, {}, 2, 0},
        {"the first moved", 180, 20, {}, 2, 1},
    };
    for (const Case& c : cases)
    {
        if (c.distance == 0)
        {
            // Level, at the wall 30 to the west.
            field.camera->SetRotation(Quaternion::Euler(0, c.yaw, 0));
            heard.Clear();
            gun->Attack();
            runner.RunSeconds(0.15f);
        }
        else
            ShootAt(c.yaw, c.distance);
        EXPECT_EQ(heard.toasts, c.toasts) << c.what;
        EXPECT_EQ(field.mgr->portalItems.size(), c.placed) << c.what;
        EXPECT_EQ(gun->placeIndex, c.nextIndex) << c.what;
    }
    // Placed at the hit raised by the offset; the third shot moved the first portal to the south.
    EXPECT_NEAR(PortalAt(0).z, -20 + 0.25f, 0.05f);
    EXPECT_NEAR(PortalAt(0).y, 0.25f, 0.05f);
    EXPECT_NEAR(PortalAt(1).x, 12 + 0.25f, 0.05f);
    EXPECT_EQ(Object::FindObjectsOfType<PortalItem>().size(), 2u) << "a move places nothing new";
}

TEST_F(Portals, TheRegistryAnswersTheOtherPortalAndAnEraseEmptiesIt)
{
    SandboxMgr& mgr = *field.mgr;
    EXPECT_FALSE(mgr.GetPortalItem(0));
    mgr.PlacePortal({10, 0, 0}, 0);
    EXPECT_FALSE(mgr.GetPortalItem(0)) << "alone, a portal has no other";
    mgr.PlacePortal({-10, 0, 0}, 1);
    ASSERT_TRUE(mgr.GetPortalItem(0));
    EXPECT_EQ(mgr.GetPortalItem(0)->position(), Vector3(-10, 0, 0));
    EXPECT_EQ(mgr.GetPortalItem(1)->position(), Vector3(10, 0, 0));
    EXPECT_FALSE(mgr.GetPortalItem(2));
    EXPECT_FALSE(mgr.GetPortalItem(-1));

    GameMsg::Send(Msg::SANDBOX_CLEARITEM);
    EXPECT_TRUE(mgr.portalItems.empty());
    EXPECT_TRUE(Object::FindObjectsOfType<PortalItem>().empty()) << "both back in the pool";
    // The list follows the order of placing: the orange one alone is at position 0.
    heard.Clear();
    mgr.PlacePortal({0, 0, 10}, 1);
    ASSERT_EQ(mgr.portalItems.size(), 1u);
    EXPECT_EQ(heard.toasts, Strings{"再放置一个传送门开始传送"});
    EXPECT_EQ(PortalAt(0), Vector3(0, 0, 10));
    // A pooled portal signs in once again: one erase clears it once.
    GameMsg::Send(Msg::SANDBOX_CLEARITEM);
    EXPECT_EQ(GameMsg::SubscriberCount<>(Msg::SANDBOX_CLEARITEM), 0u);
}

TEST_F(Portals, WalkingIntoOnePortalPutsThePlayerAtTheOther)
{
    field.mgr->PlacePortal({0, 0.25f, 12}, 0);
    field.mgr->PlacePortal({20, 0.25f, -8}, 1);
    runner.RunFrames(3);
    // The portals turn to face the player.
    const Vector3 toPlayer = (Vector3(0, 0.25f, 0) - PortalAt(0)).normalized();
    EXPECT_GT(Vector3::Dot(field.mgr->portalItems[0]->transform()->forward(), toPlayer), 0.99f);

    field.player->transform()->SetPosition({0, 0, 12});
    runner.RunFrames(3);
    EXPECT_NEAR(Vector3::Distance(Player::Position(), Vector3(20, 0.25f, -8)), 0.0f, 0.05f) << "at the other portal";
    runner.RunFrames(10);
    EXPECT_NEAR(Vector3::Distance(Player::Position(), Vector3(20, 0.25f, -8)), 0.0f, 0.05f) << "it stays there";

    // Out of the portal: both are ready again, and the way back works.
    field.player->transform()->SetPosition({30, 0, -20});
    runner.RunFrames(3);
    EXPECT_FALSE(field.mgr->portalItems[0]->portaling);
    EXPECT_FALSE(field.mgr->portalItems[1]->portaling);
    field.player->transform()->SetPosition({20, 0, -8});
    runner.RunFrames(3);
    EXPECT_NEAR(Vector3::Distance(Player::Position(), Vector3(0, 0.25f, 12)), 0.0f, 0.05f);
}
