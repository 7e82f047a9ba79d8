/*
 * Keeps a local pose per transform and derives world poses from the parent chain on demand.
 * Setters write local values and raise a local version; the versions summed up the chain tell a
 * cached matrix or an outside watcher that something at or above it moved, so no child has to be
 * visited. World setters convert into the parent's space first. SetParent and DetachChildren share
 * one raw routine that checks, relinks, rebases the version and then restores the pose, in that
 * order. Hierarchy edits stamp the ancestors, apart from pose changes.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <atomic>

namespace engine
{
Transform::Transform(const Transform& pOther)
    : Component(pOther), m_localPosition(pOther.m_localPosition), m_localRotation(pOther.m_localRotation),
      m_localScale(pOther.m_localScale)
{
}

Transform::~Transform() = default;

std::uint64_t Transform::NextHierarchyStamp()
{
    // One counter serves every transform, so no two calls share a stamp; the first is 1. Relaxed
    // order is enough because only uniqueness matters, not the order of other writes.
    static std::atomic<std::uint64_t> clock{0};
    return clock.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Transform::TouchHierarchy()
{
    const std::uint64_t stamp = NextHierarchyStamp();
    for (Transform* t = this; t; t = t->m_parent)
        t->m_hierarchyStamp = stamp;
}

void Transform::MarkChanged()
{
    ++m_localVersion;
}

std::uint64_t Transform::changeCount() const
{
    // Signed, because reparenting can leave a negative local version; the sum along the chain is
    // what counts. With versions 3 here, 2 on the parent and 1 on the root it gives 6.
    std::int64_t total = m_localVersion;
    for (const Transform* p = m_parent; p; p = p->m_parent)
        total += p->m_localVersion;
    return static_cast<std::uint64_t>(total);
}

bool Transform::hasChanged() const
{
    return m_forcedChanged || changeCount() != m_clearedAt;
}

void Transform::SetHasChanged(bool pChanged)
{
    // True holds the flag up until someone passes false; false makes the present count the new
    // baseline.
    m_forcedChanged = pChanged;
    m_clearedAt = changeCount();
}

// --- Pose
// ----------------------------------------------------------------------------------------------------

const Matrix4x4& Transform::localToWorldMatrix() const
{
    // The count covers the ancestors too, so a moved grandparent also invalidates this cache. The
    // recursive call below refreshes stale ancestors first. The returned reference points at the
    // cache, whose contents change with the next rebuild.
    const std::uint64_t now = changeCount();
    if (m_cachedAt != now)
    {
        const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        m_localToWorld = m_parent ? m_parent->localToWorldMatrix() * local : local;
        m_cachedAt = now;
    }
    return m_localToWorld;
}

Vector3 Transform::position() const
{
    return m_parent ? m_parent->localToWorldMatrix().MultiplyPoint3x4(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 pPosition)
{
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(pPosition) : pPosition;
    MarkChanged();
}

void Transform::SetLocalPosition(Vector3 pPosition)
{
    m_localPosition = pPosition;
    MarkChanged();
}

Quaternion Transform::rotation() const
{
    Quaternion q = m_localRotation;
    for (const Transform* p = m_parent; p; p = p->m_parent)
        q = p->m_localRotation * q;
    return q;
}

void Transform::SetRotation(Quaternion pRotation)
{
    // Undoes the parent's world rotation, so that parent * local gives pRotation again.
    // Normalizing keeps rounding from building up over repeated turns.
    const Quaternion local = m_parent ? Quaternion::Inverse(m_parent->rotation()) * pRotation : pRotation;
    m_localRotation = local.normalized();
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion pRotation)
{
    m_localRotation = pRotation.normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 pScale)
{
    m_localScale = pScale;
    MarkChanged();
}

Vector3 Transform::lossyScale() const
{
    // Multiplies per axis and ignores rotation, so the skew of a rotated child under an unevenly
    // scaled parent is lost.
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

void Transform::SetPositionAndRotation(Vector3 pPosition, Quaternion pRotation)
{
    SetPosition(pPosition);
    SetRotation(pRotation);
}

void Transform::SetLocalPositionAndRotation(Vector3 pPosition, Quaternion pRotation)
{
    m_localPosition = pPosition;
    m_localRotation = pRotation.normalized();
    MarkChanged();
}

void Transform::SetForward(Vector3 pDirection)
{
    if (pDirection.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(pDirection, Vector3::up()));
}

void Transform::SetUp(Vector3 pDirection)
{
    if (pDirection.sqrMagnitude() > 0.0f) SetRotation(Quaternion::FromToRotation(Vector3::up(), pDirection));
}

void Transform::SetRight(Vector3 pDirection)
{
    if (pDirection.sqrMagnitude() > 0.0f)
        SetRotation(Quaternion::FromToRotation(Vector3::right(), pDirection));
}

Vector3 Transform::InverseTransformPoint(Vector3 pPoint) const
{
    return localToWorldMatrix().inverse().MultiplyPoint3x4(pPoint);
}

Vector3 Transform::InverseTransformDirection(Vector3 pDirection) const
{
    return Quaternion::Inverse(rotation()) * pDirection;
}

Vector3 Transform::InverseTransformVector(Vector3 pVector) const
{
    return localToWorldMatrix().inverse().MultiplyVector(pVector);
}

void Transform::Translate(Vector3 pTranslation, Space pSpace)
{
    // Self uses the rotation but not the scale: (0,0,1) moves one world unit along the own +z even
    // at scale 5.
    if (pSpace == Space::World)
        SetPosition(position() + pTranslation);
    else
        SetPosition(position() + TransformDirection(pTranslation));
}

void Transform::Rotate(Vector3 pEulerDegrees, Space pSpace)
{
    const Quaternion delta = Quaternion::Euler(pEulerDegrees);
    if (pSpace == Space::Self)
        SetLocalRotation(m_localRotation * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Rotate(Vector3 pAxis, float pDegrees, Space pSpace)
{
    const Quaternion delta = Quaternion::AngleAxis(pDegrees, pAxis);
    if (pSpace == Space::Self)
        SetLocalRotation(m_localRotation * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::RotateAround(Vector3 pPoint, Vector3 pAxis, float pDegrees)
{
    const Quaternion delta = Quaternion::AngleAxis(pDegrees, pAxis);
    // Turns the offset from the point, then the object itself by the same amount. Half a turn
    // about y through (2,0,0) takes (3,0,0) to (1,0,0).
    SetPosition(pPoint + delta * (position() - pPoint));
    SetRotation(delta * rotation());
}

void Transform::LookAt(Vector3 pTarget, Vector3 pWorldUp)
{
    const Vector3 direction = pTarget - position();
    if (direction.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(direction, pWorldUp));
}

void Transform::LookAt(const Ref<Transform>& pTarget, Vector3 pWorldUp)
{
    if (pTarget) LookAt(pTarget->position(), pWorldUp);
}

// --- Hierarchy
// -----------------------------------------------------------------------------------------------

Ref<Transform> Transform::parent() const
{
    return m_parent ? Ref<Transform>(m_parent) : Ref<Transform>();
}

void Transform::SetParent(const Ref<Transform>& pParent, bool pWorldPositionStays)
{
    // A reference with a control block but no live object pointed at something now destroyed; a
    // plain null has none and means: make this a root.
    if (pParent.control() && !pParent)
    {
        log::Error("SetParent with a destroyed parent; ignored", name());
        return;
    }
    SetParentRaw(pParent.Get(), pWorldPositionStays);
}

void Transform::SetParentRaw(Transform* pParent, bool pWorldPositionStays)
{
    if (pParent == m_parent) return;
    GameObject* go = m_owner;
    if (go->m_released || (pParent && pParent->m_owner->m_released))
    {
        log::Error("The hierarchy of an object being destroyed cannot change", name());
        return;
    }
    // Starts at pParent itself, so parenting to oneself is refused too. A cycle would make every
    // walk up the chain endless.
    for (const Transform* p = pParent; p; p = p->m_parent)
        if (p == this)
        {
            log::Error("SetParent would make an object its own ancestor; ignored", name());
            return;
        }

    // Read before the links change, since each of these walks the old parent chain.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const std::uint64_t before = changeCount();

    Transform* oldParent = m_parent;
    if (oldParent) oldParent->DetachChild(this);
    if (pParent) pParent->AttachChild(this, pParent->childCount());

    // Keep changeCount monotonic across the move.
    const std::int64_t parentTotal = m_parent ? static_cast<std::int64_t>(m_parent->changeCount()) : 0;
    // With a count of 5 before and 20 on the new parent, the version becomes 5 + 1 - 20 = -14 and
    // the count 6, so caches here and below go stale instead of matching by chance.
    m_localVersion = static_cast<std::int64_t>(before) + 1 - parentTotal;

    if (pWorldPositionStays)
    {
        if (m_parent)
        {
            m_localPosition = m_parent->InverseTransformPoint(worldPosition);
            m_localRotation = (Quaternion::Inverse(m_parent->rotation()) * worldRotation).normalized();
            // A parent axis scaled to 0 cannot be undone, so the local scale becomes 0 there;
            // world 2 under parent 4 gives 0.5.
            const Vector3 ps = m_parent->lossyScale();
            m_localScale = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                   ps.z != 0 ? worldScale.z / ps.z : 0);
        }
        else
        {
            m_localPosition = worldPosition;
            m_localRotation = worldRotation;
            m_localScale = worldScale;
        }
        MarkChanged();
    }

    SceneRuntime& rt = SceneRuntime::Get();
    if (pParent && pParent->m_owner->m_scene != go->m_scene) rt.MoveToScene(go, pParent->m_owner->m_scene);
    OnParentChanged();
    if (go->m_components.empty() || go->m_components.front().component.get() != this)
        return; // a Transform being set up for Instantiate
    rt.RefreshActive(go);
}

void Transform::AttachChild(Transform* pChild, int pIndex)
{
    // The child must already be off its former parent's list, which this does not touch. The index
    // is clamped, so an oversized one appends.
    pChild->m_parent = this;
    const auto index = static_cast<std::size_t>(std::clamp(pIndex, 0, childCount()));
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), pChild);
    TouchHierarchy();
    OnChildrenChanged();
}

void Transform::DetachChild(Transform* pChild)
{
    auto it = std::find(m_children.begin(), m_children.end(), pChild);
    if (it != m_children.end()) m_children.erase(it);
    pChild->m_parent = nullptr;
    TouchHierarchy();
    OnChildrenChanged();
}

Ref<Transform> Transform::root() const
{
    const Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return Ref<Transform>(const_cast<Transform*>(t));
}

Ref<Transform> Transform::GetChild(int pIndex) const
{
    if (pIndex < 0 || pIndex >= childCount()) return {};
    return Ref<Transform>(m_children[static_cast<std::size_t>(pIndex)]);
}

Ref<Transform> Transform::Find(std::string_view pPath) const
{
    const Transform* current = this;
    while (!pPath.empty())
    {
        // Takes one name per round: "a/b" looks for "a" here, then "b" below it. The first child
        // with a matching name wins and there is no way back, so a second "a" holding the only "b"
        // is not tried.
        const auto slash = pPath.find('/');
        const std::string_view part = pPath.substr(0, slash);
        pPath = slash == std::string_view::npos ? std::string_view() : pPath.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->m_children)
            if (child->m_owner->name() == part)
            {
                next = child;
                break;
            }
        if (!next) return {};
        current = next;
    }
    if (current == this) return {};
    return Ref<Transform>(const_cast<Transform*>(current));
}

bool Transform::IsChildOf(const Ref<Transform>& pParent) const
{
    const Transform* target = pParent.Get();
    if (!target) return false;
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == target) return true;
    return false;
}

int Transform::GetSiblingIndex() const
{
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int pIndex)
{
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The index counts after removal: in A B C, moving A to 1 gives B A C.
    const auto index = static_cast<std::size_t>(std::clamp(pIndex, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
    m_parent->TouchHierarchy();
    m_parent->OnChildrenChanged();
}

void Transform::SetAsLastSibling()
{
    // The size is one slot too far; the clamp after removal brings it to the last one.
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

void Transform::DetachChildren()
{
    // Works on a copy because each SetParentRaw erases the child from m_children.
    const std::vector<Transform*> children = m_children;
    for (Transform* child : children)
        child->SetParentRaw(nullptr, true);
}
} // namespace engine
