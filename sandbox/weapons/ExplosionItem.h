#pragma once
// A pooled explosion or impact effect: plays its sound and goes back to the pool after its duration.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class AudioSource;
}

class ExplosionItem : public engine::Behaviour
{
public:
    /// Seconds of unscaled time before the effect goes back to the pool.
    float duration = 3.0f;
    engine::Ref<engine::AudioSource> audioSource;

    /// With pOnce, a burst of effects started together plays one sound.
    void Init(bool pOnce);

private:
    // A reuse before the previous return was due makes that return stale.
    unsigned m_use = 0;
};
