/*
 * Attaches components to game objects, swaps their transforms, switches them on and off, and
 * searches the scene. The component list owns the parts and keeps the transform in its first slot,
 * while m_transform refers to that same transform. New and retired components and activity changes
 * are passed to SceneRuntime, whose object registry also serves the static finds. Once m_released
 * is set, AddComponentRaw refuses additions, SetActive changes only the flag, and the finds skip
 * the object.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"

namespace engine
{
GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string pName, const Ref<Transform>& pParent)
{
    return Ref<GameObject>(SceneRuntime::Get().CreateObject(std::move(pName), pParent.Get()));
}

Component* GameObject::AddComponentRaw(std::unique_ptr<Component> pComponent, Cloner pCloner)
{
    if (m_released)
    {
        // The component is still owned by pComponent here, so it is destroyed on return and the
        // caller gets an empty Ref.
        log::Warning("AddComponent on an object that is being destroyed; " + pComponent->GetTypeName() +
                         " is dropped",
                     m_name);
        return nullptr;
    }
    Component* raw = pComponent.get();
    // Owner links and the slot must be in place before RegisterComponent: on an active object
    // Awake can run inside that call and may already ask for the game object or its components.
    raw->m_gameObject = Ref<GameObject>(this);
    raw->m_owner = this;
    m_components.push_back({std::move(pComponent), pCloner, dynamic_cast<Behaviour*>(raw)});
    SceneRuntime::Get().RegisterComponent(raw);
    return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> pTransform, Cloner pCloner, bool pTakeOldPose)
{
    Transform* old = m_transform.GetUnchecked();
    Transform* next = pTransform.get();
    next->m_gameObject = Ref<GameObject>(this);
    next->m_owner = this;
    // Without pTakeOldPose the new transform keeps the local pose it came with.
    if (pTakeOldPose)
    {
        next->m_localPosition = old->m_localPosition;
        next->m_localRotation = old->m_localRotation;
        next->m_localScale = old->m_localScale;
    }
    // Take over the old transform's place in the hierarchy.
    next->m_parent = old->m_parent;
    // The new transform is written into the same position of the parent's child list, so sibling
    // order is unchanged.
    if (old->m_parent)
        for (Transform*& sibling : old->m_parent->m_children)
            if (sibling == old) sibling = next;
    next->m_children = std::move(old->m_children);
    old->m_children.clear();
    old->m_parent = nullptr;
    for (Transform* child : next->m_children)
    {
        // The children still point at the old transform and must be redirected, or walks up the
        // hierarchy would end in the retired one.
        child->m_parent = next;
        child->MarkChanged();
    }
    // Chosen so that this value plus the parent's change count is one more than the old
    // transform's count, which lets anyone comparing counts notice the swap. With an old count of
    // 7 and a parent count of 5 it becomes 3, and 3 + 5 = 8. The arithmetic is signed because the
    // parent's count may be the larger one.
    next->m_localVersion = static_cast<std::int64_t>(old->changeCount()) + 1 -
                           static_cast<std::int64_t>(next->m_parent ? next->m_parent->changeCount() : 0);

    // Moved out first, since overwriting the slot would destroy the old transform at once. It is
    // retired only after m_transform refers to the new one.
    std::unique_ptr<Component> previous = std::move(m_components.front().component);
    m_components.front() = {std::move(pTransform), pCloner};
    m_transform = Ref<Transform>(next);
    next->TouchHierarchy();
    SceneRuntime::Get().RetireComponent(std::move(previous));
    SceneRuntime::Get().RegisterComponent(next);
}

void GameObject::SetName(std::string pName)
{
    if (pName == m_name) return;
    m_name = std::move(pName);
    // Paths through this object now lead elsewhere.
    if (m_transform) m_transform.GetUnchecked()->TouchHierarchy();
}

GameObject::Cloner GameObject::ClonerOf(const Component* pComponent) const
{
    for (const Slot& slot : m_components)
        if (slot.component.get() == pComponent) return slot.cloner;
    return nullptr;
}

std::vector<Ref<Component>> GameObject::GetAllComponents() const
{
    std::vector<Ref<Component>> out;
    out.reserve(m_components.size());
    for (const Slot& slot : m_components)
        out.push_back(Ref<Component>(slot.component.get()));
    return out;
}

void GameObject::SetActive(bool pActive)
{
    if (m_activeSelf == pActive) return;
    m_activeSelf = pActive;
    // A released object keeps the new flag but starts no further activity changes.
    if (m_released) return;
    SceneRuntime::Get().RefreshActive(this);
}

void GameObject::SetLayer(int pLayer)
{
    if (pLayer < 0 || pLayer > 31)
    {
        log::Error("A layer must be within 0..31; got " + std::to_string(pLayer), m_name);
        return;
    }
    m_layer = pLayer;
}

Scene GameObject::scene() const
{
    return Scene(m_scene);
}

std::vector<const GameObject*> GameObject::HierarchyBelow(bool pIncludeInactive) const
{
    std::vector<const GameObject*> out;
    auto visit = [&](auto& self, const GameObject* go) -> void
    {
        // An inactive object cuts off its whole subtree. For A with children B and D, and C below
        // B, the result is A, B, C, D; with B inactive it is A, D.
        if (!pIncludeInactive && !go->m_activeInHierarchy) return;
        out.push_back(go);
        for (Transform* child : go->m_transform.GetUnchecked()->childrenView())
            self(self, child->m_owner);
    };
    visit(visit, this);
    return out;
}

std::vector<const GameObject*> GameObject::ParentChain(bool pIncludeInactive) const
{
    std::vector<const GameObject*> out;
    // Unlike HierarchyBelow, an inactive object is left out without ending the walk, so an
    // inactive child still yields its active ancestors.
    for (const Transform* t = m_transform.GetUnchecked(); t; t = t->parentRaw())
        if (pIncludeInactive || t->m_owner->m_activeInHierarchy) out.push_back(t->m_owner);
    return out;
}

namespace
{
bool Findable(const GameObject& pObject, const SceneRuntime& pRuntime)
{
    return pObject.activeInHierarchy() && !pObject.isTemplate() &&
           pRuntime.IsSceneLoaded(pObject.scene().handle());
}
} // namespace

Ref<GameObject> GameObject::Find(std::string_view pNameOrPath)
{
    SceneRuntime& rt = SceneRuntime::Get();
    std::string_view path = pNameOrPath;
    // "/Root/Arm/Hand" gives first "Root" and rest "Arm/Hand". "Hand" alone matches at any depth,
    // "/Hand" only an object without a parent.
    const bool rootOnly = !path.empty() && path.front() == '/';
    if (rootOnly) path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const bool isPath = slash != std::string_view::npos;
    for (const auto& go : rt.objects())
    {
        if (!go || go->m_released || !Findable(*go, rt) || go->m_name != first) continue;
        if ((rootOnly || isPath) && go->m_transform.GetUnchecked()->parentRaw()) continue;
        if (!isPath) return Ref<GameObject>(go.get());
        Ref<Transform> found = go->m_transform->Find(rest);
        // If the path leads nowhere or to an inactive object, the search goes on, as another root
        // may bear the same name.
        if (found && found->gameObject()->activeInHierarchy()) return found->gameObject();
    }
    return {};
}

Ref<GameObject> GameObject::FindWithTag(std::string_view pTag)
{
    SceneRuntime& rt = SceneRuntime::Get();
    for (const auto& go : rt.objects())
        if (go && !go->m_released && Findable(*go, rt) && go->m_tag == pTag) return Ref<GameObject>(go.get());
    return {};
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view pTag)
{
    SceneRuntime& rt = SceneRuntime::Get();
    std::vector<Ref<GameObject>> out;
    for (const auto& go : rt.objects())
        if (go && !go->m_released && Findable(*go, rt) && go->m_tag == pTag)
            out.push_back(Ref<GameObject>(go.get()));
    return out;
}
} // namespace engine
