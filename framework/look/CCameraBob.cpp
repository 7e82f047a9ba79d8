/*
 * Runs a shake as a per-frame routine that writes an offset for the owner to read, and clears it
 * once the time is up.
 */
#include "framework/look/CCameraBob.h"

#include "framework/look/CNoiseUtil.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace TolvarEngine
{

engine::Routine CCameraBob::Shake(float pDuration, float pShakeSpeed, float pMagnitude)
{
    float elapsed = 0.0f;
    const float seed = engine::Random::Range(-1000.0f, 1000.0f);
    while (elapsed < pDuration)
    {
        elapsed += engine::Time::deltaTime();
        const float f = elapsed / pDuration;
        const float x = seed + f * pShakeSpeed;
        // At f = 0.75 the factor is 0.5. The clamp holds it at 1 up to f = 0.5 and at 0 when the
        // last frame overshoots the duration.
        const float damping = 1.0f - engine::Mathf::Clamp(2.0f * f - 1.0f, 0.0f, 1.0f);
        offset = {(2.0f * CNoiseUtil::GetNoise(x, 0, 0) - 1.0f) * pMagnitude * damping,
                  (2.0f * CNoiseUtil::GetNoise(0, x, 0) - 1.0f) * pMagnitude * damping, 0.0f};
        co_await engine::NextFrame{};
    }
    offset = {0, 0, 0};
}

} // namespace TolvarEngine
