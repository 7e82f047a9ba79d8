/*
 * Builds a new mesh on each call, so changing one result leaves the others alone. Both shapes list
 * a face's corners as bottom-left, top-left, top-right, bottom-right and split it into triangles
 * 0-1-2 and 0-2-3, so positions, texture coordinates and indices have to change together.
 */
#include "engine/render/Primitives.h"

#include "engine/render/Mesh.h"

namespace engine
{

std::shared_ptr<Mesh> Primitives::Quad()
{
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Cube()
{
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Vector3> normals;
    std::vector<int> triangles;
    // Each face: its outward normal and two edge directions that make a clockwise cycle seen from outside.
    const Vector3 faces[6][3] = {
        {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
    };
    for (const auto& face : faces)
    {
        const Vector3 n = face[0], up = face[1], right = face[2];
        // Taken before this face's corners are added: the third face starts at 8, which makes its
        // triangles 8, 9, 10 and 8, 10, 11.
        const int base = static_cast<int>(vertices.size());
        const Vector3 centre = n * 0.5f;
        // For the first face centre is (0, 0, -0.5), which puts this corner at (-0.5, -0.5, -0.5).
        vertices.push_back(centre - up * 0.5f - right * 0.5f);
        vertices.push_back(centre + up * 0.5f - right * 0.5f);
        vertices.push_back(centre + up * 0.5f + right * 0.5f);
        vertices.push_back(centre - up * 0.5f + right * 0.5f);
        for (Vector2 t : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) uv.push_back(t);
        // Faces share no corners, so each corner can carry its own face's normal and the edges
        // stay hard.
        for (int i = 0; i < 4; ++i) normals.push_back(n);
        for (int i : {0, 1, 2, 0, 2, 3}) triangles.push_back(base + i);
    }
    auto mesh = std::make_shared<Mesh>("Cube");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, std::move(uv));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

} // namespace engine
