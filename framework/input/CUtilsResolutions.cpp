/*
 * Filters the screen's reported modes down to distinct landscape sizes at least 800 pixels wide,
 * keeping the order in which they were reported.
 */
#include "framework/utils/CUtils.h"

#include "engine/platform/Screen.h"

#include <algorithm>

namespace TolvarEngine
{

std::vector<engine::Resolution> CUtils::GetAvalibleResolutions()
{
    std::vector<engine::Resolution> usable;
    for (const engine::Resolution& mode : engine::Screen::resolutions())
    {
        // Square modes are dropped too: 1024x1024 fails the first test, 640x480 the second.
        if (mode.width <= mode.height || mode.width < 800) continue;
        // Of modes that differ only in refresh rate the first one stays.
        const bool known = std::any_of(usable.begin(), usable.end(),
                                       [&](const engine::Resolution& pKept)
                                       { return pKept.width == mode.width && pKept.height == mode.height; });
        if (!known) usable.push_back(mode);
    }
    return usable;
}

} // namespace TolvarEngine
