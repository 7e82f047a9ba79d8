#pragma once

#include "framework/decals/CDecalManager.h"

#include "engine/scene/Behaviour.h"

#include <memory>

namespace TolvarEngine
{

/// Developer test component: places a decal where the pointer's ray hits when the primary button goes down.
class OrrinTesting : public engine::Behaviour
{
public:
    /// Half the decal cube's edge; set by the scene.
    float size = 1.0f;
    /// The decal material; set by the scene.
    std::shared_ptr<engine::Material> m;
    /// The decal manager; set by the scene.
    engine::Ref<CDecalManager> dm;

    void Update() override;
};

} // namespace TolvarEngine
