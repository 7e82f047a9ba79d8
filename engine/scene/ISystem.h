#pragma once
// An engine system (input, physics, rendering, audio, tweens, UI events) plugged into the frame loop.
#include "engine/scene/Scene.h"

namespace engine
{

class ISystem
{
public:
    virtual ~ISystem() = default;
    /// Start of the frame, after time advanced and before the fixed steps (input is read here).
    virtual void BeginFrame() {}
    /// One fixed step after every FixedUpdate: the physics step and delivery of its callbacks.
    virtual void FixedStep(float /*pFixedDeltaTime*/) {}
    /// After every Update, before the routines resume.
    virtual void Update() {}
    /// After every LateUpdate.
    virtual void LateUpdate() {}
    /// Draw the frame.
    virtual void Render() {}
    /// After the end-of-frame routines, before destroyed objects are released.
    virtual void EndFrame() {}
    /// A scene was built, woken and enabled.
    virtual void OnSceneLoaded(Scene) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}
};
} // namespace engine
