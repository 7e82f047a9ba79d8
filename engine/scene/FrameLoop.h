#pragma once
// The frame loop. Each Step: time advances; BeginFrame hooks (input); fixed steps at fixedDeltaTime catching
// up (FixedUpdate, physics hook, FixedStep routines); Start of new components; Update; Update hooks; delayed
// calls and routines waiting for frames, time or predicates; LateUpdate; LateUpdate hooks; Render hooks;
// end-of-frame routines; EndFrame hooks; due delayed destroys and release of destroyed objects; a requested
// scene load.
#include "engine/scene/ISystem.h"

#include <cstdint>
#include <functional>

namespace engine
{
class FrameLoop
{
public:
    /// Runs one frame that took `pUnscaledDelta` real seconds.
    static void Step(float pUnscaledDelta);
    /// True while Step runs.
    static bool inFrame();

    /// Plugs a system in; lower `pOrder` runs first within each hook (ties: registration order). The system
    /// must stay alive until unregistered or until ResetForTests (which drops every registration after
    /// calling the reset hooks). Registering twice only updates the order.
    static void RegisterSystem(ISystem* pSystem, int pOrder = 0);
    static void UnregisterSystem(ISystem* pSystem);
    static bool IsRegistered(const ISystem* pSystem);

    /// Broadcasts to every woken behaviour on active objects, then to the systems.
    static void SendApplicationPause(bool pPaused);
    static void SendApplicationFocus(bool pFocused);
    static void SendApplicationQuit();
    /// Destroys every object and ends every routine and delayed call; the app's last step after
    /// the quit message, so nothing is left to static destruction.
    static void Shutdown();

    /// Counters for statistics and tests.
    static std::uint64_t updatesThisFrame();
    static std::size_t liveBehaviourCount();
    static std::size_t objectCount();
};

/// Suggested hook orders of the engine's systems.
namespace SystemOrder
{
inline constexpr int kInput = -100;
inline constexpr int kUiEvents = -50;
inline constexpr int kPhysics = 0;
inline constexpr int kAnimation = 10;
inline constexpr int kTween = 20;
inline constexpr int kAudio = 50;
inline constexpr int kRender = 100;
} // namespace SystemOrder

/// Destroys every object without waiting for the frame's end, resets time, scheduler, scenes (the
/// registrations of scenes and templates stay), layers and systems: the start state for the next test.
void ResetForTests();
/// Adds a hook that ResetForTests calls after the objects are gone (each module resets its own state).
void AddResetHook(std::function<void()> pHook);
} // namespace engine
