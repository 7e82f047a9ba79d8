#pragma once
// Engine-internal: the state behind objects, lifecycle, frame phases and scene loading. Not for game code.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ISystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class SceneRuntime
{
public:
    static constexpr int kInvalidScene = 0;
    static constexpr int kPersistentScene = 1;
    static constexpr int kTemplateScene = -1;

    struct SceneRecord
    {
        int handle = 0;
        std::string name;
        int buildIndex = -1;
        bool loaded = false;
    };

    static SceneRuntime& Get();

    // --- Objects
    // ---------------------------------------------------------------------------------------------
    GameObject* CreateObject(std::string pName, Transform* pParent);
    void RegisterComponent(Component* pComponent);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    int TargetSceneFor(Transform* pParent) const;
    void MoveToScene(GameObject* pRoot, int pScene);
    bool IsSceneLoaded(int pHandle) const;
    const SceneRecord* FindScene(int pHandle) const;

    // --- Build scopes: lifecycle waits until the outermost builder has finished
    // ------------------------------
    void BeginBuild(int pTargetScene);
    void EndBuild();
    bool building() const { return m_buildDepth > 0; }
    int buildTarget() const { return m_buildTarget; }

    // --- Lifecycle
    // ------------------------------------------------------------------------------------------
    /// Brings the behaviour's awake/enabled state in line with its flags (Awake, OnEnable, OnDisable).
    void Reconcile(Behaviour* pBehaviour);
    /// After an object's activeSelf changed (or it moved under another parent).
    void RefreshActive(GameObject* pRoot);
    /// Recomputes activeInHierarchy below `pRoot` without callbacks (for trees still being built).
    void RecomputeActiveFlags(GameObject* pRoot);
    /// Wakes and enables components in two passes: every Awake first, then every OnEnable.
    void WakeAll(const std::vector<Ref<Component>>& pComponents);
    void RequestDestroy(Object* pObject, float pDelay);
    void DestroyNow(Object* pObject);
    void ReleasePending();
    /// Kills a component that was replaced (a Transform swapped for a subclass); memory goes at frame end.
    void RetireComponent(std::unique_ptr<Component> pComponent);

    // --- Frame
    // ----------------------------------------------------------------------------------------------
    void Step(float pUnscaledDelta);
    bool inFrame() const { return m_inFrame; }
    void RunStarts();
    /// Calls pCall on every running behaviour in order, except those whose default of pCallBit ran.
    template <class F> void ForEachLive(std::uint8_t pCallBit, F pCall);
    std::uint64_t updatesThisFrame() const { return m_updates; }
    std::size_t liveCount() const;

    // --- Systems
    // ----------------------------------------------------------------------------------------------
    void RegisterSystem(ISystem* pSystem, int pOrder);
    void UnregisterSystem(ISystem* pSystem);
    bool IsRegistered(const ISystem* pSystem) const;
    template <class F> void ForEachSystem(F pCall);
    void Broadcast(const std::function<void(Behaviour&)>& pCall);

    // --- Scenes
    // ---------------------------------------------------------------------------------------------
    struct LoadRequest
    {
        std::string name;
        SceneManager::Builder builder;
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> operation;
    };
    void RequestLoad(LoadRequest pRequest, bool pAllowImmediate);
    void ProcessPendingLoad();
    void PerformLoad(LoadRequest& pRequest);
    int activeScene() const { return m_activeScene; }
    bool loadPending() const { return m_pendingLoad != nullptr; }
    std::vector<SceneRecord>& scenes() { return m_scenes; }
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;

    // --- Reset
    // ----------------------------------------------------------------------------------------------
    void Reset();
    std::vector<std::function<void()>> resetHooks;

    static void SetTemplatePath(GameObject& pObject, std::string_view pPath)
    {
        pObject.m_templatePath = std::string(pPath);
    }
    static void LogException(std::string_view pWhere, const Object* pContext, std::exception_ptr pError);

private:
    SceneRuntime();
    void AddLive(Behaviour* pBehaviour);
    void RemoveLive(Behaviour* pBehaviour);
    void CompactLive();
    void CompactObjects();
    void QueueStart(Behaviour* pBehaviour);
    void ReleaseObject(GameObject* pObject);
    void ReleaseComponent(Component* pComponent);
    void Kill(Object* pObject);
    void DetachSchedulers(Behaviour* pBehaviour);
    void CallSafely(Behaviour* pBehaviour, const char* pWhat, void (Behaviour::*pMethod)());
    void ClearEverything();
    void InitScenes();

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::size_t m_objectHoles = 0;
    std::vector<std::unique_ptr<Object>> m_graveyard;

    // The running behaviours in order, each with the per-frame calls it does not take (Behaviour's
    // FrameCall bits), kept here so that skipping one reads no more than this list.
    struct LiveEntry
    {
        Behaviour* behaviour = nullptr;
        Behaviour* left = nullptr; // of a hole: who left it, the only one who may take it back
        std::uint8_t emptyCalls = 0;
    };
    std::vector<LiveEntry> m_live;
    std::size_t m_liveHoles = 0;
    int m_iterating = 0;
    std::uint64_t m_updates = 0;

    struct StartEntry
    {
        Ref<Behaviour> behaviour;
        int frame = 0;
    };
    std::vector<StartEntry> m_startQueue;

    std::vector<Ref<Object>> m_pendingDestroy;
    struct DelayedDestroy
    {
        Ref<Object> object;
        double time = 0;
    };
    std::vector<DelayedDestroy> m_delayedDestroy;

    int m_buildDepth = 0;
    int m_buildTarget = 0;
    std::vector<int> m_buildTargets;
    std::vector<Ref<Component>> m_buildPending;

    struct SystemEntry
    {
        ISystem* system = nullptr;
        int order = 0;
        std::uint64_t sequence = 0;
    };
    std::vector<SystemEntry> m_systems;
    std::uint64_t m_systemSequence = 0;

    std::vector<SceneRecord> m_scenes;
    int m_activeScene = 0;
    int m_nextSceneHandle = 2;
    std::unique_ptr<LoadRequest> m_pendingLoad;
    bool m_loading = false;
    bool m_inFrame = false;
};

template <class F> void SceneRuntime::ForEachLive(std::uint8_t pCallBit, F pCall)
{
    ++m_iterating;
    const std::size_t count = m_live.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Behaviour* b = m_live[i].behaviour;
        if (!b) continue;
        ++m_updates;
        if (m_live[i].emptyCalls & pCallBit) continue;
        try
        {
            pCall(b);
        }
        catch (...)
        {
            LogException("frame step", b, std::current_exception());
        }
        // Still in its place (the call may have grown, reset or left the list): remember an empty default.
        if (i < m_live.size() && m_live[i].behaviour == b) m_live[i].emptyCalls = b->m_emptyFrameCalls;
    }
    --m_iterating;
}

template <class F> void SceneRuntime::ForEachSystem(F pCall)
{
    const auto snapshot = m_systems;
    for (const SystemEntry& e : snapshot)
    {
        if (!IsRegistered(e.system)) continue;
        try
        {
            pCall(*e.system);
        }
        catch (...)
        {
            LogException("engine system", nullptr, std::current_exception());
        }
    }
}
} // namespace engine
