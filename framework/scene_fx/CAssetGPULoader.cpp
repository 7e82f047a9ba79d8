#include "framework/scene_fx/CAssetGPULoader.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Transform.h"

namespace TolvarEngine
{

const engine::Ref<engine::Camera>& CAssetGPULoader::activeCamera()
{
    if (!_activeCamera) _activeCamera = GetComponent<engine::Camera>();
    return _activeCamera;
}

void CAssetGPULoader::Awake()
{
    renderTexture = std::make_shared<engine::RenderTexture>(64, 64, 24);
    if (!activeCamera()) return;
    activeCamera()->targetTexture = renderTexture;
    // Only the one-off renders draw; a live camera here would draw the scene from above every frame.
    activeCamera()->SetEnabled(false);
}

void CAssetGPULoader::SnapshotObject(const engine::Ref<engine::GameObject>& pObj)
{
    const engine::Ref<engine::Camera>& camera = activeCamera();
    if (!pObj || !camera) return;
    if (!pObj->activeSelf()) pObj->SetActive(true);
    const engine::Vector3 target = pObj->transform()->position();
    transform()->SetPosition(target + engine::Vector3(0, 40, 0));
    transform()->LookAt(target, engine::Vector3::forward());
    camera->targetTexture = renderTexture;
    camera->Render();
    // The one-off render is done: the camera draws nowhere until it is asked again.
    camera->targetTexture = nullptr;
}

} // namespace TolvarEngine
