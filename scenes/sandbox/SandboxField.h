#pragma once
// The ground of a sandbox mode and the navigation mesh baked from it once the scene stands.
#include "engine/scene/Behaviour.h"

class SandboxNavBaker : public engine::Behaviour
{
public:
    /// Agent radius the mesh keeps clear of walls.
    float agentRadius = 0.5f;

    void Start() override;
    void OnDestroy() override;
};
