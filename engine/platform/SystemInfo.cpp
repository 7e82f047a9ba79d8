/*
 * Holds one graphics memory figure in megabytes, raises negative reports to 0 and can go back to
 * its starting value.
 */
#include "engine/platform/SystemInfo.h"

#include <algorithm>

namespace engine
{
namespace
{
constexpr int kDefaultGraphicsMemory = 2048;
int gGraphicsMemory = kDefaultGraphicsMemory;
} // namespace

int SystemInfo::graphicsMemorySize()
{
    return gGraphicsMemory;
}

void SystemInfo::SetGraphicsMemorySize(int pMegabytes)
{
    gGraphicsMemory = std::max(0, pMegabytes);
}

void SystemInfo::Reset()
{
    gGraphicsMemory = kDefaultGraphicsMemory;
}
} // namespace engine
