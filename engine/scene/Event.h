#pragma once
// A subscribable event: handlers added and removed by token, safe to change while it fires.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine
{
template <class... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    /// Adds a handler; keep the token to remove it.
    Token Subscribe(Handler pHandler)
    {
        const Token token = ++m_lastToken;
        m_handlers.push_back({token, std::move(pHandler)});
        return token;
    }
    Token operator+=(Handler pHandler) { return Subscribe(std::move(pHandler)); }
    /// Removes the handler of this token (no effect when absent).
    void Unsubscribe(Token pToken)
    {
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it)
            if (it->token == pToken)
            {
                m_handlers.erase(it);
                return;
            }
    }
    void operator-=(Token pToken) { Unsubscribe(pToken); }
    /// Calls every handler subscribed when the call began (a handler removed meanwhile is skipped).
    void Invoke(Args... pArgs)
    {
        const auto snapshot = m_handlers;
        for (const Entry& e : snapshot)
            if (Contains(e.token)) e.handler(pArgs...);
    }
    void Clear() { m_handlers.clear(); }
    std::size_t size() const { return m_handlers.size(); }

private:
    struct Entry
    {
        Token token;
        Handler handler;
    };
    bool Contains(Token pToken) const
    {
        for (const Entry& e : m_handlers)
            if (e.token == pToken) return true;
        return false;
    }
    std::vector<Entry> m_handlers;
    Token m_lastToken = 0;
};
} // namespace engine
