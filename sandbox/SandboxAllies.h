#pragma once
// A fighting unit on the player's side: it goes for paper figures and enemies, and hits with the damage
// moment of its attack clip.
#include "sandbox/SandboxFighter.h"

#include <vector>

namespace engine
{
class MeshRenderer;
}

class SandboxAllies : public SandboxFighter
{
public:
    /// Parameters used: the flag "Move" and the trigger "Attack".
    engine::Ref<engine::Animator> animator;
    /// Relays the clips' events; its damage event hurts the target.
    engine::Ref<AnimationEvent> aniEvent;
    engine::Ref<engine::MeshRenderer> meshrenderer;
    /// The parts that fly off at death.
    std::vector<engine::Ref<BodyDestroyPart>> bodys;

    void Awake() override;

protected:
    void SetMoveFlag(bool pMoving) override;
    void StartAttack() override;
    std::vector<engine::Ref<BodyDestroyPart>>* BodyParts() override { return &bodys; }
};
