#pragma once

#include "engine/scene/Behaviour.h"

namespace TolvarEngine
{

/// Frame-rate counter; switching it on or off has no effect in this game.
class CDisplayFps : public engine::Behaviour
{
public:
    /// Seconds between refreshes of the shown value.
    float updateTime = 0.5f;
    /// Start counting by itself.
    bool autoStart = true;

    void EnableCounter() {}
    void DisableCounter() {}
};

} // namespace TolvarEngine
