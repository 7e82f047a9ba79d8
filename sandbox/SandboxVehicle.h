#pragma once
// The unit wrapper of a drivable vehicle: placed, carried and hurt like any unit; at death the driver gets
// out, the vehicle blows up and its body parts fly off.
#include "sandbox/SandboxItem.h"

#include <functional>
#include <vector>

namespace engine
{
class GameObject;
class MeshRenderer;
class Rigidbody;
} // namespace engine
class BodyDestroyPart;
class Vehicle;

class SandboxVehicle : public SandboxItem
{
public:
    engine::Ref<Vehicle> vehicle;
    /// Template of the explosion effect.
    engine::Ref<engine::GameObject> explosin;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    /// The parts that fly off at death.
    std::vector<engine::Ref<BodyDestroyPart>> bodys;
    /// Looked up at the wake-up step.
    engine::Ref<engine::Rigidbody> rigidbody;
    /// The last explosion effect taken from the pool.
    engine::Ref<engine::GameObject> explosion;

    /// Puts the driver back on foot; the sandbox player installs its own. Until then the vehicle is left.
    static inline std::function<void(Vehicle&)> driverOut;
    /// Sets off an explosion effect taken from the pool, once; the effect installs it.
    static inline std::function<void(const engine::Ref<engine::GameObject>&)> explode;

    void Awake() override;
    void Init(bool pFight) override;
    void Take() override;
    void Put() override;
    /// Once: the driver out, the explosion, the body parts, back to the pool.
    void StateDeath() override;
};
