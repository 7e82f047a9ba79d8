#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <memory>

namespace engine
{
class Camera;
class RenderTexture;
} // namespace engine

namespace TolvarEngine
{

/// Renders one object once from above into a small texture, so its meshes and textures reach the graphics
/// device before the object is first seen. Sits on an object with a camera.
class CAssetGPULoader : public engine::Behaviour
{
public:
    /// Makes the 64 x 64 target with a 24-bit depth buffer and keeps the camera from drawing on its own.
    void Awake() override;

    void PreLoadObject(const engine::Ref<engine::GameObject>& pObj) { SnapshotObject(pObj); }
    /// Activates the object (it stays active), looks at it from 40 units above and renders once.
    void SnapshotObject(const engine::Ref<engine::GameObject>& pObj);

    const std::shared_ptr<engine::RenderTexture>& RenderTexture() const { return renderTexture; }
    /// The camera on the same object, looked up on first use.
    const engine::Ref<engine::Camera>& activeCamera();

private:
    std::shared_ptr<engine::RenderTexture> renderTexture;
    engine::Ref<engine::Camera> _activeCamera;
};

} // namespace TolvarEngine
