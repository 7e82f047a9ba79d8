#pragma once
// Several crosshairs by type with one shown; the spread grows with recoil impulses and settles back to the
// minimum over time.
#include "framework/base/CExtendedComponent.h"
#include "framework/utils/IntDictionaryComparer.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace TolvarEngine
{
class CCrosshairBase;

class CCrosshairController : public CExtendedComponent
{
public:
    std::vector<engine::Ref<CCrosshairBase>> crosshairs;
    /// How fast the recoil settles towards the minimum (fraction per second).
    float decreseSpeed = 3.0f;
    /// How fast the shown spread follows the recoil (fraction per second).
    float increaseSpeed = 7.0f;
    /// Largest recoil.
    float maxRecoil = 25.0f;
    std::unordered_map<std::int32_t, engine::Ref<CCrosshairBase>, IntDictionaryComparer,
                       IntDictionaryComparer>
        crosshairsDb;
    bool isInited = false;
    float targetSize = 0.0f;
    float currentSize = 0.0f;
    float min = 0.0f;

    const engine::Ref<CCrosshairBase>& CurrentActive() const { return currentActive; }

    void Awake() override;
    void FixedUpdate() override;

    /// Files every crosshair under its type, once.
    void Init();
    /// Shows the crosshair of that type; an unknown type hides the current one, which stays current.
    void EnableCrosshair(std::int32_t pType);
    /// Adds recoil (clamped to 0..maxRecoil); gives the shown spread before the impulse.
    float AddImpulse(float pForce);
    void SetMinimumSpread(float pMin);
    void SetCrossharActive(bool pState);
    /// That crosshair's spread per unit; none for an unknown type.
    std::optional<float> GetCrosshairSpread(std::int32_t pType) const;
    const std::vector<engine::Ref<CCrosshairBase>>& GetCrosshairs() const { return crosshairs; }

private:
    engine::Ref<CCrosshairBase> currentActive;
};
} // namespace TolvarEngine
