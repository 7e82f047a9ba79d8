// The sandbox player in "City", headless: it stands on the ground and walks by the keys, fires the rifle
// chosen in the picker, places TNT on the ground ahead and sets it off, and the gravity gun places where
// the view points.
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "host/Constant.h"
#include "host/DesktopHost.h"
#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/picker/SandboxSelect.h"
#include "sandbox/player/Player.h"
#include "sandbox/player/PlayerController.h"
#include "sandbox/weapons/Block_TNT.h"
#include "sandbox/weapons/BulletItem.h"
#include "sandbox/weapons/ExplosionItem.h"
#include "sandbox/weapons/Weapon.h"
#include "scenes/SceneRegistry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// Keeps, in order, the texts the game sends as GAME_MESSAGE. The fixture binds it by address, so
// one object hears the messages of the whole test and is cleared by hand between checks.
struct Toasts
{
    std::vector<std::string> heard;
    void Toast(std::string pText) { heard.push_back(std::move(pText)); }
};

struct SandboxPlay : ::testing::Test
{
    TestRunner runner{1.0f / 60.0f};
    ScriptedInputSource* input = nullptr;
    std::shared_ptr<DesktopHost> host =
        std::make_shared<DesktopHost>(SDesktopHostSettings{true, "none", 1.0f});
    Toasts toasts;

    // The host and the scripted input have to be in place before the scene loads. The toast
    // listener is added only after the 30 settling frames, half a second, so messages from loading
    // are not recorded.
    void SetUp() override
    {
        RegisterAllScenes();
        Constant::SetHost(host);
        InputSystem::Install();
        input = &Input::UseSource<ScriptedInputSource>();
        ASSERT_TRUE(runner.LoadScene("City"));
        runner.RunFrames(30);
        GameMsg::Register<std::string>(Msg::GAME_MESSAGE,
                                       MsgCallback<std::string>::Bind(&toasts, &Toasts::Toast));
        ASSERT_TRUE(Player::Instance);
    }
    void TearDown() override { Constant::SetHost(nullptr); }

    // Changes only the pitch and keeps the heading, so a walk or a shot still goes the same way.
    // Larger angles look further down: 12 and 15 reach the ground ahead, 70 the feet.
    void Look(float pPitch)
    {
        Player::Instance->controller->SetViewAngle(Player::Instance->controller->angle_H, pPitch);
        runner.RunSeconds(1.0f); // the camera eases toward the angle
    }
};
} // namespace

TEST_F(SandboxPlay, ThePlayerStandsWalksShootsAndBlowsTntUp)
{
    Player& player = *Player::Instance;
    EXPECT_TRUE(player.controller->control);
    ASSERT_TRUE(player.currWeapon);
    EXPECT_EQ(player.currWeapon->id, Weapons::Hammer);
    const Vector3 start = Player::Position();
    EXPECT_NEAR(start.y, 0.0f, 0.15f) << "on the ground";

    // Forward for a second with W.
    input->KeyPress(input->nextFrame(), KeyCode::W, 60);
    // The key is held for 60 frames; the other ten let the walk end before the position is read.
    runner.RunFrames(70);
    const Vector3 walked = Player::Position();
    EXPECT_GT(walked.z - start.z, 5.0f);
    EXPECT_NEAR(walked.y, 0.0f, 0.15f);

    // The rifle from the picker, held down for half a second.
    Ref<SandboxSelect> rifle;
    // There is no break, so the last matching entry wins if the picker lists several.
    for (const auto& entry : SandboxMgr::Instance->selectItems)
        if (entry && entry->weapon == Weapons::Ak) rifle = entry;
    ASSERT_TRUE(rifle);
    rifle->Selected();
    ASSERT_EQ(player.currWeapon->id, Weapons::Ak);
    // Fire stays held until Attacking(false), so the release must follow, or the rifle would go on
    // firing through the later steps.
    Player::Attacking(true);
    runner.RunSeconds(0.5f);
    Player::Attacking(false);
    EXPECT_LT(player.currWeapon->ammo, player.currWeapon->ammoBase);
    EXPECT_GE(player.currWeapon->ammoBase - player.currWeapon->ammo, 3);

    // TNT on the ground some 6 ahead, then set off.
    player.SetWeapon(Weapons::TNT);
    Look(15);
    // Cleared after the view has settled, so only messages from the half second before the attack
    // and from the attack itself can fail the check.
    toasts.heard.clear();
    runner.RunSeconds(0.5f);
    player.currWeapon->Attack();
    // The streamed front() is evaluated only when the check fails, and then the list has an entry,
    // so it never reads an empty vector.
    EXPECT_TRUE(toasts.heard.empty()) << toasts.heard.front();
    ASSERT_EQ(Object::FindObjectsOfType<Block_TNT>().size(), 1u);
    player.Ignite();
    // No frame runs between Ignite and this check, so the block must be gone, and the one
    // explosion present, by the time the call returns.
    EXPECT_TRUE(Object::FindObjectsOfType<Block_TNT>().empty());
    EXPECT_EQ(Object::FindObjectsOfType<ExplosionItem>().size(), 1u);
    runner.RunSeconds(3.2f);
    EXPECT_TRUE(Object::FindObjectsOfType<ExplosionItem>().empty()) << "the effect went back to the pool";

    // Looking down at the feet: too near for TNT.
    Look(70);
    toasts.heard.clear();
    runner.RunSeconds(0.5f);
    player.currWeapon->Attack();
    // Comparing the whole list demands this one refusal and no second message.
    EXPECT_EQ(toasts.heard, (std::vector<std::string>{"距离太近无法放置"}));
}

TEST_F(SandboxPlay, TheGravityGunPlacesWhereTheViewPoints)
{
    Player& player = *Player::Instance;
    std::vector<Vector3> placed;
    struct Places
    {
        std::vector<Vector3>* out;
        void Place(Vector3 pAt) { out->push_back(pAt); }
    } places{&placed};
    GameMsg::Register<Vector3>(Msg::SANDBOX_PLACEITEM, MsgCallback<Vector3>::Bind(&places, &Places::Place));
    Ref<SandboxSelect> paper;
    for (const auto& entry : SandboxMgr::Instance->selectItems)
        if (entry && entry->type == SandboxType::Paper) paper = entry;
    ASSERT_TRUE(paper) << "the picker offers the paper figure";
    paper->Selected();
    player.SwitchWeapon(WeaponType::Gravity);
    ASSERT_EQ(player.currWeapon->id, Weapons::Gravity);
    Look(12);
    // The scene brings paper figures of its own, so the count is taken before the attack and
    // compared by difference; back() is then the new figure.
    const std::size_t standing = SandboxMgr::Instance->paperItems.size();
    player.currWeapon->Attack();
    ASSERT_EQ(placed.size(), 1u);
    ASSERT_EQ(SandboxMgr::Instance->paperItems.size(), standing + 1) << "the scene's own figures and the new one";
    EXPECT_TRUE(SandboxMgr::Instance->paperItems.back()->inited) << "placed and live";
    const Vector3 feet = Player::Position();
    // The height is replaced by that of the feet, so only the distance along the ground counts and
    // the 0.5 lift adds nothing.
    const float ahead = Vector3::Distance(Vector3(placed[0].x, feet.y, placed[0].z), feet);
    EXPECT_GT(ahead, 3.0f) << "beyond the safe distance";
    EXPECT_NEAR(placed[0].y, 0.5f, 0.05f) << "the hit point raised by the offset";
}
