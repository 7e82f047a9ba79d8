// In "MainGame" the hotbar's slots choose what the hand holds: a block drawn as the held cell, a weapon's
// model with the bow's crosshair, and a pause holds the weapon's animation until the game goes on.
#include <gtest/gtest.h>

#include "MainGameFixture.h"

#include "engine/anim/Animator.h"
#include "player/CBottomBarManager.h"
#include "player/CHandItemController.h"
#include "player/CHandPicker.h"
#include "player/CInHandChunk.h"
#include "player/CPlayerManager.h"
#include "world/services/DamageInfo.h"
#include "world/storage/CStorage.h"

using MainGameHeldItem = MainGameFixture;

TEST_F(MainGameHeldItem, TheSelectedSlotsItemIsWhatTheHandHoldsAndShows)
{
    engine::Ref<CGameController> game = Enter("Held");
    ASSERT_TRUE(game);
    const engine::Ref<CBottomBarManager> bar = game->bottomBar;
    const engine::Ref<CHandPicker> hand = game->handPickerRef;
    const engine::Ref<CHandItemController> weapons = game->handItemController;
    const engine::Ref<CInHandChunk> held = game->playerManagerRef->handChunk;
    ASSERT_TRUE(bar && hand && weapons && held);
    const engine::Ref<engine::GameObject> crosshair = weapons->crosshair;
    ASSERT_TRUE(crosshair);

    // A new survival world: planks in slot 0, drawn as the held cell.
    EXPECT_EQ(hand->HandedBlock(), EBlockType::PlankWood);
    ASSERT_NE(held->blockData, nullptr);
    EXPECT_EQ(held->blockData->type, EBlockType::PlankWood);
    EXPECT_EQ(weapons->weaponIndex, -1);

    const struct
    {
        int slot;
        EBlockType type;
        int model;
        bool crosshair;
    } slots[] = {{1, EBlockType::StoneSword, 7, false},
                 {3, EBlockType::StoneBow, 1, true},
                 {2, EBlockType::StoneAxe, 0, false},
                 {4, EBlockType::Torch, -1, false}};
    for (const auto& s : slots)
    {
        SCOPED_TRACE(s.slot);
        bar->ItemClick(s.slot);
        runner.Step();
        EXPECT_EQ(hand->HandedBlock(), s.type);
        EXPECT_EQ(weapons->weaponIndex, s.model);
        EXPECT_EQ(crosshair->activeSelf(), s.crosshair);
        // The held cell draws what is no weapon; a weapon is drawn by its model instead.
        EXPECT_EQ(held->blockData != nullptr, s.model == -1);
    }
    EXPECT_TRUE(held->torchLit());

    // A pause holds the swing where it is.
    bar->ItemClick(2);
    runner.RunFrames(2);
    ASSERT_TRUE(weapons->AnimateUse(false));
    runner.RunFrames(3);
    game->SetPause(true);
    const float at = weapons->actualAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    runner.RunFrames(10);
    EXPECT_FLOAT_EQ(weapons->actualAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, at);
    game->SetPause(false);
    runner.RunFrames(3);
    EXPECT_GT(weapons->actualAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, at);
}

TEST_F(MainGameHeldItem, DeathPutsTheHeldItemAwayAndARespawnSelectsSlotZero)
{
    engine::Ref<CGameController> game = Enter("HeldRespawn");
    ASSERT_TRUE(game);
    const engine::Ref<CBottomBarManager> bar = game->bottomBar;
    const engine::Ref<CPlayerManager> player = game->playerManagerRef;
    const engine::Ref<CInHandChunk> held = player->handChunk;
    bar->ItemClick(3);
    ASSERT_EQ(game->handPickerRef->HandedBlock(), EBlockType::StoneBow);

    while (!player->GetDamage(DamageInfo(30, EWeaponType::Sword, 0.0f), false)) {}
    EXPECT_FALSE(held->gameObject()->activeSelf()) << "the dead hold nothing in view";
    game->storage()->WaitForWrites();
    player->Respawn();
    EXPECT_EQ(game->handPickerRef->HandedBlock(), EBlockType::None) << "empty until the level is back";
    EXPECT_EQ(game->handItemController->weaponIndex, -1);
    ASSERT_TRUE(runner.RunUntil([&] { return !game->loading(); }, 200));
    runner.Step();
    EXPECT_TRUE(held->gameObject()->activeSelf());
    EXPECT_EQ(bar->SelectedIndex, 0);
    // Half the item types were lost at random; the hand holds whatever slot 0 still has.
    EXPECT_EQ(game->handPickerRef->HandedBlock(), bar->barItems[0]);
    for (EBlockType type : bar->barItems)
    {
        if (type == EBlockType::None) continue;
        EXPECT_GT(player->GetAmountItem(type), 0) << ToString(type);
    }
}
