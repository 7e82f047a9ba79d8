/*
 * Drives a pulse as a chain of tweens: PulseUp scales up and on completion calls PulseDown, which
 * scales back and calls PulseUp again while pulses are left. Each half reads the active flag and
 * the counter when it starts, so clearing active is enough to end the chain.
 */
#include "framework/ui/CScaleAnimationComponent.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace TolvarEngine
{
void CScaleAnimationComponent::Start()
{
    if (autoActive)
        StartPulse(counter);
}

void CScaleAnimationComponent::StartPulse(std::int32_t pCount)
{
    if (pCount == 0 || active)
        return;
    if (!inited)
    {
        // The scale is recorded once and later starts return to it, so a scale left in mid-pulse
        // does not become the resting size.
        defaultScale = transform()->localScale();
        inited = true;
    }
    else
        transform()->SetLocalScale(defaultScale);
    counter = pCount;
    active = true;
    PulseUp();
}

void CScaleAnimationComponent::PulseUp()
{
    if (!active || counter == 0)
        return;
    engine::Ref<CScaleAnimationComponent> self(this);
    engine::tween::Scale(gameObject(), pulseScale, deltaTime).SetIgnoreTimeScale(ignoreTimescale).OnComplete([self] {
        if (self)
            self->PulseDown();
    });
    // A pulse is counted as its upward half starts: from 1 the counter is already 0 when PulseDown
    // runs, which then takes its final branch. A negative counter is not lowered.
    if (counter > 0)
        --counter;
}

void CScaleAnimationComponent::PulseDown()
{
    if (active && counter != 0)
    {
        engine::Ref<CScaleAnimationComponent> self(this);
        engine::tween::Scale(gameObject(), defaultScale, deltaTime).SetIgnoreTimeScale(ignoreTimescale).OnComplete([self] {
            if (self)
                self->PulseUp();
        });
        return;
    }
    engine::tween::Scale(gameObject(), defaultScale, deltaTime).SetIgnoreTimeScale(ignoreTimescale);
    active = false;
}

void CScaleAnimationComponent::StopPulse()
{
    active = false;
    if (inited)
        transform()->SetLocalScale(defaultScale);
}

void CScaleAnimationComponent::StopPulseInstant()
{
    active = false;
    engine::tween::CancelAll(gameObject());
    if (inited)
        transform()->SetLocalScale(defaultScale);
}

void CScaleAnimationComponent::Reset()
{
    if (inited)
        transform()->SetLocalScale(defaultScale);
}
} // namespace TolvarEngine
