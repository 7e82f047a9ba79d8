// Cached look-ups of the rendering components.
#include "framework/base/CExtendedComponent.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace TolvarEngine
{

const engine::Ref<engine::Camera>& CExtendedComponent::camera()
{
    return CachedSibling(cameraComponent, cameraInited);
}

const engine::Ref<engine::Renderer>& CExtendedComponent::rend()
{
    // Any class derived from Renderer matches, and the one found first stays cached even if
    // another is added later.
    return CachedSibling(rendComponent, rendInited);
}

} // namespace TolvarEngine
