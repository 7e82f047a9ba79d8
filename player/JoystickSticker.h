#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Transform;
}
class Joystick;

/// The touch area of the left part of the screen: a thumb landing there brings the stick up under it.
class JoystickSticker : public CSceneComponent,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IDragHandler
{
public:
    /// Set by the scene.
    engine::Ref<Joystick> joystickButton;
    engine::Ref<engine::Transform> joystickButtonTransform;

    void OnPointerDown(engine::PointerEventData& pEventData) override;
    void OnDrag(engine::PointerEventData& pEventData) override;
    void OnPointerUp(engine::PointerEventData& pEventData) override;
};
