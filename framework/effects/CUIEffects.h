#pragma once
// A reward-style interface effect: bursts of small images (coins and the like) that fly from one place on
// the screen to another, from pools of copies per particle type, and optionally a particle system started
// after a delay.
#include "framework/base/CExtendedComponent.h"

#include "engine/core/Vector.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class Image;
class ParticleSystem;
} // namespace engine

namespace TolvarEngine
{
class CUIEffects : public CExtendedComponent
{
public:
    enum class Effect : std::int32_t
    {
        none = 0,
        tweenStraight = 1,
        tweenExplosionThanStraight = 2
    };

    /// One kind of flying image, as laid out in the scene.
    struct ParticleType
    {
        /// The image that is copied.
        engine::Ref<engine::Image> sourceImageToPool;
        /// Images per burst.
        std::int32_t localPoolSize = 0;
        engine::Ref<engine::Transform> fromPosition;
        engine::Ref<engine::Transform> toPosition;
        engine::Vector3 beginningOffset;
        engine::Vector3 destinationOffset;
        /// Parent of the copies.
        engine::Ref<engine::Transform> particlesHolder;
        Effect tweenEffect = Effect::none;
        /// Seconds of one flight.
        float tweenTime = 1.0f;
        /// Seconds before this type's burst.
        float delayTweenParticleType = 0.0f;
    };

    /// One pooled copy.
    struct Particle
    {
        engine::Ref<engine::GameObject> objectToPool;
        engine::Ref<engine::Transform> fromPosition;
        engine::Ref<engine::Transform> toPosition;
        engine::Vector3 beginningOffset;
        engine::Vector3 destinationOffset;
        /// In flight.
        bool tweening = false;
        engine::Ref<engine::Transform> particleTransform;
    };

    bool playParticleSystem = false;
    engine::Ref<engine::ParticleSystem> particleSystemEffect;
    /// Seconds simulated when the particle system starts.
    float particleSimulationTime = 1.0f;
    /// Seconds before the particle system starts.
    float delayParticleSystem = 0.0f;
    /// Play the flying images (their pools are made at the start step).
    bool playTweenParticles = false;
    std::vector<ParticleType> particleTypes;
    /// The copies of each type, in the order of particleTypes.
    std::vector<std::vector<std::shared_ptr<Particle>>> listForEachParticleType;

    CUIEffects() = default;
    /// A copy keeps the scene values, not the pools.
    CUIEffects(const CUIEffects& pOther);

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    /// Makes every type's pool.
    void Init();
    void InstantiateParticlesOfType(std::size_t pTypeIndex, std::int32_t pCount);
    /// The trigger: the particle system and the flying images, as switched on.
    void CallParticleEffect();
    void PlayParticleSimulation();
    void PauseParticleSimulation();
    void PlayTweenParticles();
    /// Tops the type's pool up to pPoolSize idle copies.
    void IncreasePoolIfNeeded(std::size_t pTypeIndex, std::int32_t pPoolSize);
    /// Launches up to pPoolSize idle copies of the type; with pExplosion they first burst apart.
    void Straight(bool pExplosion, std::size_t pTypeIndex, float pTweenTime, std::int32_t pPoolSize);
    /// Uniform between both ends, both included.
    static float GetRandom(float pLeft, float pRight);

private:
    engine::Routine ParticleSystemAfterDelay();
    engine::Routine BurstAfterDelay(std::size_t pTypeIndex);
};
} // namespace TolvarEngine
