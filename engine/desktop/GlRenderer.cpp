#include "engine/desktop/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "engine/desktop/GlShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

void GlRenderer::RunBeforeFirstCommand()
{
    if (!beforeFirstCommand) return;
    const auto run = std::move(beforeFirstCommand);
    beforeFirstCommand = nullptr;
    run();
}

bool GlRenderer::Init(std::string& pError)
{
    m_programs.clear();
    if (!BuildMeshProgram(kGeneralProgram, pError)) return false;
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
    // The CPU's share first: the last frame may still be on its way to the screen.
    if (m_frontToBack) SortFrontToBack(pFrame);
    std::sort(pFrame.transparent.begin(), pFrame.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    RunBeforeFirstCommand();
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
    // An upload binds its texture on the active unit: make that the unit it is for.
    glActiveTexture(pUnit);
    const std::size_t uploads = m_cache.uploadsThisFrame();
    const GLuint id = texture ? m_cache.Get(*texture) : m_cache.White();
    GLuint& bound = m_boundTextures[pUnit == GL_TEXTURE0 ? 0 : 1];
    if (m_cache.uploadsThisFrame() != uploads) bound = id;
    if (id != bound)
    {
        glBindTexture(GL_TEXTURE_2D, id);
        bound = id;
        ++pStats.textureBinds;
    }
    glUniform1i(pHasUniform, texture ? 1 : 0);
    const Vector2 scale = pMaterial.GetTextureScale(pProperty), offset = pMaterial.GetTextureOffset(pProperty);
    glUniform4f(pScaleOffsetUniform, scale.x, scale.y, offset.x, offset.y);
}

bool GlRenderer::BuildMeshProgram(unsigned pKey, std::string& pError)
{
    MeshProgram program;
    program.program = std::make_unique<GlProgram>();
    bool built = false;
    if (pKey == kGeneralProgram)
        built = program.program->Build("#version 330 core\n" + std::string(glsl::kMeshInputs) +
                                           std::string(glsl::kMeshVertex),
                                       glsl::kMeshFragment, pError);
    else
    {
        const std::string defines = "#version 330 core\n#define HAS_TEXTURE " + std::to_string(pKey & 1u) +
                                    "\n#define LIGHTING " + std::to_string((pKey >> 1) & 3u) + "\n#define FOG " +
                                    std::to_string((pKey >> 3) & 1u) + "\n#define NORMALS " +
                                    std::to_string((pKey >> 4) & 3u) + "\n#define VERTEX_COLORS " +
                                    std::to_string((pKey >> 6) & 1u) + "\n";
        built = program.program->Build(defines + std::string(glsl::kMeshInputs) +
                                           std::string(glsl::kMeshVariantVertex),
                                       defines + std::string(glsl::kMeshVariantFragment), pError);
    }
    if (!built) return false;
    GlProgram& p = *program.program;
    MeshUniforms& u = program.uniforms;
    u.model = p.Uniform("uModel");
    u.viewProj = p.Uniform("uViewProj");
    u.view = p.Uniform("uView");
    u.ambient = p.Uniform("uAmbient");
    u.cameraPos = p.Uniform("uCameraPos");
    u.sunDirection = p.Uniform("uSunDirection");
    u.fog = p.Uniform("uFog");
    u.fogColor = p.Uniform("uFogColor");
    u.fogRange = p.Uniform("uFogRange");
    u.mainTex = p.Uniform("uMainTex");
    u.lightMap = p.Uniform("uLightMap");
    u.color = p.Uniform("uColor");
    u.hasTexture = p.Uniform("uHasTexture");
    u.mainTexST = p.Uniform("uMainTexST");
    u.hasLightMap = p.Uniform("uHasLightMap");
    u.lightMapST = p.Uniform("uLightMapST");
    u.alphaCutoff = p.Uniform("uAlphaCutoff");
    u.hasVertexColor = p.Uniform("uHasVertexColor");
    u.hasLightUv = p.Uniform("uHasLightUv");
    m_programs[pKey] = std::move(program);
    return true;
}

GlRenderer::MeshProgram* GlRenderer::ProgramFor(unsigned pKey)
{
    auto it = m_programs.find(pKey);
    if (it != m_programs.end()) return &it->second;
    std::string error;
    if (BuildMeshProgram(pKey, error)) return &m_programs[pKey];
    // A driver that cannot build a variant still draws everything with the general program.
    if (!m_variantFailed) log::Error("Mesh program variant not built, the general one draws instead: " + error, "GlRenderer");
    m_variantFailed = true;
    m_programs[pKey] = MeshProgram{};
    return nullptr;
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

bool GlRenderer::OutsideView(Vector3 pMin, Vector3 pMax, const Matrix4x4& pClip)
{
    // Clip coordinates are linear in the point, so a box whose eight corners all lie beyond one plane
    // (x > w, x < -w, likewise y and z) lies beyond it whole, and so does what the clipper keeps of any
    // triangle inside. The allowance, relative to the coordinates, keeps boxes the rounding of the matrices
    // could bring back in.
    constexpr float kAllowance = 1e-3f;
    std::array<bool, 6> allOut;
    allOut.fill(true);
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector4 p = pClip * Vector4((corner & 1) ? pMax.x : pMin.x, (corner & 2) ? pMax.y : pMin.y,
                                          (corner & 4) ? pMax.z : pMin.z, 1.0f);
        for (int axis = 0; axis < 3; ++axis)
        {
            const float c = p[axis];
            const float allowance = kAllowance * (std::abs(c) + std::abs(p.w));
            // NaN compares false: such a corner counts as inside.
            allOut[static_cast<std::size_t>(axis * 2)] = allOut[static_cast<std::size_t>(axis * 2)] && c - p.w > allowance;
            allOut[static_cast<std::size_t>(axis * 2 + 1)] =
                allOut[static_cast<std::size_t>(axis * 2 + 1)] && -c - p.w > allowance;
        }
    }
    return std::any_of(allOut.begin(), allOut.end(), [](bool pOut) { return pOut; });
}

std::size_t GlRenderer::DrawRanges(const GlMesh& pMesh, int pSubMesh, const Matrix4x4& pModel, Vector3 pEye,
                                   int pFrontSign, const Matrix4x4& pClip, std::vector<GLsizei>& pCounts,
                                   std::vector<const void*>& pOffsets)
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
    pCounts.clear();
    pOffsets.clear();
    const GlMesh::RunSpans& spans = pMesh.runSpans[static_cast<std::size_t>(pSubMesh)];
    std::size_t end = 0;
    for (int g = 0; g < GlMesh::kGroups; ++g)
    {
        const std::size_t first = spans.first[static_cast<std::size_t>(g)];
        const std::size_t last = spans.first[static_cast<std::size_t>(g) + 1];
        // A group facing +axis shows its fronts to an eye above its planes (when the sign is positive), one
        // facing -axis to an eye below them.
        const bool axisGroup = g < GlMesh::kAxisGroups && sign != 0;
        const bool towardsPositive = (g % 2 == 0) == (sign > 0);
        const float e = axisGroup ? eye[g / 2] : 0.0f;
        for (std::size_t r = first; r < last; ++r)
        {
            const GlMesh::Run& run = pMesh.runs[r];
            if (axisGroup && (towardsPositive ? e < run.lowest - kMargin : e > run.highest + kMargin)) continue;
            if (run.hasBox && OutsideView(run.boxMin, run.boxMax, pClip)) continue;
            // Runs lie one after another: a run that starts where the last drawn one ended extends it.
            if (!pCounts.empty() && run.range.offset == end) pCounts.back() += run.range.count;
            else
            {
                pCounts.push_back(run.range.count);
                pOffsets.push_back(reinterpret_cast<const void*>(run.range.offset));
            }
            end = run.range.offset + static_cast<std::size_t>(run.range.count) * pMesh.indexBytes;
        }
    }
    return pCounts.size();
}

void GlRenderer::DrawMeshes(const RenderFrame& pFrame, const std::vector<DrawItem>& pItems, bool pTransparent,
                            RenderStats& pStats)
{
    if (pItems.empty()) return;
    ++m_pass;
    // Back faces and what lies outside the view are left out whole runs at a time in the opaque pass of a
    // perspective view only: the transparent pass blends in the mesh's own triangle order.
    const int frontSign = pTransparent || !m_skipBackFacing ? 0 : FrontSign(pFrame.view, pFrame.projection);
    const Vector3 eye = frontSign != 0 ? pFrame.view.inverse().MultiplyPoint3x4(Vector3::zero()) : Vector3::zero();
    const Matrix4x4 viewProj = pFrame.projection * pFrame.view;
    const Vector3 sun = pFrame.sunDirection.normalized();

    MeshProgram* current = nullptr;
    const Material* lastMaterial = nullptr;
    int hasColors = -1, hasLightUv = -1;
    GLuint vao = 0;
    // A flush is worth its cost only with as much work still to come, else the rasteriser starts over
    // for the last few draws. What is to come is guessed from the triangles the items hold, in the
    // share of them sent so far (back faces and what lies outside the view left out).
    const bool flushing = !pTransparent && m_flushTriangles > 0;
    std::size_t toCome = 0, held = 0, sent = 0;
    if (flushing)
        for (const DrawItem& item : pItems)
            if (item.mesh && item.subMesh >= 0 && item.subMesh < item.mesh->subMeshCount()) toCome += item.mesh->GetIndices(item.subMesh).size() / 3;
    int unflushed = 0;
    for (const DrawItem& item : pItems)
    {
        if (!item.mesh || !item.material || item.subMesh < 0 || item.subMesh >= item.mesh->subMeshCount()) continue;
        if (flushing)
        {
            const std::size_t holds = item.mesh->GetIndices(item.subMesh).size() / 3;
            toCome -= std::min(toCome, holds);
            held += holds;
        }
        const GlMesh& gl = m_cache.Get(*item.mesh);
        const std::size_t sub = static_cast<std::size_t>(item.subMesh);
        const GlMesh::Range& range = gl.subMeshes[sub];
        if (range.count == 0) continue;
        // What is left to draw is known before any state is touched: a draw whose every face is turned
        // away or out of view costs no binds.
        m_counts.assign(1, range.count);
        m_offsets.assign(1, reinterpret_cast<const void*>(range.offset));
        if (frontSign != 0 && !TwoSided(*item.material))
            DrawRanges(gl, item.subMesh, item.model, eye, frontSign, viewProj * item.model, m_counts, m_offsets);
        if (m_counts.empty()) continue;

        MeshProgram* program = &m_programs[kGeneralProgram];
        if (m_variants)
        {
            const unsigned key = VariantKey(*item.material, gl, pFrame.fog, item.model);
            MeshProgram* variant = ProgramFor(key);
            if (variant && variant->program) program = variant;
        }
        const MeshUniforms& u = program->uniforms;
        if (program != current)
        {
            current = program;
            current->program->Use();
            ++pStats.programBinds;
            // Uniforms belong to their program: a program met again keeps what this pass gave it, but
            // the per-material and per-mesh values are sent again.
            lastMaterial = nullptr;
            hasColors = hasLightUv = -1;
            if (current->pass != m_pass)
            {
                current->pass = m_pass;
                glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.m);
                glUniformMatrix4fv(u.view, 1, GL_FALSE, pFrame.view.m);
                glUniform3f(u.ambient, pFrame.ambient.x, pFrame.ambient.y, pFrame.ambient.z);
                glUniform3f(u.cameraPos, pFrame.cameraPosition.x, pFrame.cameraPosition.y, pFrame.cameraPosition.z);
                glUniform3f(u.sunDirection, sun.x, sun.y, sun.z);
                glUniform1i(u.fog, pFrame.fog ? 1 : 0);
                glUniform4f(u.fogColor, pFrame.fogColor.r, pFrame.fogColor.g, pFrame.fogColor.b, 1.0f);
                glUniform2f(u.fogRange, pFrame.fogStart, pFrame.fogEnd);
                glUniform1i(u.mainTex, 0);
                glUniform1i(u.lightMap, 1);
            }
        }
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
            const bool culling = !TwoSided(m);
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
        if (m_counts.size() == 1) glDrawElements(GL_TRIANGLES, m_counts[0], gl.indexType, m_offsets[0]);
        else
            glMultiDrawElements(GL_TRIANGLES, m_counts.data(), gl.indexType, m_offsets.data(),
                                static_cast<GLsizei>(m_counts.size()));
        ++pStats.drawCalls;
        int triangles = 0;
        for (const GLsizei count : m_counts) triangles += count / 3;
        pStats.triangles += triangles;
        unflushed += triangles;
        sent += static_cast<std::size_t>(triangles);
        if (flushing && unflushed >= m_flushTriangles &&
            toCome * sent >= static_cast<std::size_t>(m_flushTriangles) * std::max<std::size_t>(held, 1))
        {
            glFlush();
            unflushed = 0;
            ++pStats.flushes;
        }
    }
    glBindVertexArray(0);
}

void GlRenderer::SortFrontToBack(RenderFrame& pFrame)
{
    // Nearest boxes first: the depth test then turns away most hidden pixels before they are shaded.
    // Opaque pixels keep the nearest surface whatever the order, so the image does not change.
    auto& items = pFrame.opaque;
    m_order.clear();
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const DrawItem& item = items[i];
        float distance = std::numeric_limits<float>::infinity();
        if (item.mesh)
        {
            const Vector3 centre = item.model.MultiplyPoint3x4(item.mesh->bounds().center);
            distance = (centre - pFrame.cameraPosition).sqrMagnitude();
            if (std::isnan(distance)) distance = std::numeric_limits<float>::infinity();
        }
        m_order.push_back({distance, static_cast<std::uint32_t>(i)});
    }
    std::stable_sort(m_order.begin(), m_order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_sorted.clear();
    for (const auto& entry : m_order) m_sorted.push_back(items[entry.second]);
    items.swap(m_sorted);
}

unsigned GlRenderer::VariantKey(const Material& pMaterial, const GlMesh& pMesh, bool pFog, const Matrix4x4& pModel)
{
    const bool texture = pMaterial.GetTexture(MainTexId()) != nullptr;
    const bool lightMap = pMaterial.GetTexture(LightMapId()) != nullptr;
    const unsigned lighting = lightMap ? 1u : (pMesh.hasUv2 ? 2u : 0u);
    unsigned normals = 1u;
    if (!pMesh.hasNormals) normals = 0u; // the attribute reads zero: the derivatives decide
    else if (pMesh.normalsNeverVanish)
    {
        // The model turns the normals; only a clearly invertible one keeps them off zero.
        const float det = pModel.m[0] * (pModel.m[5] * pModel.m[10] - pModel.m[9] * pModel.m[6]) -
                          pModel.m[4] * (pModel.m[1] * pModel.m[10] - pModel.m[9] * pModel.m[2]) +
                          pModel.m[8] * (pModel.m[1] * pModel.m[6] - pModel.m[5] * pModel.m[2]);
        bool finite = true;
        for (int i = 0; i < 12; ++i) finite = finite && std::isfinite(pModel.m[i]);
        if (finite && std::abs(det) >= 1e-6f) normals = 2u;
    }
    return (texture ? 1u : 0u) | lighting << 1 | (pFog ? 1u : 0u) << 3 | normals << 4 | (pMesh.hasColors ? 1u : 0u) << 6;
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
