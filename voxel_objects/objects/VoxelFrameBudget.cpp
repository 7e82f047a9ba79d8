/*
 * Adds up step times in one shared counter that restarts from zero when the engine's frame number
 * has changed. Step measures its own lifetime and adds it on destruction; Allows compares the sum
 * with the budget.
 */
#include "voxel_objects/objects/VoxelFrameBudget.h"

#include "engine/core/Time.h"

#include <chrono>

namespace Shardwork
{
namespace
{
// Main thread only, as every voxel object's step.
struct FrameSpend
{
    int frame = -1;
    long long nanoseconds = 0;
};
FrameSpend gSpend;

long long Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

FrameSpend& ThisFrame()
{
    const int frame = engine::Time::frameCount();
    if (gSpend.frame != frame) gSpend = {frame, 0};
    return gSpend;
}
} // namespace

bool VoxelFrameBudget::Allows()
{
    // 0.75 ms is 750000 ns: at 749999 another step may still start, and may overrun.
    return static_cast<double>(ThisFrame().nanoseconds) < kBudgetMs * 1e6;
}

double VoxelFrameBudget::SpentMs()
{
    return static_cast<double>(ThisFrame().nanoseconds) * 1e-6;
}

VoxelFrameBudget::Step::Step() : mStart(Now()) {}

VoxelFrameBudget::Step::~Step()
{
    ThisFrame().nanoseconds += Now() - mStart;
}
} // namespace Shardwork
