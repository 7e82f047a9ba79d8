#pragma once
// Engine-internal: delayed and repeated calls owned by behaviours, on scaled time.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Behaviour;

class InvokeScheduler
{
public:
    static InvokeScheduler& Get();

    void Add(Behaviour* pOwner, std::string pKey, std::function<void()> pAction, float pDelay, float pRate,
             bool pRepeating);
    /// Cancels the owner's calls; all of them when `pKey` is null.
    void Cancel(Behaviour* pOwner, const std::string_view* pKey);
    bool Has(const Behaviour* pOwner, const std::string_view* pKey) const;
    /// Runs every due call (after Update).
    void RunDue();
    void Clear();

private:
    struct Entry
    {
        Behaviour* owner = nullptr;
        std::string key;
        std::function<void()> action;
        double next = 0;
        float rate = 0;
        bool repeating = false;
        bool cancelled = false;
        int frame = 0;
    };
    std::vector<Entry> m_entries;
    bool m_running = false;
};
} // namespace engine
