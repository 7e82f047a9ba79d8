#pragma once
// The drivable car on four wheel colliders: throttle, reverse, steering and handbrake from the held
// buttons of GameInput, deceleration while no pedal is held, a free-look follow camera while driven, and
// rams that hurt units and carve voxel objects.
#include "sandbox/Vehicle.h"

#include "engine/core/Vector.h"
#include "engine/physics/WheelCollider.h"

namespace engine
{
class AudioSource;
class Collision;
class FreeLookCamera;
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

class VehicleCar : public Vehicle
{
public:
    /// The car slides sideways faster than 2.5.
    bool isDrifting = false;
    /// The handbrake holds.
    bool isTractionLocked = false;
    /// Speed in km/h from the front-left wheel's turn rate; negative when rolling backwards.
    float carSpeed = 0.0f;
    /// Limits in km/h above which the wheels get no more drive torque.
    int maxSpeed = 90;
    int maxReverseSpeed = 45;
    /// Drive torque = throttle x multiplier x 50.
    int accelerationMultiplier = 2;
    /// Degrees.
    int maxSteeringAngle = 35;
    float steeringSpeed = 0.5f;
    /// Brake torque of Brakes().
    int brakeForce = 350;
    int decelerationMultiplier = 2;
    int handbrakeDriftMultiplier = 5;
    /// The body's centre of mass, local.
    engine::Vector3 bodyMassCenter;
    engine::Ref<engine::GameObject> frontLeftMesh;
    engine::Ref<engine::WheelCollider> frontLeftCollider;
    engine::Ref<engine::GameObject> frontRightMesh;
    engine::Ref<engine::WheelCollider> frontRightCollider;
    engine::Ref<engine::GameObject> rearLeftMesh;
    engine::Ref<engine::WheelCollider> rearLeftCollider;
    engine::Ref<engine::GameObject> rearRightMesh;
    engine::Ref<engine::WheelCollider> rearRightCollider;
    /// Looping engine sound, on while driven.
    engine::Ref<engine::AudioSource> engineSound;
    /// The object of the car's body collider: tagged and layered as the player while driven.
    engine::Ref<engine::GameObject> collider;
    /// The trigger zone (VehicleChecker).
    engine::Ref<engine::GameObject> checkHolder;
    /// The camera rig's object, on while driven.
    engine::Ref<engine::GameObject> cameraHolder;
    engine::Ref<engine::FreeLookCamera> cameraFreeLook;
    /// Looked up at the wake-up step.
    engine::Ref<engine::Rigidbody> carRigidbody;
    float steeringAxis = 0.0f;
    float throttleAxis = 0.0f;
    float driftingAxis = 0.0f;
    /// The body's velocity in the car's own axes (x sideways, z forward).
    float localVelocityZ = 0.0f;
    float localVelocityX = 0.0f;
    /// The repeated deceleration runs.
    bool deceleratingCar = false;
    /// Each wheel's working sideways curve, and the extremum position it had on the template (its base grip).
    engine::WheelFrictionCurve FLwheelFriction;
    engine::WheelFrictionCurve FRwheelFriction;
    engine::WheelFrictionCurve RLwheelFriction;
    engine::WheelFrictionCurve RRwheelFriction;
    float FLWextremumSlip = 0.0f;
    float FRWextremumSlip = 0.0f;
    float RLWextremumSlip = 0.0f;
    float RRWextremumSlip = 0.0f;
    float lookResetTimer = 0.0f;

    /// Seconds between two calls of DecelerateCar.
    static constexpr float kDecelerationPeriod = 0.1f;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& pCollision) override;

    void Init() override;
    void Enter() override;
    void Leave() override;
    void Take() override;
    void Put() override;

    void GoForward();
    void GoReverse();
    void TurnLeft();
    void TurnRight();
    void ResetSteeringAngle();
    void ThrottleOff();
    void DecelerateCar();
    void Handbrake();
    void RecoverTraction();
    void Brakes();
    void AnimateWheelMeshes();

protected:
    /// Turns per minute of the front-left wheel, the car's speedometer.
    virtual float SpeedometerRpm() const;

private:
    struct WheelSlot
    {
        engine::Ref<engine::WheelCollider> VehicleCar::*wheel;
        engine::Ref<engine::GameObject> VehicleCar::*mesh;
        engine::WheelFrictionCurve VehicleCar::*curve;
        float VehicleCar::*baseSlip;
    };
    static const WheelSlot kWheels[4];

    void SetWheelsEnabled(bool pOn);
    void CancelDeceleration();
    void SetDrive(float pTorque, bool pReleaseBrakes);
    void SteerFrontWheels();
    /// Every wheel's sideways curve with its extremum position at base x handbrake factor x driftingAxis.
    void LoosenGrip();
    void UpdateDrifting();
    void SetRecentering(bool pOn);
    void SetColliderRole(const char* pTag, const char* pLayer);

    /// The template's sideways curves, so a car taken from the pool after a drift starts on its true grip.
    engine::WheelFrictionCurve mTemplateFriction[4];
    bool mTemplateFrictionKept = false;
    /// A wheel pose could not be read in the last frame (warned once per spell).
    bool mPoseWarned = false;
};
