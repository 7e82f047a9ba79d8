#pragma once

#include <string>

#include "engine/core/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "gamecore/CSceneComponent.h"

/// The on-screen movement stick: it shows up where the thumb lands and feeds the virtual axes
/// "Horizontal" and "Vertical" with up to 0.5 of deflection on each.
class Joystick : public CSceneComponent,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler
{
public:
    enum class AxisOption
    {
        Both = 0,
        OnlyHorizontal = 1,
        OnlyVertical = 2
    };

    /// Pixels the knob may travel from its start on each axis; set by the scene.
    float MovementRange = 100.0f;
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    /// Deflection (share of the range) below which the axes keep their values; set by the scene.
    float deadZone = 0.0f;

    void Start() override;
    void OnDestroy() override;
    /// Shows the stick where the thumb landed.
    void SetStart(engine::Vector2 pPosition);
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& pEventData) override;
    void OnPointerUp(engine::PointerEventData& pEventData) override;
    bool IsJoystickHolded() const { return isHolding; }

    bool isHolding = false;

private:
    void UpdateVirtualAxes(engine::Vector3 pPosition);

    engine::Vector3 mCenterPos;
    engine::Vector3 mStartPos;
    bool mUseX = false;
    bool mUseY = false;
};
