#pragma once

#include "engine/render/Renderer.h"

namespace engine
{

/// Draws the live particles of the ParticleSystem on its object as camera-facing quads.
class ParticleSystemRenderer : public Renderer
{
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer&) = default;

protected:
    void Collect(Camera& pCamera, RenderView& pView) override;
};

} // namespace engine
