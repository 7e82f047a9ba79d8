#pragma once

#include "engine/core/Vector.h"

#include <functional>
#include <vector>

namespace engine
{

/// Bounding-volume tree over a triangle list, built in one pass (a chunk's 600 triangles in a few
/// microseconds); answers nearest front-face ray hits and box queries.
class TriangleTree
{
public:
    TriangleTree() = default;
    /// pIndices holds three vertex indices per triangle, all below pVertices' size.
    void Build(const std::vector<Vector3>& pVertices, const std::vector<int>& pIndices);

    bool empty() const { return mNodes.empty(); }
    Vector3 boundsMin() const { return mMin; }
    Vector3 boundsMax() const { return mMax; }

    /// Nearest triangle whose front (clockwise side) faces the ray, within pMaxT along pOrigin + t * pDelta.
    /// pOutT is the parameter (not the length); pOutTriangle the triangle's index; pOutNormal its unit normal.
    bool Raycast(Vector3 pOrigin, Vector3 pDelta, float pMaxT, float& pOutT, int& pOutTriangle,
                 Vector3& pOutNormal) const;

    /// Calls pVisit(triangle index) for every triangle whose box overlaps [pMin, pMax].
    void Query(Vector3 pMin, Vector3 pMax, const std::function<void(int)>& pVisit) const;

private:
    struct Node
    {
        Vector3 min, max;
        int first = 0; // first triangle (leaf) or left child (inner)
        int count = 0; // triangles of a leaf; 0 for an inner node
    };

    void BuildRange(int pNode, int pFirst, int pCount);

    const std::vector<Vector3>* mVertices = nullptr;
    const std::vector<int>* mIndices = nullptr;
    std::vector<Node> mNodes;
    std::vector<int> mOrder;
    std::vector<Vector3> mTriMin, mTriMax;
    Vector3 mMin, mMax;
};

} // namespace engine
