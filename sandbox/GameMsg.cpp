/*
 * Holds the parts of the bus that need no payload type: the lookup that sends and removals go
 * through, the missing-key warning and the emptying of the table.
 */
#include "sandbox/GameMsg.h"

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"

GameMsg::GameMsg()
{
    static bool hooked = false;
    if (!hooked)
    {
        hooked = true;
        // Each test starts with an empty bus, as the app does.
        engine::AddResetHook(
            []
            {
                if (instance) instance->MsgDict.clear();
            });
    }
}

void GameMsg::Clear()
{
    Instance().MsgDict.clear();
}

void GameMsg::WarnMissing(std::string_view pKey)
{
    engine::log::Warning("GameMsg Warning:<" + std::string(pKey) + "> not exist");
}

IMsgData* GameMsg::Lookup(std::string_view pKey, bool pWarn)
{
    auto& dict = Instance().MsgDict;
    auto it = dict.find(std::string(pKey));
    // A key whose subscribers have all been removed is still found here, so it gives no warning.
    if (it == dict.end())
    {
        if (pWarn) WarnMissing(pKey);
        return nullptr;
    }
    return it->second.get();
}
