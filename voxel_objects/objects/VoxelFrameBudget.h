#pragma once
// The main-thread time all voxel objects together may spend in one frame on steps that can wait for the
// next: placing fragments, taking finished meshes, starting and taking collider bakes. Hundreds of
// fragments whose jobs end in the same frame spread their steps over a few frames instead of all landing
// in one.

namespace Shardwork
{
class VoxelFrameBudget
{
public:
    static constexpr double kBudgetMs = 0.75;

    /// Whether another step may run this frame: the first of a frame always may, so every object moves
    /// on; later ones while this frame's steps took less than the budget.
    static bool Allows();
    /// Milliseconds this frame's steps took so far.
    static double SpentMs();

    /// Times one step against this frame's budget (main thread).
    class Step
    {
    public:
        Step();
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        long long mStart;
    };
};
} // namespace Shardwork
