#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "gamecore/CPosition3.h"
#include "player/CFirstPersonController.h"
#include "world/services/IFpsController.h"

namespace engine
{
class AudioClip;
}

class CHandPicker;
class CPlayerManager;
class CWorld;

/// The game's movement controller: the first-person walk that knows the block world. It climbs ladders,
/// jumps up onto a one-block ledge by itself, slows down for a moment after leaving a ladder, tests the
/// cell under the feet for spikes on landing and chooses footstep sounds by the ground.
class CVNFpsController : public CFirstPersonController, public IFpsController
{
public:
    enum class EFootstepSoundType
    {
        None = 0,
        Normal = 1,
        Wet = 2,
        Snow = 3,
        Sand = 4
    };
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    /// Seconds of the slow phase after a ladder; set by the scene.
    float freezeTime = 0.5f;
    Clips normalFootstepSounds;
    Clips wetFootstepSounds;
    Clips sandFootstepSounds;
    Clips snowFootstepSounds;

    /// Set by the scene, else taken at wake-up (the player state beside it, the world and the hand from the
    /// game scene controller).
    engine::Ref<CPlayerManager> player;
    engine::Ref<CHandPicker> handPicker;
    engine::Ref<CWorld> world;

    void Awake() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& pHit) override;

    bool isGrounded() const override;
    /// Holds the body where it is while the level around the player is being built.
    void DeactivateGravity();
    void ActivateGravity();
    bool gravityActive() const { return m_gravityOn; }
    /// Forgets the touches in flight (after a pause, so no stale drag turns the view).
    void ResetTouchTracker();
    int touchResets() const { return m_touchResets; }
    void SwitchFootstepsSound(EFootstepSoundType pType);
    /// The footstep set in use; none for EFootstepSoundType::None.
    const Clips* footstepSounds() const { return m_footsteps; }

    bool climbing() const { return m_Climb; }
    bool stuckOnLadder() const { return m_Stick; }
    bool slowPhase() const { return m_freezeAxis; }
    /// Whether the next frame jumps by itself.
    bool jumpLatched() const { return m_JumpNext; }

private:
    CPosition3 cell() const;
    bool IsLadder(const CPosition3& pCell) const;
    bool CanClimb() const { return IsLadder(cell()); }
    /// The cell at the position holds nothing a body stands on (empty, or a block with only a box collider).
    bool CheckBlockForjump(const engine::Vector3& pPosition) const;
    bool CanJumpOver(const engine::Vector3& pOffset) const;
    bool CanJumpOverCollider(const engine::Vector3& pDirection, const engine::Vector3& pNormal) const;
    void CheckAutoJump(const engine::ControllerColliderHit& pHit);
    void CheckSpikes();
    float PitchFactor() const;

    bool m_Climb = false;
    bool m_Stick = false;
    bool m_Climbed = false;
    bool m_freezeAxis = false;
    /// Long past, so that before any ladder no wall push counts as leaving one.
    float m_freezeAxisTime = -1.0e9f;
    bool m_gravityOn = true;
    int m_touchResets = 0;
    const Clips* m_footsteps = &normalFootstepSounds;
};
