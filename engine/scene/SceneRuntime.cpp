/*
 * Owns the game objects and scene records and drives the frame: Step runs fixed steps, starts,
 * updates, delayed calls, routines and rendering in a set order, then releases objects and
 * performs a pending load. Reconcile brings a behaviour's Awake, OnEnable and OnDisable state in
 * line with its object; adding, waking, deactivating and releasing lead to it. Released objects
 * are unlinked from their Refs but parked in m_graveyard until the end of Step, so pointers still
 * on the stack stay usable. The object and running lists get holes instead of erasures, closed
 * once nobody walks them.
 */
#include "engine/scene/SceneRuntime.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "engine/core/Time.h"
#include "engine/scene/InvokeScheduler.h"
#include "engine/scene/Layers.h"
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

namespace engine
{
namespace
{
// Children come before their parent: for A with child B and grandchild C the order is C, B, A,
// which is also the order of OnDestroy in ReleaseObject.
void PostOrder(GameObject* pObject, std::vector<GameObject*>& pOut)
{
    for (Transform* child : pObject->transform().GetUnchecked()->childrenView())
        PostOrder(child->gameObject().GetUnchecked(), pOut);
    pOut.push_back(pObject);
}

Behaviour* AsBehaviour(Component* pComponent)
{
    return dynamic_cast<Behaviour*>(pComponent);
}
} // namespace

SceneRuntime& SceneRuntime::Get()
{
    static SceneRuntime runtime;
    return runtime;
}

SceneRuntime::SceneRuntime()
{
    InitScenes();
}

void SceneRuntime::InitScenes()
{
    m_scenes.clear();
    m_scenes.push_back({kPersistentScene, "DontDestroyOnLoad", -1, true});
    // The scene objects go to before any scene was loaded.
    m_scenes.push_back({2, "", -1, true});
    m_activeScene = 2;
    // Handles count up from here with each load, so a Scene value kept from an earlier load does
    // not match a later one until InitScenes starts over.
    m_nextSceneHandle = 3;
}

void SceneRuntime::LogException(std::string_view pWhere, const Object* pContext, std::exception_ptr pError)
{
    std::string text;
    try
    {
        // Rethrowing is the way to get at the message inside an exception_ptr. It must not be
        // null, as rethrow_exception requires.
        std::rethrow_exception(pError);
    }
    catch (const std::exception& e)
    {
        text = e.what();
    }
    catch (...)
    {
        text = "unknown exception";
    }
    std::string context;
    if (pContext) context = pContext->name() + " (" + pContext->GetTypeName() + ")";
    log::Error("Exception in " + std::string(pWhere) + ": " + text, context);
}

void SceneRuntime::CallSafely(Behaviour* pBehaviour, const char* pWhat, void (Behaviour::*pMethod)())
{
    try
    {
        (pBehaviour->*pMethod)();
    }
    catch (...)
    {
        // The exception stops here, so one failing callback does not keep the others from running.
        // Callers set their state flags before the call, so a callback that threw still counts as
        // done.
        LogException(pWhat, pBehaviour, std::current_exception());
    }
}

// --- Objects
// -----------------------------------------------------------------------------------------------------

int SceneRuntime::TargetSceneFor(Transform* pParent) const
{
    // A parent decides first, so a hierarchy does not get split over scenes; then the innermost
    // open build, then the active scene.
    if (pParent) return pParent->gameObject().GetUnchecked()->m_scene;
    if (m_buildDepth > 0) return m_buildTarget;
    return m_activeScene;
}

GameObject* SceneRuntime::CreateObject(std::string pName, Transform* pParent)
{
    // ReleaseObject has already listed the subtree it takes down, so a child attached now would be
    // left out of it.
    if (pParent && pParent->gameObject().GetUnchecked()->m_released)
    {
        log::Warning("Parent is being destroyed; the new object becomes a root", pName);
        pParent = nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->m_name = std::move(pName);
    go->m_scene = TargetSceneFor(pParent);
    // The position in m_objects lets ReleaseObject find the owning entry without a search;
    // CompactObjects keeps it up to date.
    go->m_registryIndex = static_cast<std::int64_t>(m_objects.size());
    m_objects.push_back(std::move(owned));

    auto transform = std::make_unique<Transform>();
    Transform* t = transform.get();
    t->m_gameObject = Ref<GameObject>(go);
    t->m_owner = go;
    // Moving the unique_ptr leaves the Transform at its address, so t stays usable afterwards.
    go->m_components.push_back({std::move(transform), &detail::CloneComponentAs<Transform>});
    go->m_transform = Ref<Transform>(t);
    if (pParent) pParent->AttachChild(t, pParent->childCount());
    const bool parentActive = !pParent || pParent->gameObject().GetUnchecked()->m_activeInHierarchy;
    // Set directly, without callbacks, since the object has no behaviours yet. Template objects
    // count as inactive whatever their own flag says.
    go->m_activeInHierarchy = go->m_activeSelf && parentActive && go->m_scene != kTemplateScene;
    return go;
}

void SceneRuntime::RegisterComponent(Component* pComponent)
{
    // Inside a build nothing wakes yet: the component waits for the outermost EndBuild, when the
    // references between the built objects have been wired.
    if (m_buildDepth > 0)
    {
        pComponent->m_inBuild = true;
        m_buildPending.push_back(Ref<Component>(pComponent));
        return;
    }
    // Outside a build, Awake and OnEnable run within this call if the object is active.
    if (Behaviour* b = AsBehaviour(pComponent))
        Reconcile(b);
    else if (pComponent->m_owner->m_activeInHierarchy)
        pComponent->OnActiveInHierarchyChanged(true);
}

// Changes just the scene of the whole subtree. The active flags also depend on the template scene,
// so a move into or out of it needs them recomputed by the caller.
void SceneRuntime::MoveToScene(GameObject* pRoot, int pScene)
{
    std::vector<GameObject*> all;
    PostOrder(pRoot, all);
    for (GameObject* go : all)
        go->m_scene = pScene;
}

bool SceneRuntime::IsSceneLoaded(int pHandle) const
{
    const SceneRecord* r = FindScene(pHandle);
    return r && r->loaded;
}

const SceneRuntime::SceneRecord* SceneRuntime::FindScene(int pHandle) const
{
    for (const SceneRecord& r : m_scenes)
        if (r.handle == pHandle) return &r;
    return nullptr;
}

// --- Build scopes
// ------------------------------------------------------------------------------------------------

void SceneRuntime::BeginBuild(int pTargetScene)
{
    // Builds nest: opening one for scene 5 inside one for scene 3 saves the 3, and EndBuild brings
    // it back.
    m_buildTargets.push_back(m_buildTarget);
    m_buildTarget = pTargetScene;
    ++m_buildDepth;
}

void SceneRuntime::EndBuild()
{
    --m_buildDepth;
    m_buildTarget = m_buildTargets.empty() ? 0 : m_buildTargets.back();
    if (!m_buildTargets.empty()) m_buildTargets.pop_back();
    // Components built in an inner scope stay queued as well, so their Awake sees the complete
    // outer build.
    if (m_buildDepth > 0) return;
    std::vector<Ref<Component>> pending;
    // Taken out first, because an Awake may open a new build that queues components of its own.
    pending.swap(m_buildPending);
    // The marks are lifted from the whole batch before the first callback, as Reconcile ignores a
    // behaviour still marked and an Awake may switch on another one of the batch.
    for (const Ref<Component>& c : pending)
        if (Component* p = c.Get()) p->m_inBuild = false;
    WakeAll(pending);
}

// --- Lifecycle
// ---------------------------------------------------------------------------------------------------

void SceneRuntime::Reconcile(Behaviour* pBehaviour)
{
    Behaviour* b = pBehaviour;
    // Below, the wanted state is compared with the recorded one and the difference alone is acted
    // on, so a repeated call without a change fires no callback.
    if (b->m_inBuild) return;
    GameObject* go = b->m_owner;
    // A component being released counts as inactive, which is how the release methods get its
    // OnDisable called.
    bool activeObject = go->m_activeInHierarchy && !b->m_releasing && go->m_scene != kTemplateScene;
    if (activeObject && !b->m_awoken)
    {
        // Set before the call, since an Awake that changes the active state comes back into
        // Reconcile and must not run twice.
        b->m_awoken = true;
        CallSafely(b, "Awake", &Behaviour::Awake);
        // Read again because Awake may have deactivated or destroyed its own object.
        activeObject = go->m_activeInHierarchy && !b->m_releasing;
    }
    const bool want = activeObject && b->m_enabled && b->m_awoken;
    if (!want)
    {
        // Disabling the component alone ends its routines, while delayed calls are cancelled just
        // when the object is inactive or the component is being released. This stands before the
        // early return so that routines started while disabled end too.
        if (!b->m_routines.empty()) RoutineScheduler::Get().StopOwned(b);
        if (!activeObject && b->m_invokeCount > 0) InvokeScheduler::Get().Cancel(b, nullptr);
    }
    if (want == b->m_enabledState) return;
    // Recorded before the callback: an OnEnable that disables its own component re-enters here and
    // gets a matching OnDisable.
    b->m_enabledState = want;
    if (want)
    {
        // A behaviour that has not had its Start stays out of the running list, so it gets no
        // Update before it; RunStarts adds it later.
        if (b->m_started)
            AddLive(b);
        else
            QueueStart(b);
        CallSafely(b, "OnEnable", &Behaviour::OnEnable);
    }
    else
    {
        // Taken off the running list first, so it has left the frame calls by the time OnDisable
        // runs.
        RemoveLive(b);
        CallSafely(b, "OnDisable", &Behaviour::OnDisable);
    }
}

void SceneRuntime::WakeAll(const std::vector<Ref<Component>>& pComponents)
{
    // Every Awake first, so OnEnable may rely on what the other components set up.
    for (const Ref<Component>& c : pComponents)
    {
        // An earlier Awake may have destroyed this component; its Ref then gives null, and the
        // cast passes the null on.
        Behaviour* b = AsBehaviour(c.Get());
        if (!b || b->m_inBuild || b->m_awoken || b->m_releasing) continue;
        GameObject* go = b->m_owner;
        if (!go->m_activeInHierarchy || go->m_scene == kTemplateScene) continue;
        b->m_awoken = true;
        CallSafely(b, "Awake", &Behaviour::Awake);
    }
    // The behaviours woken above now get their OnEnable. Reconcile still calls Awake for one whose
    // object was activated in between.
    for (const Ref<Component>& c : pComponents)
    {
        Component* p = c.Get();
        if (!p || p->m_inBuild) continue;
        if (Behaviour* b = AsBehaviour(p))
            Reconcile(b);
        else if (p->m_owner->m_activeInHierarchy && !p->m_releasing)
            p->OnActiveInHierarchyChanged(true);
    }
}

void SceneRuntime::RefreshActive(GameObject* pRoot)
{
    std::vector<GameObject*> changed;
    auto visit = [&](auto& self, GameObject* go) -> void
    {
        Transform* parent = go->transform().GetUnchecked()->parentRaw();
        const bool parentActive = !parent || parent->gameObject().GetUnchecked()->m_activeInHierarchy;
        const bool active =
            go->m_activeSelf && parentActive && go->m_scene != kTemplateScene && !go->m_released;
        // Below an object whose state holds, nothing changes either.
        if (active == go->m_activeInHierarchy) return;
        // Flags for the whole subtree are settled before the first callback, so callbacks do not
        // see a half-updated hierarchy.
        go->m_activeInHierarchy = active;
        changed.push_back(go);
        for (Transform* child : go->transform().GetUnchecked()->childrenView())
            self(self, child->gameObject().GetUnchecked());
    };
    visit(visit, pRoot);
    if (changed.empty()) return;

    // Gathered as Refs, because a callback may destroy components that come later in the list.
    std::vector<Ref<Component>> components;
    for (GameObject* go : changed)
        for (const GameObject::Slot& slot : go->m_components)
            components.push_back(Ref<Component>(slot.component.get()));
    // Children follow their parent's state, so the changed objects all switched in the same
    // direction and the first one stands for the rest.
    if (changed.front()->m_activeInHierarchy)
    {
        WakeAll(components);
        return;
    }
    for (const Ref<Component>& c : components)
    {
        Component* p = c.Get();
        if (!p || p->m_inBuild) continue;
        if (Behaviour* b = AsBehaviour(p))
            Reconcile(b);
        else
            p->OnActiveInHierarchyChanged(false);
    }
}

// Sets the flags without callbacks and visits the whole subtree even where nothing changes, unlike
// RefreshActive. A parent is done before its children, which read its flag.
void SceneRuntime::RecomputeActiveFlags(GameObject* pRoot)
{
    Transform* parent = pRoot->transform().GetUnchecked()->parentRaw();
    const bool parentActive = !parent || parent->gameObject().GetUnchecked()->m_activeInHierarchy;
    pRoot->m_activeInHierarchy =
        pRoot->m_activeSelf && parentActive && pRoot->m_scene != kTemplateScene && !pRoot->m_released;
    for (Transform* child : pRoot->transform().GetUnchecked()->childrenView())
        RecomputeActiveFlags(child->gameObject().GetUnchecked());
}

void SceneRuntime::QueueStart(Behaviour* pBehaviour)
{
    // Disabling and enabling again before Start leaves the first entry in place instead of adding
    // a second.
    if (pBehaviour->m_startQueued) return;
    pBehaviour->m_startQueued = true;
    m_startQueue.push_back({Ref<Behaviour>(pBehaviour), Time::frameCount()});
}

void SceneRuntime::RunStarts()
{
    if (m_startQueue.empty()) return;
    const int frame = Time::frameCount();
    std::vector<StartEntry> queue;
    // Swapped out because Start callbacks may enable other behaviours, whose entries then go to
    // the emptied queue. One queued in frame 7 is carried over while the frame is 7 and starts in
    // frame 8.
    queue.swap(m_startQueue);
    for (StartEntry& entry : queue)
    {
        Behaviour* b = entry.behaviour.Get();
        if (!b) continue;
        if (entry.frame >= frame)
        {
            // Added during this frame: its Start comes next frame.
            m_startQueue.push_back(std::move(entry));
            continue;
        }
        // Cleared before the test below, so a behaviour that is disabled now can be queued again
        // when it is next enabled.
        b->m_startQueued = false;
        if (b->m_started || !b->m_enabledState) continue;
        // Set before Start runs: if Start disables and re-enables its component, Reconcile puts it
        // straight on the running list instead of queueing another Start.
        b->m_started = true;
        CallSafely(b, "Start", &Behaviour::Start);
        // Start may have disabled the behaviour, and AddLive ignores one that is already listed.
        if (b->m_enabledState) AddLive(b);
    }
}

void SceneRuntime::AddLive(Behaviour* pBehaviour)
{
    Behaviour* b = pBehaviour;
    if (b->m_inLive) return;
    const auto index = static_cast<std::size_t>(b->m_liveIndex);
    // The index is kept when a behaviour leaves, and a compaction may since have given that place
    // to another. The entry's left pointer shows that the hole is still this behaviour's own.
    if (b->m_liveIndex >= 0 && index < m_live.size() && m_live[index].behaviour == nullptr &&
        m_live[index].left == b)
    {
        // Re-enabled before the list was compacted: take the old place so one step never runs it twice.
        m_live[index] = {b, nullptr, b->m_emptyFrameCalls};
        --m_liveHoles;
    }
    else
    {
        b->m_liveIndex = static_cast<std::int64_t>(m_live.size());
        m_live.push_back({b, nullptr, b->m_emptyFrameCalls});
    }
    b->m_inLive = true;
}

void SceneRuntime::RemoveLive(Behaviour* pBehaviour)
{
    if (!pBehaviour->m_inLive) return;
    LiveEntry& entry = m_live[static_cast<std::size_t>(pBehaviour->m_liveIndex)];
    // Emptied instead of erased, so the indices of the other behaviours hold and a walk in
    // progress does not skip one.
    entry.behaviour = nullptr;
    entry.left = pBehaviour;
    ++m_liveHoles;
    pBehaviour->m_inLive = false;
}

void SceneRuntime::CompactLive()
{
    // While a walk is in progress the places must not shift, so the holes wait for a later call.
    if (m_iterating > 0 || m_liveHoles == 0) return;
    // Only the behaviours behind the first hole move; the others keep their places and are not touched.
    const auto firstHole = std::find_if(m_live.begin(), m_live.end(),
                                        [](const LiveEntry& pEntry) { return pEntry.behaviour == nullptr; });
    const auto from = static_cast<std::size_t>(firstHole - m_live.begin());
    m_live.erase(std::remove_if(firstHole, m_live.end(),
                                [](const LiveEntry& pEntry) { return pEntry.behaviour == nullptr; }),
                 m_live.end());
    // For A, hole, B, hole, C the first hole is at 1; after the erase B gets index 1 and C index
    // 2, while A keeps 0.
    for (std::size_t i = from; i < m_live.size(); ++i)
        m_live[i].behaviour->m_liveIndex = static_cast<std::int64_t>(i);
    m_liveHoles = 0;
}

std::size_t SceneRuntime::liveCount() const
{
    return m_live.size() - m_liveHoles;
}

void SceneRuntime::CompactObjects()
{
    if (m_objectHoles == 0) return;
    // As for the running behaviours: only the objects behind the first hole move.
    const auto firstHole = std::find(m_objects.begin(), m_objects.end(), nullptr);
    const auto from = static_cast<std::size_t>(firstHole - m_objects.begin());
    // Null entries are those whose object ReleaseObject moved to the graveyard. Each object behind
    // the first one needs its new index, or its release would not find it.
    m_objects.erase(std::remove(firstHole, m_objects.end(), nullptr), m_objects.end());
    for (std::size_t i = from; i < m_objects.size(); ++i)
        m_objects[i]->m_registryIndex = static_cast<std::int64_t>(i);
    m_objectHoles = 0;
}

// --- Destruction
// -------------------------------------------------------------------------------------------------

void SceneRuntime::RequestDestroy(Object* pObject, float pDelay)
{
    if (!pObject) return;
    if (dynamic_cast<Transform*>(pObject))
    {
        log::Error("A Transform cannot be destroyed; destroy its game object instead", pObject->name());
        return;
    }
    if (pDelay > 0.0f)
    {
        // Due at an absolute scaled time: a delay of 1.5 at time 4.0 gives 5.5. The request mark
        // stays unset, so a direct destroy in the meantime still goes through.
        m_delayedDestroy.push_back({Ref<Object>(pObject), static_cast<double>(Time::time()) + pDelay});
        return;
    }
    // A second request for the same object is dropped, so it is queued once.
    if (pObject->m_destroyRequested) return;
    pObject->m_destroyRequested = true;
    m_pendingDestroy.push_back(Ref<Object>(pObject));
}

void SceneRuntime::DestroyNow(Object* pObject)
{
    if (!pObject) return;
    // Callbacks run right here, but the memory stays until the graveyard is emptied. Transform is
    // tested before Component because it is one too, and it has to last as long as its object.
    if (auto* go = dynamic_cast<GameObject*>(pObject))
        ReleaseObject(go);
    else if (dynamic_cast<Transform*>(pObject))
        log::Error("A Transform cannot be destroyed; destroy its game object instead", pObject->name());
    else if (auto* c = dynamic_cast<Component*>(pObject))
        ReleaseComponent(c);
}

void SceneRuntime::ReleasePending()
{
    // OnDestroy may destroy more; a bounded number of rounds keeps a destroy loop from hanging the frame.
    for (int round = 0; round < 1000 && !m_pendingDestroy.empty(); ++round)
    {
        std::vector<Ref<Object>> list;
        // Requests made by the callbacks below collect in the emptied list and form the next
        // round.
        list.swap(m_pendingDestroy);
        for (const Ref<Object>& r : list)
            if (Object* o = r.Get()) DestroyNow(o);
    }
}

void SceneRuntime::RetireComponent(std::unique_ptr<Component> pComponent)
{
    // No OnDisable or OnDestroy is called on this path. Ownership arrives with the argument and
    // passes to the graveyard, so the caller's pointer outlives the call until that is emptied.
    pComponent->m_releasing = true;
    Kill(pComponent.get());
    m_graveyard.push_back(std::move(pComponent));
}

void SceneRuntime::DetachSchedulers(Behaviour* pBehaviour)
{
    // Tasks keep a plain pointer to their owner, so they must end before the behaviour's memory
    // goes.
    if (!pBehaviour->m_routines.empty()) RoutineScheduler::Get().StopOwned(pBehaviour);
    if (pBehaviour->m_invokeCount > 0) InvokeScheduler::Get().Cancel(pBehaviour, nullptr);
}

void SceneRuntime::Kill(Object* pObject)
{
    // Clears the pointer held in the control block, after which Get on a Ref gives null although
    // the memory still exists.
    pObject->m_ctrl->object = nullptr;
}

void SceneRuntime::ReleaseObject(GameObject* pObject)
{
    // An OnDestroy that destroys its own object, or one above or below it, comes back here with
    // that object already marked or leaves the marked part alone.
    if (pObject->m_released) return;
    std::vector<GameObject*> order;
    PostOrder(pObject, order);
    // The whole subtree is marked before the first callback, so CreateObject refuses these objects
    // as parents from now on.
    for (GameObject* go : order)
        go->m_released = true;

    // The first pass turns off the whole subtree, so OnDisable has run throughout before the
    // OnDestroy pass begins. The inner loops go by index because a callback may add components and
    // move the vector's storage.
    for (GameObject* go : order)
        for (std::size_t i = 0; i < go->m_components.size(); ++i)
        {
            Component* c = go->m_components[i].component.get();
            if (c->m_releasing) continue;
            c->m_releasing = true;
            // Still waiting for its build to end, so it has not been woken and has nothing to
            // switch off.
            if (c->m_inBuild) continue;
            if (Behaviour* b = AsBehaviour(c))
                Reconcile(b);
            else if (go->m_activeInHierarchy)
                c->OnActiveInHierarchyChanged(false);
        }
    for (GameObject* go : order)
        for (std::size_t i = 0; i < go->m_components.size(); ++i)
        {
            Behaviour* b = AsBehaviour(go->m_components[i].component.get());
            // OnDestroy is paired with Awake: a behaviour that did not wake does not get it.
            if (b && b->m_awoken && !b->m_destroyed)
            {
                b->m_destroyed = true;
                CallSafely(b, "OnDestroy", &Behaviour::OnDestroy);
            }
        }
    // Routines or delayed calls started before the object ever woke (inside a builder) end here too.
    for (GameObject* go : order)
        for (std::size_t i = 0; i < go->m_components.size(); ++i)
            if (Behaviour* b = AsBehaviour(go->m_components[i].component.get())) DetachSchedulers(b);

    Transform* t = pObject->transform().GetUnchecked();
    // Detached after the callbacks, so OnDestroy can still reach the parent. The links inside the
    // subtree stay, since it goes as one.
    if (Transform* parent = t->parentRaw()) parent->DetachChild(t);
    for (GameObject* go : order)
    {
        // Refs go null from here on; during the callbacks above they still led to the objects
        // being destroyed.
        for (GameObject::Slot& slot : go->m_components)
            Kill(slot.component.get());
        Kill(go);
        auto index = static_cast<std::size_t>(go->m_registryIndex);
        // The entry is checked to hold this very object before it is moved. The move leaves a null
        // hole, so other objects keep their indices until CompactObjects runs.
        if (go->m_registryIndex >= 0 && index < m_objects.size() && m_objects[index].get() == go)
        {
            m_graveyard.push_back(std::move(m_objects[index]));
            ++m_objectHoles;
        }
        go->m_registryIndex = -1;
    }
}

void SceneRuntime::ReleaseComponent(Component* pComponent)
{
    if (pComponent->m_releasing) return;
    GameObject* go = pComponent->m_owner;
    // Set before Reconcile, which then sees the component as inactive and calls OnDisable if it
    // was enabled.
    pComponent->m_releasing = true;
    if (!pComponent->m_inBuild)
    {
        if (Behaviour* b = AsBehaviour(pComponent))
        {
            Reconcile(b);
            if (b->m_awoken && !b->m_destroyed)
            {
                b->m_destroyed = true;
                CallSafely(b, "OnDestroy", &Behaviour::OnDestroy);
            }
        }
        else if (go->m_activeInHierarchy)
            pComponent->OnActiveInHierarchyChanged(false);
    }
    // Done even for a component still in a build, as a builder may have started routines or
    // delayed calls on it.
    if (Behaviour* b = AsBehaviour(pComponent)) DetachSchedulers(b);
    Kill(pComponent);
    auto& slots = go->m_components;
    // Searched for after the callbacks, since those may have added or removed components and
    // shifted its place.
    for (auto it = slots.begin(); it != slots.end(); ++it)
        if (it->component.get() == pComponent)
        {
            m_graveyard.push_back(std::move(it->component));
            slots.erase(it);
            break;
        }
}

// --- Frame
// -------------------------------------------------------------------------------------------------------

void SceneRuntime::Step(float pUnscaledDelta)
{
    // A nested step would run the callbacks again from within one of them and free objects that
    // are still in use on the stack.
    if (m_inFrame)
    {
        log::Error("FrameLoop::Step called from inside a frame; ignored");
        return;
    }
    m_inFrame = true;
    m_updates = 0;
    TimeControl::BeginFrame(pUnscaledDelta);
    ForEachSystem([](ISystem& s) { s.BeginFrame(); });

    RoutineScheduler& routines = RoutineScheduler::Get();
    const double step = Time::fixedDeltaTime();
    // Catches up with as many steps as fit. If each takes off 0.02, being 0.05 behind gives two
    // steps and leaves about 0.01 for the next frame. The margin lets 0.0199995 count as a full
    // step, so rounding does not delay it.
    while (TimeControl::FixedTimeBehind() + 1e-6 >= step)
    {
        TimeControl::BeginFixedStep();
        ForEachLive(Behaviour::kFixedUpdateCall, [](Behaviour* b) { b->FixedUpdate(); });
        {
            VM_PROFILE_ZONE("Frame/FixedStepSystems");
            ForEachSystem([step](ISystem& s) { s.FixedStep(static_cast<float>(step)); });
        }
        routines.ResumeFixedWaits();
        TimeControl::EndFixedStep();
    }

    // Ahead of Update, so a behaviour started here gets its first Update in the same frame.
    RunStarts();
    {
        VM_PROFILE_ZONE("Frame/Update");
        ForEachLive(Behaviour::kUpdateCall, [](Behaviour* b) { b->Update(); });
    }
    ForEachSystem([](ISystem& s) { s.Update(); });
    InvokeScheduler::Get().RunDue();
    // After Update and the delayed calls but before LateUpdate, which therefore sees what the
    // routines changed in this frame.
    routines.ResumeFrameWaits();
    ForEachLive(Behaviour::kLateUpdateCall, [](Behaviour* b) { b->LateUpdate(); });
    ForEachSystem([](ISystem& s) { s.LateUpdate(); });
    {
        VM_PROFILE_ZONE("Frame/Render");
        ForEachSystem([](ISystem& s) { s.Render(); });
    }
    routines.ResumeEndOfFrameWaits();
    ForEachSystem([](ISystem& s) { s.EndFrame(); });

    if (!m_delayedDestroy.empty())
    {
        const double now = Time::time();
        std::vector<DelayedDestroy> due;
        // Entries whose object has gone are dropped and the due ones moved out. At time 5.499995
        // an entry for 5.5 is due, thanks to the margin.
        std::erase_if(m_delayedDestroy,
                      [&](DelayedDestroy& d)
                      {
                          if (!d.object) return true;
                          if (d.time > now + 1e-5) return false;
                          due.push_back(std::move(d));
                          return true;
                      });
        for (DelayedDestroy& d : due)
            RequestDestroy(d.object.Get(), 0.0f);
    }
    // Objects destroyed during the frame go before the load, so their OnDestroy still runs in the
    // old scene.
    ReleasePending();
    m_inFrame = false;
    ProcessPendingLoad();
    // Picks up what the callbacks of the load asked to destroy.
    ReleasePending();
    // The frame's callbacks have returned by now, so the memory can go.
    m_graveyard.clear();
    // Also drops the left pointers in the holes, some of which refer to behaviours just freed.
    CompactLive();
    CompactObjects();
    Profiler::EndFrame();
}

// --- Systems
// -----------------------------------------------------------------------------------------------------

void SceneRuntime::RegisterSystem(ISystem* pSystem, int pOrder)
{
    if (!pSystem) return;
    for (SystemEntry& e : m_systems)
        if (e.system == pSystem)
        {
            // Registering a known system again moves it instead of listing it twice.
            e.order = pOrder;
            std::stable_sort(m_systems.begin(), m_systems.end(),
                             [](const SystemEntry& a, const SystemEntry& b) { return a.order < b.order; });
            return;
        }
    m_systems.push_back({pSystem, pOrder, ++m_systemSequence});
    // Lower orders run first and ties go by registration: A at 0, B at 10 and C at 0 run as A, C,
    // B.
    std::stable_sort(m_systems.begin(), m_systems.end(),
                     [](const SystemEntry& a, const SystemEntry& b)
                     { return a.order != b.order ? a.order < b.order : a.sequence < b.sequence; });
}

void SceneRuntime::UnregisterSystem(ISystem* pSystem)
{
    std::erase_if(m_systems, [pSystem](const SystemEntry& e) { return e.system == pSystem; });
}

bool SceneRuntime::IsRegistered(const ISystem* pSystem) const
{
    for (const SystemEntry& e : m_systems)
        if (e.system == pSystem) return true;
    return false;
}

void SceneRuntime::Broadcast(const std::function<void(Behaviour&)>& pCall)
{
    // Collected first, since the call may create or destroy objects: new ones do not get this
    // message and destroyed ones are skipped. Disabled behaviours on active objects do get it, as
    // m_enabled is not looked at.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& go : m_objects)
    {
        if (!go || go->m_released || !go->m_activeInHierarchy || go->m_scene == kTemplateScene) continue;
        for (const GameObject::Slot& slot : go->m_components)
            if (Behaviour* b = AsBehaviour(slot.component.get()); b && b->m_awoken && !b->m_releasing)
                targets.push_back(Ref<Behaviour>(b));
    }
    for (const Ref<Behaviour>& r : targets)
        if (Behaviour* b = r.Get())
        {
            try
            {
                pCall(*b);
            }
            catch (...)
            {
                LogException("application message", b, std::current_exception());
            }
        }
}

// --- Scenes
// ------------------------------------------------------------------------------------------------------

void SceneRuntime::RequestLoad(LoadRequest pRequest, bool pAllowImmediate)
{
    // There is one place for a pending load, so the latest request replaces an earlier one.
    m_pendingLoad = std::make_unique<LoadRequest>(std::move(pRequest));
    // A load requested from a callback of a running load stays pending until a later Step, so
    // loads do not nest.
    if (pAllowImmediate && !m_inFrame && !m_loading && m_buildDepth == 0) ProcessPendingLoad();
}

void SceneRuntime::ProcessPendingLoad()
{
    if (!m_pendingLoad) return;
    if (m_pendingLoad->operation && !m_pendingLoad->operation->m_allowSceneActivation)
    {
        // The request stays pending, and each Step looks at the flag again.
        m_pendingLoad->operation->m_progress = 0.9f;
        return;
    }
    // Moved out and cleared before the load, so a request made by its callbacks becomes a new
    // pending one and is not wiped.
    LoadRequest request = std::move(*m_pendingLoad);
    m_pendingLoad.reset();
    PerformLoad(request);
}

void SceneRuntime::PerformLoad(LoadRequest& pRequest)
{
    m_loading = true;
    // OnDestroy may create objects in the old scene; go round until it is empty.
    for (int round = 0; round < 100; ++round)
    {
        std::vector<Ref<GameObject>> roots;
        // Roots are enough, since ReleaseObject takes their children along. Persistent and
        // template objects are left in place.
        for (const auto& go : m_objects)
            if (go && !go->m_released && go->m_scene != kPersistentScene && go->m_scene != kTemplateScene &&
                !go->transform().GetUnchecked()->parentRaw())
                roots.push_back(Ref<GameObject>(go.get()));
        if (roots.empty()) break;
        for (const Ref<GameObject>& r : roots)
            if (GameObject* go = r.Get()) ReleaseObject(go);
        ReleasePending();
    }
    std::vector<int> unloaded;
    for (SceneRecord& r : m_scenes)
        if (r.loaded && r.handle != kPersistentScene)
        {
            // The record stays with its flag lowered, so sceneUnloaded handlers can still ask for
            // the scene's name. They are called after the loop, when the flags of all unloaded
            // scenes are settled.
            r.loaded = false;
            unloaded.push_back(r.handle);
        }
    for (int h : unloaded)
        sceneUnloaded.Invoke(Scene(h));

    const int handle = m_nextSceneHandle++;
    m_scenes.push_back({handle, pRequest.name, pRequest.buildIndex, true});
    const int previous = m_activeScene;
    // Switched before the builder runs, so activeSceneChanged handlers find the new scene still
    // without built objects.
    m_activeScene = handle;
    activeSceneChanged.Invoke(Scene(previous), Scene(handle));

    BeginBuild(handle);
    try
    {
        if (pRequest.builder) pRequest.builder();
    }
    catch (...)
    {
        // A throwing builder does not abort the load: what it had built so far is woken and the
        // load is reported as finished.
        LogException("scene builder " + pRequest.name, nullptr, std::current_exception());
    }
    // Awake and OnEnable run in here, ahead of sceneLoaded; Start follows in a later frame.
    EndBuild();

    sceneLoaded.Invoke(Scene(handle), LoadSceneMode::Single);
    ForEachSystem([handle](ISystem& s) { s.OnSceneLoaded(Scene(handle)); });
    if (pRequest.operation)
    {
        pRequest.operation->m_progress = 1.0f;
        // Set before the event fires, so a handler of completed sees the operation as done.
        pRequest.operation->m_isDone = true;
        pRequest.operation->completed.Invoke(*pRequest.operation);
    }
    m_loading = false;
}

// --- Reset
// -------------------------------------------------------------------------------------------------------

void SceneRuntime::ClearEverything()
{
    m_pendingLoad.reset();
    m_delayedDestroy.clear();
    m_loading = true; // no loads or builds while tearing down
    for (int round = 0; round < 100; ++round)
    {
        std::vector<Ref<GameObject>> roots;
        // Unlike a scene load, this takes persistent and template objects as well.
        for (const auto& go : m_objects)
            if (go && !go->m_released && !go->transform().GetUnchecked()->parentRaw())
                roots.push_back(Ref<GameObject>(go.get()));
        if (roots.empty()) break;
        for (const Ref<GameObject>& r : roots)
            if (GameObject* go = r.Get()) ReleaseObject(go);
        ReleasePending();
    }
    // Follows the releases, as OnDestroy callbacks may have started routines or delayed calls.
    RoutineScheduler::Get().Clear();
    InvokeScheduler::Get().Clear();
    m_pendingDestroy.clear();
    m_startQueue.clear();
    m_buildPending.clear();
    m_buildTargets.clear();
    m_buildDepth = 0;
    m_buildTarget = 0;
    // Holds plain pointers, so it is emptied before the graveyard frees the behaviours.
    m_live.clear();
    m_liveHoles = 0;
    m_graveyard.clear();
    // Objects that outlasted the rounds above go without callbacks; their Refs are cleared first
    // so that none points to freed memory.
    for (auto& go : m_objects)
        if (go)
        {
            for (GameObject::Slot& slot : go->m_components)
                Kill(slot.component.get());
            Kill(go.get());
        }
    m_objects.clear();
    m_objectHoles = 0;
    // An OnDestroy may have requested a load, which m_loading kept pending; it must not carry
    // over.
    m_pendingLoad.reset();
    m_loading = false;
    m_inFrame = false;
    InitScenes();
}

void SceneRuntime::Reset()
{
    ClearEverything();
    TimeControl::Reset();
    TimeControl::ClearRealtime();
    SteadyDateTimeControl::Release();
    Layers::ResetNames();
    // The loop works on a copy, so a hook may add or remove hooks while it runs.
    const auto hooks = resetHooks;
    for (const auto& hook : hooks)
    {
        try
        {
            hook();
        }
        catch (...)
        {
            LogException("reset hook", nullptr, std::current_exception());
        }
    }
    // Cleared after the hooks, so systems and event handlers that a hook registers are dropped too
    // and have to be set up again after the reset.
    m_systems.clear();
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    activeSceneChanged.Clear();
    // Hooks may have created objects (e.g. re-registering); drop them so every test starts empty.
    if (!m_objects.empty()) ClearEverything();
}
} // namespace engine
