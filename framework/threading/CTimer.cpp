/*
 * Derives a scaled frame time from successive real-time readings; after Init the next Update
 * yields 0, having no earlier reading.
 */
#include "framework/threading/CTimer.h"

#include "engine/core/Time.h"

namespace TolvarEngine
{

void CTimer::Init()
{
    isFirstFrame = true;
}

void CTimer::Update()
{
    const float now = engine::Time::realtimeSinceStartup();
    deltaTimeValue = isFirstFrame ? 0.0f : (now - timeAtLastFrame) * timeScale;
    isFirstFrame = false;
    timeAtLastFrame = now;
}

} // namespace TolvarEngine
