/*
 * Runs a boss fight from events and one polled condition. The checks on the parts report when a
 * part goes inactive: the last outer part unlocks the cores, and the last core ends the boss,
 * sends its message and adds the score. Animation events flip the attack phase and the trigger
 * tracks the player; every fixed step joins both with the game state to bring the weapons out or
 * put them away.
 */
#include "sandbox/modes/BurstBoss.h"

#include "sandbox/ActiveChecked.h"
#include "sandbox/AnimationEvent.h"
#include "sandbox/GameMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/weapons/Weapon.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace
{
/// A check counts as gone when its part's object went inactive (or is no more). A part torn down with the
/// boss stays active while it goes, so the end of a scene ends no boss.
bool AllGone(const std::vector<engine::Ref<ActiveChecked>>& pChecks)
{
    // Null entries count as gone and an empty list gives true. With three checks, one still active
    // is enough for false.
    for (const auto& check : pChecks)
        if (check && check->gameObject()->activeInHierarchy()) return false;
    return true;
}
} // namespace

void BurstBoss::Start()
{
    Init();
}

void BurstBoss::Init()
{
    canAttack = attacking = attackState = false;
    m_defeated = false;
    if (animationEvent)
    {
        engine::Ref<BurstBoss> self(this);
        auto before = animationEvent->attackEvent;
        // Wraps the handler already set, which runs first. Init should run once per boss: a second
        // wrap would flip attackState twice per event and so cancel the phase.
        animationEvent->attackEvent = [before, self]
        {
            if (before) before();
            if (self) self->AttackAnimationEvent();
        };
    }
    engine::Ref<BurstBoss> self(this);
    for (const auto& check : centerCheckes)
        if (check)
            check->disabledEvent = [self]
            {
                if (self) self->CenterBodyCheckEvent();
            };
    for (const auto& check : otherCheckes)
        if (check)
            check->disabledEvent = [self]
            {
                if (self) self->OtherBodyCheckEvent();
            };
    for (const auto& core : centerBodys)
        if (core) core->undestruction = true;
    // Hidden directly, because attacking is already false and AttackEvent(false) would return
    // early.
    for (const auto& weapon : weapons)
        if (weapon) weapon->Hide();
}

void BurstBoss::OnTriggerEnter(engine::Collider& pOther)
{
    if (pOther.CompareTag("Player")) canAttack = true;
}

void BurstBoss::OnTriggerExit(engine::Collider& pOther)
{
    if (pOther.CompareTag("Player")) canAttack = false;
}

void BurstBoss::AttackAnimationEvent()
{
    // A plain toggle, so it relies on the clip raising the event in pairs, once at the start and
    // once at the end of the phase.
    attackState = !attackState;
}

void BurstBoss::FixedUpdate()
{
    AttackEvent(attackState && GameMgr::CompareState(GameState::Gaming) && canAttack);
}

void BurstBoss::AttackEvent(bool pState)
{
    // Called every fixed step, so only a change of state reaches the weapons.
    if (pState == attacking) return;
    attacking = pState;
    for (const auto& weapon : weapons)
    {
        if (!weapon) continue;
        if (pState)
            weapon->Show();
        else
            weapon->Hide();
    }
}

void BurstBoss::OtherBodyCheckEvent()
{
    temp_OtherState = AllGone(otherCheckes);
    if (!temp_OtherState) return;
    for (const auto& core : centerBodys)
        if (core) core->undestruction = false;
}

void BurstBoss::CenterBodyCheckEvent()
{
    temp_CenterState = AllGone(centerCheckes);
    if (!temp_CenterState || m_defeated) return;
    // Set before the message and the score, so a further core event cannot end the boss or pay out
    // twice.
    m_defeated = true;
    engine::log::Info("Burst: the boss " + gameObject()->name() + " is destroyed");
    GameMsg::Send(Msg::BURST_BOSSDESTROY);
    GameMgr::Game_DestroyScore(1000);
    Destroy(gameObject());
}
