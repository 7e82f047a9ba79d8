#pragma once
// A fighting unit against the player: it goes for allies, else for the player; a hit stops its sliding.
#include "sandbox/SandboxFighter.h"

#include <vector>

namespace engine
{
class SkinnedMeshRenderer;
}

class SandboxEnemy : public SandboxFighter
{
public:
    /// Parameters used: the flag "Move" and the trigger "Attack".
    engine::Ref<engine::Animator> animator;
    /// Relays the clips' events; its damage event hurts the target.
    engine::Ref<AnimationEvent> aniEvent;
    engine::Ref<engine::SkinnedMeshRenderer> meshrenderer;
    /// The parts that fly off at death.
    std::vector<engine::Ref<BodyDestroyPart>> bodys;

    void Awake() override;

protected:
    void SetMoveFlag(bool pMoving) override;
    void StartAttack() override;
    /// A hit stops the enemy's sliding.
    std::function<void()> HurtCallback() override;
    std::vector<engine::Ref<BodyDestroyPart>>* BodyParts() override { return &bodys; }
};
