#pragma once
// Engine-internal: owns started routines and resumes them in the frame phases they wait for.
#include "engine/scene/Routine.h"

#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace engine
{
class Behaviour;

class RoutineScheduler
{
public:
    static RoutineScheduler& Get();

    /// Takes the routine, runs its first step and answers its handle (empty when it ended at once).
    RoutineHandle Start(Routine pRoutine, Behaviour* pOwner);
    void Stop(std::uint32_t pSlot, std::uint32_t pGeneration);
    /// Ends every routine of the owner.
    void StopOwned(Behaviour* pOwner);
    bool IsRunning(std::uint32_t pSlot, std::uint32_t pGeneration) const;
    void Schedule(std::uint32_t pSlot, std::uint32_t pGeneration, std::coroutine_handle<> pLeaf,
                  detail::WaitKind pKind, double pSeconds, std::function<bool()> pPredicate);
    void MarkDone(std::uint32_t pSlot, std::uint32_t pGeneration);
    void MarkFailed(std::uint32_t pSlot, std::uint32_t pGeneration, std::exception_ptr pError);

    /// After Update: next-frame, timed and predicate waits.
    void ResumeFrameWaits();
    /// After each physics step.
    void ResumeFixedWaits();
    /// After rendering.
    void ResumeEndOfFrameWaits();

    std::size_t liveCount() const { return m_live; }
    /// Destroys every routine frame (engine reset).
    void Clear();

private:
    struct Task
    {
        std::uint32_t generation = 1;
        bool inUse = false;
        bool running = false;
        bool stopRequested = false;
        bool done = false;
        std::exception_ptr error;
        Routine::Handle root;
        Behaviour* owner = nullptr;
    };
    struct Wait
    {
        std::uint32_t slot;
        std::uint32_t generation;
        std::coroutine_handle<> leaf;
        int frame;
    };
    struct TimedWait
    {
        Wait wait;
        double target;
        bool real;
    };
    struct PredicateWait
    {
        Wait wait;
        std::function<bool()> predicate;
    };

    bool Valid(const Wait& pWait) const;
    void Resume(std::uint32_t pSlot, std::uint32_t pGeneration, std::coroutine_handle<> pLeaf);
    void Finish(std::uint32_t pSlot);

    std::deque<Task> m_tasks;
    std::vector<std::uint32_t> m_free;
    std::size_t m_live = 0;
    std::vector<Wait> m_nextFrame;
    std::vector<TimedWait> m_timed;
    std::vector<PredicateWait> m_predicates;
    std::vector<Wait> m_endOfFrame;
    std::vector<Wait> m_fixed;
    std::vector<Wait> m_scratch;
};
} // namespace engine
