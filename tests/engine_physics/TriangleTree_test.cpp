/*
 * Checks TriangleTree's answers against a plain loop over every triangle of the same mesh.
 * HeightField supplies the vertices and indices the tree is built from, and 500 seeded random
 * segments then go to both BruteForce and Raycast, which must agree on hit or miss and on
 * distance. Query is compared afterwards with the set of triangles whose bounding boxes overlap
 * the same box.
 */
#include "engine/physics/TriangleTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

using namespace engine;

namespace
{
// A bumpy 24 x 24 height field of quads facing up, each split into two clockwise triangles.
void HeightField(std::vector<Vector3>& pVertices, std::vector<int>& pIndices)
{
    const int n = 24;
    auto height = [](int pX, int pZ) { return std::sin(pX * 0.7f) * 1.5f + std::cos(pZ * 0.45f); };
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) pVertices.emplace_back(static_cast<float>(x), height(x, z), static_cast<float>(z));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
        {
            // A row holds n + 1 = 25 vertices, so the first quad has a = 0, b = 25, c = 26, d = 1.
            // Cross(b - a, c - a) then has a positive y, which is what makes the faces look up.
            const int a = z * (n + 1) + x, b = a + n + 1, c = b + 1, d = a + 1;
            for (int i : {a, b, c, a, c, d}) pIndices.push_back(i);
        }
}

// Nearest front-facing hit by testing every triangle.
bool BruteForce(const std::vector<Vector3>& pV, const std::vector<int>& pI, Vector3 pO, Vector3 pD, float& pT)
{
    bool found = false;
    // Starts at the segment's end and shrinks to the nearest hit so far, so one comparison with pT
    // rejects both hits past the end and hits behind a nearer face.
    pT = 1.0f;
    for (std::size_t k = 0; k + 2 < pI.size(); k += 3)
    {
        const Vector3 a = pV[static_cast<std::size_t>(pI[k])], b = pV[static_cast<std::size_t>(pI[k + 1])],
                      c = pV[static_cast<std::size_t>(pI[k + 2])];
        const Vector3 n = Vector3::Cross(b - a, c - a);
        // Drops faces seen from behind and faces parallel to the ray, so the division below never
        // has a zero divisor.
        if (Vector3::Dot(n, pD) >= 0) continue;
        const float t = Vector3::Dot(n, a - pO) / Vector3::Dot(n, pD);
        if (t < 0 || t > pT) continue;
        const Vector3 p = pO + pD * t;
        // Inside when p lies on the inner side of all three edges.
        if (Vector3::Dot(Vector3::Cross(b - a, p - a), n) < -1e-6f || Vector3::Dot(Vector3::Cross(c - b, p - b), n) < -1e-6f ||
            Vector3::Dot(Vector3::Cross(a - c, p - c), n) < -1e-6f)
            continue;
        pT = t;
        found = true;
    }
    return found;
}
} // namespace

TEST(TriangleTree, RaysAndBoxesAgreeWithTestingEveryTriangle)
{
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    HeightField(vertices, indices);
    TriangleTree tree;
    tree.Build(vertices, indices);
    std::mt19937 random(11);
    // The field covers 0 to 24, so the range reaches 2 units past each side and some segments
    // start or end outside it.
    std::uniform_real_distribution<float> across(-2.0f, 26.0f), up(-6.0f, 6.0f);
    int hits = 0;
    for (int i = 0; i < 500; ++i)
    {
        const Vector3 origin(across(random), up(random), across(random));
        const Vector3 delta = Vector3(across(random), up(random), across(random)) - origin;
        float expected = 0, actual = 0;
        int triangle = -1;
        Vector3 normal;
        const bool want = BruteForce(vertices, indices, origin, delta, expected);
        // delta is not normalised and the limit is 1, so both distances are fractions of the
        // segment.
        const bool got = tree.Raycast(origin, delta, 1.0f, actual, triangle, normal);
        ASSERT_EQ(got, want) << i;
        if (!want) continue;
        ++hits;
        EXPECT_NEAR(actual, expected, 1e-4f) << i;
        EXPECT_LT(Vector3::Dot(normal, delta), 0.0f) << "the hit face looks at the ray";
    }
    EXPECT_GT(hits, 100) << "the cases must include hits";

    std::set<int> found;
    tree.Query({3.2f, -10, 5.5f}, {6.1f, 10, 7.9f}, [&](int pTri) { found.insert(pTri); });
    std::set<int> expected;
    for (int t = 0; t < static_cast<int>(indices.size() / 3); ++t)
    {
        Vector3 mn = vertices[static_cast<std::size_t>(indices[static_cast<std::size_t>(3 * t)])], mx = mn;
        for (int k = 1; k < 3; ++k)
        {
            mn = Vector3::Min(mn, vertices[static_cast<std::size_t>(indices[static_cast<std::size_t>(3 * t + k)])]);
            mx = Vector3::Max(mx, vertices[static_cast<std::size_t>(indices[static_cast<std::size_t>(3 * t + k)])]);
        }
        // y is not tested because heights stay within 2.5 of zero, well inside the box's -10 to
        // 10. Boxes that merely touch count as overlapping.
        if (mx.x >= 3.2f && mn.x <= 6.1f && mx.z >= 5.5f && mn.z <= 7.9f) expected.insert(t);
    }
    EXPECT_EQ(found, expected);
}
