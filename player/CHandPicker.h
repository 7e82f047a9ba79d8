#pragma once

#include "engine/scene/Ref.h"
#include "player/CInfoPlayerManager.h"
#include "gamecore/CSceneComponent.h"
#include "world/services/IHandPicker.h"

/// The hand that builds, breaks, strikes and eats. Its touch handling joins it with the player's
/// controls; the world already asks it where the player aims.
class CHandPicker : public CSceneComponent, public IHandPicker
{
public:
    /// The HUD icons that the player's changes pulse; set by the scene.
    engine::Ref<CInfoPlayerManager> InfoPlayerManager;

    CPosition3 AimedBlockPos() const override { return aimedBlock; }
    const CBlock* lastBuiltBlock() const override { return nullptr; }

    CPosition3 aimedBlock{0, 0, 0};
};
