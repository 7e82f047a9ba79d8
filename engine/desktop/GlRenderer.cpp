#include "engine/desktop/GlRenderer.h"

#include "engine/core/Profiler.h"
#include "engine/desktop/GlShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
int MainTexId() { static const int id = Shader::PropertyToID("_MainTex"); return id; }
int LightMapId() { static const int id = Shader::PropertyToID("_LightMap"); return id; }
int CutoffId() { static const int id = Shader::PropertyToID("_Cutoff"); return id; }

bool TwoSided(const Material& pMaterial)
{
    static const int cull = Shader::PropertyToID("_Cull");
    return pMaterial.HasProperty(cull) && pMaterial.GetFloat(cull) == 0.0f;
}
} // namespace

bool GlRenderer::Init(std::string& pError)
{
    if (!m_mesh.Build(glsl::kMeshVertex, glsl::kMeshFragment, pError)) return false;
    MeshUniforms& u = m_meshUniforms;
    u.model = m_mesh.Uniform("uModel");
    u.viewProj = m_mesh.Uniform("uViewProj");
    u.view = m_mesh.Uniform("uView");
    u.ambient = m_mesh.Uniform("uAmbient");
    u.cameraPos = m_mesh.Uniform("uCameraPos");
    u.sunDirection = m_mesh.Uniform("uSunDirection");
    u.fog = m_mesh.Uniform("uFog");
    u.fogColor = m_mesh.Uniform("uFogColor");
    u.fogRange = m_mesh.Uniform("uFogRange");
    u.mainTex = m_mesh.Uniform("uMainTex");
    u.lightMap = m_mesh.Uniform("uLightMap");
    u.color = m_mesh.Uniform("uColor");
    u.hasTexture = m_mesh.Uniform("uHasTexture");
    u.mainTexST = m_mesh.Uniform("uMainTexST");
    u.hasLightMap = m_mesh.Uniform("uHasLightMap");
    u.lightMapST = m_mesh.Uniform("uLightMapST");
    u.alphaCutoff = m_mesh.Uniform("uAlphaCutoff");
    u.hasVertexColor = m_mesh.Uniform("uHasVertexColor");
    u.hasLightUv = m_mesh.Uniform("uHasLightUv");
    if (!m_flat.Build(glsl::kFlatVertex, glsl::kFlatFragment, pError)) return false;
    m_cache.White(); // made now, so that no later call binds it behind the mesh pass's back
    glGenVertexArrays(1, &m_flatVao);
    glGenBuffers(1, &m_flatVbo);
    glBindVertexArray(m_flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_flatVbo);
    const GLsizei stride = sizeof(FlatBatch::Vertex);
    glEnableVertexAttribArray(glsl::Position);
    glVertexAttribPointer(glsl::Position, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FlatBatch::Vertex, position)));
    glEnableVertexAttribArray(glsl::ColorAttr);
    glVertexAttribPointer(glsl::ColorAttr, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FlatBatch::Vertex, color)));
    glEnableVertexAttribArray(glsl::Uv);
    glVertexAttribPointer(glsl::Uv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FlatBatch::Vertex, uv)));
    glBindVertexArray(0);
    return true;
}

RenderStats GlRenderer::Draw(RenderFrame& pFrame, int pWidth, int pHeight)
{
    RenderStats stats;
    m_cache.BeginFrame();
    // Other code (the flat pass, the cache's uploads) binds textures too; start each frame unknown.
    m_boundTextures = {};
    glViewport(0, 0, pWidth, pHeight);
    if (pFrame.clear)
    {
        glClearColor(pFrame.clearColor.r, pFrame.clearColor.g, pFrame.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces wind clockwise as the camera sees them (the engine's convention).
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    {
        VM_PROFILE_ZONE("Render/Opaque");
        DrawMeshes(pFrame, pFrame.opaque, false, stats);
    }

    std::sort(pFrame.transparent.begin(), pFrame.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    {
        VM_PROFILE_ZONE("Render/Transparent");
        DrawMeshes(pFrame, pFrame.transparent, true, stats);
    }

    glDisable(GL_CULL_FACE);
    for (const FlatBatch& batch : pFrame.flat)
    {
        if (!batch.world) glDisable(GL_DEPTH_TEST);
        DrawFlat(pFrame, batch, stats);
        glEnable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_TRUE);
    stats.uploads = m_cache.uploadsThisFrame();
    stats.uploadBytes = m_cache.uploadBytesThisFrame();
    return stats;
}

void GlRenderer::BindTexture(const Material& pMaterial, int pProperty, GLenum pUnit, GLint pHasUniform,
                             GLint pScaleOffsetUniform, RenderStats& pStats)
{
    const auto& texture = pMaterial.GetTexture(pProperty);
    const std::size_t uploads = m_cache.uploadsThisFrame();
    const GLuint id = texture ? m_cache.Get(*texture) : m_cache.White();
    // An upload binds its texture on whichever unit is active.
    if (m_cache.uploadsThisFrame() != uploads) m_boundTextures = {};
    GLuint& bound = m_boundTextures[pUnit == GL_TEXTURE0 ? 0 : 1];
    if (id != bound)
    {
        glActiveTexture(pUnit);
        glBindTexture(GL_TEXTURE_2D, id);
        bound = id;
        ++pStats.textureBinds;
    }
    glUniform1i(pHasUniform, texture ? 1 : 0);
    const Vector2 scale = pMaterial.GetTextureScale(pProperty), offset = pMaterial.GetTextureOffset(pProperty);
    glUniform4f(pScaleOffsetUniform, scale.x, scale.y, offset.x, offset.y);
}

int GlRenderer::FrontSign(const Matrix4x4& pView, const Matrix4x4& pProjection)
{
    // Only a perspective view has an eye to be behind a plane.
    if (pProjection.m[15] != 0.0f || pProjection.m[11] == 0.0f) return 0;
    const Matrix4x4 toWorld = (pProjection * pView).inverse();
    const Vector3 eye = pView.inverse().MultiplyPoint3x4(Vector3::zero());
    // A small triangle in the middle of the view, counter-clockwise on the screen: a back face, since
    // front faces wind clockwise. Which side of its plane the eye lies on gives the sign for every other.
    const Vector3 a = toWorld.MultiplyPoint({0.0f, 0.0f, 0.5f});
    const Vector3 b = toWorld.MultiplyPoint({0.1f, 0.0f, 0.5f});
    const Vector3 c = toWorld.MultiplyPoint({0.0f, 0.1f, 0.5f});
    const float side = Vector3::Dot(Vector3::Cross(b - a, c - a), eye - a);
    if (!std::isfinite(side) || side == 0.0f) return 0;
    return side > 0.0f ? -1 : 1;
}

int GlRenderer::FacingRanges(const GlMesh::Facing& pFacing, const Matrix4x4& pModel, Vector3 pEye, int pFrontSign,
                             std::array<GLsizei, 7>& pCounts, std::array<const void*, 7>& pOffsets)
{
    // How far behind its plane the eye must be for a face to count as a back face: well beyond the
    // rounding of the projection, so that only faces the rasteriser would cull are left out.
    constexpr float kMargin = 0.5f;
    const float det = pModel.m[0] * (pModel.m[5] * pModel.m[10] - pModel.m[9] * pModel.m[6]) -
                      pModel.m[4] * (pModel.m[1] * pModel.m[10] - pModel.m[9] * pModel.m[2]) +
                      pModel.m[8] * (pModel.m[1] * pModel.m[6] - pModel.m[5] * pModel.m[2]);
    int sign = 0;
    Vector3 eye;
    if (pFrontSign != 0 && std::isfinite(det) && det != 0.0f)
    {
        sign = det > 0.0f ? pFrontSign : -pFrontSign;
        eye = pModel.inverse().MultiplyPoint3x4(pEye);
        if (!std::isfinite(eye.x) || !std::isfinite(eye.y) || !std::isfinite(eye.z)) sign = 0;
    }
    int ranges = 0;
    std::size_t end = 0;
    for (int g = 0; g <= GlMesh::Facing::kAxisGroups; ++g)
    {
        const GlMesh::Range& group = pFacing.groups[static_cast<std::size_t>(g)];
        if (group.count == 0) continue;
        if (g < GlMesh::Facing::kAxisGroups && sign != 0)
        {
            const std::size_t i = static_cast<std::size_t>(g);
            const float e = eye[g / 2];
            // A group facing +axis shows its fronts to an eye above its planes (when the sign is
            // positive), one facing -axis to an eye below them.
            const bool towardsPositive = (g % 2 == 0) == (sign > 0);
            const bool allBack = towardsPositive ? e < pFacing.lowest[i] - kMargin : e > pFacing.highest[i] + kMargin;
            if (allBack) continue;
        }
        // Groups lie one after another: a group that starts where the last drawn one ended extends it.
        if (ranges > 0 && group.offset == end) pCounts[static_cast<std::size_t>(ranges - 1)] += group.count;
        else
        {
            pCounts[static_cast<std::size_t>(ranges)] = group.count;
            pOffsets[static_cast<std::size_t>(ranges)] = reinterpret_cast<const void*>(group.offset);
            ++ranges;
        }
        end = group.offset + static_cast<std::size_t>(group.count) * sizeof(std::uint32_t);
    }
    return ranges;
}

void GlRenderer::DrawMeshes(const RenderFrame& pFrame, const std::vector<DrawItem>& pItems, bool pTransparent,
                            RenderStats& pStats)
{
    if (pItems.empty()) return;
    m_mesh.Use();
    ++pStats.programBinds;
    const MeshUniforms& u = m_meshUniforms;
    Matrix4x4 viewProj = pFrame.projection * pFrame.view;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.m);
    glUniformMatrix4fv(u.view, 1, GL_FALSE, pFrame.view.m);
    glUniform3f(u.ambient, pFrame.ambient.x, pFrame.ambient.y, pFrame.ambient.z);
    glUniform3f(u.cameraPos, pFrame.cameraPosition.x, pFrame.cameraPosition.y, pFrame.cameraPosition.z);
    Vector3 sun = pFrame.sunDirection.normalized();
    glUniform3f(u.sunDirection, sun.x, sun.y, sun.z);
    glUniform1i(u.fog, pFrame.fog ? 1 : 0);
    glUniform4f(u.fogColor, pFrame.fogColor.r, pFrame.fogColor.g, pFrame.fogColor.b, 1.0f);
    glUniform2f(u.fogRange, pFrame.fogStart, pFrame.fogEnd);
    glUniform1i(u.mainTex, 0);
    glUniform1i(u.lightMap, 1);

    // Back faces are left out whole groups at a time in the opaque pass only: the transparent pass
    // blends in the mesh's own triangle order.
    const int frontSign = pTransparent || !m_skipBackFacing ? 0 : FrontSign(pFrame.view, pFrame.projection);
    const Vector3 eye = frontSign != 0 ? pFrame.view.inverse().MultiplyPoint3x4(Vector3::zero()) : Vector3::zero();

    const Material* lastMaterial = nullptr;
    bool culling = true;
    int hasColors = -1, hasLightUv = -1;
    GLuint vao = 0;
    std::array<GLsizei, 7> counts{};
    std::array<const void*, 7> offsets{};
    for (const DrawItem& item : pItems)
    {
        if (!item.mesh || !item.material || item.subMesh >= item.mesh->subMeshCount()) continue;
        const GlMesh& gl = m_cache.Get(*item.mesh);
        const std::size_t sub = static_cast<std::size_t>(item.subMesh);
        const GlMesh::Range& range = gl.subMeshes[sub];
        if (range.count == 0) continue;
        if (item.material != lastMaterial)
        {
            const Material& m = *item.material;
            lastMaterial = item.material;
            Color c = m.color();
            glUniform4f(u.color, c.r, c.g, c.b, c.a);
            BindTexture(m, MainTexId(), GL_TEXTURE0, u.hasTexture, u.mainTexST, pStats);
            BindTexture(m, LightMapId(), GL_TEXTURE1, u.hasLightMap, u.lightMapST, pStats);
            float cutoff = m.HasProperty(CutoffId()) ? m.GetFloat(CutoffId()) : (pTransparent ? 0.0f : 0.5f);
            glUniform1f(u.alphaCutoff, cutoff);
            culling = !TwoSided(m);
            if (culling) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        if (hasColors != (gl.hasColors ? 1 : 0))
        {
            hasColors = gl.hasColors ? 1 : 0;
            glUniform1i(u.hasVertexColor, hasColors);
        }
        if (hasLightUv != (gl.hasUv2 ? 1 : 0))
        {
            hasLightUv = gl.hasUv2 ? 1 : 0;
            glUniform1i(u.hasLightUv, hasLightUv);
        }
        glUniformMatrix4fv(u.model, 1, GL_FALSE, item.model.m);
        if (gl.vao != vao)
        {
            vao = gl.vao;
            glBindVertexArray(vao);
            ++pStats.bufferBinds;
        }
        int ranges = 1;
        counts[0] = range.count;
        offsets[0] = reinterpret_cast<const void*>(range.offset);
        if (frontSign != 0 && culling) ranges = FacingRanges(gl.facing[sub], item.model, eye, frontSign, counts, offsets);
        if (ranges == 0) continue;
        if (ranges == 1) glDrawElements(GL_TRIANGLES, counts[0], GL_UNSIGNED_INT, offsets[0]);
        else glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(), ranges);
        ++pStats.drawCalls;
        for (int r = 0; r < ranges; ++r) pStats.triangles += counts[static_cast<std::size_t>(r)] / 3;
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawFlat(const RenderFrame& pFrame, const FlatBatch& pBatch, RenderStats& pStats)
{
    if (pBatch.vertices.empty()) return;
    m_flat.Use();
    ++pStats.programBinds;
    ++pStats.textureBinds;
    pStats.bufferBinds += 2;
    Matrix4x4 transform = pBatch.world ? pFrame.projection * pFrame.view : Matrix4x4::identity();
    glUniformMatrix4fv(m_flat.Uniform("uTransform"), 1, GL_FALSE, transform.m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pBatch.texture ? m_cache.Get(*pBatch.texture) : m_cache.White());
    glUniform1i(m_flat.Uniform("uTexture"), 0);
    glUniform1i(m_flat.Uniform("uHasTexture"), pBatch.texture ? 1 : 0);
    glUniform1i(m_flat.Uniform("uAlphaTexture"), pBatch.alphaTexture ? 1 : 0);
    glBindVertexArray(m_flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_flatVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pBatch.vertices.size() * sizeof(FlatBatch::Vertex)),
                 pBatch.vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pBatch.vertices.size()));
    glBindVertexArray(0);
    ++pStats.drawCalls;
    pStats.triangles += static_cast<int>(pBatch.vertices.size() / 3);
}
} // namespace engine
