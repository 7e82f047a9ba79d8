/*
 * Stores a box as centre and half-size and derives the corners on demand. Growing operations go
 * through SetMinMax, while the queries compare or clamp against min and max.
 */
#pragma once
// Axis-aligned bounding box given by centre and half-size.
#include "engine/core/Geometry.h"

namespace engine
{
struct Bounds
{
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // Takes the full size, not the half-size that is stored.
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void size(Vector3 s) { extents = s * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 mn, Vector3 mx)
    {
        // Corners (0,0,0) and (4,2,2) give extents and centre (2,1,1). The corners are not sorted,
        // so mn must not exceed mx on an axis.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    // The existing box stays included, so start from a box placed on the first point.
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b)
    {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // The amount is the growth in full size: 2 moves each face out by 1.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    /// Inclusive of the faces.
    bool Contains(Vector3 p) const
    {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    bool Intersects(const Bounds& o) const
    {
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
    /// Slab test; distance is 0 when the origin is inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
};
} // namespace engine
