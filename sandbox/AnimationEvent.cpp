/*
 * Passes each clip event to its callback, if one is set.
 */
#include "sandbox/AnimationEvent.h"

void AnimationEvent::AnimationDamageEvent()
{
    if (damageEvent) damageEvent();
}

void AnimationEvent::AnimationAttackEvent()
{
    if (attackEvent) attackEvent();
}
