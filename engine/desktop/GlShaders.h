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
/// cut-out leaves; the transparent pass uses the same program with blending on. The vertex stages have no
/// "#version" line and no inputs: the build puts the line first, then kMeshInputs (the vertex streams and
/// the transforms both stages read).
extern const std::string_view kMeshInputs;
extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
/// The same mesh program with its switches fixed when it is built, so that the software rasteriser
/// runs only the path taken (it runs both sides of a branch on a uniform). Without a "#version" line:
/// the build puts it first, then the switches as defines: HAS_TEXTURE (0/1), LIGHTING (0 sun, 1 light
/// map, 2 second UV channel), FOG (0/1), NORMALS (0 from the screen derivatives, for meshes without
/// normals; 1 the mesh's where they are not zero; 2 the mesh's, for meshes whose normals never vanish
/// inside a triangle) and VERTEX_COLORS (0/1). Its vertex stage packs the general program's outputs into
/// fewer slots. The vertex colour stays interpolated even when it is white everywhere: a constant would
/// not round as the interpolated white does, and the image must stay the same to the bit.
extern const std::string_view kMeshVariantVertex;
extern const std::string_view kMeshVariantFragment;
/// Screen-space UI, lines and particles: position already in clip space, texture times colour.
extern const std::string_view kFlatVertex;
extern const std::string_view kFlatFragment;
} // namespace engine::glsl
