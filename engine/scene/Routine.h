#pragma once
// Routines: C++20 coroutines that a behaviour starts and the frame loop resumes.
//
//   engine::Routine Blink(float pDelay) {
//       co_await engine::Seconds{pDelay};
//       co_await engine::NextFrame{};
//   }
//   StartRoutine(Blink(0.5f));   // runs up to the first wait inside this call
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine
{
/// Resume after the next frame's Update.
struct NextFrame
{
};
/// Resume in the first frame whose scaled time has advanced by `seconds`, after Update.
struct Seconds
{
    float seconds = 0.0f;
};
/// Like Seconds on unscaled time: runs on while the time scale is 0.
struct RealSeconds
{
    float seconds = 0.0f;
};
/// Resume after rendering, at the end of the current frame.
struct EndOfFrame
{
};
/// Resume after the next physics step.
struct FixedStep
{
};
/// Resume after Update of the first frame in which the predicate holds (at once when it already holds).
struct Until
{
    std::function<bool()> predicate;
};
/// Resume after Update of the first frame in which the predicate no longer holds (at once when it fails).
struct While
{
    std::function<bool()> predicate;
};

class Routine;
class RoutineHandle;

namespace detail
{
struct RoutineTask;
enum class WaitKind : std::uint8_t
{
    NextFrame,
    Seconds,
    RealSeconds,
    EndOfFrame,
    FixedStep,
    Until
};
// Queues the suspended frame `pLeaf` of the task behind `pTaskSlot` with the scheduler.
void ScheduleWait(std::uint32_t pTaskSlot, std::uint32_t pGeneration, std::coroutine_handle<> pLeaf,
                  WaitKind pKind, double pSeconds, std::function<bool()> pPredicate);
bool IsTaskRunning(std::uint32_t pTaskSlot, std::uint32_t pGeneration);
} // namespace detail

/// A coroutine body; start it with Behaviour::StartRoutine or await it from another routine.
class [[nodiscard]] Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle pHandle) noexcept;
        void await_resume() noexcept {}
    };

    template <class TWait> struct WaitAwaiter
    {
        detail::WaitKind kind;
        double seconds = 0.0;
        std::function<bool()> predicate;
        bool await_ready() const { return kind == detail::WaitKind::Until && predicate && predicate(); }
        void await_suspend(Handle pHandle) const
        {
            auto& p = pHandle.promise();
            detail::ScheduleWait(p.taskSlot, p.taskGeneration, pHandle, kind, seconds, predicate);
        }
        void await_resume() const noexcept {}
    };

    /// Awaiting a nested routine runs it at once and continues when it has finished.
    struct NestedAwaiter
    {
        Handle inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        std::coroutine_handle<> await_suspend(Handle pOuter) noexcept
        {
            auto& ip = inner.promise();
            ip.taskSlot = pOuter.promise().taskSlot;
            ip.taskGeneration = pOuter.promise().taskGeneration;
            ip.continuation = pOuter;
            return inner;
        }
        void await_resume() const noexcept {}
    };

    struct promise_type
    {
        std::uint32_t taskSlot = 0;
        std::uint32_t taskGeneration = 0;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter<NextFrame> await_transform(NextFrame) { return {detail::WaitKind::NextFrame, 0.0, {}}; }
        WaitAwaiter<Seconds> await_transform(Seconds pWait)
        {
            return {detail::WaitKind::Seconds, pWait.seconds, {}};
        }
        WaitAwaiter<RealSeconds> await_transform(RealSeconds pWait)
        {
            return {detail::WaitKind::RealSeconds, pWait.seconds, {}};
        }
        WaitAwaiter<EndOfFrame> await_transform(EndOfFrame)
        {
            return {detail::WaitKind::EndOfFrame, 0.0, {}};
        }
        WaitAwaiter<FixedStep> await_transform(FixedStep) { return {detail::WaitKind::FixedStep, 0.0, {}}; }
        WaitAwaiter<Until> await_transform(Until pWait)
        {
            return {detail::WaitKind::Until, 0.0, std::move(pWait.predicate)};
        }
        WaitAwaiter<While> await_transform(While pWait)
        {
            auto pred = std::move(pWait.predicate);
            return {detail::WaitKind::Until, 0.0, [pred = std::move(pred)] { return !pred || !pred(); }};
        }
        NestedAwaiter await_transform(Routine&& pInner) { return NestedAwaiter{pInner.m_handle}; }
        NestedAwaiter await_transform(Routine& pInner) { return NestedAwaiter{pInner.m_handle}; }
        /// Waits until a separately started routine has ended.
        WaitAwaiter<Until> await_transform(const RoutineHandle& pOther);
    };

    Routine() = default;
    Routine(Routine&& pOther) noexcept : m_handle(std::exchange(pOther.m_handle, {})) {}
    Routine& operator=(Routine&& pOther) noexcept
    {
        if (this != &pOther)
        {
            Reset();
            m_handle = std::exchange(pOther.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// True when this holds a coroutine that has not been handed to the scheduler.
    bool valid() const { return static_cast<bool>(m_handle); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle pHandle) : m_handle(pHandle) {}
    void Reset()
    {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

/// Names one started routine, for StopRoutine and for waiting on it; copying is cheap.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    RoutineHandle(std::uint32_t pSlot, std::uint32_t pGeneration) : m_slot(pSlot), m_generation(pGeneration)
    {
    }
    /// True while the routine has neither finished nor been stopped.
    bool IsRunning() const { return m_generation != 0 && detail::IsTaskRunning(m_slot, m_generation); }
    explicit operator bool() const { return IsRunning(); }
    std::uint32_t slot() const { return m_slot; }
    std::uint32_t generation() const { return m_generation; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

inline Routine::WaitAwaiter<Until> Routine::promise_type::await_transform(const RoutineHandle& pOther)
{
    RoutineHandle other = pOther;
    return {detail::WaitKind::Until, 0.0, [other] { return !other.IsRunning(); }};
}

/// Routines that belong to no behaviour (engine systems); they end when finished, stopped or on reset.
class Routines
{
public:
    /// Starts an ownerless routine; its first step runs inside this call.
    static RoutineHandle Start(Routine pRoutine);
    /// Ends a routine at once (a running one ends when it next suspends).
    static void Stop(const RoutineHandle& pHandle);
    /// Number of routines currently alive (for tests and statistics).
    static std::size_t LiveCount();
};
} // namespace engine
