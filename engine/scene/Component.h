#pragma once
// A part attached to a game object. Every component knows its game object and transform.
#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace engine
{
class Component : public Object
{
public:
    Component() = default;
    /// Copies the component's values; the copy belongs to no object until Instantiate attaches it.
    Component(const Component& pOther);

    /// The object this component is attached to.
    const Ref<GameObject>& gameObject() const { return m_gameObject; }
    /// The transform of that object.
    const Ref<Transform>& transform() const;

    const std::string& name() const override;
    void SetName(std::string pName) override;
    /// Tag of the game object.
    const std::string& tag() const;
    /// True when the game object's tag equals `pTag`.
    bool CompareTag(std::string_view pTag) const;

    /// Forwarders to the game object's lookups.
    template <class T> Ref<T> GetComponent() const;
    template <class T> bool TryGetComponent(Ref<T>& pOut) const;
    template <class T> std::vector<Ref<T>> GetComponents() const;
    template <class T> Ref<T> GetComponentInChildren(bool pIncludeInactive = false) const;
    template <class T> std::vector<Ref<T>> GetComponentsInChildren(bool pIncludeInactive = false) const;
    template <class T> Ref<T> GetComponentInParent(bool pIncludeInactive = false) const;
    template <class T> std::vector<Ref<T>> GetComponentsInParent(bool pIncludeInactive = false) const;

protected:
    /// Called by the engine when the owning object becomes active or inactive in the hierarchy (after the
    /// lifecycle callbacks); plain components that keep registries use it.
    virtual void OnActiveInHierarchyChanged(bool) {}

private:
    friend class GameObject;
    friend class SceneRuntime;
    friend class Behaviour;
    friend class Object;
    friend class Transform;

    Ref<GameObject> m_gameObject;
    GameObject* m_owner = nullptr;
    bool m_inBuild = false;   // added inside a builder that has not finished: no lifecycle yet
    bool m_releasing = false; // being released: treated as inactive
};
} // namespace engine

#include "engine/scene/GameObject.h"
