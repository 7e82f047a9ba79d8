/*
 * Gives the application a static interface to the frame loop while keeping no state here: every
 * call works on the object returned by SceneRuntime::Get(). The application messages go to the
 * behaviours first and then to the systems, each through its own pass. Shutdown and ResetForTests
 * both end in the same Reset.
 */
#include "engine/scene/FrameLoop.h"

#include "engine/scene/SceneRuntime.h"

namespace engine
{
void FrameLoop::Step(float pUnscaledDelta)
{
    SceneRuntime::Get().Step(pUnscaledDelta);
}
bool FrameLoop::inFrame()
{
    return SceneRuntime::Get().inFrame();
}

void FrameLoop::RegisterSystem(ISystem* pSystem, int pOrder)
{
    SceneRuntime::Get().RegisterSystem(pSystem, pOrder);
}
void FrameLoop::UnregisterSystem(ISystem* pSystem)
{
    SceneRuntime::Get().UnregisterSystem(pSystem);
}
bool FrameLoop::IsRegistered(const ISystem* pSystem)
{
    return SceneRuntime::Get().IsRegistered(pSystem);
}

void FrameLoop::SendApplicationPause(bool pPaused)
{
    SceneRuntime& rt = SceneRuntime::Get();
    rt.Broadcast([pPaused](Behaviour& b) { b.OnApplicationPause(pPaused); });
    rt.ForEachSystem([pPaused](ISystem& s) { s.OnApplicationPause(pPaused); });
}

void FrameLoop::SendApplicationFocus(bool pFocused)
{
    SceneRuntime& rt = SceneRuntime::Get();
    rt.Broadcast([pFocused](Behaviour& b) { b.OnApplicationFocus(pFocused); });
    rt.ForEachSystem([pFocused](ISystem& s) { s.OnApplicationFocus(pFocused); });
}

void FrameLoop::SendApplicationQuit()
{
    SceneRuntime& rt = SceneRuntime::Get();
    rt.Broadcast([](Behaviour& b) { b.OnApplicationQuit(); });
    rt.ForEachSystem([](ISystem& s) { s.OnApplicationQuit(); });
}

std::uint64_t FrameLoop::updatesThisFrame()
{
    return SceneRuntime::Get().updatesThisFrame();
}
std::size_t FrameLoop::liveBehaviourCount()
{
    return SceneRuntime::Get().liveCount();
}

std::size_t FrameLoop::objectCount()
{
    std::size_t count = 0;
    // Null registry slots are skipped. isTemplate() needs both a template path and the original
    // flag, so the scene check also leaves out objects of the template scene that lack either.
    // With five slots, one null and one in the template scene, the count is 3.
    for (const auto& go : SceneRuntime::Get().objects())
        if (go && !go->isTemplate() && go->scene().handle() != SceneRuntime::kTemplateScene) ++count;
    return count;
}

void FrameLoop::Shutdown()
{
    SceneRuntime::Get().Reset();
}

void ResetForTests()
{
    SceneRuntime::Get().Reset();
}

void AddResetHook(std::function<void()> pHook)
{
    SceneRuntime::Get().resetHooks.push_back(std::move(pHook));
}
} // namespace engine
