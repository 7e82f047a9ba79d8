#pragma once
// The sandbox's message bus: a table from key text to the subscribers of that key. The payload type of a
// key is fixed by its first registration; a registration, removal or send with another payload type does
// nothing. Main thread only; sends are synchronous.
#include "sandbox/MsgCallback.h"
#include "sandbox/Singleton.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The subscriber holder of one key.
class IMsgData
{
public:
    virtual ~IMsgData() = default;
};

/// The holder of a key without payload (MsgData<>) or with a payload T (MsgData<T>); each is its own kind.
template <class... T> class MsgData : public IMsgData
{
public:
    explicit MsgData(MsgCallback<T...> pFirst) { MsgEvents.push_back(std::move(pFirst)); }
    std::vector<MsgCallback<T...>> MsgEvents;
};

class GameMsg : public Singleton<GameMsg>
{
public:
    GameMsg();

    std::unordered_map<std::string, std::unique_ptr<IMsgData>> MsgDict;

    static void Register(std::string_view pKey, MsgCallback<> pCallback)
    {
        Add<>(pKey, std::move(pCallback));
    }
    template <class T> static void Register(std::string_view pKey, MsgCallback<T> pCallback)
    {
        Add<T>(pKey, std::move(pCallback));
    }
    /// Removes the most recently added equal callback.
    static void Remove(std::string_view pKey, const MsgCallback<>& pCallback) { Take<>(pKey, pCallback); }
    template <class T> static void Remove(std::string_view pKey, const MsgCallback<T>& pCallback)
    {
        Take<T>(pKey, pCallback);
    }
    /// Invokes the key's subscribers as they stood when the send began, in registration order.
    static void Send(std::string_view pKey) { Deliver<>(pKey); }
    template <class T> static void Send(std::string_view pKey, const T& pData) { Deliver<T>(pKey, pData); }
    /// Forgets every key.
    static void Clear();

    /// Subscribers of the key (0 when absent or of another kind), for tests and logs.
    template <class... T> static std::size_t SubscriberCount(std::string_view pKey)
    {
        auto* holder = Find<T...>(pKey);
        return holder ? holder->MsgEvents.size() : 0;
    }

private:
    static void WarnMissing(std::string_view pKey);
    static IMsgData* Lookup(std::string_view pKey, bool pWarn);

    template <class... T> static MsgData<T...>* Find(std::string_view pKey)
    {
        return dynamic_cast<MsgData<T...>*>(Lookup(pKey, false));
    }

    template <class... T> static void Add(std::string_view pKey, MsgCallback<T...> pCallback)
    {
        auto& dict = Instance().MsgDict;
        auto it = dict.find(std::string(pKey));
        if (it == dict.end())
        {
            dict.emplace(std::string(pKey), std::make_unique<MsgData<T...>>(std::move(pCallback)));
            return;
        }
        if (auto* holder = dynamic_cast<MsgData<T...>*>(it->second.get()))
            holder->MsgEvents.push_back(std::move(pCallback));
    }

    template <class... T> static void Take(std::string_view pKey, const MsgCallback<T...>& pCallback)
    {
        IMsgData* data = Lookup(pKey, true);
        auto* holder = dynamic_cast<MsgData<T...>*>(data);
        if (!holder) return;
        auto& list = holder->MsgEvents;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (*it == pCallback)
            {
                list.erase(std::next(it).base());
                return;
            }
    }

    template <class... T> static void Deliver(std::string_view pKey, const T&... pData)
    {
        IMsgData* data = Lookup(pKey, true);
        auto* holder = dynamic_cast<MsgData<T...>*>(data);
        if (!holder) return;
        // Subscriptions whose owner is gone end here instead of calling into a released object.
        std::erase_if(holder->MsgEvents, [](const MsgCallback<T...>& pC) { return pC.expired(); });
        if (holder->MsgEvents.empty()) return;
        // A snapshot: subscribers may register, remove or clear the whole table while this send runs.
        const std::vector<MsgCallback<T...>> snapshot = holder->MsgEvents;
        for (const MsgCallback<T...>& callback : snapshot)
            callback(pData...);
    }
};
