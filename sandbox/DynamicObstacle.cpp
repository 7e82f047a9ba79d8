/*
 * Copies the current mesh's bounds to the navigation obstacle whenever ResetObstacle is called.
 */
#include "sandbox/DynamicObstacle.h"

#include "engine/nav/NavMeshObstacle.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

void DynamicObstacle::Awake()
{
    obstacle = gameObject()->GetComponent<engine::NavMeshObstacle>();
    filter = gameObject()->GetComponent<engine::MeshFilter>();
}

void DynamicObstacle::ResetObstacle()
{
    if (!obstacle || !filter) return;
    const std::shared_ptr<engine::Mesh>& mesh = filter->sharedMesh();
    if (!mesh) return;
    // Mesh and obstacle sit on the same object, so the bounds are used without conversion.
    obstacle->SetSize(mesh->bounds().size());
    obstacle->SetCenter(mesh->bounds().center);
}
