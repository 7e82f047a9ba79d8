/*
 * Gives each object its identity and implements destroying, keeping, listing and cloning. An
 * object shares a control block with its Refs, and its destructor clears the pointer in it.
 * Destruction is handed to SceneRuntime. InstantiateObject sends templates to Templates; for other
 * objects it opens a build, clones the tree, redirects Refs through the remap, places the copy,
 * recomputes active flags and closes the build. That order matters, because Refs can be redirected
 * only once their targets have been copied.
 */
#include "engine/scene/Object.h"

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/CloneRemap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

#include <atomic>
#include <typeinfo>

namespace engine
{
namespace
{
int NextInstanceId()
{
    static int next = 0;
    return ++next;
}
} // namespace

namespace detail
{
const std::shared_ptr<RefControl>& ControlOf(const Object* pObject)
{
    return pObject->m_ctrl;
}
} // namespace detail

Object::Object() : m_ctrl(std::make_shared<detail::RefControl>()), m_instanceId(NextInstanceId())
{
    m_ctrl->object = this;
}

// The copy gets its own control block and id, so Refs to the original never resolve to it; a
// pending destroy request is not carried over either.
Object::Object(const Object& pOther)
    : m_name(pOther.m_name), m_ctrl(std::make_shared<detail::RefControl>()), m_instanceId(NextInstanceId())
{
    m_ctrl->object = this;
}

Object::~Object()
{
    // Refs that outlive the memory read null instead of dangling.
    m_ctrl->object = nullptr;
}

std::string Object::GetTypeName() const
{
    return SimpleTypeNameOf(typeid(*this));
}
std::string Object::GetFullTypeName() const
{
    return FullTypeNameOf(typeid(*this));
}

void Object::Destroy(const Ref<Object>& pObject, float pDelay)
{
    if (Object* o = pObject.Get()) SceneRuntime::Get().RequestDestroy(o, pDelay);
}

void Object::DestroyImmediate(const Ref<Object>& pObject)
{
    if (Object* o = pObject.Get()) SceneRuntime::Get().DestroyNow(o);
}

void Object::DontDestroyOnLoad(const Ref<Object>& pObject)
{
    Object* o = pObject.Get();
    if (!o) return;
    GameObject* go = dynamic_cast<GameObject*>(o);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(o)) go = c->m_owner;
    if (!go || go->m_scene == SceneRuntime::kTemplateScene) return;
    Transform* t = go->transform().GetUnchecked();
    // Climbing to the root keeps the hierarchy together: a call on a grandchild moves its topmost
    // ancestor.
    while (t->parentRaw())
        t = t->parentRaw();
    SceneRuntime::Get().MoveToScene(t->gameObject().GetUnchecked(), SceneRuntime::kPersistentScene);
}

std::vector<Component*> Object::EnumerateComponents(bool pIncludeInactive, bool pIncludeDisabled)
{
    SceneRuntime& rt = SceneRuntime::Get();
    std::vector<Component*> out;
    for (const auto& go : rt.objects())
    {
        if (!go || go->m_released || go->m_scene == SceneRuntime::kTemplateScene ||
            !rt.IsSceneLoaded(go->m_scene))
            continue;
        if (!pIncludeInactive && !go->m_activeInHierarchy) continue;
        for (const GameObject::Slot& slot : go->m_components)
        {
            Component* c = slot.component.get();
            if (c->m_releasing) continue;
            // The enabled test applies to Behaviours alone; other components pass whatever the
            // flag says.
            if (!pIncludeDisabled)
                if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
            out.push_back(c);
        }
    }
    return out;
}

// Copies one object (and below it) into `pParent` of the copy; fills the old->new map.
GameObject* Object::CloneTree(GameObject* pSource, Transform* pParent, detail::CloneRemap& pRemap,
                              bool pIsRoot)
{
    SceneRuntime& rt = SceneRuntime::Get();
    GameObject* copy = rt.CreateObject(pIsRoot ? pSource->name() + "(Clone)" : pSource->name(), pParent);
    copy->SetTag(pSource->tag());
    copy->SetLayer(pSource->layer());
    pRemap.Map(pSource, copy);

    std::vector<Ref<Component>> sources = pSource->GetAllComponents();
    for (std::size_t i = 0; i < sources.size(); ++i)
    {
        Component* src = sources[i].Get();
        if (!src) continue;
        GameObject::Cloner cloner = pSource->ClonerOf(src);
        std::unique_ptr<Component> made;
        if (cloner)
        {
            // The scope covers just the cloner call, so Refs copied by the component's copy
            // constructor are noted for redirection, while those copied by the surrounding code
            // are not.
            detail::CloneRemapScope scope(pRemap);
            made = cloner(*src);
        }
        if (!made)
        {
            log::Error("Instantiate cannot copy a " + src->GetTypeName() + " (not copyable); it is left out",
                       pSource->name());
            continue;
        }
        // Index 0 must be the Transform, as the static_cast relies on it. The copy already has one
        // from CreateObject, so it is replaced rather than added, and the map takes the
        // replacement.
        if (i == 0)
        {
            std::unique_ptr<Transform> t(static_cast<Transform*>(made.release()));
            copy->ReplaceTransform(std::move(t), cloner, false);
            pRemap.Map(src, copy->transform().GetUnchecked());
        }
        else if (Component* added = copy->AddComponentRaw(std::move(made), cloner))
            pRemap.Map(src, added);
    }
    // Children come after the Transform swap so that they attach to the final one.
    for (Transform* child : pSource->transform().GetUnchecked()->childrenView())
        CloneTree(child->gameObject().GetUnchecked(), copy->transform().GetUnchecked(), pRemap, false);
    // Written straight to the field; the flags that depend on the hierarchy follow from
    // RecomputeActiveFlags in InstantiateObject.
    copy->m_activeSelf = pSource->activeSelf();
    return copy;
}

Ref<GameObject> Object::InstantiateObject(const Ref<GameObject>& pOriginal, const Ref<Transform>& pParent,
                                          bool pWorldPositionStays, const Vector3* pPosition,
                                          const Quaternion* pRotation)
{
    GameObject* source = pOriginal.Get();
    if (!source)
    {
        log::Error("Instantiate was given a destroyed or empty object");
        return {};
    }
    if (source->isTemplate())
    {
        // Position and rotation come as a pair: both callers pass either both or neither, so
        // testing one is enough.
        if (pPosition) return Templates::Instantiate(source->templatePath(), *pPosition, *pRotation, pParent);
        return Templates::Instantiate(source->templatePath(), pParent);
    }
    SceneRuntime& rt = SceneRuntime::Get();
    Transform* parent = pParent.Get();
    rt.BeginBuild(rt.TargetSceneFor(parent));
    GameObject* copy = nullptr;
    try
    {
        detail::CloneRemap remap;
        copy = CloneTree(source, nullptr, remap, true);
        // Needs the finished tree: a Ref in the first child may point into the last one, which has
        // no map entry until it is cloned.
        remap.Apply();
        Transform* t = copy->transform().GetUnchecked();
        const Transform* st = source->transform().GetUnchecked();
        if (pPosition)
        {
            // Attach first, then set the world pose, so that the new parent cannot shift it.
            t->SetParentRaw(parent, false);
            t->SetPositionAndRotation(*pPosition, *pRotation);
        }
        else if (parent)
        {
            // Keep the world pose of the original when asked; else its local pose under the new parent.
            t->SetPositionAndRotation(st->position(), st->rotation());
            // Without rotation or scale, take an original at local x 1 under a parent at 5, so
            // world 6, and a new parent at 10: keeping the world pose leaves the copy at 6,
            // otherwise it gets local 1 and ends at 11.
            t->SetParentRaw(parent, pWorldPositionStays);
            if (!pWorldPositionStays)
                t->SetLocalPositionAndRotation(st->localPosition(), st->localRotation());
        }
        else
            t->SetPositionAndRotation(st->position(), st->rotation());
        copy->m_templatePath = source->m_templatePath;
        rt.RecomputeActiveFlags(copy);
    }
    catch (...)
    {
        // Caught here so that EndBuild still runs and closes the build begun above. If CloneTree
        // threw, copy is still null and the caller gets an empty Ref.
        SceneRuntime::LogException("Instantiate", source, std::current_exception());
    }
    rt.EndBuild();
    return copy ? Ref<GameObject>(copy) : Ref<GameObject>();
}

Ref<GameObject> Object::Instantiate(const Ref<GameObject>& pOriginal, const Ref<Transform>& pParent,
                                    bool pWorldPositionStays)
{
    return InstantiateObject(pOriginal, pParent, pWorldPositionStays, nullptr, nullptr);
}

Ref<GameObject> Object::Instantiate(const Ref<GameObject>& pOriginal, Vector3 pPosition, Quaternion pRotation,
                                    const Ref<Transform>& pParent)
{
    return InstantiateObject(pOriginal, pParent, false, &pPosition, &pRotation);
}

Ref<Component> Object::MatchingComponent(const Ref<Component>& pOriginal, const Ref<GameObject>& pCopy)
{
    if (!pOriginal || !pCopy) return {};
    // The k-th component of that type on the original is the k-th of that type on the copy.
    const Component& original = *pOriginal.GetUnchecked();
    const std::type_info& type = typeid(original);
    int k = 0;
    for (const Ref<Component>& c : original.m_owner->GetAllComponents())
    {
        const Component& other = *c.GetUnchecked();
        if (&other == &original) break;
        if (typeid(other) == type) ++k;
    }
    for (const Ref<Component>& c : pCopy->GetAllComponents())
    {
        const Component& candidate = *c.GetUnchecked();
        // k drops only on a type match, since && stops early. For the second component of a type k
        // is 1: the first match tests 1 and leaves 0, the second is returned.
        if (typeid(candidate) == type && k-- == 0) return c;
    }
    return {};
}
} // namespace engine
