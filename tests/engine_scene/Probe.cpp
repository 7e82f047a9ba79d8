/*
 * Keeps one event log for the whole program, which probes append to and tests filter by prefix or
 * clear. Entries persist between tests until they are cleared.
 */
#include "Probe.h"

#include "engine/scene/GameObject.h"

namespace scenetest
{
std::vector<std::string>& Events()
{
    // Created on first use, so it is ready whichever caller comes first.
    static std::vector<std::string> events;
    return events;
}

std::vector<std::string> EventsOf(const std::string& pPrefix)
{
    std::vector<std::string> out;
    for (const std::string& e : Events())
        if (e.rfind(pPrefix, 0) == 0) out.push_back(e);
    return out;
}

void ClearEvents()
{
    Events().clear();
}

engine::Ref<Probe> MakeProbe(const std::string& pName, const engine::Ref<engine::Transform>& pParent)
{
    return engine::GameObject::Create(pName, pParent)->AddComponent<Probe>();
}
} // namespace scenetest
