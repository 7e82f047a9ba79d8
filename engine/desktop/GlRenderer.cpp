#include "engine/desktop/GlRenderer.h"

#include "engine/desktop/GlShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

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
    if (!m_flat.Build(glsl::kFlatVertex, glsl::kFlatFragment, pError)) return false;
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
    DrawMeshes(pFrame, pFrame.opaque, false, stats);

    std::sort(pFrame.transparent.begin(), pFrame.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawMeshes(pFrame, pFrame.transparent, true, stats);

    glDisable(GL_CULL_FACE);
    for (const FlatBatch& batch : pFrame.flat)
    {
        if (!batch.world) glDisable(GL_DEPTH_TEST);
        DrawFlat(pFrame, batch, stats);
        glEnable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_TRUE);
    stats.uploads = m_cache.uploadsThisFrame();
    return stats;
}

void GlRenderer::BindTexture(const Material& pMaterial, int pProperty, GLenum pUnit, const char* pHasUniform,
                             const char* pScaleOffsetUniform)
{
    const auto& texture = pMaterial.GetTexture(pProperty);
    glActiveTexture(pUnit);
    glBindTexture(GL_TEXTURE_2D, texture ? m_cache.Get(*texture) : m_cache.White());
    glUniform1i(m_mesh.Uniform(pHasUniform), texture ? 1 : 0);
    const Vector2 scale = pMaterial.GetTextureScale(pProperty), offset = pMaterial.GetTextureOffset(pProperty);
    glUniform4f(m_mesh.Uniform(pScaleOffsetUniform), scale.x, scale.y, offset.x, offset.y);
}

void GlRenderer::DrawMeshes(const RenderFrame& pFrame, const std::vector<DrawItem>& pItems, bool pTransparent,
                            RenderStats& pStats)
{
    if (pItems.empty()) return;
    m_mesh.Use();
    Matrix4x4 viewProj = pFrame.projection * pFrame.view;
    glUniformMatrix4fv(m_mesh.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    glUniformMatrix4fv(m_mesh.Uniform("uView"), 1, GL_FALSE, pFrame.view.m);
    glUniform3f(m_mesh.Uniform("uAmbient"), pFrame.ambient.x, pFrame.ambient.y, pFrame.ambient.z);
    glUniform3f(m_mesh.Uniform("uCameraPos"), pFrame.cameraPosition.x, pFrame.cameraPosition.y,
                pFrame.cameraPosition.z);
    Vector3 sun = pFrame.sunDirection.normalized();
    glUniform3f(m_mesh.Uniform("uSunDirection"), sun.x, sun.y, sun.z);
    glUniform1i(m_mesh.Uniform("uFog"), pFrame.fog ? 1 : 0);
    glUniform4f(m_mesh.Uniform("uFogColor"), pFrame.fogColor.r, pFrame.fogColor.g, pFrame.fogColor.b, 1.0f);
    glUniform2f(m_mesh.Uniform("uFogRange"), pFrame.fogStart, pFrame.fogEnd);
    glUniform1i(m_mesh.Uniform("uMainTex"), 0);
    glUniform1i(m_mesh.Uniform("uLightMap"), 1);

    const Material* lastMaterial = nullptr;
    for (const DrawItem& item : pItems)
    {
        if (!item.mesh || !item.material || item.subMesh >= item.mesh->subMeshCount()) continue;
        const GlMesh& gl = m_cache.Get(*item.mesh);
        const GlMesh::Range& range = gl.subMeshes[static_cast<size_t>(item.subMesh)];
        if (range.count == 0) continue;
        if (item.material != lastMaterial)
        {
            const Material& m = *item.material;
            lastMaterial = item.material;
            Color c = m.color();
            glUniform4f(m_mesh.Uniform("uColor"), c.r, c.g, c.b, c.a);
            BindTexture(m, MainTexId(), GL_TEXTURE0, "uHasTexture", "uMainTexST");
            BindTexture(m, LightMapId(), GL_TEXTURE1, "uHasLightMap", "uLightMapST");
            float cutoff = m.HasProperty(CutoffId()) ? m.GetFloat(CutoffId()) : (pTransparent ? 0.0f : 0.5f);
            glUniform1f(m_mesh.Uniform("uAlphaCutoff"), cutoff);
            if (TwoSided(m)) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
        }
        glUniform1i(m_mesh.Uniform("uHasVertexColor"), gl.hasColors ? 1 : 0);
        glUniform1i(m_mesh.Uniform("uHasLightUv"), gl.hasUv2 ? 1 : 0);
        glUniformMatrix4fv(m_mesh.Uniform("uModel"), 1, GL_FALSE, item.model.m);
        glBindVertexArray(gl.vao);
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(range.offset));
        ++pStats.drawCalls;
        pStats.triangles += range.count / 3;
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawFlat(const RenderFrame& pFrame, const FlatBatch& pBatch, RenderStats& pStats)
{
    if (pBatch.vertices.empty()) return;
    m_flat.Use();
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
