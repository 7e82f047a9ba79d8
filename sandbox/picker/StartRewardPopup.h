#pragma once
// The start-of-game offer: one picker entry for a rewarded video.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class SandboxSelect;

class StartRewardPopup : public engine::Behaviour
{
public:
    /// The offered entry.
    engine::Ref<SandboxSelect> sandboxSelect;

    /// The offer's button: after the video the entry is chosen and the gravity gun taken.
    void reward();
};
