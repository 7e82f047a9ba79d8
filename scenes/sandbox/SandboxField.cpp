#include "scenes/sandbox/SandboxField.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

void SandboxNavBaker::Start()
{
    engine::NavMeshBuildSettings settings;
    settings.agentRadius = agentRadius;
    // A quarter metre resolves doorways and kerbs while a whole field bakes in a few hundred tiles.
    settings.voxelSize = 0.25f;
    if (!engine::NavMesh::Build(settings))
        engine::log::Warning("The sandbox field has no navigation mesh", "SandboxNavBaker");
}

void SandboxNavBaker::OnDestroy()
{
    engine::NavMesh::Clear();
}
