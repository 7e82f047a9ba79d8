/*
 * Builds a binary tree of bounding boxes over a triangle list and answers ray and box queries with
 * it. Build computes a box per triangle, sorts the triangles along a space-filling curve and lets
 * BuildRange halve that order into nodes; Raycast and Query then walk the nodes with a small
 * stack, skipping boxes that cannot matter. Leaves refer to ranges of mOrder, which maps back to
 * the caller's triangle numbers. The tree keeps pointers to the vertex and index lists, so these
 * must outlive it and stay unchanged for Raycast to agree with the stored boxes.
 */
#include "engine/physics/TriangleTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine
{

namespace
{
// Ranges of this many triangles or fewer become leaves.
constexpr int kLeafSize = 4;

// Entry parameter of the ray into the box, or a negative value when it misses within pMaxT.
inline float RayBox(const float* pOrigin, const float* pInverse, const Vector3& pMin, const Vector3& pMax,
                    float pMaxT)
{
    // Parameters at which the ray crosses the two planes of each axis. With origin 0, inverse 0.5
    // and a box from 2 to 4 they are 1 and 2; a negative direction swaps them, hence the min and
    // max below.
    const float x1 = (pMin.x - pOrigin[0]) * pInverse[0], x2 = (pMax.x - pOrigin[0]) * pInverse[0];
    const float y1 = (pMin.y - pOrigin[1]) * pInverse[1], y2 = (pMax.y - pOrigin[1]) * pInverse[1];
    const float z1 = (pMin.z - pOrigin[2]) * pInverse[2], z2 = (pMax.z - pOrigin[2]) * pInverse[2];
    // The ray is inside the box between the last entry and the first exit. Clamping the entry to 0
    // makes an origin inside the box return 0, which callers must treat as a hit, so they test for
    // >= 0.
    const float t0 = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), 0.0f));
    const float t1 = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), pMaxT));
    return t0 <= t1 ? t0 : -1.0f;
}
} // namespace

namespace
{
// Spreads the low 10 bits of pV so that two zero bits follow each one.
constexpr std::uint32_t Spread(std::uint32_t pV)
{
    // Each step moves the upper half of every bit group further up and masks off the copies left
    // behind. For example 3 (binary 11) ends as 9 (binary 1001).
    pV &= 0x3ffu;
    pV = (pV | (pV << 16)) & 0x030000ffu;
    pV = (pV | (pV << 8)) & 0x0300f00fu;
    pV = (pV | (pV << 4)) & 0x030c30c3u;
    pV = (pV | (pV << 2)) & 0x09249249u;
    return pV;
}

struct SpreadTable
{
    std::uint32_t values[1024];
    constexpr SpreadTable() : values()
    {
        for (std::uint32_t i = 0; i < 1024; ++i) values[i] = Spread(i);
    }
};
// Computed at compile time, so coding a triangle costs three lookups instead of three runs of
// Spread.
constexpr SpreadTable kSpread;

// Sorts the triangle indices by their 30-bit codes in three stable passes of 10 bits: equal codes keep
// index order, as sorting (code, index) pairs would, at a fraction of a comparison sort's cost.
void SortByCode(std::vector<std::uint32_t>& pCodes, std::vector<int>& pOrder)
{
    // Scratch space is kept per thread, so repeated builds reuse the memory and builds on
    // different threads do not share it.
    thread_local std::vector<std::uint32_t> codes2;
    thread_local std::vector<int> order2;
    const std::size_t count = pCodes.size();
    codes2.resize(count);
    order2.resize(count);
    std::uint32_t* codesIn = pCodes.data();
    std::uint32_t* codesOut = codes2.data();
    int* orderIn = pOrder.data();
    int* orderOut = order2.data();
    for (int shift = 0; shift < 30; shift += 10)
    {
        // Digit d is counted in slot d + 1, so after the running sum start[d] is the first output
        // place for d. Digits 2, 0, 2 give start[0] = 0 and start[2] = 1: the 0 goes to place 0
        // and the 2s to places 1 and 2. Digit 1023 needs the extra slot.
        std::uint32_t start[1025] = {};
        for (std::size_t i = 0; i < count; ++i) ++start[((codesIn[i] >> shift) & 0x3ffu) + 1];
        for (int b = 0; b < 1024; ++b) start[b + 1] += start[b];
        for (std::size_t i = 0; i < count; ++i)
        {
            // Reading the input in order and advancing the place after each use keeps equal digits
            // in order; later passes depend on this to preserve the work of earlier ones.
            const std::uint32_t at = start[(codesIn[i] >> shift) & 0x3ffu]++;
            codesOut[at] = codesIn[i];
            orderOut[at] = orderIn[i];
        }
        // Only pOrder receives the final result below; pCodes is left as the second pass wrote it.
        std::swap(codesIn, codesOut);
        std::swap(orderIn, orderOut);
    }
    // Three passes leave the result in the scratch lists.
    std::copy(orderIn, orderIn + count, pOrder.data());
}
} // namespace

void TriangleTree::Build(const std::vector<Vector3>& pVertices, const std::vector<int>& pIndices)
{
    mVertices = &pVertices;
    mIndices = &pIndices;
    mNodes.clear();
    // Three indices make one triangle and leftovers are ignored: 7 indices give 2 triangles. With
    // none, mNodes stays empty, which is what the queries check for.
    const int count = static_cast<int>(pIndices.size() / 3);
    if (count == 0) return;
    mTriMin.resize(static_cast<std::size_t>(count));
    mTriMax.resize(static_cast<std::size_t>(count));
    // Inverted start values, so the first centre replaces both.
    Vector3 cmin(1e30f, 1e30f, 1e30f), cmax(-1e30f, -1e30f, -1e30f);
    for (int i = 0; i < count; ++i)
    {
        const auto k = static_cast<std::size_t>(i);
        const Vector3 a = pVertices[static_cast<std::size_t>(pIndices[3 * k])];
        const Vector3 b = pVertices[static_cast<std::size_t>(pIndices[3 * k + 1])];
        const Vector3 c = pVertices[static_cast<std::size_t>(pIndices[3 * k + 2])];
        mTriMin[k] = Vector3::Min(a, Vector3::Min(b, c));
        mTriMax[k] = Vector3::Max(a, Vector3::Max(b, c));
        const Vector3 centre = (mTriMin[k] + mTriMax[k]) * 0.5f;
        cmin = Vector3::Min(cmin, centre);
        cmax = Vector3::Max(cmax, centre);
    }
    // Triangles in Morton order of their centres: halving ranges of that order gives a sound tree without
    // sorting again at every level.
    const Vector3 extent = cmax - cmin;
    // Maps the centres' range on each axis to cells 0 to 1023. With an extent of 10, a centre 5
    // from the minimum lands at 511.5 and is cut to 511. A flat axis gets factor 0, which avoids a
    // division by zero and puts all centres in cell 0.
    const Vector3 scale(extent.x > 0 ? 1023.0f / extent.x : 0.0f, extent.y > 0 ? 1023.0f / extent.y : 0.0f,
                        extent.z > 0 ? 1023.0f / extent.z : 0.0f);
    thread_local std::vector<std::uint32_t> codes;
    codes.resize(static_cast<std::size_t>(count));
    mOrder.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const auto k = static_cast<std::size_t>(i);
        const Vector3 q = Vector3::Scale((mTriMin[k] + mTriMax[k]) * 0.5f - cmin, scale);
        // Interleaves the cells with x in the highest bit of each triple, then y, then z, so
        // triangles with close codes tend to lie close together. The mask keeps the index inside
        // the table.
        codes[k] = (kSpread.values[static_cast<std::uint32_t>(q.x) & 0x3ffu] << 2) |
                   (kSpread.values[static_cast<std::uint32_t>(q.y) & 0x3ffu] << 1) |
                   kSpread.values[static_cast<std::uint32_t>(q.z) & 0x3ffu];
        mOrder[k] = i;
    }
    SortByCode(codes, mOrder);
    // No leaf is empty, so there are at most count leaves and 2 * count - 1 nodes; the list does
    // not reallocate while it is built.
    mNodes.reserve(static_cast<std::size_t>(2 * count));
    mNodes.emplace_back();
    BuildRange(0, 0, count);
    mMin = mNodes[0].min;
    mMax = mNodes[0].max;
}

// Fills the existing node pNode for the range of mOrder starting at pFirst. pCount must be at
// least 1, since the leaf case reads the first triangle unconditionally.
void TriangleTree::BuildRange(int pNode, int pFirst, int pCount)
{
    if (pCount <= kLeafSize)
    {
        Vector3 mn = mTriMin[static_cast<std::size_t>(mOrder[static_cast<std::size_t>(pFirst)])];
        Vector3 mx = mTriMax[static_cast<std::size_t>(mOrder[static_cast<std::size_t>(pFirst)])];
        for (int i = pFirst + 1; i < pFirst + pCount; ++i)
        {
            const auto t = static_cast<std::size_t>(mOrder[static_cast<std::size_t>(i)]);
            mn = Vector3::Min(mn, mTriMin[t]);
            mx = Vector3::Max(mx, mTriMax[t]);
        }
        Node& leaf = mNodes[static_cast<std::size_t>(pNode)];
        leaf.min = mn;
        leaf.max = mx;
        leaf.first = pFirst;
        leaf.count = pCount;
        return;
    }
    // Both children are added together before recursing, so they sit side by side and the parent
    // needs to store only the left index.
    const int left = static_cast<int>(mNodes.size());
    mNodes.emplace_back();
    mNodes.emplace_back();
    // A split range has at least 5 triangles, so neither half is empty: 5 becomes 2 and 3.
    const int half = pCount / 2;
    BuildRange(left, pFirst, half);
    BuildRange(left + 1, pFirst + half, pCount - half);
    // Taken only after the recursion, because the calls append to mNodes and growth would
    // invalidate an earlier reference. The children's boxes are also final only now.
    Node& node = mNodes[static_cast<std::size_t>(pNode)];
    node.min = Vector3::Min(mNodes[static_cast<std::size_t>(left)].min, mNodes[static_cast<std::size_t>(left + 1)].min);
    node.max = Vector3::Max(mNodes[static_cast<std::size_t>(left)].max, mNodes[static_cast<std::size_t>(left + 1)].max);
    node.first = left;
    // Zero marks an inner node, whose first is a child index; in a leaf, first is a position in
    // mOrder.
    node.count = 0;
}

// Finds the nearest front-facing triangle along pOrigin + t * pDelta for t from 0 to pMaxT. pDelta
// need not be a unit vector: t is a fraction of its length, so a delta of length 10 hit at
// distance 5 gives 0.5. The outputs are written only on a hit.
bool TriangleTree::Raycast(Vector3 pOrigin, Vector3 pDelta, float pMaxT, float& pOutT, int& pOutTriangle,
                           Vector3& pOutNormal) const
{
    if (mNodes.empty()) return false;
    // A huge finite factor instead of infinity for axis-parallel rays keeps NaN out of the slab test.
    auto invert = [](float pD) { return std::fabs(pD) > 1e-30f ? 1.0f / pD : 1e30f; };
    const float inverse[3] = {invert(pDelta.x), invert(pDelta.y), invert(pDelta.z)};
    const float origin[3] = {pOrigin.x, pOrigin.y, pOrigin.z};
    const auto& v = *mVertices;
    const auto& idx = *mIndices;
    float best = pMaxT;
    int bestTriangle = -1;
    Vector3 bestNormal;
    // Nodes with their entry parameter; nearer children are visited first so far ones are cut by the best hit.
    int stack[64];
    // Halving bounds the depth at about 30 levels even for the largest int count, and each level
    // leaves at most one sibling waiting, so 64 entries suffice.
    float entry[64];
    int top = 0;
    if (RayBox(origin, inverse, mNodes[0].min, mNodes[0].max, best) < 0.0f) return false;
    stack[top] = 0;
    entry[top++] = 0.0f;
    while (top > 0)
    {
        --top;
        // best may have shrunk since this node was pushed, so its box can now start beyond the
        // nearest hit.
        if (entry[top] > best) continue;
        const Node& node = mNodes[static_cast<std::size_t>(stack[top])];
        if (node.count == 0)
        {
            const Node& left = mNodes[static_cast<std::size_t>(node.first)];
            const Node& right = mNodes[static_cast<std::size_t>(node.first + 1)];
            const float tl = RayBox(origin, inverse, left.min, left.max, best);
            const float tr = RayBox(origin, inverse, right.min, right.max, best);
            if (tl >= 0.0f && tr >= 0.0f)
            {
                const bool leftFirst = tl <= tr;
                // The farther child is pushed first so that the nearer one is popped next.
                stack[top] = leftFirst ? node.first + 1 : node.first;
                entry[top++] = leftFirst ? tr : tl;
                stack[top] = leftFirst ? node.first : node.first + 1;
                entry[top++] = leftFirst ? tl : tr;
            }
            else if (tl >= 0.0f)
            {
                stack[top] = node.first;
                entry[top++] = tl;
            }
            else if (tr >= 0.0f)
            {
                stack[top] = node.first + 1;
                entry[top++] = tr;
            }
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i)
        {
            const int tri = mOrder[static_cast<std::size_t>(i)];
            const Vector3 a = v[static_cast<std::size_t>(idx[static_cast<std::size_t>(3 * tri)])];
            const Vector3 b = v[static_cast<std::size_t>(idx[static_cast<std::size_t>(3 * tri + 1)])];
            const Vector3 c = v[static_cast<std::size_t>(idx[static_cast<std::size_t>(3 * tri + 2)])];
            const Vector3 e1 = b - a, e2 = c - a;
            const Vector3 normal = Vector3::Cross(e1, e2);
            // Only the front: the ray must run against the clockwise side's normal.
            if (Vector3::Dot(normal, pDelta) >= 0.0f) continue;
            // Solves for the hit as a + u * e1 + w * e2. The point lies in the triangle when u and
            // w are not negative and their sum is at most 1, so each test can reject before the
            // next value is computed.
            const Vector3 p = Vector3::Cross(pDelta, e2);
            const float det = Vector3::Dot(e1, p);
            // A determinant near zero means the ray runs almost in the triangle's plane or the
            // triangle has almost no area; dividing by it would give useless values.
            if (std::fabs(det) < 1e-12f) continue;
            const float invDet = 1.0f / det;
            const Vector3 s = pOrigin - a;
            const float u = Vector3::Dot(s, p) * invDet;
            if (u < 0.0f || u > 1.0f) continue;
            const Vector3 q = Vector3::Cross(s, e1);
            const float w = Vector3::Dot(pDelta, q) * invDet;
            if (w < 0.0f || u + w > 1.0f) continue;
            const float t = Vector3::Dot(e2, q) * invDet;
            // Hits behind the origin or beyond the best one are dropped. An equal t passes, so of
            // two triangles at the same t the one tested later is reported.
            if (t < 0.0f || t > best) continue;
            best = t;
            bestTriangle = tri;
            bestNormal = normal;
        }
    }
    if (bestTriangle < 0) return false;
    pOutT = best;
    pOutTriangle = bestTriangle;
    // Normalized once for the winner, since the loop needs only the sign of the dot product.
    pOutNormal = bestNormal.normalized();
    return true;
}

// Calls pVisit once for each triangle whose bounding box overlaps or touches the given box. The
// triangle itself may still miss it, so callers needing an exact answer must test further. The
// visiting order follows the tree, not the triangle numbers.
void TriangleTree::Query(Vector3 pMin, Vector3 pMax, const std::function<void(int)>& pVisit) const
{
    if (mNodes.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0)
    {
        const Node& node = mNodes[static_cast<std::size_t>(stack[--top])];
        if (node.max.x < pMin.x || node.min.x > pMax.x || node.max.y < pMin.y || node.min.y > pMax.y ||
            node.max.z < pMin.z || node.min.z > pMax.z)
            continue;
        if (node.count == 0)
        {
            stack[top++] = node.first;
            stack[top++] = node.first + 1;
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i)
        {
            const int tri = mOrder[static_cast<std::size_t>(i)];
            const Vector3& mn = mTriMin[static_cast<std::size_t>(tri)];
            const Vector3& mx = mTriMax[static_cast<std::size_t>(tri)];
            // A leaf's box covers up to four triangles, so each one is checked against its own box
            // as well.
            if (mx.x < pMin.x || mn.x > pMax.x || mx.y < pMin.y || mn.y > pMax.y || mx.z < pMin.z || mn.z > pMax.z)
                continue;
            pVisit(tri);
        }
    }
}

} // namespace engine
