#pragma once
// Turns a model (a preview in a menu) by pointer drags, with optional auto-rotation and coasting after a
// drag.
#include "framework/base/CExtendedComponent.h"

#include "engine/core/Vector.h"

#include <cstdint>

namespace engine
{
class BaseEventData;
class EventTrigger;
} // namespace engine

namespace TolvarEngine
{
class CModelRotator : public CExtendedComponent
{
public:
    enum class EAxis : std::int32_t
    {
        X = 0,
        Y = 1,
        Z = 2,
        None = 3
    };
    enum class EControlAxis : std::int32_t
    {
        X = 0,
        Y = 1,
        None = 2
    };

    struct SAxisMoveInfo
    {
        /// True while turning the positive way.
        bool MoveDirection = false;
        bool IsAutoRotate = false;
        /// Degrees per physics step.
        float Value = 0.0f;
        void ComputeDirection()
        {
            if (Value != 0.0f) MoveDirection = Value > 0.0f;
        }
    };

    engine::Ref<engine::GameObject> objectToRotate;
    /// Delivers the drag events; the one on this object when not set.
    engine::Ref<engine::EventTrigger> eventTrigger;
    /// Kept for the scenes; drags of any pointer use touchSensitivity.
    float mouseSensitivity = 1.0f;
    /// Degrees per physics step per unit of drag distance.
    float touchSensitivity = 0.1f;
    /// Speed lost per physics step while coasting.
    float smoothness = 0.2f;
    /// Coast after a drag.
    bool smoothMoving = false;
    EAxis axisToRotate1 = EAxis::Y;
    float axis1Autorotate = 0.0f;
    float axis1MaxRotationSpeed = 30.0f;
    EControlAxis controlAxis1 = EControlAxis::X;
    EAxis axisToRotate2 = EAxis::None;
    float axis2Autorotate = 0.0f;
    float axis2MaxRotationSpeed = 30.0f;
    EControlAxis controlAxis2 = EControlAxis::None;
    bool isDragging = false;
    SAxisMoveInfo axis1;
    SAxisMoveInfo axis2;
    engine::Vector3 rotateVec;
    /// The latest pointer position, and the one the drag is measured from.
    engine::Vector2 lastPosNew;
    engine::Vector2 actualPosNew;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void OnPointerDown(engine::BaseEventData& pData);
    void OnDrag(engine::BaseEventData& pData);
    void OnDragEnd(engine::BaseEventData& pData);

    void RotateModel();
    /// Coasting: each axis slows towards its auto-rotation speed in the direction it last turned.
    void ReduceMovement();
    void StartAutoRotateAxis1(float pValue);
    void StartAutoRotateAxis2(float pValue);
    void EndAutoRotate1();
    void EndAutoRotate2();
    void StopMovement();
    bool HasAnyAxisValue() const { return axis1.Value != 0.0f || axis2.Value != 0.0f; }
    bool IsAnyAxisAutoRotating() const { return axis1.IsAutoRotate || axis2.IsAutoRotate; }
    float GetAxisXDelta() const { return -(lastPosNew.x - actualPosNew.x) * touchSensitivity; }
    float GetAxisYDelta() const { return -(lastPosNew.y - actualPosNew.y) * touchSensitivity; }

private:
    float DeltaOf(EControlAxis pAxis) const;
    static void Coast(SAxisMoveInfo& pAxis, float pAutorotate, float pMaxSpeed, float pSmoothness);
};
} // namespace TolvarEngine
