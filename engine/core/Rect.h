/*
 * Stores rectangles as a corner plus a size and derives the edges on demand. Sizes may be
 * negative: the edge accessors sort the two ends, and the containment and overlap tests go through
 * them, so a flipped rectangle covers the same area as its upright form.
 */
#pragma once
// Axis-aligned rectangles: float Rect (x, y is the minimum corner) and integer RectInt.
#include "engine/core/Vector.h"

namespace engine
{
struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
    Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    // Corners 1, 2 and 4, 6 give width 3 and height 4; swapped corners give negative sizes but the
    // same edges.
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

    // With x = 10 and width = -4 the edges are 6 and 10, so x itself is then the maximum.
    float xMin() const { return Mathf::Min(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMax() const { return Mathf::Max(y, y + height); }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    /// Inclusive of the minimum edges, exclusive of the maximum ones.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons mean that rectangles sharing just an edge do not overlap.
    bool Overlaps(const Rect& o) const
    {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Compares the stored fields exactly, so a flipped rectangle differs from an upright one over
    // the same area.
    friend bool operator==(const Rect& a, const Rect& b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

struct RectInt
{
    int x = 0, y = 0, width = 0, height = 0;
    constexpr RectInt() = default;
    constexpr RectInt(int px, int py, int w, int h) : x(px), y(py), width(w), height(h) {}
    int xMin() const { return Mathf::Min(x, x + width); }
    int yMin() const { return Mathf::Min(y, y + height); }
    int xMax() const { return Mathf::Max(x, x + width); }
    int yMax() const { return Mathf::Max(y, y + height); }
    // Half-open like Rect: x = 2 with width 3 holds columns 2, 3 and 4.
    bool Contains(Vector2Int p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    friend constexpr bool operator==(const RectInt& a, const RectInt& b) = default;
};
} // namespace engine
