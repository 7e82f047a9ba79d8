#pragma once
// Base of every scene object and component: identity, name, destruction, instantiation and lookup by type.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
namespace detail
{
class CloneRemap;
}
class GameObject;
class Transform;
class Component;

class Object
{
public:
    Object();
    /// A copy is a new object with the same name (Instantiate copies components this way).
    Object(const Object& pOther);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Name of the object; a component answers with its game object's name.
    virtual const std::string& name() const { return m_name; }
    /// Renames the object (a component renames its game object).
    virtual void SetName(std::string pName) { m_name = std::move(pName); }
    /// Unique per object for the life of the process; never reused.
    int GetInstanceID() const { return m_instanceId; }
    /// Simple type name of the most derived type, e.g. "CWorld".
    std::string GetTypeName() const;
    /// Type name with namespaces, e.g. "TolvarEngine::CWorld".
    std::string GetFullTypeName() const;
    /// True once Destroy was called on it (it still lives until the end of the frame).
    bool destroyRequested() const { return m_destroyRequested; }

    /// Destroys a game object (with its children) or a component at the end of the frame, or after `pDelay`
    /// scaled seconds. OnDisable then OnDestroy run at release, children first. Calling it twice is harmless.
    static void Destroy(const Ref<Object>& pObject, float pDelay = 0.0f);
    /// Destroys at once: callbacks run now and every Ref turns null now; memory goes at the end of the frame.
    static void DestroyImmediate(const Ref<Object>& pObject);
    /// Moves the object's root to the persistent scene so scene loads keep it.
    static void DontDestroyOnLoad(const Ref<Object>& pObject);

    /// Copies a game object with its children and components (or builds a fresh copy when it is a template
    /// from Templates::Load). Components are copied with their copy constructors; Refs in them that point
    /// into the copied tree are redirected to the copy. Awake runs once the copy is complete, when it ends up
    /// active.
    static Ref<GameObject> Instantiate(const Ref<GameObject>& pOriginal, const Ref<Transform>& pParent = {},
                                       bool pWorldPositionStays = false);
    /// Copy placed at a world position and rotation, optionally under a parent.
    static Ref<GameObject> Instantiate(const Ref<GameObject>& pOriginal, Vector3 pPosition,
                                       Quaternion pRotation, const Ref<Transform>& pParent = {});
    /// Copies the component's game object and answers the copy's matching component.
    template <class T>
    static Ref<T> Instantiate(const Ref<T>& pOriginal, const Ref<Transform>& pParent = {},
                              bool pWorldPositionStays = false);
    template <class T>
    static Ref<T> Instantiate(const Ref<T>& pOriginal, Vector3 pPosition, Quaternion pRotation,
                              const Ref<Transform>& pParent = {});

    /// First component of type T (derived classes and interfaces count) on active objects of loaded scenes,
    /// enabled ones only, unless `pIncludeInactive`.
    template <class T> static Ref<T> FindObjectOfType(bool pIncludeInactive = false);
    /// Every such component, in creation order.
    template <class T> static std::vector<Ref<T>> FindObjectsOfType(bool pIncludeInactive = false);
    /// Every component of type T in loaded scenes, active or not, enabled or not (templates excluded).
    template <class T> static std::vector<Ref<T>> FindObjectsOfTypeAll();

protected:
    std::string m_name;

private:
    friend const std::shared_ptr<detail::RefControl>& detail::ControlOf(const Object*);
    friend class SceneRuntime;
    friend class GameObject;

    // Components of loaded scenes' objects, in creation order; filtered by the templates above.
    static std::vector<Component*> EnumerateComponents(bool pIncludeInactive, bool pIncludeDisabled);
    static Ref<GameObject> InstantiateObject(const Ref<GameObject>& pOriginal, const Ref<Transform>& pParent,
                                             bool pWorldPositionStays, const Vector3* pPosition,
                                             const Quaternion* pRotation);
    static Ref<Component> MatchingComponent(const Ref<Component>& pOriginal, const Ref<GameObject>& pCopy);
    static GameObject* CloneTree(GameObject* pSource, Transform* pParent, detail::CloneRemap& pRemap,
                                 bool pIsRoot);

    std::shared_ptr<detail::RefControl> m_ctrl;
    int m_instanceId = 0;
    bool m_destroyRequested = false;
};
} // namespace engine

// The template members above are defined in GameObject.h, which every component header includes.
