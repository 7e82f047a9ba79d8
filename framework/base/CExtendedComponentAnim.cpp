// Cached look-up of the animation state machine.
#include "framework/base/CExtendedComponent.h"

#include "engine/anim/Animator.h"

namespace TolvarEngine
{

const engine::Ref<engine::Animator>& CExtendedComponent::anim()
{
    return CachedSibling(animComponent, animInited);
}

} // namespace TolvarEngine
