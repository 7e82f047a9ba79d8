#pragma once
// The sandbox player as both modes lay it out: the body with its camera, the gravity gun, the weapons and
// props carried, the throwable hammer, the trailing marker, and the play controls bound to its actions.
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

namespace engine
{
class Canvas;
class GameObject;
} // namespace engine
class Player;

struct SandboxPlayerRig
{
    /// Where the player stands at the start.
    engine::Vector3 spawn{0, 0, 0};
    /// Jetpack energy at the start (10 fills the ring).
    float energy = 10.0f;
};

/// Builds the player around pCamera (which becomes its view) and its controls on pCanvas.
engine::Ref<Player> BuildSandboxPlayer(const SandboxPlayerRig& pRig,
                                       const engine::Ref<engine::GameObject>& pCamera,
                                       const engine::Ref<engine::Canvas>& pCanvas);
