#pragma once
// A behaviour that writes its lifecycle calls to a shared list, with optional hooks per step.
#include "engine/scene/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace scenetest
{
/// Every recorded call as "<object>.<Step>", in order.
std::vector<std::string>& Events();
/// Recorded calls that start with the prefix (e.g. one object's calls).
std::vector<std::string> EventsOf(const std::string& pPrefix);
void ClearEvents();

class Probe : public engine::Behaviour
{
public:
    std::function<void(Probe&)> onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable,
        onDestroy;
    bool recordSteps = true; // FixedUpdate/Update/LateUpdate too

    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void FixedUpdate() override { Step("FixedUpdate", onFixedUpdate); }
    void Update() override { Step("Update", onUpdate); }
    void LateUpdate() override { Step("LateUpdate", onLateUpdate); }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }
    void OnApplicationPause(bool pPaused) override
    {
        Events().push_back(name() + ".Pause" + (pPaused ? "1" : "0"));
    }
    void OnApplicationQuit() override { Events().push_back(name() + ".Quit"); }

    /// Records a marker from a routine or hook.
    void Mark(const std::string& pWhat) { Events().push_back(name() + "." + pWhat); }

private:
    void Record(const char* pStep, const std::function<void(Probe&)>& pHook)
    {
        Events().push_back(name() + "." + pStep);
        if (pHook) pHook(*this);
    }
    void Step(const char* pStep, const std::function<void(Probe&)>& pHook)
    {
        if (recordSteps) Events().push_back(name() + "." + pStep);
        if (pHook) pHook(*this);
    }
};

/// Creates an object with a Probe (Awake runs inside when not in a builder).
engine::Ref<Probe> MakeProbe(const std::string& pName, const engine::Ref<engine::Transform>& pParent = {});
} // namespace scenetest
