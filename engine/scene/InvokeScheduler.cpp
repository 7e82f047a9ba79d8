/*
 * Runs delayed and repeating calls for behaviours. Add stores an entry with its due time and the
 * current frame, and RunDue calls those that have come due. While RunDue walks the list, entries
 * are only marked as cancelled and are erased at its end. The owner's m_invokeCount tracks its
 * uncancelled entries, so code that cancels one must also lower the count; Cancel and Has rely on
 * it to return early.
 */
#include "engine/scene/InvokeScheduler.h"

#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneRuntime.h"

#include <algorithm>

namespace engine
{
namespace
{
constexpr double kTimeEpsilon = 1e-5;
// Upper bound of catch-up calls of one repeating entry in one frame.
constexpr int kMaxCallsPerFrame = 1000;
} // namespace

InvokeScheduler& InvokeScheduler::Get()
{
    static InvokeScheduler scheduler;
    return scheduler;
}

void InvokeScheduler::Add(Behaviour* pOwner, std::string pKey, std::function<void()> pAction, float pDelay,
                          float pRate, bool pRepeating)
{
    Entry e;
    e.owner = pOwner;
    e.key = std::move(pKey);
    e.action = std::move(pAction);
    // A negative delay counts as 0.
    e.next = static_cast<double>(Time::time()) + std::max(pDelay, 0.0f);
    e.rate = pRate;
    e.repeating = pRepeating;
    // RunDue skips entries whose frame is the current one, so even a delay of 0 waits for a later
    // frame.
    e.frame = Time::frameCount();
    m_entries.push_back(std::move(e));
    ++pOwner->m_invokeCount;
}

void InvokeScheduler::Cancel(Behaviour* pOwner, const std::string_view* pKey)
{
    if (pOwner->m_invokeCount == 0) return;
    for (Entry& e : m_entries)
        if (!e.cancelled && e.owner == pOwner && (!pKey || e.key == *pKey))
        {
            e.cancelled = true;
            --pOwner->m_invokeCount;
        }
    // Erasing during RunDue would shift the indices it is using.
    if (!m_running) std::erase_if(m_entries, [](const Entry& e) { return e.cancelled; });
}

bool InvokeScheduler::Has(const Behaviour* pOwner, const std::string_view* pKey) const
{
    if (pOwner->m_invokeCount == 0) return false;
    if (!pKey) return true;
    for (const Entry& e : m_entries)
        if (!e.cancelled && e.owner == pOwner && e.key == *pKey) return true;
    return false;
}

void InvokeScheduler::RunDue()
{
    const int frame = Time::frameCount();
    const double now = Time::time();
    m_running = true;
    // Entries added by an action land beyond this count and wait for the next RunDue.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        int calls = 0;
        while (!m_entries[i].cancelled && m_entries[i].frame < frame &&
               m_entries[i].next <= now + kTimeEpsilon && calls < kMaxCallsPerFrame)
        {
            Entry& e = m_entries[i];
            ++calls;
            if (e.repeating)
            {
                // Stepping from the due time rather than from now keeps the rhythm and catches up:
                // due at 1.0 with rate 0.5 and now 2.1, it runs for 1.0, 1.5 and 2.0, leaving next
                // at 2.5. Calls beyond the cap stay due for the next frame.
                if (e.rate > 0.0f)
                    e.next += e.rate;
                else
                {
                    e.next = now;
                    e.frame = frame; // a rate of 0 or less calls once per frame
                }
            }
            else
            {
                // Retired before the action runs, so Has no longer reports it and a Cancel from
                // inside can't lower the count twice.
                e.cancelled = true;
                --e.owner->m_invokeCount;
            }
            // The action may add entries (the vector may move) or cancel this one.
            std::function<void()> action = e.action;
            Behaviour* owner = e.owner;
            try
            {
                if (action) action();
            }
            catch (...)
            {
                // An exception ends only this call; the entries after it still run and m_running
                // is still cleared.
                SceneRuntime::LogException("delayed call", owner, std::current_exception());
            }
        }
    }
    m_running = false;
    std::erase_if(m_entries, [](const Entry& e) { return e.cancelled; });
}

void InvokeScheduler::Clear()
{
    // Owners are gone by now (their release cancelled their entries); only drop the list.
    m_entries.clear();
}
} // namespace engine
