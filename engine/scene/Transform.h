#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine
{
/// Frame of reference for Translate and Rotate.
enum class Space
{
    World,
    Self
};

class Transform : public Component
{
public:
    Transform() = default;
    /// Copies the local pose only; hierarchy links are made by the copier.
    Transform(const Transform& pOther);
    ~Transform() override;

    // --- Pose
    // -----------------------------------------------------------------------------------------------
    /// World position.
    Vector3 position() const;
    void SetPosition(Vector3 pPosition);
    /// Position relative to the parent.
    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 pPosition);
    /// World rotation.
    Quaternion rotation() const;
    void SetRotation(Quaternion pRotation);
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion pRotation);
    /// World rotation as Euler angles in degrees (z, then x, then y), each in [0, 360).
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 pDegrees) { SetRotation(Quaternion::Euler(pDegrees)); }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 pDegrees) { SetLocalRotation(Quaternion::Euler(pDegrees)); }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 pScale);
    /// World scale as far as a scale vector can express it.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 pPosition, Quaternion pRotation);
    void SetLocalPositionAndRotation(Vector3 pPosition, Quaternion pRotation);

    /// World +z, +x and +y axes of this transform.
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    /// Turns the transform so its +z points along `pDirection`.
    void SetForward(Vector3 pDirection);
    void SetUp(Vector3 pDirection);
    void SetRight(Vector3 pDirection);

    /// Local space to world space (translation * rotation * scale up the parent chain).
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    /// Local point to world point.
    Vector3 TransformPoint(Vector3 pPoint) const { return localToWorldMatrix().MultiplyPoint3x4(pPoint); }
    Vector3 InverseTransformPoint(Vector3 pPoint) const;
    /// Local direction to world direction (rotation only, length kept).
    Vector3 TransformDirection(Vector3 pDirection) const { return rotation() * pDirection; }
    Vector3 InverseTransformDirection(Vector3 pDirection) const;
    /// Local vector to world vector (rotation and scale).
    Vector3 TransformVector(Vector3 pVector) const { return localToWorldMatrix().MultiplyVector(pVector); }
    Vector3 InverseTransformVector(Vector3 pVector) const;

    /// Moves by `pTranslation` in the given space.
    void Translate(Vector3 pTranslation, Space pSpace = Space::Self);
    /// Rotates by Euler angles in degrees (z, x, y) in the given space.
    void Rotate(Vector3 pEulerDegrees, Space pSpace = Space::Self);
    void Rotate(float pX, float pY, float pZ, Space pSpace = Space::Self)
    {
        Rotate(Vector3(pX, pY, pZ), pSpace);
    }
    /// Rotates by `pDegrees` about `pAxis` in the given space.
    void Rotate(Vector3 pAxis, float pDegrees, Space pSpace);
    /// Rotates about a world axis through a world point (position and rotation change).
    void RotateAround(Vector3 pPoint, Vector3 pAxis, float pDegrees);
    /// Turns +z towards a world point, keeping +y as close to `pWorldUp` as possible.
    void LookAt(Vector3 pTarget, Vector3 pWorldUp = Vector3::up());
    void LookAt(const Ref<Transform>& pTarget, Vector3 pWorldUp = Vector3::up());

    // --- Hierarchy
    // ------------------------------------------------------------------------------------------
    /// The parent, null for a root.
    Ref<Transform> parent() const;
    /// Sets the parent; with `pWorldPositionStays` the world pose is kept, else the local pose is.
    void SetParent(const Ref<Transform>& pParent, bool pWorldPositionStays = true);
    /// The topmost ancestor (this for a root).
    Ref<Transform> root() const;
    int childCount() const { return static_cast<int>(m_children.size()); }
    /// Child by index; null when out of range.
    Ref<Transform> GetChild(int pIndex) const;
    /// Direct child by name, or a path of names "a/b/c"; null when absent.
    Ref<Transform> Find(std::string_view pPath) const;
    /// True when this is `pParent` or below it.
    bool IsChildOf(const Ref<Transform>& pParent) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int pIndex);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Makes every child a root, keeping world poses.
    void DetachChildren();
    /// Changes whenever a transform at or below this one is added, removed, moved among its siblings or
    /// renamed, so a path found below it (Find) holds while this stays the same. Never repeats.
    std::uint64_t hierarchyStamp() const { return m_hierarchyStamp; }
    /// Raw view of the children for engine systems; do not keep it across a hierarchy change.
    const std::vector<Transform*>& childrenView() const { return m_children; }
    Transform* parentRaw() const { return m_parent; }

    // --- Change tracking for systems that mirror transforms (physics, renderer)
    // ------------------------------
    /// Set whenever the world pose (own or an ancestor's) changes; cleared by the one who watches.
    bool hasChanged() const;
    void SetHasChanged(bool pChanged);
    /// Grows whenever the world pose changes; compare with a stored value to see a change.
    std::uint64_t changeCount() const;

protected:
    /// Called after the parent changed (RectTransform re-lays itself out).
    virtual void OnParentChanged() {}
    /// Called after a child was added, removed or moved.
    virtual void OnChildrenChanged() {}
    /// Marks the world pose of this transform and everything below it as changed.
    void MarkChanged();

private:
    friend class GameObject;
    friend class SceneRuntime;
    friend class Object;

    void AttachChild(Transform* pChild, int pIndex);
    void DetachChild(Transform* pChild);
    void SetParentRaw(Transform* pParent, bool pWorldPositionStays);
    static std::uint64_t NextHierarchyStamp();
    // A new stamp here and on every ancestor.
    void TouchHierarchy();

    Vector3 m_localPosition = Vector3::zero();
    Quaternion m_localRotation = Quaternion::identity();
    Vector3 m_localScale = Vector3::one();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;

    // changeCount() = m_localVersion + parent's changeCount(), kept monotonic across reparenting.
    std::int64_t m_localVersion = 1;
    mutable std::uint64_t m_cachedAt = 0;
    mutable Matrix4x4 m_localToWorld = Matrix4x4::identity();
    std::uint64_t m_clearedAt = 0;
    bool m_forcedChanged = true;
    std::uint64_t m_hierarchyStamp = NextHierarchyStamp();
};
} // namespace engine
