/*
 * Runs a triggered interface effect in two independent parts: a particle system, and bursts of
 * pooled images moved by tweens. Awake gives each particle type an empty pool, and Start fills the
 * pools when the flying images are switched on. CallParticleEffect starts one routine for the
 * particle system and one per type, so their delays run side by side. After its delay a type's
 * routine tops up its pool and launches a burst. The end of a flight hides the copy and clears its
 * tweening flag, which makes it free for a later burst.
 */
#include "framework/effects/CUIEffects.h"

#include "framework/debug/CAssert.h"

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace TolvarEngine
{
// The pools hold shared pointers, so copying them would let two components launch the same images.
// The new component starts with none and fills its own.
CUIEffects::CUIEffects(const CUIEffects& pOther)
    : CExtendedComponent(pOther), playParticleSystem(pOther.playParticleSystem),
      particleSystemEffect(pOther.particleSystemEffect),
      particleSimulationTime(pOther.particleSimulationTime), delayParticleSystem(pOther.delayParticleSystem),
      playTweenParticles(pOther.playTweenParticles), particleTypes(pOther.particleTypes)
{
}

void CUIEffects::Awake()
{
    listForEachParticleType.assign(particleTypes.size(), {});
    if (playParticleSystem) CAssert::IsAssigned(particleSystemEffect, trans());
}

void CUIEffects::Start()
{
    if (playTweenParticles) Init();
}

void CUIEffects::OnDisable()
{
    if (particleSystemEffect) particleSystemEffect->gameObject()->SetActive(false);
}

void CUIEffects::Init()
{
    for (std::size_t i = 0; i < particleTypes.size(); ++i)
        InstantiateParticlesOfType(i, particleTypes[i].localPoolSize);
}

void CUIEffects::InstantiateParticlesOfType(std::size_t pTypeIndex, std::int32_t pCount)
{
    if (pTypeIndex >= particleTypes.size()) return;
    // Init can run before Awake has sized the list, or after types were added, so the list is
    // grown here before it is indexed.
    if (listForEachParticleType.size() < particleTypes.size())
        listForEachParticleType.resize(particleTypes.size());
    const ParticleType& type = particleTypes[pTypeIndex];
    if (!type.sourceImageToPool) return;
    for (std::int32_t n = 0; n < pCount; ++n)
    {
        // Anchors and offsets are copied into the particle now. Later edits to the type's entry
        // reach only copies made after them.
        auto particle = std::make_shared<Particle>();
        particle->objectToPool =
            engine::Object::Instantiate(type.sourceImageToPool->gameObject(), type.particlesHolder);
        particle->objectToPool->SetActive(false);
        particle->particleTransform = particle->objectToPool->transform();
        particle->fromPosition = type.fromPosition;
        particle->toPosition = type.toPosition;
        particle->beginningOffset = type.beginningOffset;
        particle->destinationOffset = type.destinationOffset;
        listForEachParticleType[pTypeIndex].push_back(std::move(particle));
    }
}

void CUIEffects::CallParticleEffect()
{
    if (playParticleSystem) PlayParticleSimulation();
    if (playTweenParticles) PlayTweenParticles();
}

void CUIEffects::PlayParticleSimulation()
{
    if (particleSystemEffect) StartRoutine(ParticleSystemAfterDelay());
}

engine::Routine CUIEffects::ParticleSystemAfterDelay()
{
    if (delayParticleSystem > 0.0f) co_await engine::Seconds{delayParticleSystem};
    // The particle system may have been destroyed during the wait, so the reference is tested
    // again.
    if (!particleSystemEffect) co_return;
    // OnDisable switches this object off, so it has to be switched on again before the simulation
    // starts.
    particleSystemEffect->gameObject()->SetActive(true);
    // Starts already spread out, then plays on.
    particleSystemEffect->Simulate(particleSimulationTime);
    particleSystemEffect->Play();
}

void CUIEffects::PauseParticleSimulation()
{
    if (particleSystemEffect) particleSystemEffect->Pause();
}

void CUIEffects::PlayTweenParticles()
{
    for (std::size_t i = 0; i < particleTypes.size(); ++i)
        StartRoutine(BurstAfterDelay(i));
}

engine::Routine CUIEffects::BurstAfterDelay(std::size_t pTypeIndex)
{
    if (pTypeIndex >= particleTypes.size()) co_return;
    const float delay = particleTypes[pTypeIndex].delayTweenParticleType;
    if (delay > 0.0f) co_await engine::Seconds{delay};
    // The list of types may have shrunk during the wait. The reference below is taken only after
    // this second test, so none is held across the suspension.
    if (pTypeIndex >= particleTypes.size()) co_return;
    const ParticleType& type = particleTypes[pTypeIndex];
    IncreasePoolIfNeeded(pTypeIndex, type.localPoolSize);
    switch (type.tweenEffect)
    {
    case Effect::tweenExplosionThanStraight:
        Straight(true, pTypeIndex, type.tweenTime, type.localPoolSize);
        break;
    case Effect::tweenStraight:
        Straight(false, pTypeIndex, type.tweenTime, type.localPoolSize);
        break;
    case Effect::none:
        break;
    }
}

// Copies still in flight do not count as idle, so overlapping bursts enlarge the pool. With a
// burst size of 10 and 4 of 10 copies still flying, 6 are idle and 4 more are made, leaving a pool
// of 14.
void CUIEffects::IncreasePoolIfNeeded(std::size_t pTypeIndex, std::int32_t pPoolSize)
{
    if (pTypeIndex >= listForEachParticleType.size()) return;
    std::int32_t idle = 0;
    for (const auto& particle : listForEachParticleType[pTypeIndex])
    {
        if (idle >= pPoolSize) break;
        if (!particle->tweening) ++idle;
    }
    if (idle < pPoolSize) InstantiateParticlesOfType(pTypeIndex, pPoolSize - idle);
}

void CUIEffects::Straight(bool pExplosion, std::size_t pTypeIndex, float pTweenTime, std::int32_t pPoolSize)
{
    if (pTypeIndex >= listForEachParticleType.size()) return;
    // Each flight time varies by up to a fifth either way: a tween time of 1 second gives flights
    // of 0.8 to 1.2 seconds, so the images do not arrive together.
    const float jitter = pTweenTime / 5.0f;
    std::int32_t launched = 0;
    for (const std::shared_ptr<Particle>& particle : listForEachParticleType[pTypeIndex])
    {
        if (launched >= pPoolSize) break;
        if (particle->tweening || !particle->objectToPool) continue;
        ++launched;
        // Set before the tweens start, so another burst of this type passes over this copy until
        // its flight is done.
        particle->tweening = true;
        const engine::Ref<engine::GameObject> object = particle->objectToPool;
        // The anchors' positions are read at launch, and later movement of an anchor does not bend
        // the flight. Without an anchor the offset alone is the position.
        const engine::Vector3 start =
            (particle->fromPosition ? particle->fromPosition->position() : engine::Vector3::zero()) +
            particle->beginningOffset;
        const engine::Vector3 target =
            (particle->toPosition ? particle->toPosition->position() : engine::Vector3::zero()) +
            particle->destinationOffset;
        particle->particleTransform->SetPosition(start);
        // An exploding copy starts tiny and grows to 0.7 during the burst; a straight one starts
        // at 0.7 at once. Both then shrink to 0.1.
        const float small = pExplosion ? 0.1f : 0.7f;
        particle->particleTransform->SetLocalScale({small, small, small});
        object->SetActive(true);

        const float flight = pTweenTime + GetRandom(-jitter, jitter);
        float burst = 0.0f;
        if (pExplosion)
        {
            burst = flight * 0.5f;
            engine::tween::Scale(object, {0.7f, 0.7f, 0.7f}, burst);
            engine::tween::Move(
                object, start + engine::Vector3(GetRandom(-100.0f, 100.0f), GetRandom(-100.0f, 100.0f), 0.0f),
                burst)
                .SetEase(engine::Ease::InOutQuad);
        }
        // The delay is a fifth longer than the burst, so the outward tweens end before these take
        // over the same scale and position. Without an explosion burst is 0 and both start at
        // once.
        engine::tween::Scale(object, {0.1f, 0.1f, 0.1f}, flight)
            .SetEase(engine::Ease::InCirc)
            .SetDelay(burst * 1.2f);
        // This is the last tween to end, which is why it carries the completion step. For an
        // exploding flight of 1 second the burst lasts 0.5, the shrink runs from 0.6 to 1.6 and
        // the move from 0.6 to 1.7.
        engine::tween::Move(object, target, flight * 1.1f)
            .SetEase(engine::Ease::InOutQuad)
            .SetDelay(burst * 1.2f)
            .OnComplete(
                [particle, start]
                {
                    if (particle->objectToPool)
                    {
                        particle->objectToPool->SetActive(false);
                        particle->particleTransform->SetPositionAndRotation(start,
                                                                            engine::Quaternion::identity());
                    }
                    particle->tweening = false;
                });
    }
}

float CUIEffects::GetRandom(float pLeft, float pRight)
{
    return engine::Random::Range(pLeft, pRight);
}
} // namespace TolvarEngine
