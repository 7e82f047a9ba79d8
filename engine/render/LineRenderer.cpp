/*
 * Stores a line's points and turns them into one LineCommand for a view. Both bounds and Collect
 * go through WorldPoints, so the box and the drawn line agree on where local points lie.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderCommands.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <stdexcept>

namespace engine
{

// A negative count empties the line.
void LineRenderer::SetPositionCount(int pCount) { mPositions.resize(static_cast<std::size_t>(std::max(0, pCount))); }

void LineRenderer::SetPosition(int pIndex, Vector3 pPosition)
{
    if (pIndex < 0 || pIndex >= positionCount()) throw std::out_of_range("LineRenderer: no such point");
    mPositions[static_cast<std::size_t>(pIndex)] = pPosition;
}

Vector3 LineRenderer::GetPosition(int pIndex) const
{
    if (pIndex < 0 || pIndex >= positionCount()) throw std::out_of_range("LineRenderer: no such point");
    return mPositions[static_cast<std::size_t>(pIndex)];
}

void LineRenderer::SetPositions(std::span<const Vector3> pPositions)
{
    mPositions.assign(pPositions.begin(), pPositions.end());
}

std::vector<Vector3> LineRenderer::WorldPoints() const
{
    if (useWorldSpace) return mPositions;
    std::vector<Vector3> points;
    points.reserve(mPositions.size());
    for (const auto& p : mPositions) points.push_back(transform()->TransformPoint(p));
    return points;
}

Bounds LineRenderer::bounds() const
{
    const auto points = WorldPoints();
    // Without points there is no box to build, so the base class answers.
    if (points.empty()) return Renderer::bounds();
    // Starts at the first point, so the origin is not drawn into the box.
    Bounds b(points[0], Vector3::zero());
    for (const auto& p : points) b.Encapsulate(p);
    // Widths 1 and 3 with multiplier 0.5 expand the box by 1.5.
    b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return b;
}

void LineRenderer::Collect(Camera&, RenderView& pView)
{
    // One point makes no segment, so nothing is queued.
    if (mPositions.size() < 2) return;
    LineCommand line;
    line.points = WorldPoints();
    line.loop = loop;
    line.startWidth = startWidth * widthMultiplier;
    line.endWidth = endWidth * widthMultiplier;
    line.startColor = startColor;
    line.endColor = endColor;
    line.material = sharedMaterial();
    pView.lines.push_back(std::move(line));
}

} // namespace engine
