/*
 * Sweeps a sphere ahead of the camera and turns the parent body towards the creatures found inside
 * a narrow cone. Hits are handled in turn, so several creatures in the cone each pull the body
 * within one step.
 */
#include "player/CAutoaim.h"

#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gamecore/Layer.h"

void CAutoaim::FixedUpdate()
{
    const engine::Ref<engine::Transform> self = transform();
    const engine::Ref<engine::Transform> body = self->parent();
    if (!body) return;
    const engine::Vector3 origin = self->position();
    const engine::Vector3 forward = self->forward();
    for (const engine::RaycastHit& hit :
         engine::Physics::SphereCastAll(origin, C_SWEEP_RADIUS, forward, C_SWEEP_DISTANCE, LayerMasks::NPC,
                                        engine::QueryTriggerInteraction::UseGlobal))
    {
        if (!hit.collider) continue;
        const engine::Vector3 offset = hit.collider->transform()->position() - origin;
        // A creature at the camera's own position gives a zero direction, whose dot product of 0
        // fails the test below.
        const engine::Vector3 dir = offset.magnitude() < 1e-5f ? engine::Vector3::zero() : offset.normalized();
        // With a threshold of 0.05 the cosine must exceed 0.95, about 18 degrees off the view.
        if (engine::Vector3::Dot(forward, dir) <= 1.0f - angleThreshold) continue;
        // Only the yaw: the body never tilts.
        engine::Quaternion look = engine::Quaternion::LookRotation(dir);
        look.x = 0.0f;
        look.z = 0.0f;
        look = engine::Quaternion::Normalize(look);
        body->SetLocalRotation(engine::Quaternion::Slerp(body->localRotation(), look, cameraLerp));
    }
}
