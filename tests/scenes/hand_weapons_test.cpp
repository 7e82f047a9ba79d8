// The weapons held in "MainGame": each weapon item shows its kind's model in its material, only a bow
// shows the crosshair (and over the cross menu only once the menu has closed), each use plays its
// animation, whose moments re-arm the hand, the bow draws, shoots and lays the next arrow on the string
// with its material's tiles, and a paused game holds the animation still.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/CBlockTileMap.h"
#include "blocks/CConfigBlocks.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "player/CHandItemController.h"
#include "player/CHandPicker.h"
#include "player/CWeaponController.h"
#include "player/hud/CUIHud.h"
#include "player/menus/CNonPauseMenuBaseVN.h"
#include "player/menus/CNonPauseMenuManagerVN.h"
#include "scenes/game/MainGameWeapons.h"
#include "scenes/templates/CBlockModelTemplates.h"

namespace
{

using T = EBlockType;
using engine::GameObject;
using engine::Ref;

// Builds a small hand, HUD and cross menu in code and drives the weapon controller through them
// frame by frame. A test selects an item with Hold, which reaches CHandItemController by way of
// CHandPicker::SetHand, then calls the controller directly and steps the runner so that animations
// and menus advance. Results are read from the active objects, the playing animation state, the
// hand's canDamage flag and the arrows noted by the shootArrow callback. Frame counts depend on
// the step set here: at 0.02 s, 10 frames are 0.2 s of animation.
constexpr float kFrame = 0.02f;

// Each test gets its own scene with a single menu, the cross menu, and a single HUD object, the
// crosshair, so a change in visibility can be traced to the weapon in hand or to that menu.
class HandWeapons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CBlockModelTemplates::Register();
        CConfigBlocks::Init();
        runner.LoadScene([] {}, "Weapons");
        Ref<GameObject> scene = GameObject::Create("Scene");
        // The root stays inactive while its children are built and wired, and is switched on at
        // the end of SetUp, so nothing below it is active with half its references set.
        scene->SetActive(false);
        Ref<GameObject> hudObject = GameObject::Create("HUD", scene->transform());
        crosshair = GameObject::Create("Crosshair", hudObject->transform());
        // The crosshair starts hidden, so it has to be turned on by taking up a bow.
        crosshair->SetActive(false);
        hud = hudObject->AddComponent<CUIHud>();
        hud->hudObjects = {crosshair};

        Ref<GameObject> menus = GameObject::Create("NonPause", scene->transform());
        nonPause = menus->AddComponent<CNonPauseMenuManagerVN>();
        Ref<GameObject> crossObject = GameObject::Create("Cross", menus->transform());
        Ref<CMenuCrossmenuVN> screen = crossObject->AddComponent<CMenuCrossmenuVN>();
        screen->hud = hud;
        nonPause->menus.push_back(screen);

        Ref<GameObject> camera = GameObject::Create("Camera", scene->transform());
        Ref<GameObject> handObject = GameObject::Create("Hand", camera->transform());
        hand = handObject->AddComponent<CHandPicker>();
        items = handObject->AddComponent<CHandItemController>();
        BuildHandWeapons(items, hand, {});
        hand->handWeapon = items;
        items->crosshair = crosshair;
        items->hudMenu = hud;
        items->nonPauseMenuManager = nonPause;
        items->arrowPos = camera->transform();
        // Takes the place of the arrow ring: it notes the arrow's type and answers with shotLands,
        // which lets a test choose whether the shot is accepted. No arrow object is created.
        items->shootArrow = [this](const Ref<engine::Transform>&, const engine::Vector3&, const engine::Quaternion&,
                                   const engine::Vector2&, EBlockType pArrow)
        {
            shots.push_back(pArrow);
            return shotLands;
        };
        scene->SetActive(true);
        runner.RunFrames(1);
    }

    /// Shows the item as the hand does when it is selected.
    void Hold(T pType) { hand->SetHand(CConfigBlocks::GetBlockData(pType)); }
    // Asks for the states one by one and returns the first that plays, or "?" when none of them
    // does, so a failed comparison still prints something readable.
    std::string State() const
    {
        for (const char* name : {"Idle", "Run", "Swing", "Dig", "Attack", "StartShoot", "Shoot"})
            if (items->IsAnimationPlaying(name)) return name;
        return "?";
    }
    // The kind picks the controller and the material picks the model within it. For example,
    // Model(1, 2) is the gold bow, which is the same object as Model(1, 0).
    Ref<GameObject> Model(int pKind, int pMaterial) const
    {
        return items->weaponsControllers[static_cast<std::size_t>(pKind)]->weapons[static_cast<std::size_t>(pMaterial)];
    }
    /// The first texture coordinate of a model's head, in atlas tiles.
    static engine::Vector2 HeadTile(const Ref<GameObject>& pModel)
    {
        const Ref<CWeapon> weapon = pModel->GetComponent<CWeapon>();
        // Texture coordinates run from 0 to 1 over an atlas 16 tiles wide, so a coordinate of 0.25
        // is column 4.
        return weapon->mesh->sharedMesh()->uv().front() * 16.0f;
    }

    // Declared first and therefore destroyed last, after the references below have let go of their
    // objects.
    engine::TestRunner runner{kFrame};
    Ref<GameObject> crosshair;
    Ref<CUIHud> hud;
    Ref<CNonPauseMenuManagerVN> nonPause;
    Ref<CHandPicker> hand;
    Ref<CHandItemController> items;
    std::vector<EBlockType> shots;
    // A test sets this to false to have the callback refuse the shot.
    bool shotLands = true;
};

} // namespace

TEST_F(HandWeapons, AWeaponShowsItsKindInItsMaterialAndOnlyABowShowsTheCrosshair)
{
    const struct
    {
        T type;
        int kind;
        int material;
        // Kinds run from 0 to 7 as axe, bow, hammer, knife, pickaxe, shovel, spear, sword;
        // materials from 0 to 3 as stone, iron, gold, dia. The cases cover each kind once and each
        // material twice.
        bool crosshair;
    } cases[] = {{T::GoldPickAxe, 4, 2, false}, {T::DiaBow, 1, 3, true},   {T::StoneAxe, 0, 0, false},
                 {T::IronKnife, 3, 1, false},   {T::DiaSword, 7, 3, false}, {T::GoldShovel, 5, 2, false},
                 {T::StoneSpear, 6, 0, false},  {T::IronHammer, 2, 1, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToString(c.type));
        Hold(c.type);
        EXPECT_EQ(items->weaponIndex, c.kind);
        EXPECT_EQ(items->GetHandedWeapon(), c.type);
        EXPECT_TRUE(items->IsWeaponInHand(c.type));
        // Checks all eight kinds, so a model left showing from the previous case fails here as
        // well as a missing one.
        for (int kind = 0; kind < 8; ++kind)
            EXPECT_EQ(items->weapons[static_cast<std::size_t>(kind)]->activeSelf(), kind == c.kind) << kind;
        EXPECT_EQ(items->weaponsControllers[static_cast<std::size_t>(c.kind)]->actualIndex, c.material);
        const Ref<GameObject> shown = Model(c.kind, c.material);
        EXPECT_TRUE(shown->activeInHierarchy());
        EXPECT_EQ(items->actualAnimator, shown->GetComponent<engine::Animator>());
        // The stone head is mapped onto the head tile; each material sits that many columns on.
        EXPECT_FLOAT_EQ(HeadTile(shown).x, static_cast<float>(ModelTiles::kToolHead.x + c.material));
        EXPECT_EQ(crosshair->activeSelf(), c.crosshair);
        EXPECT_EQ(items->IsBowInHand(), c.crosshair);
    }

    // Anything but a weapon empties the weapon hand; a weapon item without a model is logged.
    Hold(T::Stones);
    EXPECT_EQ(items->weaponIndex, -1);
    EXPECT_EQ(items->GetHandedWeapon(), T::None);
    EXPECT_FALSE(crosshair->activeSelf());
    // Eight kinds in four materials make 32 entries.
    EXPECT_EQ(CHandItemController::indexTable().size(), 32u);
    // The capture has to exist before ShowWeapon runs, or the warning would be missed. ShowWeapon
    // is called directly here, with the weapon hand already empty, so the index must stay at -1.
    engine::log::ScopedCapture log;
    items->ShowWeapon(T::StoneArrow);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "Weapon StoneArrow not set in inspector."));
    EXPECT_EQ(items->weaponIndex, -1);
}

TEST_F(HandWeapons, TheCrosshairWaitsForTheCrossMenuAndALockedOneStaysLocked)
{
    nonPause->OpenMenu(static_cast<int>(ENonpauseMenu::Crossmenu), true, false);
    runner.RunFrames(2);
    ASSERT_TRUE(nonPause->IsInCrossMenu());
    // The bow is taken up while the menu is open and is not selected again afterwards, so closing
    // the menu alone has to bring the crosshair up.
    Hold(T::StoneBow);
    EXPECT_FALSE(crosshair->activeSelf()) << "the HUD stays aside while the menu shows";
    nonPause->CloseCurrentMenu();
    runner.RunFrames(2);
    EXPECT_TRUE(crosshair->activeSelf()) << "the HUD comes back with the bow's crosshair";

    // The lock is set while the bow still shows the crosshair; changing to a sword must hide it
    // without releasing the lock.
    hud->LockVisibility(crosshair, false);
    Hold(T::StoneSword);
    EXPECT_FALSE(crosshair->activeSelf());
    EXPECT_TRUE(hud->IsLocked(crosshair));
}

TEST_F(HandWeapons, EachUsePlaysItsAnimationWhoseEndReArmsTheHand)
{
    const struct
    {
        // The shovel is listed twice because its animation depends on the target: it digs at a
        // block but swings at an NPC.
        T type;
        bool aimingNpc;
        const char* state;
        float reArmed; // seconds after the use when the hand may strike again
    } cases[] = {{T::StonePickAxe, false, "Swing", 0.42f}, {T::IronSword, true, "Swing", 0.42f},
                 {T::GoldKnife, false, "Attack", 0.32f},   {T::DiaSpear, true, "Attack", 0.32f},
                 {T::StoneShovel, false, "Dig", 0.47f},    {T::StoneShovel, true, "Swing", 0.42f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(ToString(c.type)) + " " + c.state);
        Hold(c.type);
        runner.RunFrames(2);
        ASSERT_EQ(State(), "Idle");
        // AnimateUse is called without the hand's own strike, so the flag is cleared by hand; when
        // it turns true later, the animation has set it.
        hand->canDamage = false;
        ASSERT_TRUE(items->AnimateUse(c.aimingNpc));
        // Wrapping the expected state in std::string makes this compare text instead of pointers.
        EXPECT_EQ(CHandItemController::UseTrigger(c.type, c.aimingNpc), std::string(c.state));
        runner.RunFrames(2);
        EXPECT_EQ(State(), c.state);
        // Stops three frames short of the re-arming moment. For 0.42 s that is 21 - 3 = 18 frames;
        // for 0.47 s, 23.5 is cut to 23 and leaves 20.
        const int before = static_cast<int>(c.reArmed / kFrame) - 3;
        // Two of those frames have already run for the state check above.
        runner.RunFrames(before - 2);
        EXPECT_FALSE(hand->canDamage) << "still swinging";
        // Passes the moment by a few frames: for 0.42 s the total is now 24 frames, or 0.48 s.
        runner.RunFrames(6);
        EXPECT_TRUE(hand->canDamage) << "the animation's end re-arms the hand";
        runner.RunFrames(10);
        EXPECT_EQ(State(), "Idle");
    }
    Hold(T::StoneBow);
    EXPECT_FALSE(items->AnimateUse(false)) << "a bow has no use animation; its shot draws it";
    EXPECT_EQ(CHandItemController::UseTrigger(T::Stones, false), nullptr);
}

TEST_F(HandWeapons, TheBowDrawsShootsAndLaysTheNextArrowOnItsStringInItsMaterial)
{
    Hold(T::GoldBow);
    const Ref<GameObject> bow = Model(1, 2);
    // Since the model is shared, its material can only show in the texture coordinates, which is
    // why the head and the arrow are both checked for the shift of two columns for gold.
    EXPECT_EQ(bow, Model(1, 0)) << "one bow model for every material";
    const Ref<CWeapon2> bowParts = bow->GetComponent<CWeapon2>();
    EXPECT_FLOAT_EQ(HeadTile(bow).x, static_cast<float>(ModelTiles::kToolHead.x + 2));
    EXPECT_FLOAT_EQ(bowParts->arrowMesh->sharedMesh()->uv().front().x * 16.0f,
                    static_cast<float>(ModelTiles::kToolHead.x + 2));
    runner.RunFrames(2);

    // A draw the hand did not pay for lets nothing go at its release, and lays the arrow on the string.
    items->ResetAnimations();
    // Starts the draw directly instead of through a tap, so no arrow has been taken from the
    // player.
    items->SetAnimation("StartShoot");
    runner.RunFrames(2);
    EXPECT_EQ(State(), "StartShoot");
    runner.RunFrames(12);
    EXPECT_EQ(State(), "Shoot");
    items->CheckBowAnimations();
    // Hidden by hand, so that finding it active again shows the animation has laid the arrow on
    // the string.
    items->weaponArrow->SetActive(false);
    runner.RunFrames(20);
    EXPECT_TRUE(shots.empty()) << "no arrow was drawn";
    EXPECT_TRUE(items->weaponArrow->activeSelf()) << "the next arrow is laid on the string";
    EXPECT_EQ(State(), "Idle");

    // Called directly, Shoot does what the release does: it passes the arrow's type to the
    // callback and takes the arrow off the string.
    EXPECT_TRUE(items->Shoot({0.0f, 0.0f}, T::GoldArrow));
    EXPECT_EQ(shots, std::vector<EBlockType>{T::GoldArrow});
    EXPECT_FALSE(items->weaponArrow->activeSelf()) << "the arrow left the string";
    EXPECT_EQ(State(), "Idle") << "the release moment itself starts no draw";

    shotLands = false;
    EXPECT_FALSE(items->Shoot({0.0f, 0.0f}, T::GoldArrow)) << "the ring's refusal is the shot's";

    // Back to stone: the bow and its arrow return to the tiles they were mapped onto.
    Hold(T::StoneBow);
    EXPECT_FLOAT_EQ(HeadTile(bow).x, static_cast<float>(ModelTiles::kToolHead.x));
    EXPECT_FLOAT_EQ(bowParts->arrowMesh->sharedMesh()->uv().front().x * 16.0f,
                    static_cast<float>(ModelTiles::kToolHead.x));
    EXPECT_TRUE(items->weaponArrow->activeSelf());
    Hold(T::StonePickAxe);
    EXPECT_FALSE(items->Shoot({0.0f, 0.0f}, T::StoneArrow)) << "no bow, no shot";
}

TEST_F(HandWeapons, APausedGameHoldsTheWeaponStill)
{
    Hold(T::IronAxe);
    runner.RunFrames(2);
    ASSERT_TRUE(items->AnimateUse(false));
    runner.RunFrames(3);
    items->PauseWeaponAnimation();
    const float at = items->actualAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Thirty frames are 0.6 s, longer than the 0.42 s a swing needs to re-arm the hand, so an
    // animation still running would have moved on noticeably.
    runner.RunFrames(30);
    EXPECT_EQ(State(), "Swing");
    EXPECT_FLOAT_EQ(items->actualAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, at);
    // A weapon taken up during the pause waits as well.
    Hold(T::GoldSword);
    EXPECT_EQ(items->actualAnimator->speed, 0.0f);
    items->ResumeWeaponAnimation();
    EXPECT_EQ(items->actualAnimator->speed, 1.0f);
}
