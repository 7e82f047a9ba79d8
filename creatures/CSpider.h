#pragma once

#include "creatures/CEnemyNpc.h"

/// The spider: an enemy that climbs block walls up and down toward the player.
class CSpider : public CEnemyNpc
{
public:
    bool climbing = false;
    /// 1 up, -1 down, 0 none.
    float climbingSpeed = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void SetData(bool pClimbing) override;
    void RecomputeVelocity() override;
    CSerializedNPC Save() const override;
    void NormalBehaviour() override;
    void FollowingBehaviour() override;

    /// A wall in the rows from pMinRow to pMaxRow; the first row without one is tolerated while another holds it.
    bool HaveBlocksToClimb(int pMinRow, int pMaxRow) const;
    bool hasSpaceUp() const;
    bool hasSpaceDown() const;
    bool canClimbUp() const;
    bool canClimbDown() const;
    void StartClimb(float pVerticalSpeed);
    void StopClimb();
    void NormalClimbingBehaviour();
    void NormalBasicBehaviour();
    void FollowingClimbingBehaviour();
    void FollowingBasicBehaviour();
};
