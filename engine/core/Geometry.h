#pragma once
// Rays and planes.
#include "engine/core/Vector.h"

namespace engine
{
struct Ray
{
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Ray() = default;
    /// The direction is normalised.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane
{
    Vector3 normal{0, 1, 0};
    float distance = 0;
    Plane() = default;
    Plane(Vector3 n, Vector3 point) : normal(n.normalized()), distance(-Vector3::Dot(normal, point)) {}
    Plane(Vector3 n, float d) : normal(n.normalized()), distance(d) {}
    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    /// Distance along the ray to the plane; false when parallel or behind (enter is then
    /// the signed distance, or 0 when parallel).
    bool Raycast(const Ray& ray, float& enter) const
    {
        float a = Vector3::Dot(ray.direction, normal);
        float n = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(a, 0.0f))
        {
            enter = 0.0f;
            return false;
        }
        enter = n / a;
        return enter > 0.0f;
    }
};
} // namespace engine
