#pragma once

#include "framework/base/CExtendedComponent.h"

#include "engine/scene/Routine.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine
{
class Material;
}

namespace TolvarEngine
{

class CMaterialPreloadObserverBase;

/// Warms up materials and particle effects so that their first real use does not stall a frame: every
/// registered material is drawn once on a quad and every registered effect played once, under a holder out
/// of sight. A subclass decides when TakeSnapshot runs.
class CMaterialPreloaderBase : public CExtendedComponent
{
public:
    /// An effect to play once: the object to copy and how long it plays.
    struct CParticlePreloader
    {
        engine::Ref<engine::GameObject> SceneObject;
        float Duration = 0.0f;
    };

    /// Where the warm-up happens, out of sight; set by the scene.
    engine::Ref<engine::Transform> preloadHolder;

    /// Takes the observer's materials (and itself, for an effect) once per guid, until the snapshot.
    void TryRegister(const engine::Ref<CMaterialPreloadObserverBase>& pPreloader);
    /// Registers every observer in the loaded scenes, active or not, warms up the shaders, draws the
    /// materials and plays the effects; 15 frames later the holder is hidden again and registration ends.
    virtual void TakeSnapshot();
    /// A quad under the holder, at its position.
    engine::Ref<engine::GameObject> GetQuad();

    bool SnapshotTaken() const { return snapshotTaken; }
    const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return materials; }
    const std::vector<CParticlePreloader>& ParticleSystems() const { return particleSystems; }

protected:
    bool snapshotTaken = false;
    std::vector<std::string> registeredGuids;
    /// Each material once, in registration order.
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<CParticlePreloader> particleSystems;

private:
    engine::Routine FinishSnapshot();
};

/// Names the materials (and, for an effect, its own object) that a preloader warms up. Placed on templates
/// and scene objects; the subclass names the preloader it reports to.
class CMaterialPreloadObserverBase : public CExtendedComponent
{
public:
    /// Set by the scene or template.
    std::vector<std::shared_ptr<engine::Material>> materials;
    bool isParticleSystem = false;
    float maxParticleDuration = 0.0f;
    /// Identifies the observer: one reached twice (a copy, a second visit) registers once.
    std::string guid;

    const std::string& Guid() const { return guid; }
    bool IsParticleSystem() const { return isParticleSystem; }
    const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return materials; }
    float MaxParticleDuration() const { return maxParticleDuration; }

    /// Reports to the preloader.
    void Register();

protected:
    virtual engine::Ref<CMaterialPreloaderBase> GetPreloader() = 0;
};

} // namespace TolvarEngine
