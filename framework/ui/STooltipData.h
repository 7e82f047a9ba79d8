#pragma once
// One queued tooltip message.
#include <string>

namespace TolvarEngine
{
struct STooltipData
{
    std::string text;
    /// Seconds the message stays before it starts to fade out (the fade-in counts in).
    float time = 2.0f;
};
} // namespace TolvarEngine
