/*
 * Casts a ray from the main camera through the pointer and passes a clicked hit point to the decal
 * manager.
 */
#include "framework/decals/OrrinTesting.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace TolvarEngine
{

void OrrinTesting::Update()
{
    const engine::Ref<engine::Camera> camera = engine::Camera::main();
    if (!camera || !dm) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit) || !engine::Input::GetMouseButtonDown(0)) return;
    // The cube's forward axis must point into the surface, and AddDecal is given this rotation
    // below.
    transform()->SetForward(ray.direction);
    transform()->SetPosition(hit.point);
    dm->AddDecal(hit.transform(), hit.point, transform()->rotation(), m, size);
}

} // namespace TolvarEngine
