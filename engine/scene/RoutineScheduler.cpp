/*
 * Runs coroutines as tasks in a table of slots and resumes them in the frame phase their wait asks
 * for. Start puts a routine in a slot and runs its first step; when it suspends on a wait,
 * Schedule files the leaf handle in one of five lists, which the frame loop drains through the
 * ResumeFrameWaits, ResumeFixedWaits and ResumeEndOfFrameWaits calls. Resumption goes through
 * Resume, which then reads the flags left by MarkDone, MarkFailed or Stop and calls Finish to free
 * the slot. A slot together with its generation names a task, so waits and handles that outlive it
 * are recognised as stale. There is no locking; calls must come from one thread.
 */
#include "engine/scene/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <utility>

namespace engine
{
namespace
{
// Float frame times summed over many frames drift by a few ulps; a wait due "now" must not slip a frame.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

// --- Coroutine plumbing
// ---------------------------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle pHandle) noexcept
{
    auto& p = pHandle.promise();
    // An error fails the whole task, even from a nested routine: the awaiting parent is not
    // resumed, and the no-op handle returns control to Resume, which logs the error and destroys
    // the root.
    if (p.error)
    {
        RoutineScheduler::Get().MarkFailed(p.taskSlot, p.taskGeneration, p.error);
        return std::noop_coroutine();
    }
    // A nested routine hands control straight to the one awaiting it, without going back through
    // the scheduler. A routine with no continuation is the root, so its end is the end of the
    // task.
    if (p.continuation) return p.continuation;
    RoutineScheduler::Get().MarkDone(p.taskSlot, p.taskGeneration);
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept
{
    // Kept in the promise because the frame still has to reach its final suspend point, where
    // FinalAwaiter passes the error on.
    error = std::current_exception();
}

namespace detail
{
void ScheduleWait(std::uint32_t pTaskSlot, std::uint32_t pGeneration, std::coroutine_handle<> pLeaf,
                  WaitKind pKind, double pSeconds, std::function<bool()> pPredicate)
{
    RoutineScheduler::Get().Schedule(pTaskSlot, pGeneration, pLeaf, pKind, pSeconds, std::move(pPredicate));
}

bool IsTaskRunning(std::uint32_t pTaskSlot, std::uint32_t pGeneration)
{
    return RoutineScheduler::Get().IsRunning(pTaskSlot, pGeneration);
}
} // namespace detail

RoutineHandle Routines::Start(Routine pRoutine)
{
    return RoutineScheduler::Get().Start(std::move(pRoutine), nullptr);
}
void Routines::Stop(const RoutineHandle& pHandle)
{
    RoutineScheduler::Get().Stop(pHandle.slot(), pHandle.generation());
}
std::size_t Routines::LiveCount()
{
    return RoutineScheduler::Get().liveCount();
}

// --- Scheduler
// ----------------------------------------------------------------------------------------------------

RoutineScheduler& RoutineScheduler::Get()
{
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Routine pRoutine, Behaviour* pOwner)
{
    if (!pRoutine.valid()) return {};
    std::uint32_t slot;
    if (!m_free.empty())
    {
        // Reused slots keep the generation that Finish raised, so handles to the previous task in
        // this slot do not match the new one.
        slot = m_free.back();
        m_free.pop_back();
    }
    else
    {
        slot = static_cast<std::uint32_t>(m_tasks.size());
        m_tasks.emplace_back();
    }
    Task& t = m_tasks[slot];
    t.inUse = true;
    t.running = false;
    t.stopRequested = false;
    t.done = false;
    t.error = nullptr;
    t.owner = pOwner;
    t.root = pRoutine.Release();
    t.root.promise().taskSlot = slot;
    t.root.promise().taskGeneration = t.generation;
    // Copied before the first step runs: if the routine ends in that step, Finish raises the
    // slot's generation, and the handle returned below then matches no running task.
    const std::uint32_t generation = t.generation;
    ++m_live;
    // The owner lists its slots so that StopOwned can find them; Finish takes the entry out again.
    if (pOwner) pOwner->m_routines.push_back(slot);
    Resume(slot, generation, t.root);
    return RoutineHandle(slot, generation);
}

bool RoutineScheduler::IsRunning(std::uint32_t pSlot, std::uint32_t pGeneration) const
{
    if (pSlot >= m_tasks.size()) return false;
    const Task& t = m_tasks[pSlot];
    // A task that was asked to stop counts as not running at once, even while its frame is still
    // on the stack.
    return t.inUse && t.generation == pGeneration && !t.stopRequested && !t.done && !t.error;
}

void RoutineScheduler::Stop(std::uint32_t pSlot, std::uint32_t pGeneration)
{
    if (pSlot >= m_tasks.size()) return;
    Task& t = m_tasks[pSlot];
    // A stale handle ends here. If slot 3 was freed at generation 1 and reused at generation 2, a
    // Stop for (3, 1) leaves the new task alone.
    if (!t.inUse || t.generation != pGeneration) return;
    if (t.running)
        t.stopRequested = true; // its frame is on the stack; it goes once it suspends
    else
        Finish(pSlot);
}

void RoutineScheduler::StopOwned(Behaviour* pOwner)
{
    // Finish edits the owner's list; work on a copy.
    const std::vector<std::uint32_t> slots = pOwner->m_routines;
    // Ending one routine runs destructors that may stop others or free their slots for reuse, so
    // each copied slot is checked again for use and owner.
    for (std::uint32_t slot : slots)
        if (slot < m_tasks.size() && m_tasks[slot].inUse && m_tasks[slot].owner == pOwner)
            Stop(slot, m_tasks[slot].generation);
}

void RoutineScheduler::Schedule(std::uint32_t pSlot, std::uint32_t pGeneration, std::coroutine_handle<> pLeaf,
                                detail::WaitKind pKind, double pSeconds, std::function<bool()> pPredicate)
{
    const int frame = Time::frameCount();
    // The current frame is stored so that ResumeFrameWaits can tell waits made during this frame
    // from older ones.
    const Wait w{pSlot, pGeneration, pLeaf, frame};
    switch (pKind)
    {
    case detail::WaitKind::NextFrame:
        m_nextFrame.push_back(w);
        break;
    case detail::WaitKind::Seconds:
        // The target is an absolute time: at time 10.0 a wait of 2.5 seconds is due at 12.5. The
        // flag tells whether it is compared with scaled or unscaled time.
        m_timed.push_back({w, static_cast<double>(Time::time()) + pSeconds, false});
        break;
    case detail::WaitKind::RealSeconds:
        m_timed.push_back({w, static_cast<double>(Time::unscaledTime()) + pSeconds, true});
        break;
    case detail::WaitKind::EndOfFrame:
        m_endOfFrame.push_back(w);
        break;
    case detail::WaitKind::FixedStep:
        m_fixed.push_back(w);
        break;
    case detail::WaitKind::Until:
        m_predicates.push_back({w, std::move(pPredicate)});
        break;
    }
}

void RoutineScheduler::MarkDone(std::uint32_t pSlot, std::uint32_t pGeneration)
{
    // Just a flag, because the coroutine is still inside its final suspend; Resume destroys the
    // frame once control is back.
    if (pSlot < m_tasks.size() && m_tasks[pSlot].generation == pGeneration) m_tasks[pSlot].done = true;
}

void RoutineScheduler::MarkFailed(std::uint32_t pSlot, std::uint32_t pGeneration, std::exception_ptr pError)
{
    if (pSlot < m_tasks.size() && m_tasks[pSlot].generation == pGeneration) m_tasks[pSlot].error = pError;
}

bool RoutineScheduler::Valid(const Wait& pWait) const
{
    // Needs no range check, since m_tasks does not shrink and a slot that held a task stays in
    // range. Waits of stopped tasks stay in their lists until this test drops them.
    const Task& t = m_tasks[pWait.slot];
    return t.inUse && t.generation == pWait.generation && !t.stopRequested;
}

void RoutineScheduler::Resume(std::uint32_t pSlot, std::uint32_t pGeneration, std::coroutine_handle<> pLeaf)
{
    {
        Task& t = m_tasks[pSlot];
        // Checked here as well as in Valid, because a wait predicate may have stopped its own
        // routine between the two.
        if (!t.inUse || t.generation != pGeneration || t.stopRequested) return;
        // While this is set, Stop just leaves a request, so a coroutine that stops itself does not
        // have its frame destroyed under it.
        t.running = true;
    }
    pLeaf.resume();
    Task& t = m_tasks[pSlot];
    t.running = false;
    if (t.error)
    {
        // Logged before Finish, which clears both the owner and the error.
        SceneRuntime::LogException("routine", t.owner, t.error);
        Finish(pSlot);
    }
    else if (t.done || t.stopRequested)
        Finish(pSlot);
}

void RoutineScheduler::Finish(std::uint32_t pSlot)
{
    Task& t = m_tasks[pSlot];
    if (!t.inUse) return;
    // The slot is fully given up before the frame is destroyed at the end, so destructors that
    // call Start may take this slot and a second Finish finds nothing to do.
    Routine::Handle root = std::exchange(t.root, {});
    Behaviour* owner = t.owner;
    t.inUse = false;
    t.owner = nullptr;
    t.error = nullptr;
    ++t.generation;
    // Zero is skipped on wrap-around: after 4294967295 the generation becomes 1, so a live task
    // does not carry generation 0.
    if (t.generation == 0) t.generation = 1;
    --m_live;
    m_free.push_back(pSlot);
    if (owner)
    {
        auto& list = owner->m_routines;
        auto it = std::find(list.begin(), list.end(), pSlot);
        // The last entry fills the gap, so the owner's list does not keep its order.
        if (it != list.end())
        {
            *it = list.back();
            list.pop_back();
        }
    }
    // Destroying the frame runs local destructors, which may start or stop other routines.
    if (root) root.destroy();
}

void RoutineScheduler::ResumeFrameWaits()
{
    const int frame = Time::frameCount();
    const double now = Time::time();
    const double realNow = Time::unscaledTime();

    if (!m_nextFrame.empty())
    {
        m_scratch.clear();
        // Swapped out first, since a resumed routine usually waits again and appends to
        // m_nextFrame while this loop runs. The scratch vector keeps its capacity between frames.
        m_scratch.swap(m_nextFrame);
        for (std::size_t i = 0; i < m_scratch.size(); ++i)
        {
            const Wait w = m_scratch[i];
            if (!Valid(w)) continue;
            // A wait made in frame 7 before this call is put back while the frame is still 7 and
            // resumes in frame 8.
            if (w.frame >= frame)
                m_nextFrame.push_back(w);
            else
                Resume(w.slot, w.generation, w.leaf);
        }
        m_scratch.clear();
    }

    if (!m_timed.empty())
    {
        std::vector<TimedWait> timed;
        timed.swap(m_timed);
        for (const TimedWait& tw : timed)
        {
            if (!Valid(tw.wait)) continue;
            const double current = tw.real ? realNow : now;
            // The frame test makes even a wait of zero seconds last until a later frame. With a
            // target of 12.5, a current time of 12.499995 counts as due, because the epsilon lifts
            // it to 12.500005.
            if (tw.wait.frame >= frame || current + kTimeEpsilon < tw.target)
                m_timed.push_back(tw);
            else
                Resume(tw.wait.slot, tw.wait.generation, tw.wait.leaf);
        }
    }

    if (!m_predicates.empty())
    {
        std::vector<PredicateWait> waits;
        // Waits added by routines resumed in this loop go to the emptied list and are first tested
        // on the next call. Those added by the two blocks above are tested right now, as there is
        // no frame check here.
        waits.swap(m_predicates);
        for (std::size_t i = 0; i < waits.size(); ++i)
        {
            PredicateWait& pw = waits[i];
            if (!Valid(pw.wait)) continue;
            bool ready = true;
            try
            {
                // A missing predicate counts as fulfilled, so such a wait ends at the first test.
                ready = !pw.predicate || pw.predicate();
            }
            catch (...)
            {
                SceneRuntime::LogException("routine wait predicate", m_tasks[pw.wait.slot].owner,
                                           std::current_exception());
                // A predicate that throws ends its routine; otherwise it would be asked, and would
                // throw, again in each frame.
                Stop(pw.wait.slot, pw.wait.generation);
                continue;
            }
            if (!ready)
                m_predicates.push_back(std::move(pw));
            else
                Resume(pw.wait.slot, pw.wait.generation, pw.wait.leaf);
        }
    }
}

void RoutineScheduler::ResumeFixedWaits()
{
    if (m_fixed.empty()) return;
    std::vector<Wait> waits;
    // A routine that loops on fixed steps files its next wait in the emptied list, so it runs once
    // per physics step.
    waits.swap(m_fixed);
    for (const Wait& w : waits)
        if (Valid(w)) Resume(w.slot, w.generation, w.leaf);
}

void RoutineScheduler::ResumeEndOfFrameWaits()
{
    if (m_endOfFrame.empty()) return;
    std::vector<Wait> waits;
    // Same swap as for fixed steps: a new end-of-frame wait made here is left for the next call.
    waits.swap(m_endOfFrame);
    for (const Wait& w : waits)
        if (Valid(w)) Resume(w.slot, w.generation, w.leaf);
}

void RoutineScheduler::Clear()
{
    // The waits go first, since their leaf handles point into frames that are about to be
    // destroyed.
    m_nextFrame.clear();
    m_timed.clear();
    m_predicates.clear();
    m_endOfFrame.clear();
    m_fixed.clear();
    for (std::uint32_t slot = 0; slot < m_tasks.size(); ++slot)
        if (m_tasks[slot].inUse)
        {
            m_tasks[slot].running = false;
            Finish(slot);
        }
    // Destructors run by Finish may have started new routines; drop those too.
    for (std::uint32_t slot = 0; slot < m_tasks.size(); ++slot)
        if (m_tasks[slot].inUse) Finish(slot);
    // Routines started by those destructors ran their first step and may have filed waits, whose
    // handles are dangling by now.
    m_nextFrame.clear();
    m_timed.clear();
    m_predicates.clear();
    m_endOfFrame.clear();
    m_fixed.clear();
}
} // namespace engine
