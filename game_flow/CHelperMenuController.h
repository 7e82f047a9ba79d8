#pragma once

#include "engine/scene/Ref.h"
#include "framework/base/CExtendedComponent.h"

namespace engine
{
class GameObject;
}

namespace TolvarEngine
{
class CScaleAnimationComponent;
}

/// The new-world hint of the menu scene: the texture-pack arrow pulses until it was used once (stored),
/// then the new-world button pulses instead.
class CHelperMenuController : public TolvarEngine::CExtendedComponent
{
public:
    /// The stored flag: the hint was followed.
    static constexpr const char* C_HINT_KEY = "1";

    // Set by the scene.
    engine::Ref<engine::GameObject> buttonArrowRight;
    engine::Ref<engine::GameObject> buttonNewGame;
    engine::Ref<TolvarEngine::CScaleAnimationComponent> arrowRightScaleAnim;
    engine::Ref<TolvarEngine::CScaleAnimationComponent> buttonNewGameAnim;

    void Awake() override;
    /// The texture-pack carousel's right arrow was used.
    void DeactiveCreateNewGameArrowHelp();
};
