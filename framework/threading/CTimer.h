#pragma once

#include "framework/base/CSingleton.h"

namespace TolvarEngine
{

/// Measures real time between frames, unaffected by the engine's time scale and by pauses.
class CTimer : public CSingleton<CTimer>
{
public:
    static CSingletonAttribute SingletonAttribute() { return CSingletonAttribute(true); }

    /// Real seconds of the last frame times timeScale; 0 in the first frame after creation.
    float deltaTime() const { return deltaTimeValue; }
    /// Factor applied to deltaTime.
    float timeScale = 1.0f;

    void Init() override;
    void Update() override;

private:
    float deltaTimeValue = 0.0f;
    float timeAtLastFrame = 0.0f;
    bool isFirstFrame = true;
};

} // namespace TolvarEngine
