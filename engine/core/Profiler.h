#pragma once
// Scoped timing zones. VM_PROFILE_ZONE("name") times the rest of the enclosing scope and adds it to
// the zone's totals; the frame loop closes each frame, and benchmarks print where a frame goes.
// Release builds compile the zones out unless configured with -DVM_PROFILE_ZONES=ON.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

/// Totals of every zone, collected per frame. Zones may run on any thread.
class Profiler
{
public:
    /// One zone's place in the code: its name and its running totals.
    struct Site
    {
        explicit Site(const char* pName);
        const char* name;
        std::atomic<std::int64_t> nanoseconds{0};
        std::atomic<std::int64_t> calls{0};
        // Frame figures, written by EndFrame only.
        std::int64_t frameStart = 0;
        std::int64_t slowestFrame = 0;
    };

    /// What one zone cost so far: the sum, the call count and the most in one frame (nanoseconds).
    struct Figure
    {
        std::string name;
        std::int64_t nanoseconds = 0;
        std::int64_t calls = 0;
        std::int64_t slowestFrame = 0;
    };

    /// Whether the zones are compiled in.
    static constexpr bool enabled()
    {
#ifdef VM_NO_PROFILE_ZONES
        return false;
#else
        return true;
#endif
    }

    /// Closes a frame: each zone's time since the last call counts as one frame's. Main thread.
    static void EndFrame();
    /// Frames closed since the last Reset.
    static std::int64_t frames();
    /// Every zone that ran since the last Reset, in the order they first ran.
    static std::vector<Figure> Figures();
    /// One line per zone: name, calls, mean per call and per frame, slowest frame (microseconds).
    static std::string Report();
    /// Zeroes every total and the frame count.
    static void Reset();

    static std::int64_t NowNanoseconds();
};

/// Adds the time from construction to destruction to its site.
class ProfileZone
{
public:
    explicit ProfileZone(Profiler::Site& pSite) : mSite(pSite), mStart(Profiler::NowNanoseconds()) {}
    ~ProfileZone()
    {
        mSite.nanoseconds.fetch_add(Profiler::NowNanoseconds() - mStart, std::memory_order_relaxed);
        mSite.calls.fetch_add(1, std::memory_order_relaxed);
    }
    ProfileZone(const ProfileZone&) = delete;
    ProfileZone& operator=(const ProfileZone&) = delete;

private:
    Profiler::Site& mSite;
    std::int64_t mStart;
};

} // namespace engine

#define VM_PROFILE_CONCAT2(a, b) a##b
#define VM_PROFILE_CONCAT(a, b) VM_PROFILE_CONCAT2(a, b)
#ifdef VM_NO_PROFILE_ZONES
#define VM_PROFILE_ZONE(pName) static_cast<void>(0)
#else
/// Times the rest of the enclosing scope under pName (a string literal).
#define VM_PROFILE_ZONE(pName)                                                                                       \
    static ::engine::Profiler::Site VM_PROFILE_CONCAT(vmProfileSite, __LINE__){pName};                               \
    const ::engine::ProfileZone VM_PROFILE_CONCAT(vmProfileZone, __LINE__){VM_PROFILE_CONCAT(vmProfileSite, __LINE__)}
#endif
