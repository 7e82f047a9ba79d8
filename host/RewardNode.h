#pragma once
// The receiver of the host's messages, next to the bridge on its persistent object.
#include "engine/scene/Behaviour.h"

class RewardNode : public engine::Behaviour
{
public:
    /// The host's notice of a fully watched video: runs the bridge's pending grant.
    void RewardSuccess();
    /// Lets the host do its frame's work, then handles its queued messages on the main thread.
    void Update() override;
};
