// Cached look-ups of the physics components.
#include "framework/base/CExtendedComponent.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace TolvarEngine
{

const engine::Ref<engine::Collider>& CExtendedComponent::collider()
{
    // The reference returned is the cache field itself, so a caller that keeps it sees the
    // collider once a later call finds one.
    return CachedSibling(colliderComponent, colliderInited);
}

const engine::Ref<engine::CharacterController>& CExtendedComponent::characterController()
{
    return CachedSibling(characterControllerComponent, characterControllerInited);
}

const engine::Ref<engine::Rigidbody>& CExtendedComponent::rigid()
{
    // A body added after a failed call is still found, because rigidInited stays false until then.
    return CachedSibling(rigidComponent, rigidInited);
}

} // namespace TolvarEngine
