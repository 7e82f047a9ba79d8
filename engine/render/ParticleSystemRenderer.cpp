/*
 * Turns the live particles of the ParticleSystem on the same object into one ParticleCommand per
 * view, holding plain world-space records.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderCommands.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine
{

void ParticleSystemRenderer::Collect(Camera&, RenderView& pView)
{
    auto system = GetComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return;
    const bool local = system->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    ParticleCommand command;
    command.material = sharedMaterial();
    command.particles.reserve(system->particles().size());
    // Local particles are stored relative to the object, so its transform places them here. Only
    // the position is transformed; the size ignores the object's scale.
    for (const auto& p : system->particles())
        command.particles.push_back({local ? transform()->TransformPoint(p.position) : p.position, p.size, p.color});
    pView.particles.push_back(std::move(command));
}

} // namespace engine
