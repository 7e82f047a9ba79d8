/*
 * Each timed shake is a routine that writes its current offset into its own entry of shakeOffsets,
 * while the fire shake is plain state advanced on request. LateUpdate combines both kinds and
 * writes the local position. Awake has to record the rest position before that, because timed
 * offsets are added to it and the easing returns to it.
 */
#include "framework/camera/CCameraShaker.h"

#include "engine/core/Mathf.h"
#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace TolvarEngine
{
namespace
{
// A random start keeps two shakes with equal settings from tracing the same path.
float RandomNoiseStart()
{
    return engine::Random::Range(-1000.0f, 1000.0f);
}
} // namespace

CCameraShaker::CFireInfo::CFireInfo(float pSpeed, float pMagnitude, float pLoopDuration)
    : speed(pSpeed), magnitude(pMagnitude), loopDuration(pLoopDuration), randomStart(RandomNoiseStart())
{
}

void CCameraShaker::CFireInfo::ResetStartPos()
{
    randomStart = RandomNoiseStart();
}

// Running entries are left out because the source's routines write to them.
CCameraShaker::CCameraShaker(const CCameraShaker& pOther)
    : CExtendedComponent(pOther), shakeRotation(pOther.shakeRotation),
      rotationModificator(pOther.rotationModificator), originalPosition(pOther.originalPosition)
{
}

engine::Vector2 CCameraShaker::NoiseOffset(float pStart, float pProgress, float pSpeed, float pMagnitude)
{
    const float a = pStart + pProgress * pSpeed;
    // The axes sample different lines of the noise, so x and y do not move in step.
    const float nx = engine::PerlinNoise(a, 0.0f);
    const float ny = engine::PerlinNoise(0.0f, a);
    // At progress 0.75, e is 0.5 and the fade 0.5, so a noise value of 0.75 gives a quarter of
    // pMagnitude. The min holds the fade at zero when the last frame overshoots progress 1.
    const float e = 2.0f * pProgress - 1.0f;
    const float fade = e < 0.0f ? 1.0f : 1.0f - std::min(e, 1.0f);
    return {(2.0f * nx - 1.0f) * fade * pMagnitude, (2.0f * ny - 1.0f) * fade * pMagnitude};
}

engine::RoutineHandle CCameraShaker::Shake(float pDuration, float pSpeed, float pMagnitude)
{
    auto shaker = std::make_shared<CShaker>();
    const engine::RoutineHandle handle = StartRoutine(RunShake(shaker, pDuration, pSpeed, pMagnitude));
    shaker->enumerator = handle;
    return handle;
}

engine::Routine CCameraShaker::RunShake(std::shared_ptr<CShaker> pShaker, float pDuration, float pSpeed,
                                        float pMagnitude)
{
    float elapsed = 0.0f;
    const float start = RandomNoiseStart();
    shakeOffsets.push_back(pShaker);
    for (;;)
    {
        // Tested before the division below, so a duration of zero ends the shake without dividing
        // by it.
        if (elapsed >= pDuration)
        {
            RemoveShaker(pShaker.get());
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        const engine::Vector2 offset = NoiseOffset(start, elapsed / pDuration, pSpeed, pMagnitude);
        pShaker->x = offset.x;
        pShaker->y = offset.y;
        co_await engine::NextFrame{};
    }
}

void CCameraShaker::RemoveShaker(const CShaker* pShaker)
{
    const auto found =
        std::find_if(shakeOffsets.begin(), shakeOffsets.end(),
                     [pShaker](const std::shared_ptr<CShaker>& s) { return s.get() == pShaker; });
    if (found != shakeOffsets.end()) shakeOffsets.erase(found);
}

void CCameraShaker::StopShaker(const engine::RoutineHandle& pHandle)
{
    const auto found =
        std::find_if(shakeOffsets.begin(), shakeOffsets.end(),
                     [&pHandle](const std::shared_ptr<CShaker>& s) { return s->enumerator == pHandle; });
    if (found == shakeOffsets.end()) return;
    // A stopped routine does not reach its own RemoveShaker call; an entry left behind would keep
    // adding its last offset.
    StopRoutine(pHandle);
    shakeOffsets.erase(found);
}

void CCameraShaker::StopAllShakes()
{
    for (const auto& shaker : shakeOffsets)
        StopRoutine(shaker->enumerator);
    shakeOffsets.clear();
}

void CCameraShaker::StartFire(float pSpeed, float pMagnitude, float pLoopDuration)
{
    fireInfo.emplace(pSpeed, pMagnitude, pLoopDuration);
}

void CCameraShaker::StopFireShake()
{
    fireInfo.reset();
}

engine::Vector2 CCameraShaker::GetFireShake()
{
    if (!fireInfo) return engine::Vector2::zero();
    CFireInfo& fire = *fireInfo;
    // Each call advances the loop, so a second call in one frame would speed it up.
    fire.timer += engine::Time::deltaTime();
    if (fire.timer > fire.loopDuration)
    {
        fire.ResetStartPos();
        fire.timer = 0.0f;
    }
    // A loop of no length would divide by zero; it stays at its full-strength start.
    const float progress = fire.loopDuration > 0.0f ? fire.timer / fire.loopDuration : 0.0f;
    return NoiseOffset(fire.randomStart, progress, fire.speed, fire.magnitude);
}

void CCameraShaker::Awake()
{
    originalPosition = trans()->localPosition();
}

void CCameraShaker::LateUpdate()
{
    const engine::Ref<engine::Transform>& t = trans();
    // Share of the remaining way covered this frame: 0.2 for a 0.02 s frame. The clamp keeps
    // frames longer than 0.1 s from overshooting.
    const float follow = engine::Mathf::Clamp01(10.0f * engine::Time::deltaTime());
    engine::Vector3 position;
    if (!shakeOffsets.empty())
    {
        engine::Vector3 sum;
        for (const auto& shaker : shakeOffsets)
        {
            sum.x += shaker->x;
            sum.y += shaker->y;
        }
        // Built from the rest position, not the current one, so offsets do not pile up over
        // frames.
        position = originalPosition + sum;
    }
    else
    {
        const engine::Vector3 current = t->localPosition();
        position = current + (originalPosition - current) * follow;
    }
    const engine::Vector2 fire = GetFireShake();
    position.x += fire.x;
    position.y += fire.y;
    t->SetLocalPosition(position);

    if (shakeRotation)
    {
        const engine::Vector3 euler = t->localEulerAngles();
        const float target = position.x * rotationModificator;
        // DeltaAngle takes the shorter way round: from 350 towards 10 degrees is +20, so a follow
        // of 0.2 gives 354.
        const float roll = euler.z + engine::Mathf::DeltaAngle(euler.z, target) * follow;
        t->SetLocalEulerAngles({euler.x, euler.y, roll});
    }
}
} // namespace TolvarEngine
