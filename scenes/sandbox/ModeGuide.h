#pragma once
// The tutorial of a mode's first play as its scene lays it out: the start panel, the steps with their
// highlighted controls and tips, Burst's end panel, and the dimming mask with the pointing hand.
#include "sandbox/GameMgr.h"

#include "engine/scene/Ref.h"

namespace engine
{
class Canvas;
}

/// Built after the play views (its steps point at their controls) and before the mode's starter.
void BuildModeGuide(GameMode pMode, const engine::Ref<engine::Canvas>& pGameCanvas);
