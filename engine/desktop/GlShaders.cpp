/*
 * Defines the GLSL text of a general mesh program, a mesh program whose switches are fixed by
 * preprocessor defines, and a flat program for coloured or textured triangles without lighting.
 * Both mesh vertex stages use the attributes and uniforms declared in kMeshInputs, so that text
 * has to come before them. The general fragment stage and the flat pair carry their own version
 * line, the other pieces do not. Within a program the outputs of the vertex stage must match the
 * inputs of the fragment stage in name and type, or the link fails.
 */
#include "engine/desktop/GlShaders.h"

namespace engine::glsl
{
// A switch uniform is on only at exactly 1. The normal is turned towards the camera, so both sides
// of a face are lit and the sign of the derivative cross product does not matter. A light map wins
// over light carried in vUv2.x. In the sun branch, ambient 0.2 gives 0.2 at lambert 0 and 0.2 +
// 1.0 * 0.8 = 1.0 at lambert 1. Fog with range (10, 50) at depth 30 mixes in half the fog colour;
// the 0.0001 floor avoids a division by zero when both ends are equal.
const std::string_view kMeshFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vUv2;
in vec4 vColor;
in float vViewDepth;
in vec3 vNormal;
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform sampler2D uMainTex;
uniform sampler2D uLightMap;
uniform int uHasTexture;
uniform int uHasLightMap;
uniform int uHasLightUv;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
uniform float uAlphaCutoff;
out vec4 fragColor;
void main()
{
    vec4 c = uColor * vColor;
    if (uHasTexture == 1) c *= texture(uMainTex, vUv);
    if (c.a < uAlphaCutoff) discard;
    // Meshes without normals (block meshes) take the face normal from the screen derivatives.
    vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
    vec3 light;
    if (uHasLightMap == 1 || uHasLightUv == 1)
    {
        // Block faces: tops brightest, bottoms darkest, the two side axes apart so edges read.
        float face = abs(n.y) > 0.5 ? (n.y > 0.0 ? 1.0 : 0.55) : (abs(n.x) > abs(n.z) ? 0.82 : 0.7);
        vec3 base = uHasLightMap == 1 ? texture(uLightMap, vUv2).rgb : uAmbient + vec3(vUv2.x);
        light = base * face;
    }
    else
    {
        float lambert = max(dot(n, -uSunDirection), 0.0);
        light = uAmbient + vec3(lambert) * (vec3(1.0) - uAmbient);
    }
    c.rgb *= min(light, vec3(1.5));
    if (uFog == 1)
    {
        float f = clamp((vViewDepth - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor.rgb, f);
    }
    fragColor = c;
}
)";

// The locations equal the Attribute values in the header, so the two change together. In the ST
// vectors xy scales and zw shifts: a UV of 0.5 with scale 2 and offset 0.25 becomes 1.25.
const std::string_view kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec2 aUv2;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform vec4 uMainTexST;
uniform vec4 uLightMapST;
)";

// A zero normal stays zero through mat3(uModel), which is how the fragment stage knows that it
// must derive one. The normal is not normalised here because interpolation would change its length
// again.
const std::string_view kMeshVertex = R"(
uniform int uHasVertexColor;
out vec2 vUv;
out vec2 vUv2;
out vec4 vColor;
out float vViewDepth;
out vec3 vNormal;
out vec3 vWorld;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
    vViewDepth = (uView * world).z;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vUv2 = aUv2 * uLightMapST.xy + uLightMapST.zw;
    vColor = uHasVertexColor == 1 ? aColor : vec4(1.0);
    vNormal = mat3(uModel) * aNormal;
}
)";

// VERTEX_COLORS must have the same value in both stages, since it decides which outputs exist.
// Without colours three slots carry what the general program spreads over six outputs.
const std::string_view kMeshVariantVertex = R"(
// The outputs are those of the general program packed four to a slot: the driver stores, sets up and
// interpolates slots, and each channel interpolates alone, so the values are the same to the bit.
out vec4 vUvs;        // main UV, light map UV
out vec4 vWorldDepth; // world position, view depth
#if VERTEX_COLORS
out vec4 vColor;
out vec3 vNormal;
#else
// The mesh's normal and one channel of its white: the four channels of the general program's white
// are the same value. The white is read from the buffer, which holds it for a mesh without colours: a
// literal would reach the fragment stage as a constant, which does not round as the interpolated one.
out vec4 vNormalWhite;
#endif
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vWorldDepth = vec4(world.xyz, (uView * world).z);
    vUvs = vec4(aUv * uMainTexST.xy + uMainTexST.zw, aUv2 * uLightMapST.xy + uLightMapST.zw);
#if VERTEX_COLORS
    vColor = aColor;
    vNormal = mat3(uModel) * aNormal;
#else
    vNormalWhite = vec4(mat3(uModel) * aNormal, aColor.a);
#endif
}
)";

// Repeats the arithmetic of kMeshFragment, so a change to cutoff, lighting or fog belongs in both.
// With LIGHTING 2, ambient 0.1 and vUvs.z 0.8 give a base of 0.9, which a bottom face scales to
// 0.495.
const std::string_view kMeshVariantFragment = R"(
in vec4 vUvs;
in vec4 vWorldDepth;
#if VERTEX_COLORS
in vec4 vColor;
in vec3 vNormal;
#else
in vec4 vNormalWhite;
#endif
uniform vec3 uCameraPos;
uniform sampler2D uMainTex;
uniform sampler2D uLightMap;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform float uAlphaCutoff;
out vec4 fragColor;
void main()
{
    vec3 world = vWorldDepth.xyz;
#if VERTEX_COLORS
    vec4 c = uColor * vColor;
    vec3 normal = vNormal;
#else
    vec4 c = uColor * vec4(vNormalWhite.w);
    vec3 normal = vNormalWhite.xyz;
#endif
#if HAS_TEXTURE
    c *= texture(uMainTex, vUvs.xy);
#endif
    if (c.a < uAlphaCutoff) discard;
#if NORMALS == 0
    vec3 n = normalize(cross(dFdx(world), dFdy(world)));
#elif NORMALS == 1
    vec3 n = length(normal) > 0.0 ? normalize(normal) : normalize(cross(dFdx(world), dFdy(world)));
#else
    vec3 n = normalize(normal);
#endif
    if (dot(n, uCameraPos - world) < 0.0) n = -n;
    vec3 light;
#if LIGHTING != 0
    float face = abs(n.y) > 0.5 ? (n.y > 0.0 ? 1.0 : 0.55) : (abs(n.x) > abs(n.z) ? 0.82 : 0.7);
#if LIGHTING == 1
    vec3 base = texture(uLightMap, vUvs.zw).rgb;
#else
    vec3 base = uAmbient + vec3(vUvs.z);
#endif
    light = base * face;
#else
    float lambert = max(dot(n, -uSunDirection), 0.0);
    light = uAmbient + vec3(lambert) * (vec3(1.0) - uAmbient);
#endif
    c.rgb *= min(light, vec3(1.5));
#if FOG
    float f = clamp((vWorldDepth.w - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor.rgb, f);
#endif
    fragColor = c;
}
)";

// Uses locations 0, 2 and 3 so that the numbering stays that of the mesh attributes.
const std::string_view kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main()
{
    gl_Position = uTransform * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const std::string_view kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform int uAlphaTexture;
out vec4 fragColor;
void main()
{
    vec4 c = vColor;
    if (uHasTexture == 1)
    {
        vec4 t = texture(uTexture, vUv);
        c *= uAlphaTexture == 1 ? vec4(1.0, 1.0, 1.0, t.r) : t;
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";
} // namespace engine::glsl
