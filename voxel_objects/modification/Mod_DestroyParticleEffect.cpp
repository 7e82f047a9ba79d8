/*
 * Spawns the effect template at this component's position and rotation when the voxel object
 * reports its end, and can tint it with a colour from that object. Start only subscribes; the
 * listener holds a Ref and does nothing once the component is gone.
 */
#include "voxel_objects/modification/Mod_DestroyParticleEffect.h"

#include "voxel_objects/objects/VoxelObjBase.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

namespace Shardwork
{
void Mod_DestroyParticleEffect::Start()
{
    if (!targetObj) return;
    const engine::Ref<Mod_DestroyParticleEffect> self(this);
    targetObj->onVoxelDestroy.push_back(
        [self]
        {
            if (self) self->OnVoxelDestroy();
        });
}

void Mod_DestroyParticleEffect::OnVoxelDestroy()
{
    const engine::Ref<engine::GameObject> effect =
        engine::Templates::Instantiate(particleEffect, transform()->position(), transform()->rotation());
    if (!effect)
    {
        engine::log::Warning("No particle effect template \"" + particleEffect + "\"", name());
        return;
    }
    // Scheduled before the tint checks, so an effect that stays untinted is removed after
    // destroyTime as well.
    engine::Object::Destroy(effect, destroyTime);
    if (!setParticleColor || !targetObj) return;
    // The object's end is told before its grid is cleared, so its palette is still there.
    if (const engine::Ref<engine::ParticleSystem> particles = effect->GetComponent<engine::ParticleSystem>())
        particles->main.startColor = targetObj->GetColorFromVoxelData();
}
} // namespace Shardwork
