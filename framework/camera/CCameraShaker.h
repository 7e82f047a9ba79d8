#pragma once
// Shakes the camera it sits on by smooth noise offsets in its local plane: timed shakes that add up, a
// looping fire shake, an easing back to rest, and optionally a roll that follows the sideways offset.
#include "framework/base/CExtendedComponent.h"

#include "engine/core/Vector.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <optional>
#include <vector>

namespace TolvarEngine
{
class CCameraShaker : public CExtendedComponent
{
public:
    /// One running timed shake.
    class CShaker
    {
    public:
        /// The shake's routine, its handle for StopShaker.
        engine::RoutineHandle enumerator;
        float x = 0.0f;
        float y = 0.0f;
    };

    /// The looping fire shake.
    class CFireInfo
    {
    public:
        CFireInfo(float pSpeed, float pMagnitude, float pLoopDuration);
        float speed;
        float magnitude;
        /// Seconds of one loop.
        float loopDuration;
        /// Seconds into the current loop.
        float timer = 0.0f;
        /// Where in the noise the current loop starts.
        float randomStart = 0.0f;
        void ResetStartPos();
    };

    /// Roll the camera with its sideways offset.
    bool shakeRotation = false;
    /// Degrees of roll per unit of sideways offset.
    float rotationModificator = 100.0f;
    std::vector<std::shared_ptr<CShaker>> shakeOffsets;
    std::optional<CFireInfo> fireInfo;
    /// The camera's local position at wake-up: the rest position.
    engine::Vector3 originalPosition;

    CCameraShaker() = default;
    /// A copy keeps the settings and rest position, not the running shakes.
    CCameraShaker(const CCameraShaker& pOther);

    /// Starts a shake of pDuration seconds; pSpeed is how fast it moves through the noise, pMagnitude its
    /// largest offset. It is already running when this returns.
    engine::RoutineHandle Shake(float pDuration, float pSpeed, float pMagnitude);
    /// Stops the running shake with that handle; any other handle changes nothing.
    void StopShaker(const engine::RoutineHandle& pHandle);
    void StopAllShakes();
    /// Starts (or replaces) the looping fire shake; a loop lasts pLoopDuration seconds.
    void StartFire(float pSpeed, float pMagnitude, float pLoopDuration);
    /// Drops the fire shake; the camera then eases back to rest.
    void StopFireShake();
    /// This frame's fire offset (zero without a fire shake); advances the loop.
    engine::Vector2 GetFireShake();

    /// Offset at normalised time pProgress of a shake that starts at pStart in the noise: full strength over
    /// the first half, fading linearly to zero over the second; each axis within +-pMagnitude.
    static engine::Vector2 NoiseOffset(float pStart, float pProgress, float pSpeed, float pMagnitude);

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Routine RunShake(std::shared_ptr<CShaker> pShaker, float pDuration, float pSpeed,
                             float pMagnitude);
    void RemoveShaker(const CShaker* pShaker);
};
} // namespace TolvarEngine
