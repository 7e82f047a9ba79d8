#pragma once

#include "framework/base/CExtendedComponent.h"
#include "framework/debug/CDebug.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace TolvarEngine
{

/// A fast projectile that moves in the physics step and finds its hits by ray casts between its previous and
/// current positions (both ways, so thin targets are never stepped over). Its tracer fades in once it is
/// showTraceRange from the start and is cut away over lenght at its end. T is the shooter's component
/// type; hits on the shooter's own hierarchy are ignored. Meant to be pooled: Reset restores the tracer.
template <class T> class CProjectileBase : public CExtendedComponent
{
public:
    /// Distance from the start after which the tracer fades in.
    float showTraceRange = 6.0f;
    /// Seconds the tracer takes to fade in.
    float showingSpeed = 2.0f;
    /// The tracer; set by the template.
    engine::Ref<engine::Renderer> trail;
    /// Length of the projectile: the distance over which the tracer is cut away at the end.
    float lenght = 2.0f;
    /// Units per second.
    float speed = 100.0f;

    static constexpr int kMaxHits = 20;

    void Awake() override
    {
        colorTintWeight = engine::Shader::PropertyToID("_TintWeight");
        alphaCutout = engine::Shader::PropertyToID("_FillAmount");
        if (trail) material = trail->sharedMaterial();
    }

    /// Starts a flight from pStartPosition along pDir.
    void BaseInit(engine::Vector3 pStartPosition, engine::Vector3 pDir, float pDamage, float pSpeed,
                  std::optional<float> pImpactForce, engine::Ref<T> pShooter, float pRange,
                  std::int32_t pLayerMask)
    {
        range = pRange; // Reset takes the end distance from it
        Reset();
        impactForce = pImpactForce;
        startingPosition = currentPosition = previousPosition = pStartPosition;
        trans()->SetPosition(pStartPosition);
        direction = pDir.magnitude() > 1e-5f ? pDir.normalized() : engine::Vector3{0, 0, 0};
        if (direction != engine::Vector3{0, 0, 0}) trans()->SetForward(direction);
        speed = pSpeed;
        shooter = std::move(pShooter);
        damage = initialDamage = pDamage;
        layerMask = pLayerMask;
        CDebug::DrawRay(pStartPosition, pDir * 1000.0f, engine::Color::cyan(), 10.0f);
    }

    /// Back to the start of a flight: active, tracer hidden and whole.
    void Reset()
    {
        isActive = true;
        doDestroy = false;
        roughlyDistance = 0.0f;
        trailTintWeight = 0.0f;
        trailCuttout = 1.0f;
        handleVisibility = true;
        if (trail)
        {
            trail->SetSharedMaterial(material);
            SetTrailFloat(colorTintWeight, 0.0f);
            SetTrailFloat(alphaCutout, 1.0f);
        }
        destroyDistance = range;
    }

    /// Stops hitting and starts cutting the tracer away from where it is now.
    void DisableProjectile()
    {
        isActive = false;
        doDestroy = true;
        destroyDistance = roughlyDistance;
    }

    void Update() override
    {
        if (engine::Time::frameCount() % 2 == 0)
            roughlyDistance = (currentPosition - startingPosition).magnitude();
        UpdateVisibility();
    }

    void FixedUpdate() override { UpdateMove(); }

    bool IsActive() const { return isActive; }
    bool IsEnding() const { return doDestroy; }
    float TrailCutout() const { return trailCuttout; }
    float TrailTintWeight() const { return trailTintWeight; }

protected:
    /// Removes the projectile or hands it back to its pool.
    virtual void DestroyProjectile() = 0;
    /// Applies a hit; true when it stops the projectile.
    virtual bool DoHit(const engine::RaycastHit& pHit, bool pFrontHit) = 0;

    void UpdateMove()
    {
        if (isActive)
        {
            const engine::Vector3 step = currentPosition - previousPosition;
            const float d = step.magnitude();
            if (d > 0.0f)
            {
                const engine::Vector3 dir = step / d;
                int hits = engine::Physics::RaycastNonAlloc(engine::Ray(previousPosition, dir), tempHitsArray,
                                                            d, layerMask);
                ProcessHits(hits, true);
                if (isActive)
                {
                    // Back hits find the far side of what the front cast entered.
                    hits = engine::Physics::RaycastNonAlloc(engine::Ray(currentPosition, -dir), tempHitsArray,
                                                            d, layerMask);
                    ProcessHits(hits, false);
                }
            }
        }
        previousPosition = currentPosition;
        currentPosition += direction * speed * engine::Time::fixedDeltaTime();
        trans()->SetPosition(currentPosition);
    }

    /// The hits of one cast, nearest along the cast first; the shooter's own hierarchy is skipped.
    void ProcessHits(int pHits, bool pFrontHit)
    {
        const std::span<engine::RaycastHit> hits(tempHitsArray.data(), static_cast<std::size_t>(pHits));
        // By distance along the cast: the hit collider's origin may lie anywhere relative to its surface.
        std::sort(hits.begin(), hits.end(),
                  [](const engine::RaycastHit& a, const engine::RaycastHit& b)
                  { return a.distance < b.distance; });
        const engine::Ref<engine::Transform> shooterRoot = shooter ? shooter->transform()->root() : nullptr;
        for (const engine::RaycastHit& hit : hits)
        {
            if (shooterRoot && hit.transform() && hit.transform()->root() == shooterRoot) continue;
            if (DoHit(hit, pFrontHit))
            {
                DisableProjectile();
                return;
            }
        }
    }

    void UpdateVisibility()
    {
        if (roughlyDistance > range || doDestroy)
        {
            trailCuttout = engine::Mathf::Clamp01(1.0f - (roughlyDistance - destroyDistance) / lenght);
            SetTrailFloat(alphaCutout, trailCuttout);
            if (trailCuttout <= 0.0f) DestroyProjectile();
            return;
        }
        if (handleVisibility && roughlyDistance > showTraceRange)
        {
            trailTintWeight =
                engine::Mathf::Clamp01(trailTintWeight + engine::Time::deltaTime() / showingSpeed);
            if (trailTintWeight >= 1.0f)
            {
                if (trail) trail->SetSharedMaterial(material);
                handleVisibility = false;
            }
            SetTrailFloat(colorTintWeight, trailTintWeight);
        }
    }

    void SetTrailFloat(int pId, float pValue)
    {
        // The renderer's own copy, so projectiles sharing the tracer material fade independently.
        if (trail && material) trail->material()->SetFloat(pId, pValue);
    }

    bool isActive = false;
    bool doDestroy = false;
    bool handleVisibility = false;
    std::optional<float> impactForce = 20.0f;
    float damage = 0.0f;
    float initialDamage = 0.0f;
    engine::Vector3 startingPosition{0, 0, 0};
    engine::Vector3 currentPosition{0, 0, 0};
    engine::Vector3 previousPosition{0, 0, 0};
    engine::Vector3 direction{0, 0, 0};
    engine::Ref<T> shooter;
    std::int32_t layerMask = engine::Physics::kDefaultRaycastLayers;
    std::array<engine::RaycastHit, kMaxHits> tempHitsArray{};
    float roughlyDistance = 0.0f;
    float destroyDistance = 0.0f;
    float range = 0.0f;
    float trailTintWeight = 0.0f;
    float trailCuttout = 1.0f;
    std::shared_ptr<engine::Material> material;
    int colorTintWeight = 0;
    int alphaCutout = 0;
};

} // namespace TolvarEngine
