/*
 * Drives a four-wheeled car from held buttons. Each frame Update measures the speed, turns the
 * buttons into changes of the throttle, steering and drift axes, and writes these to the wheel
 * colliders as torque, angle and grip; the wheel meshes then copy the collider poses. Until Init
 * has run, Update and collisions return at once. Enter and Leave hand the car to and from the
 * player, Take and Put switch its wheels off and on around being carried. Coasting and grip
 * recovery also run on named timers, which driving input cancels.
 */
#include "sandbox/VehicleCar.h"

#include "sandbox/DataMgr.h"
#include "sandbox/GameInput.h"
#include "sandbox/GameMsg.h"
#include "sandbox/HealthItem.h"
#include "sandbox/Msg.h"
#include "sandbox/SandboxItem.h"
#include "sandbox/player/LookJoystick.h"
#include "sandbox/weapons/VoxelContactRule.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/FreeLookCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Names of the timed calls. Starting and cancelling must use the same name, or the timer keeps
// running.
constexpr const char* kDecelerate = "DecelerateCar";
constexpr const char* kRecover = "RecoverTraction";

// Lands exactly on the target instead of overshooting: with a step of 0.5 towards 0, 1.2 becomes
// 0.7 and 0.3 becomes 0.
float MoveTowards(float pFrom, float pTo, float pStep)
{
    if (std::fabs(pTo - pFrom) <= pStep) return pTo;
    return pFrom + (pTo > pFrom ? pStep : -pStep);
}

float Lerp(float pFrom, float pTo, float pT)
{
    return pFrom + (pTo - pFrom) * pT;
}

/// Whole km/h as the speed limits compare them: to the nearest, halves to even.
float RoundedSpeed(float pSpeed)
{
    return std::nearbyint(pSpeed);
}
} // namespace

// Member pointers let one loop treat the four wheels alike. mTemplateFriction is indexed by the
// same positions.
const VehicleCar::WheelSlot VehicleCar::kWheels[4] = {
    {&VehicleCar::frontLeftCollider, &VehicleCar::frontLeftMesh, &VehicleCar::FLwheelFriction,
     &VehicleCar::FLWextremumSlip},
    {&VehicleCar::frontRightCollider, &VehicleCar::frontRightMesh, &VehicleCar::FRwheelFriction,
     &VehicleCar::FRWextremumSlip},
    {&VehicleCar::rearLeftCollider, &VehicleCar::rearLeftMesh, &VehicleCar::RLwheelFriction,
     &VehicleCar::RLWextremumSlip},
    {&VehicleCar::rearRightCollider, &VehicleCar::rearRightMesh, &VehicleCar::RRwheelFriction,
     &VehicleCar::RRWextremumSlip},
};

void VehicleCar::Awake()
{
    carRigidbody = GetComponent<engine::Rigidbody>();
    if (carRigidbody) carRigidbody->SetCenterOfMass(bodyMassCenter);
    if (cameraFreeLook)
    {
        cameraFreeLook->xAxis.maxSpeed = GameInput::VehicleAxisX();
        cameraFreeLook->yAxis.maxSpeed = GameInput::VehicleAxisY();
    }
    // Kept before driving can loosen the curves; Init puts them back whenever the car is placed.
    for (int i = 0; i < 4; ++i)
        if (const auto& wheel = this->*kWheels[i].wheel) mTemplateFriction[i] = wheel->sidewaysFriction;
    mTemplateFrictionKept = true;
}

float VehicleCar::SpeedometerRpm() const
{
    return frontLeftCollider ? frontLeftCollider->rpm() : 0.0f;
}

void VehicleCar::Update()
{
    if (!inited) return;
    const float radius = frontLeftCollider ? frontLeftCollider->radius : 0.0f;
    // Circumference times turns per minute gives metres per minute, and 60 / 1000 makes that km/h:
    // a radius of 0.4 at 500 turns gives about 75.
    carSpeed = 2.0f * std::numbers::pi_v<float> * radius * SpeedometerRpm() * 60.0f / 1000.0f;
    if (carRigidbody)
    {
        const engine::Vector3 local = transform()->InverseTransformDirection(carRigidbody->velocity());
        localVelocityX = local.x;
        localVelocityZ = local.z;
    }

    if (driving)
    {
        const bool forward = GameInput::Accelerate();
        const bool reverse = GameInput::Brake();
        const bool left = GameInput::TurnLeft();
        const bool right = GameInput::TurnRight();
        const bool handbrake = GameInput::Handbrake();
        if (forward)
        {
            // The coasting timer has to go first, or its next call would clear the motor torque
            // set here.
            CancelDeceleration();
            GoForward();
        }
        // With both pedals held both branches run, and the torque written last, by GoReverse,
        // stands.
        if (reverse)
        {
            CancelDeceleration();
            GoReverse();
        }
        if (left) TurnLeft();
        if (right) TurnRight();
        if (handbrake)
        {
            CancelDeceleration();
            Handbrake();
        }
        else
            RecoverTraction();
        if (!reverse && !forward) ThrottleOff();
        // The flag prevents a new repeating call in each frame without a pedal. It stays set after
        // DecelerateCar has ended its own timer, so a standing car does not restart it; the next
        // pedal or handbrake clears it.
        if (!reverse && !forward && !handbrake && !deceleratingCar)
        {
            InvokeRepeating(
                kDecelerate, [this] { DecelerateCar(); }, 0.0f, kDecelerationPeriod);
            deceleratingCar = true;
        }
        // Straighten until the wheels are within a degree: the axis alone reaches 0 before they do.
        const bool wheelsTurned = frontLeftCollider && std::fabs(frontLeftCollider->steerAngle) >= 1.0f;
        if (!left && !right && (steeringAxis != 0.0f || wheelsTurned)) ResetSteeringAngle();
        if (cameraFreeLook)
        {
            const engine::Ref<LookJoystick> look = GameInput::VehicleLook();
            cameraFreeLook->xAxis.inputValue = look ? look->Horizontal() : 0.0f;
            cameraFreeLook->yAxis.inputValue = look ? look->Vertical() : 0.0f;
        }
    }
    else
    {
        ThrottleOff();
        if (steeringAxis != 0.0f) ResetSteeringAngle();
    }
    AnimateWheelMeshes();
}

void VehicleCar::OnCollisionEnter(const engine::Collision& pCollision)
{
    if (!inited) return;
    const float speed = pCollision.relativeVelocity.magnitude();
    // Damage grows with impact speed and is capped at atkDamage from 50 upwards: a contact at 20
    // with atkDamage 100 hurts for 40. A car held by the gravity gun hurts no unit, but the
    // contact still reaches the rule below.
    if (!taking && sandbox && pCollision.gameObject)
        if (auto health = pCollision.gameObject->GetComponent<HealthItem>())
            health->Hurt(std::min(speed / 50.0f, 1.0f) * static_cast<float>(sandbox->atkDamage));
    VoxelContactRule rule;
    rule.minCollisionRelative = minCollisionRelative;
    rule.destructionRadius = destructionRadius;
    rule.useRelativeVelocity = useRelativeVelocity;
    rule.useObjScale = useObjScale;
    rule.destructionType = destructionType;
    rule.Apply(pCollision);
}

void VehicleCar::Init()
{
    Vehicle::Init();
    SetColliderRole("Untagged", "VehicleObj");
    if (engineSound)
    {
        engineSound->Stop();
        engineSound->SetEnabled(false);
    }
    if (checkHolder) checkHolder->SetActive(true);
    if (cameraHolder) cameraHolder->SetActive(false);
    // A car back from the pool may have gone there with its grip loosened by the handbrake.
    driftingAxis = 0.0f;
    isTractionLocked = false;
    for (int i = 0; i < 4; ++i)
    {
        const auto& wheel = this->*kWheels[i].wheel;
        if (!wheel) continue;
        // Must come before the two copies below. Otherwise a loosened slip would be taken for the
        // base grip, and the next drift would loosen it further.
        if (mTemplateFrictionKept) wheel->sidewaysFriction = mTemplateFriction[i];
        this->*kWheels[i].curve = wheel->sidewaysFriction;
        this->*kWheels[i].baseSlip = wheel->sidewaysFriction.extremumSlip;
    }
}

void VehicleCar::Enter()
{
    if (DataMgr::Sound() && engineSound)
    {
        engineSound->SetEnabled(true);
        engineSound->Play();
    }
    if (checkHolder) checkHolder->SetActive(false);
    // The driver starts out looking over the car's roof, whichever way it stands.
    if (cameraFreeLook) cameraFreeLook->xAxis.value = cameraFreeLook->TargetHeading();
    if (cameraHolder) cameraHolder->SetActive(true);
    // Whatever looks for the player by tag or layer now finds the car's body.
    SetColliderRole("Player", "Player");
    driving = true;
}

void VehicleCar::Leave()
{
    SetColliderRole("Untagged", "VehicleObj");
    if (engineSound)
    {
        engineSound->Stop();
        engineSound->SetEnabled(false);
    }
    if (cameraHolder) cameraHolder->SetActive(false);
    if (checkHolder) checkHolder->SetActive(true);
    driving = false;
}

void VehicleCar::Take()
{
    // The empty reference withdraws the offer to get in directly, without relying on a trigger
    // exit once the zone is off.
    GameMsg::Send<engine::Ref<Vehicle>>(Msg::UPDATE_GETVEHICLE, engine::Ref<Vehicle>());
    SetWheelsEnabled(false);
    if (checkHolder) checkHolder->SetActive(false);
    SetEnabled(false);
    taking = true;
}

void VehicleCar::Put()
{
    // Undoes Take except for the offer to get in, which the trigger zone sends when the player
    // enters it.
    SetWheelsEnabled(true);
    if (checkHolder) checkHolder->SetActive(true);
    SetEnabled(true);
    taking = false;
}

void VehicleCar::GoForward()
{
    UpdateDrifting();
    // The axis gains 3 per second, so rest to full throttle takes a third of a second. Coming from
    // reverse it first climbs through zero, and the torque stays negative until then.
    throttleAxis = std::min(throttleAxis + engine::Time::deltaTime() * 3.0f, 1.0f);
    // Full throttle with the default multiplier of 2 puts 1 x 2 x 50 = 100 on each wheel. With the
    // default limit of 90, 89.4 km/h rounds to 89 and still drives, while 89.5 rounds to 90 and
    // gets no torque.
    if (RoundedSpeed(carSpeed) < static_cast<float>(maxSpeed))
        SetDrive(throttleAxis * static_cast<float>(accelerationMultiplier) * 50.0f, true);
    else
        SetDrive(0.0f, false);
    const engine::Ref<LookJoystick> look = GameInput::VehicleLook();
    // The camera swings back behind the car only while the player is not turning the view; a
    // missing joystick counts as no input.
    SetRecentering(!(look && look->HaveInput()));
}

void VehicleCar::GoReverse()
{
    UpdateDrifting();
    throttleAxis = std::max(throttleAxis - engine::Time::deltaTime() * 3.0f, -1.0f);
    // Only the size of the speed counts, so rolling forwards at 60 km/h is already over the
    // default reverse limit of 45.
    if (std::fabs(RoundedSpeed(carSpeed)) < static_cast<float>(maxReverseSpeed))
        SetDrive(throttleAxis * static_cast<float>(accelerationMultiplier) * 50.0f, true);
    else
        SetDrive(0.0f, false);
    const engine::Ref<LookJoystick> look = GameInput::VehicleLook();
    SetRecentering(!(look && look->HaveInput()));
}

void VehicleCar::TurnLeft()
{
    // At the default steeringSpeed of 0.5 the axis moves 5 per second, from centre to full lock in
    // 0.2 s.
    steeringAxis = std::max(steeringAxis - engine::Time::deltaTime() * 10.0f * steeringSpeed, -1.0f);
    SteerFrontWheels();
}

void VehicleCar::TurnRight()
{
    steeringAxis = std::min(steeringAxis + engine::Time::deltaTime() * 10.0f * steeringSpeed, 1.0f);
    SteerFrontWheels();
}

void VehicleCar::ResetSteeringAngle()
{
    steeringAxis = MoveTowards(steeringAxis, 0.0f, engine::Time::deltaTime() * 10.0f * steeringSpeed);
    if (frontLeftCollider && std::fabs(frontLeftCollider->steerAngle) < 1.0f) steeringAxis = 0.0f;
    SteerFrontWheels();
}

void VehicleCar::ThrottleOff()
{
    for (const WheelSlot& slot : kWheels)
        if (const auto& wheel = this->*slot.wheel) wheel->motorTorque = 0.0f;
    SetRecentering(false);
}

void VehicleCar::DecelerateCar()
{
    UpdateDrifting();
    if (throttleAxis != 0.0f)
    {
        // The call repeats every period, not every frame: the throttle falls by 10 per second of game time.
        throttleAxis = MoveTowards(throttleAxis, 0.0f, kDecelerationPeriod * 10.0f);
        // The step above is 0.1 x 10 = 1, the largest size the axis reaches, so one call already
        // clears it. This snap would matter with a shorter period.
        if (std::fabs(throttleAxis) < 0.15f) throttleAxis = 0.0f;
    }
    // Each call divides the velocity by 1 + 0.025 x multiplier. With the default 2 that is 1.05,
    // so 20 drops to about 19 and ten calls, one second, leave about 61 percent. A changed period
    // changes the braking too.
    if (carRigidbody)
        carRigidbody->SetVelocity(carRigidbody->velocity() *
                                  (1.0f / (1.0f + 0.025f * static_cast<float>(decelerationMultiplier))));
    for (const WheelSlot& slot : kWheels)
        if (const auto& wheel = this->*slot.wheel) wheel->motorTorque = 0.0f;
    // Division alone would only creep towards zero, so a slow body is stopped outright and the
    // timer ends itself. Without a rigidbody it ends at the first call.
    if (!carRigidbody || carRigidbody->velocity().magnitude() < 0.25f)
    {
        if (carRigidbody) carRigidbody->SetVelocity(engine::Vector3::zero());
        CancelInvoke(kDecelerate);
    }
}

void VehicleCar::Handbrake()
{
    // A pending recovery call would tighten the grip again while the handbrake holds.
    CancelInvoke(kRecover);
    const float multiplier = static_cast<float>(handbrakeDriftMultiplier);
    driftingAxis += engine::Time::deltaTime();
    // The front-left wheel stands for all four. With the default multiplier of 5 the axis is
    // raised to at least 1 / 5 = 0.2, where the factor is 1 and the grip unchanged; from there it
    // grows by 1 per second, reaching full drift after 0.8 s.
    const float slip = driftingAxis * FLWextremumSlip * multiplier;
    // The drift starts from the base grip.
    if (slip < FLWextremumSlip && multiplier > 0.0f) driftingAxis = 1.0f / multiplier;
    driftingAxis = std::min(driftingAxis, 1.0f);
    UpdateDrifting();
    // Once the axis is full the curves keep what the last call wrote.
    if (driftingAxis < 1.0f) LoosenGrip();
    isTractionLocked = true;
}

void VehicleCar::RecoverTraction()
{
    isTractionLocked = false;
    driftingAxis = std::max(driftingAxis - engine::Time::deltaTime() / 1.5f, 0.0f);
    // While the grip is looser than its base, the shrinking axis is applied and the method
    // schedules itself again, so recovery goes on even when Update stops calling it because the
    // driver left. When the factor falls below 1 the curve drops under its base, and the other
    // branch restores the exact values and ends the drift.
    if (FLwheelFriction.extremumSlip > FLWextremumSlip)
    {
        LoosenGrip();
        Invoke(
            kRecover, [this] { RecoverTraction(); }, engine::Time::deltaTime());
    }
    else if (FLwheelFriction.extremumSlip < FLWextremumSlip)
    {
        for (const WheelSlot& slot : kWheels)
        {
            (this->*slot.curve).extremumSlip = this->*slot.baseSlip;
            if (const auto& wheel = this->*slot.wheel) wheel->sidewaysFriction = this->*slot.curve;
        }
        driftingAxis = 0.0f;
    }
}

void VehicleCar::Brakes()
{
    // The brake torque stays on the wheels until SetDrive is called with pReleaseBrakes.
    for (const WheelSlot& slot : kWheels)
        if (const auto& wheel = this->*slot.wheel) wheel->brakeTorque = static_cast<float>(brakeForce);
}

void VehicleCar::AnimateWheelMeshes()
{
    for (const WheelSlot& slot : kWheels)
    {
        const auto& wheel = this->*slot.wheel;
        const auto& mesh = this->*slot.mesh;
        // One missing part ends the loop, so wheels after it in kWheels keep their last pose. The
        // warning flag clears only after a frame in which all four were posed.
        if (!wheel || !mesh)
        {
            if (!mPoseWarned)
                engine::log::Warning(
                    "A wheel of the car has lost its collider or its mesh; its pose is not shown", name());
            mPoseWarned = true;
            return;
        }
        engine::Vector3 position;
        engine::Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        mesh->transform()->SetPositionAndRotation(position, rotation);
    }
    mPoseWarned = false;
}

void VehicleCar::SetWheelsEnabled(bool pOn)
{
    for (const WheelSlot& slot : kWheels)
        if (const auto& wheel = this->*slot.wheel) wheel->SetEnabled(pOn);
}

void VehicleCar::CancelDeceleration()
{
    CancelInvoke(kDecelerate);
    // Cleared together with the timer, so that Update can start coasting again once the controls
    // are released.
    deceleratingCar = false;
}

void VehicleCar::SetDrive(float pTorque, bool pReleaseBrakes)
{
    for (const WheelSlot& slot : kWheels)
    {
        const auto& wheel = this->*slot.wheel;
        if (!wheel) continue;
        // At the speed limit the torque is cut with pReleaseBrakes false, which leaves any brake
        // torque as it is.
        if (pReleaseBrakes) wheel->brakeTorque = 0.0f;
        wheel->motorTorque = pTorque;
    }
}

void VehicleCar::SteerFrontWheels()
{
    const float goal = steeringAxis * static_cast<float>(maxSteeringAngle);
    // The share applies to each call, not to time: at 0.5 with a goal of 35 degrees the wheels go
    // from 0 to 17.5 and then 26.25. Below 1 they only approach the goal, which is why
    // ResetSteeringAngle counts less than a degree as straight.
    const float share = std::clamp(steeringSpeed, 0.0f, 1.0f);
    for (const auto& wheel : {frontLeftCollider, frontRightCollider})
        if (wheel) wheel->steerAngle = Lerp(wheel->steerAngle, goal, share);
}

void VehicleCar::LoosenGrip()
{
    // Scales the base slip, not the current one, so repeated calls do not add up: a multiplier of
    // 5 and an axis of 0.6 turn a base of 0.2 into 0.6.
    const float factor = static_cast<float>(handbrakeDriftMultiplier) * driftingAxis;
    for (const WheelSlot& slot : kWheels)
    {
        (this->*slot.curve).extremumSlip = this->*slot.baseSlip * factor;
        if (const auto& wheel = this->*slot.wheel) wheel->sidewaysFriction = this->*slot.curve;
    }
}

void VehicleCar::UpdateDrifting()
{
    isDrifting = std::fabs(localVelocityX) > 2.5f;
}

void VehicleCar::SetRecentering(bool pOn)
{
    if (!cameraFreeLook) return;
    cameraFreeLook->yAxisRecentering.enabled = pOn;
    cameraFreeLook->recenterToTargetHeading.enabled = pOn;
}

void VehicleCar::SetColliderRole(const char* pTag, const char* pLayer)
{
    if (!collider) return;
    collider->SetTag(pTag);
    const int layer = engine::Layers::NameToLayer(pLayer);
    // A negative index means the name is unknown; the new tag is then already set and the old
    // layer stays.
    if (layer >= 0)
        collider->SetLayer(layer);
    else
        engine::log::Warning(std::string("The scene has no physics layer named ") + pLayer, name());
}
