#pragma once
// Source of the backend's few shaders. Vertex attributes are bound to fixed locations.
#include <string_view>

namespace engine::glsl
{
enum Attribute : unsigned
{
    Position = 0,
    Normal = 1,
    ColorAttr = 2,
    Uv = 3,
    Uv2 = 4,
};

/// Meshes: main texture with offset/scale, tint, vertex colours, light from the second UV
/// channel (through "_LightMap" when set), ambient colour and linear fog. Alpha cutoff for
/// cut-out leaves; the transparent pass uses the same program with blending on.
extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
/// Screen-space UI, lines and particles: position already in clip space, texture times colour.
extern const std::string_view kFlatVertex;
extern const std::string_view kFlatFragment;
} // namespace engine::glsl
