#pragma once

#include <memory>

namespace engine
{

class Mesh;

/// Ready-made meshes with normals and texture coordinates, triangles facing outwards.
struct Primitives
{
    /// Unit quad in the xy plane around the origin, facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> Quad();
    /// Unit cube around the origin, four own corners per face.
    static std::shared_ptr<Mesh> Cube();
};

} // namespace engine
