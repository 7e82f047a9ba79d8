/*
 * Shows a pooled blood effect at a point and returns it to its pool once its duration has passed.
 * The pools must be initialised in Awake before the first effect is requested, and a replaceable
 * hook can switch the effects off.
 */
#include "creatures/CBloodParticleManager.h"

#include <stdexcept>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

TolvarEngine::CPoolControllerBase* CBloodParticlePoolId::GetPoolController()
{
    throw std::logic_error("CBloodParticlePoolId::GetPoolController is not implemented");
}

// Returned by reference so that a caller can assign the hook; being a local static, it exists from
// the first call on.
std::function<bool()>& CBloodParticleManager::bloodEnabled()
{
    static std::function<bool()> hook;
    return hook;
}

void CBloodParticleManager::Awake()
{
    CSceneComponent::Awake();
    poolManager.Init();
}

void CBloodParticleManager::ShowBloodParticle(const engine::Vector3& pPoint, const engine::Vector3&, bool pIsSmall)
{
    // An empty hook counts as enabled; calling it unchecked would throw.
    if (const auto& enabled = bloodEnabled(); enabled && !enabled()) return;
    const EParticleType type = pIsSmall ? EParticleType::BloodSmall : EParticleType::Blood;
    engine::Ref<engine::ParticleSystem> particles = poolManager.Get<engine::ParticleSystem>(static_cast<int>(type), true);
    if (!particles) return;
    particles->transform()->SetPosition(pPoint);
    // A reused effect may still hold particles from its last showing, so it is emptied before it
    // plays at the new point.
    particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    particles->Clear();
    particles->Play();
    const engine::Ref<engine::GameObject> effect = particles->gameObject();
    Invoke(
        [this, effect]
        {
            // The effect may have been destroyed during the delay.
            if (!effect) return;
            if (auto id = effect->GetComponent<TolvarEngine::CPoolIdBase>()) poolManager.Return(id, true);
        },
        particles->main.duration);
}
