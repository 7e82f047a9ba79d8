/*
 * Rotates a model from pointer drags and, when configured, by itself. Start connects the pointer
 * events, whose handlers record positions and the drag state; Update turns these into a Value per
 * axis, and FixedUpdate applies the values to the model. After a release the values remain, and
 * with smoothMoving they are reduced step by step towards the automatic speed.
 */
#include "framework/effects/CModelRotator.h"

#include "framework/debug/CDebug.h"

#include "engine/core/Log.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace TolvarEngine
{
namespace
{
// None maps to the zero vector, though RotateModel skips such an axis before asking.
engine::Vector3 AxisVector(CModelRotator::EAxis pAxis)
{
    switch (pAxis)
    {
    case CModelRotator::EAxis::X:
        return engine::Vector3::right();
    case CModelRotator::EAxis::Y:
        return engine::Vector3::up();
    case CModelRotator::EAxis::Z:
        return engine::Vector3::forward();
    case CModelRotator::EAxis::None:
        break;
    }
    return engine::Vector3::zero();
}
} // namespace

void CModelRotator::Awake()
{
    lastPosNew = actualPosNew = engine::Vector2::zero();
    isDragging = false;
    axis1 = {};
    axis2 = {};
    // The absolute value lets either direction start the rotation, while a setting such as 0.0005
    // counts as none.
    if (std::fabs(axis1Autorotate) > 0.001f)
    {
        axis1.IsAutoRotate = true;
        axis1.Value = axis1Autorotate;
    }
    if (std::fabs(axis2Autorotate) > 0.001f) StartAutoRotateAxis2(axis2Autorotate);
}

void CModelRotator::Start()
{
    // An assigned eventTrigger takes precedence over one on the same object.
    engine::Ref<engine::EventTrigger> trigger =
        eventTrigger ? eventTrigger : GetComponent<engine::EventTrigger>();
    if (!trigger)
    {
        engine::log::Error(
            "CModelRotator potřebuje mít EventTrigger na stejném objectu nebo jeho referenci v "
            "eventTrigger proměnné");
        // Without a trigger no drag arrives, but FixedUpdate can still rotate the model
        // automatically.
        return;
    }
    // The trigger may sit on another object and outlive this component.
    const engine::Ref<CModelRotator> self(this);
    trigger->AddListener(engine::EventTriggerType::PointerDown,
                         [self](engine::BaseEventData& pData)
                         {
                             if (self) self->OnPointerDown(pData);
                         });
    trigger->AddListener(engine::EventTriggerType::Drag,
                         [self](engine::BaseEventData& pData)
                         {
                             if (self) self->OnDrag(pData);
                         });
    trigger->AddListener(engine::EventTriggerType::EndDrag,
                         [self](engine::BaseEventData& pData)
                         {
                             if (self) self->OnDragEnd(pData);
                         });
}

// The position comes from the event itself, so the mouse drives the model as a finger does.
void CModelRotator::OnPointerDown(engine::BaseEventData& pData)
{
    // Cleared before the type check, so a press drops the current speed even when the event data
    // is of another type.
    axis1.Value = 0.0f;
    axis2.Value = 0.0f;
    const auto* pointer = dynamic_cast<const engine::PointerEventData*>(&pData);
    if (!pointer)
    {
        CDebug::LogError("Nastala chyba pri typovani data v OnBeginDrag!");
        return;
    }
    lastPosNew = actualPosNew = pointer->position;
    isDragging = true;
}

void CModelRotator::OnDrag(engine::BaseEventData& pData)
{
    const auto* pointer = dynamic_cast<const engine::PointerEventData*>(&pData);
    if (!pointer)
    {
        CDebug::LogError("Nastala chyba pri typovani data v OnDrag!");
        return;
    }
    lastPosNew = pointer->position;
}

void CModelRotator::OnDragEnd(engine::BaseEventData& pData)
{
    const auto* pointer = dynamic_cast<const engine::PointerEventData*>(&pData);
    if (!pointer)
    {
        CDebug::LogError("Nastala chyba pri typovani data v OnDragEnd!");
        return;
    }
    lastPosNew = actualPosNew = pointer->position;
    isDragging = false;
    // The values from the last Update are kept, and coasting starts from them.
    axis1.ComputeDirection();
    axis2.ComputeDirection();
}

float CModelRotator::DeltaOf(EControlAxis pAxis) const
{
    // None would end up with the Y delta, so Update filters it out before calling.
    return pAxis == EControlAxis::X ? GetAxisXDelta() : GetAxisYDelta();
}

void CModelRotator::Update()
{
    if (!isDragging) return;
    // An axis without a control is not overwritten by the drag and keeps the Value it had.
    if (controlAxis1 != EControlAxis::None) axis1.Value = DeltaOf(controlAxis1);
    if (controlAxis2 != EControlAxis::None) axis2.Value = DeltaOf(controlAxis2);
    axis1.ComputeDirection();
    axis2.ComputeDirection();
    lastPosNew = actualPosNew;
}

void CModelRotator::FixedUpdate()
{
    if (IsAnyAxisAutoRotating() || isDragging) RotateModel();
    if (smoothMoving && !isDragging)
    {
        // Rotates before slowing down, so this step still uses the speed reached so far.
        RotateModel();
        ReduceMovement();
    }
}

void CModelRotator::RotateModel()
{
    if (!objectToRotate) return;
    const engine::Ref<engine::Transform> t = objectToRotate->transform();
    // Value is the angle for one call and is not scaled by time. World space keeps the second axis
    // fixed whatever the first rotation did.
    if (axisToRotate1 != EAxis::None) t->Rotate(AxisVector(axisToRotate1), axis1.Value, engine::Space::World);
    if (axisToRotate2 != EAxis::None) t->Rotate(AxisVector(axisToRotate2), axis2.Value, engine::Space::World);
}

void CModelRotator::Coast(SAxisMoveInfo& pAxis, float pAutorotate, float pMaxSpeed, float pSmoothness)
{
    // Value 5 with smoothness 0.5, autorotate 1 and maximum 4 becomes 4.5, is capped to 4, then
    // falls by 0.5 a step until it rests at 1. The other branch mirrors this: -5 goes to -4 and
    // rests at -1, so the model keeps turning the way it was dragged.
    if (pAxis.MoveDirection)
        pAxis.Value = std::min(std::max(pAxis.Value - pSmoothness, pAutorotate), pMaxSpeed);
    else
        pAxis.Value = std::max(std::min(pAxis.Value + pSmoothness, -pAutorotate), -pMaxSpeed);
}

void CModelRotator::ReduceMovement()
{
    Coast(axis1, axis1Autorotate, axis1MaxRotationSpeed, smoothness);
    Coast(axis2, axis2Autorotate, axis2MaxRotationSpeed, smoothness);
}

// The value replaces the configured speed, so it is also the speed Coast settles at later.
void CModelRotator::StartAutoRotateAxis1(float pValue)
{
    axis1Autorotate = pValue;
    axis1.IsAutoRotate = true;
    axis1.Value = pValue;
}

void CModelRotator::StartAutoRotateAxis2(float pValue)
{
    axis2Autorotate = pValue;
    axis2.IsAutoRotate = true;
    axis2.Value = pValue;
}

// Drops the flag but keeps axis1Autorotate, which stays the limit that Coast works towards.
void CModelRotator::EndAutoRotate1()
{
    axis1.IsAutoRotate = false;
    axis1.Value = axis1Autorotate;
    axis1.ComputeDirection();
}

void CModelRotator::EndAutoRotate2()
{
    axis2.IsAutoRotate = false;
    axis2.Value = axis2Autorotate;
    axis2.ComputeDirection();
}

// Clears only the current speeds. The flags and configured speeds stay, so with smoothMoving a
// positive automatic speed can return through Coast.
void CModelRotator::StopMovement()
{
    axis1.Value = 0.0f;
    axis2.Value = 0.0f;
}
} // namespace TolvarEngine
