#include "engine/desktop/GlShaders.h"

namespace engine::glsl
{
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

const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec2 aUv2;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uMainTexST;
uniform vec4 uLightMapST;
uniform int uHasVertexColor;
out vec2 vUv;
out vec2 vUv2;
out vec4 vColor;
out float vViewDepth;
out vec3 vNormal;
out vec3 vWorld;
uniform mat4 uView;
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

const std::string_view kMeshVariantFragment = R"(
in vec2 vUv;
in vec2 vUv2;
in vec4 vColor;
in float vViewDepth;
in vec3 vNormal;
in vec3 vWorld;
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
    vec4 c = uColor * vColor;
#if HAS_TEXTURE
    c *= texture(uMainTex, vUv);
#endif
    if (c.a < uAlphaCutoff) discard;
#if NORMALS == 0
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
#elif NORMALS == 1
    vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : normalize(cross(dFdx(vWorld), dFdy(vWorld)));
#else
    vec3 n = normalize(vNormal);
#endif
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
    vec3 light;
#if LIGHTING != 0
    float face = abs(n.y) > 0.5 ? (n.y > 0.0 ? 1.0 : 0.55) : (abs(n.x) > abs(n.z) ? 0.82 : 0.7);
#if LIGHTING == 1
    vec3 base = texture(uLightMap, vUv2).rgb;
#else
    vec3 base = uAmbient + vec3(vUv2.x);
#endif
    light = base * face;
#else
    float lambert = max(dot(n, -uSunDirection), 0.0);
    light = uAmbient + vec3(lambert) * (vec3(1.0) - uAmbient);
#endif
    c.rgb *= min(light, vec3(1.5));
#if FOG
    float f = clamp((vViewDepth - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor.rgb, f);
#endif
    fragColor = c;
}
)";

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
