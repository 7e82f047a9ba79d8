#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine
{
class Behaviour;
class Transform;

class GameObject final : public Object
{
public:
    ~GameObject() override;

    /// Creates an active object with a Transform in the scene being built, else in the parent's scene,
    /// else in the active scene.
    static Ref<GameObject> Create(std::string pName = "GameObject", const Ref<Transform>& pParent = {});

    /// Adds a component built from the arguments. On an active object (outside a builder) Awake and
    /// OnEnable run inside this call; else when the object is first active. Adding a Transform subclass
    /// (e.g. RectTransform) replaces the Transform and keeps pose and hierarchy.
    template <class T, class... Args> Ref<T> AddComponent(Args&&... pArgs);
    /// First component that is a T (derived classes and interfaces count); null when none.
    template <class T> Ref<T> GetComponent() const;
    template <class T> bool TryGetComponent(Ref<T>& pOut) const;
    template <class T> std::vector<Ref<T>> GetComponents() const;
    /// This object, then its children depth first; only active objects unless `pIncludeInactive`.
    template <class T> Ref<T> GetComponentInChildren(bool pIncludeInactive = false) const;
    template <class T> std::vector<Ref<T>> GetComponentsInChildren(bool pIncludeInactive = false) const;
    /// This object, then its ancestors; only active objects unless `pIncludeInactive`.
    template <class T> Ref<T> GetComponentInParent(bool pIncludeInactive = false) const;
    template <class T> std::vector<Ref<T>> GetComponentsInParent(bool pIncludeInactive = false) const;
    /// Every component in order (the Transform first).
    std::vector<Ref<Component>> GetAllComponents() const;
    std::size_t componentCount() const { return m_components.size(); }
    /// Calls `pVisit(Behaviour*)` for each behaviour in component order, without casts or copies, for the
    /// engine's per-step loops. The visit must not change the components: take Refs first, call later.
    template <class F> void ForEachBehaviour(F&& pVisit) const
    {
        for (const Slot& slot : m_components)
            if (slot.behaviour) pVisit(slot.behaviour);
    }

    /// The object's transform (replaced when a RectTransform is added).
    const Ref<Transform>& transform() const { return m_transform; }
    /// Activates or deactivates the object; OnEnable/OnDisable (and a first Awake) follow below it.
    void SetActive(bool pActive);
    /// The object's own flag.
    bool activeSelf() const { return m_activeSelf; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return m_activeInHierarchy; }

    /// Renames the object (paths through it, as Transform::Find takes them, change with it).
    void SetName(std::string pName) override;

    const std::string& tag() const { return m_tag; }
    void SetTag(std::string pTag) { m_tag = std::move(pTag); }
    bool CompareTag(std::string_view pTag) const { return m_tag == pTag; }
    /// Layer 0..31 (see Layers).
    int layer() const { return m_layer; }
    void SetLayer(int pLayer);
    /// The scene the object lives in (the persistent scene after DontDestroyOnLoad).
    Scene scene() const;
    /// True for the hidden originals kept by Templates::Load (they never wake).
    bool isTemplate() const { return !m_templatePath.empty() && m_isTemplateOriginal; }
    /// Resource path of the template the object was built from (empty when none).
    const std::string& templatePath() const { return m_templatePath; }

    /// First active object with this name, or a path "root/child/grandchild"; null when none.
    static Ref<GameObject> Find(std::string_view pNameOrPath);
    /// First active object with this tag.
    static Ref<GameObject> FindWithTag(std::string_view pTag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view pTag);

private:
    friend class SceneRuntime;
    friend class Object;
    friend class Component;
    friend class Transform;
    friend class Templates;
    GameObject() = default;

    Component* AddComponentRaw(std::unique_ptr<Component> pComponent,
                               std::unique_ptr<Component> (*pCloner)(const Component&));
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    // Swaps the Transform for another one (a subclass), keeping parent and children; with `pTakeOldPose`
    // the new one takes over the old local pose.
    void ReplaceTransform(std::unique_ptr<Transform> pTransform, Cloner pCloner, bool pTakeOldPose);
    Cloner ClonerOf(const Component* pComponent) const;
    // This object and its descendants depth first (pre-order); inactive ones skipped unless asked.
    std::vector<const GameObject*> HierarchyBelow(bool pIncludeInactive) const;
    // This object and its ancestors, nearest first; inactive ones skipped unless asked.
    std::vector<const GameObject*> ParentChain(bool pIncludeInactive) const;

    struct Slot
    {
        std::unique_ptr<Component> component;
        std::unique_ptr<Component> (*cloner)(const Component&) = nullptr;
        Behaviour* behaviour = nullptr; // the component as a behaviour, cast once when it is added
    };
    std::vector<Slot> m_components;
    Ref<Transform> m_transform;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    int m_scene = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_isTemplateOriginal = false;
    bool m_released = false;
    std::int64_t m_registryIndex = -1;
    std::string m_templatePath;
};

// ---------------------------------------------------------------------------------------------------------
// Template definitions.

namespace detail
{
template <class T> std::unique_ptr<Component> CloneComponentAs(const Component& pSource)
{
    if constexpr (std::is_copy_constructible_v<T>)
        return std::make_unique<T>(static_cast<const T&>(pSource));
    else
        return nullptr;
}
template <class T> Ref<T> RefTo(Component* pComponent)
{
    T* cast = dynamic_cast<T*>(pComponent);
    if (!cast) return {};
    Ref<T> out;
    out.Rebind(const_cast<std::remove_cv_t<T>*>(cast), ControlOf(pComponent));
    return out;
}
} // namespace detail

template <class T, class... Args> Ref<T> GameObject::AddComponent(Args&&... pArgs)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(pArgs)...);
    T* raw = component.get();
    if constexpr (std::is_base_of_v<Transform, T>)
    {
        ReplaceTransform(std::move(component), &detail::CloneComponentAs<T>, true);
        return Ref<T>(raw);
    }
    else
    {
        Component* added = AddComponentRaw(std::move(component), &detail::CloneComponentAs<T>);
        // Awake may already have destroyed it; the Ref then reads null.
        Ref<T> out;
        if (added) out.Rebind(raw, detail::ControlOf(added));
        return out;
    }
}

template <class T> Ref<T> GameObject::GetComponent() const
{
    for (const Slot& slot : m_components)
        if (dynamic_cast<T*>(slot.component.get())) return detail::RefTo<T>(slot.component.get());
    return {};
}

template <class T> bool GameObject::TryGetComponent(Ref<T>& pOut) const
{
    pOut = GetComponent<T>();
    return static_cast<bool>(pOut);
}

template <class T> std::vector<Ref<T>> GameObject::GetComponents() const
{
    std::vector<Ref<T>> out;
    for (const Slot& slot : m_components)
        if (dynamic_cast<T*>(slot.component.get())) out.push_back(detail::RefTo<T>(slot.component.get()));
    return out;
}

template <class T> Ref<T> GameObject::GetComponentInChildren(bool pIncludeInactive) const
{
    for (const GameObject* go : HierarchyBelow(pIncludeInactive))
        if (Ref<T> found = go->GetComponent<T>()) return found;
    return {};
}

template <class T> std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool pIncludeInactive) const
{
    std::vector<Ref<T>> out;
    for (const GameObject* go : HierarchyBelow(pIncludeInactive))
        for (Ref<T>& r : go->GetComponents<T>())
            out.push_back(std::move(r));
    return out;
}

template <class T> Ref<T> GameObject::GetComponentInParent(bool pIncludeInactive) const
{
    for (const GameObject* go : ParentChain(pIncludeInactive))
        if (Ref<T> found = go->GetComponent<T>()) return found;
    return {};
}

template <class T> std::vector<Ref<T>> GameObject::GetComponentsInParent(bool pIncludeInactive) const
{
    std::vector<Ref<T>> out;
    for (const GameObject* go : ParentChain(pIncludeInactive))
        for (Ref<T>& r : go->GetComponents<T>())
            out.push_back(std::move(r));
    return out;
}

template <class T> Ref<T> Component::GetComponent() const
{
    return m_gameObject->template GetComponent<T>();
}
template <class T> bool Component::TryGetComponent(Ref<T>& pOut) const
{
    return m_gameObject->template TryGetComponent<T>(pOut);
}
template <class T> std::vector<Ref<T>> Component::GetComponents() const
{
    return m_gameObject->template GetComponents<T>();
}
template <class T> Ref<T> Component::GetComponentInChildren(bool pIncludeInactive) const
{
    return m_gameObject->template GetComponentInChildren<T>(pIncludeInactive);
}
template <class T> std::vector<Ref<T>> Component::GetComponentsInChildren(bool pIncludeInactive) const
{
    return m_gameObject->template GetComponentsInChildren<T>(pIncludeInactive);
}
template <class T> Ref<T> Component::GetComponentInParent(bool pIncludeInactive) const
{
    return m_gameObject->template GetComponentInParent<T>(pIncludeInactive);
}
template <class T> std::vector<Ref<T>> Component::GetComponentsInParent(bool pIncludeInactive) const
{
    return m_gameObject->template GetComponentsInParent<T>(pIncludeInactive);
}

template <class T> Ref<T> Object::FindObjectOfType(bool pIncludeInactive)
{
    for (Component* c : EnumerateComponents(pIncludeInactive, pIncludeInactive))
        if (dynamic_cast<T*>(c)) return detail::RefTo<T>(c);
    return {};
}

template <class T> std::vector<Ref<T>> Object::FindObjectsOfType(bool pIncludeInactive)
{
    std::vector<Ref<T>> out;
    for (Component* c : EnumerateComponents(pIncludeInactive, pIncludeInactive))
        if (dynamic_cast<T*>(c)) out.push_back(detail::RefTo<T>(c));
    return out;
}

template <class T> std::vector<Ref<T>> Object::FindObjectsOfTypeAll()
{
    std::vector<Ref<T>> out;
    for (Component* c : EnumerateComponents(true, true))
        if (dynamic_cast<T*>(c)) out.push_back(detail::RefTo<T>(c));
    return out;
}

template <class T>
Ref<T> Object::Instantiate(const Ref<T>& pOriginal, const Ref<Transform>& pParent, bool pWorldPositionStays)
{
    static_assert(std::is_base_of_v<Component, T>, "Instantiate<T> copies the object of a component");
    if (!pOriginal) return {};
    Ref<GameObject> copy =
        InstantiateObject(pOriginal->gameObject(), pParent, pWorldPositionStays, nullptr, nullptr);
    return MatchingComponent(pOriginal, copy).template As<T>();
}

template <class T>
Ref<T> Object::Instantiate(const Ref<T>& pOriginal, Vector3 pPosition, Quaternion pRotation,
                           const Ref<Transform>& pParent)
{
    static_assert(std::is_base_of_v<Component, T>, "Instantiate<T> copies the object of a component");
    if (!pOriginal) return {};
    Ref<GameObject> copy = InstantiateObject(pOriginal->gameObject(), pParent, false, &pPosition, &pRotation);
    return MatchingComponent(pOriginal, copy).template As<T>();
}
} // namespace engine

#include "engine/scene/Transform.h"
