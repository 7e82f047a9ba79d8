/*
 * Collects materials and particle effects from observers, then shows them all once under a holder
 * so the cost is paid early. TakeSnapshot drives it: observers report through Register to
 * TryRegister, which fills the lists, and the lists are then turned into quads and effect copies.
 * FinishSnapshot runs on as a routine, hides the holder and sets snapshotTaken, after which
 * TryRegister takes nothing more.
 */
#include "framework/scene_fx/CMaterialPreloaderBase.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <algorithm>

namespace TolvarEngine
{

// The subclass chooses the preloader; when it has none to give, the observer is silently left out.
void CMaterialPreloadObserverBase::Register()
{
    if (const engine::Ref<CMaterialPreloaderBase> preloader = GetPreloader())
        preloader->TryRegister(engine::Ref<CMaterialPreloadObserverBase>(this));
}

void CMaterialPreloaderBase::TryRegister(const engine::Ref<CMaterialPreloadObserverBase>& pPreloader)
{
    if (snapshotTaken || !pPreloader) return;
    // The guid is checked before anything is added, so a copied observer does not queue its effect
    // a second time.
    if (std::find(registeredGuids.begin(), registeredGuids.end(), pPreloader->Guid()) !=
        registeredGuids.end())
        return;
    registeredGuids.push_back(pPreloader->Guid());
    // Different observers may share a material. Comparing pointers keeps one entry for each, and
    // so one quad; null slots are dropped.
    for (const auto& material : pPreloader->Materials())
        if (material && std::find(materials.begin(), materials.end(), material) == materials.end())
            materials.push_back(material);
    if (pPreloader->IsParticleSystem())
        particleSystems.push_back({pPreloader->gameObject(), pPreloader->MaxParticleDuration()});
}

engine::Ref<engine::GameObject> CMaterialPreloaderBase::GetQuad()
{
    auto quad = engine::GameObject::Create("Quad", preloadHolder);
    quad->transform()->SetPosition(preloadHolder->position());
    quad->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Quad());
    quad->AddComponent<engine::MeshRenderer>();
    return quad;
}

void CMaterialPreloaderBase::TakeSnapshot()
{
    // Each observer reports to the preloader it names itself, which need not be this one.
    for (const auto& observer : engine::Object::FindObjectsOfTypeAll<CMaterialPreloadObserverBase>())
        observer->Register();
    engine::Shader::WarmupAllShaders();

    preloadHolder->gameObject()->SetActive(true);
    auto effects = engine::GameObject::Create("Particles", preloadHolder);
    effects->transform()->SetPosition(preloadHolder->position());
    for (const auto& material : materials)
        GetQuad()->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);

    float longest = 0.0f;
    for (const CParticlePreloader& effect : particleSystems)
    {
        // The scene object may have been destroyed since it registered.
        if (!effect.SceneObject) continue;
        engine::Object::Instantiate(effect.SceneObject, preloadHolder->position(),
                                    engine::Quaternion::identity(), effects->transform());
        // All effect copies share one parent, so it has to outlast the longest: durations of 1.5
        // and 3 seconds give 3, and no effects give 0.
        longest = std::max(longest, effect.Duration);
    }
    engine::Object::Destroy(effects, longest);
    StartRoutine(FinishSnapshot());
}

engine::Routine CMaterialPreloaderBase::FinishSnapshot()
{
    // Waiting over several frames gives the quads and effects time to be drawn before the holder
    // is hidden. The quads are not destroyed, only hidden with it.
    for (int i = 0; i < 15; ++i)
        co_await engine::EndOfFrame{};
    snapshotTaken = true;
    preloadHolder->gameObject()->SetActive(false);
}

} // namespace TolvarEngine
