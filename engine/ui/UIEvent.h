#pragma once
// A listener list for widget events (a button's click, a slider's new value), safe to change while it fires.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine
{
template <class... Args> class UIEvent
{
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    /// Adds a listener; keep the token to remove it again.
    Token AddListener(Listener pListener)
    {
        m_listeners.push_back({++m_last, std::move(pListener)});
        return m_last;
    }
    /// Removes the listener of that token (no effect when absent).
    void RemoveListener(Token pToken)
    {
        std::erase_if(m_listeners, [pToken](const Entry& pEntry) { return pEntry.token == pToken; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t listenerCount() const { return m_listeners.size(); }
    /// Calls the listeners present when the call began, in the order they were added.
    void Invoke(Args... pArgs)
    {
        const auto snapshot = m_listeners;
        for (const Entry& e : snapshot)
            if (e.listener)
                e.listener(pArgs...);
    }

private:
    struct Entry
    {
        Token token;
        Listener listener;
    };
    std::vector<Entry> m_listeners;
    Token m_last = 0;
};
} // namespace engine
