/*
 * Keeps one process-wide list of timing sites and turns their running totals into per-frame and
 * per-call figures. A site joins the list when it is constructed; finished zones then add to its
 * atomics without a lock, while EndFrame, Figures and Reset walk the list under the registry
 * mutex. That mutex also guards the frame count and each site's frameStart and slowestFrame, which
 * are plain integers.
 */
#include "engine/core/Profiler.h"

#include <chrono>
#include <cstdio>
#include <mutex>

namespace engine
{

namespace
{
struct Registry
{
    std::mutex mutex;
    // Not owned and never removed, so a site must outlive every later walk of this list.
    std::vector<Profiler::Site*> sites;
    std::int64_t frames = 0;
};

// Built on first call, so a site constructed during static initialization still finds a live
// registry.
Registry& Sites()
{
    static Registry registry;
    return registry;
}
} // namespace

Profiler::Site::Site(const char* pName) : name(pName)
{
    // Function-local statics are made once, so each site registers once.
    Registry& registry = Sites();
    std::lock_guard lock(registry.mutex);
    registry.sites.push_back(this);
}

std::int64_t Profiler::NowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Profiler::EndFrame()
{
    Registry& registry = Sites();
    std::lock_guard lock(registry.mutex);
    ++registry.frames;
    for (Site* site : registry.sites)
    {
        const std::int64_t total = site->nanoseconds.load(std::memory_order_relaxed);
        // With a total of 5,000,000 ns and frameStart at 3,000,000, this frame cost 2,000,000 ns.
        const std::int64_t frame = total - site->frameStart;
        if (frame > site->slowestFrame) site->slowestFrame = frame;
        site->frameStart = total;
    }
}

std::int64_t Profiler::frames()
{
    Registry& registry = Sites();
    std::lock_guard lock(registry.mutex);
    return registry.frames;
}

std::vector<Profiler::Figure> Profiler::Figures()
{
    Registry& registry = Sites();
    std::lock_guard lock(registry.mutex);
    std::vector<Figure> figures;
    for (const Site* site : registry.sites)
    {
        const std::int64_t calls = site->calls.load(std::memory_order_relaxed);
        // Skipping unused sites also keeps Report from dividing by zero calls.
        if (calls == 0) continue;
        figures.push_back({site->name, site->nanoseconds.load(std::memory_order_relaxed), calls, site->slowestFrame});
    }
    return figures;
}

std::string Profiler::Report()
{
    // frames() and Figures() each lock the non-recursive mutex, so Report must not hold it while
    // calling them.
    const std::int64_t frameCount = frames();
    std::string text;
    char line[256];
    std::snprintf(line, sizeof line, "%-32s %10s %12s %12s %12s\n", "zone", "calls", "us/call", "us/frame",
                  "slowest us");
    text += line;
    for (const Figure& figure : Figures())
    {
        const double total = static_cast<double>(figure.nanoseconds) / 1000.0;
        std::snprintf(line, sizeof line, "%-32s %10lld %12.2f %12.2f %12.2f\n", figure.name.c_str(),
                      static_cast<long long>(figure.calls), total / static_cast<double>(figure.calls),
                      frameCount > 0 ? total / static_cast<double>(frameCount) : 0.0,
                      static_cast<double>(figure.slowestFrame) / 1000.0);
        text += line;
    }
    return text;
}

void Profiler::Reset()
{
    Registry& registry = Sites();
    std::lock_guard lock(registry.mutex);
    registry.frames = 0;
    for (Site* site : registry.sites)
    {
        site->nanoseconds.store(0, std::memory_order_relaxed);
        site->calls.store(0, std::memory_order_relaxed);
        site->frameStart = 0;
        site->slowestFrame = 0;
    }
}

} // namespace engine
