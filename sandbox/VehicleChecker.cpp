#include "sandbox/VehicleChecker.h"

#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/Vehicle.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace
{
/// The player on foot. A driven car's body carries the player's tag too, but driving past another car must
/// not swap the offer the player will get out through.
bool IsPlayer(const engine::Collider& pOther)
{
    const auto& object = pOther.gameObject();
    return object && object->CompareTag("Player") && !object->GetComponentInParent<Vehicle>();
}
} // namespace

void VehicleChecker::OnTriggerEnter(engine::Collider& pOther)
{
    if (!IsPlayer(pOther)) return;
    GameMsg::Send<engine::Ref<Vehicle>>(Msg::UPDATE_GETVEHICLE, vehicle);
}

void VehicleChecker::OnTriggerExit(engine::Collider& pOther)
{
    if (!IsPlayer(pOther)) return;
    GameMsg::Send<engine::Ref<Vehicle>>(Msg::UPDATE_GETVEHICLE, engine::Ref<Vehicle>());
}
