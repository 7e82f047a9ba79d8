#pragma once
// A Burst boss: destructible voxel parts round protected cores. The cores refuse every hit until all the
// other parts are gone; the last core gone ends the boss with +1000. Its laser eyes come out while its
// attack clip is in its attack phase, the game runs and the player is inside its reach.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Shardwork
{
class DynamicVoxelObj;
}
class ActiveChecked;
class AnimationEvent;
class Weapon;

class BurstBoss : public engine::Behaviour
{
public:
    std::vector<engine::Ref<Shardwork::DynamicVoxelObj>> centerBodys;
    /// One per core, on the core's object.
    std::vector<engine::Ref<ActiveChecked>> centerCheckes;
    std::vector<engine::Ref<Shardwork::DynamicVoxelObj>> otherBodys;
    std::vector<engine::Ref<ActiveChecked>> otherCheckes;
    /// Its laser eyes.
    std::vector<engine::Ref<Weapon>> weapons;
    int attackRange = 200;
    /// The player is inside its trigger.
    bool canAttack = false;
    /// The weapons are out.
    bool attacking = false;
    /// Toggled at the start and the end of the attack clip's attack phase.
    bool attackState = false;
    engine::Ref<AnimationEvent> animationEvent;
    bool temp_CenterState = false;
    bool temp_OtherState = false;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& pOther) override;
    void OnTriggerExit(engine::Collider& pOther) override;

    void Init();
    void AttackAnimationEvent();
    void AttackEvent(bool pState);
    /// An other part went inactive: the cores open once every other part is gone.
    void OtherBodyCheckEvent();
    /// A core went inactive: the boss ends once every core is gone.
    void CenterBodyCheckEvent();

private:
    bool m_defeated = false;
};
