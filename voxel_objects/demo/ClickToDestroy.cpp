/*
 * Casts a ray from the camera through the pointer on each update with a firing click, and asks the
 * dynamic voxel object it meets to carve a sphere at the hit point.
 */
#include "voxel_objects/demo/ClickToDestroy.h"

#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Shardwork
{
void ClickToDestroy::Update()
{
    const bool single = engine::Input::GetKey(engine::KeyCode::LeftShift);
    // With shift held only the frame of the press fires; otherwise each update with the button
    // down sends another request.
    const bool fire = single ? engine::Input::GetMouseButtonDown(0) : engine::Input::GetMouseButton(0);
    if (!fire || !cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit, 999.0f)) return;
    if (!hit.collider) return;
    // The collider may sit on a child of the voxel object, so the search goes up through the
    // parents.
    if (const auto target = hit.collider->gameObject()->GetComponentInParent<DynamicVoxelObj>())
        target->AddDestruction_Sphere(hit.point, destructionRadius);
}

void ClickToDestroy::SwitchToMovement()
{
    engine::SceneManager::LoadScene(0);
}
} // namespace Shardwork
