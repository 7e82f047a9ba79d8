#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

#include <span>
#include <vector>

namespace engine
{

/// A polyline with a width that runs from startWidth to endWidth (the gravity gun's beam, outlines).
class LineRenderer : public Renderer
{
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    int positionCount() const { return static_cast<int>(mPositions.size()); }
    /// Grows with points at the origin or drops the last ones.
    void SetPositionCount(int pCount);
    void SetPosition(int pIndex, Vector3 pPosition);
    Vector3 GetPosition(int pIndex) const;
    void SetPositions(std::span<const Vector3> pPositions);
    const std::vector<Vector3>& positions() const { return mPositions; }

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// Points are world positions; otherwise they are in the object's local space.
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;

    /// Sets both widths.
    void SetWidth(float pStart, float pEnd)
    {
        startWidth = pStart;
        endWidth = pEnd;
    }

    Bounds bounds() const override;

protected:
    void Collect(Camera& pCamera, RenderView& pView) override;

private:
    std::vector<Vector3> WorldPoints() const;

    std::vector<Vector3> mPositions;
};

} // namespace engine
