#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "framework/base/CExtendedComponent.h"

namespace engine
{
class Animator;
}

/// The menu scene's camera: one of its flights over the world, chosen at random.
class CCameraMovement : public TolvarEngine::CExtendedComponent
{
public:
    static constexpr const char* C_PARAMETER = "currentAnimation";

    engine::Ref<engine::Animator> animator;
    int currentAnimation = 0;
    /// The flights' clip names; set by the scene.
    std::vector<std::string> animations;

    void Awake() override;
    /// Picks a flight from 1 to the number of flights.
    void ChangeAnimation();
};
