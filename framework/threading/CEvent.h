#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace TolvarEngine
{

/// Multicast event. Subscribing and unsubscribing replace the whole subscriber list, and raising calls a
/// snapshot of it, so any thread may do either while another raises the event. The event's own lock guards
/// only the swap of the list, never a handler call, so it cannot take part in a deadlock.
template <class... TArgs> class CEvent
{
public:
    using Handler = std::function<void(TArgs...)>;
    /// Handle of one subscription, for Unsubscribe.
    using Token = unsigned long long;

    /// Adds a handler; returns the token that removes it again.
    Token Subscribe(Handler pHandler)
    {
        const Token token = nextToken.fetch_add(1) + 1;
        auto entry = std::make_shared<const Entry>(Entry{token, std::move(pHandler)});
        Swap([&](List& pList) { pList.push_back(entry); });
        return token;
    }

    /// Removes the handler of that token; an unknown token changes nothing.
    void Unsubscribe(Token pToken)
    {
        Swap(
            [&](List& pList)
            {
                pList.erase(std::remove_if(pList.begin(), pList.end(),
                                           [&](const auto& pEntry) { return pEntry->token == pToken; }),
                            pList.end());
            });
    }

    bool HasSubscribers() const
    {
        const auto list = Snapshot();
        return list && !list->empty();
    }

    /// Calls every handler subscribed at the moment of the call, in order of subscription.
    void Raise(TArgs... pArgs) const { Invoke(Snapshot(), pArgs...); }

    /// Removes every handler, then calls the removed ones: an event that fires once per subscription.
    void ClearAndRaise(TArgs... pArgs)
    {
        ListPtr removed;
        {
            std::lock_guard lock(listLock);
            removed = std::move(subscribers);
            subscribers = nullptr;
        }
        Invoke(removed, pArgs...);
    }

private:
    struct Entry
    {
        Token token;
        Handler handler;
    };
    using List = std::vector<std::shared_ptr<const Entry>>;
    using ListPtr = std::shared_ptr<const List>;

    template <class F> void Swap(F&& pEdit)
    {
        std::lock_guard lock(listLock);
        auto next = subscribers ? std::make_shared<List>(*subscribers) : std::make_shared<List>();
        pEdit(*next);
        subscribers = std::move(next);
    }

    ListPtr Snapshot() const
    {
        std::lock_guard lock(listLock);
        return subscribers;
    }

    static void Invoke(const ListPtr& pList, TArgs... pArgs)
    {
        if (!pList) return;
        for (const auto& entry : *pList)
            entry->handler(pArgs...);
    }

    mutable std::mutex listLock;
    ListPtr subscribers;
    std::atomic<Token> nextToken{0};
};

} // namespace TolvarEngine
