/*
 * Packs a mesh's separate vertex streams into one interleaved buffer and writes its indices twice,
 * first as given and then grouped by facing into short runs that carry bounds for culling. Each
 * Get stamps its entry with the current frame number, compares versions and either returns at once
 * or uploads; BeginFrame advances that number and sweeps out stale entries. The upload path shares
 * scratch vectors held as members, so it allocates little once they have grown. Every path that
 * creates, fills or deletes objects, the destructor included, needs the GL context current.
 */
#include "engine/desktop/GlResourceCache.h"

#include "engine/core/Profiler.h"
#include "engine/desktop/GlShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{
namespace
{
// The attribute offsets set up in Get (0, 3, 6, 10, 12) and the v[...] writes there follow this
// layout, so all three must change together.
constexpr int kFloatsPerVertex = 14; // position 3, normal 3, colour 4, uv 2, uv2 2
// Counted in BeginFrame calls. As the sweep runs only on every 60th frame, an unused entry goes
// after 301 to 360 frames.
constexpr std::uint64_t kKeepFrames = 300;

// The names stay in the struct after deletion, so the caller has to drop the entry or never use it
// again.
void Release(GlMesh& pMesh)
{
    glDeleteBuffers(1, &pMesh.vbo);
    glDeleteBuffers(1, &pMesh.ibo);
    glDeleteVertexArrays(1, &pMesh.vao);
}
} // namespace

// Reads normals by vertex index without a size check, so call it only when there is one normal per
// vertex. If each corner's normal has a positive dot product with their sum, so has any blend with
// weights from 0 to 1 that add up to 1, and the blend cannot be zero. Normals (1,0,0), (-1,0,0),
// (0,1,0) sum to (0,1,0); the first has dot product 0 with it, so the mesh fails.
bool GlResourceCache::NormalsNeverVanish(const Mesh& pMesh)
{
    const auto& normals = pMesh.normals();
    // Well clear of zero and of a right angle, beyond the rounding of interpolation.
    constexpr float kClear = 1e-3f;
    for (int s = 0; s < pMesh.subMeshCount(); ++s)
    {
        const auto& triangles = pMesh.GetIndices(s);
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        {
            const Vector3& a = normals[triangles[t]];
            const Vector3& b = normals[triangles[t + 1]];
            const Vector3& c = normals[triangles[t + 2]];
            if (a.x == b.x && a.y == b.y && a.z == b.z && a.x == c.x && a.y == c.y && a.z == c.z)
            {
                // A flat triangle: one normal, which must be a clear length (NaN fails too).
                if (!(Vector3::Dot(a, a) >= kClear * kClear) || !std::isfinite(Vector3::Dot(a, a))) return false;
                continue;
            }
            const Vector3 sum = a + b + c;
            const float sumLength = std::sqrt(Vector3::Dot(sum, sum));
            // Corners that cancel out leave no common direction to measure against.
            if (!(sumLength >= kClear) || !std::isfinite(sumLength)) return false;
            // Every corner within less than a right angle of the sum keeps any blend of them off zero.
            for (const Vector3* n : {&a, &b, &c})
            {
                const float length = std::sqrt(Vector3::Dot(*n, *n));
                if (!(length >= kClear) || !std::isfinite(length)) return false;
                // Divided by both lengths, this asks for a cosine of at least 0.001, just under a
                // right angle.
                if (!(Vector3::Dot(*n, sum) >= kClear * length * sumLength)) return false;
            }
        }
    }
    return true;
}

// A stable counting sort: the first pass classifies and counts triangles, the second copies them
// to their group's slots and builds the runs. pTriangles must not be pOut, whose resize may move
// its storage.
void GlResourceCache::GroupIntoRuns(const std::vector<std::uint32_t>& pTriangles, const std::vector<Vector3>& pPositions,
                                    std::vector<std::uint32_t>& pOut, GlMesh& pMesh)
{
    constexpr int kOther = GlMesh::kAxisGroups;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const std::size_t triangles = pTriangles.size() / 3;
    m_groupOf.resize(triangles);
    m_planeOf.resize(triangles);
    std::array<std::size_t, GlMesh::kGroups> counts{};
    for (std::size_t t = 0; t < triangles; ++t)
    {
        const Vector3& a = pPositions[pTriangles[t * 3]];
        const Vector3& b = pPositions[pTriangles[t * 3 + 1]];
        const Vector3& c = pPositions[pTriangles[t * 3 + 2]];
        // A triangle lies in an axis plane exactly when its three corners share that coordinate; the sign
        // of its normal's one component tells which way it faces.
        int group = kOther;
        float plane = 0.0f;
        for (int axis = 0; axis < 3 && group == kOther; ++axis)
        {
            const float pa = a[axis];
            // Exact comparison is intended: a nearly flat triangle goes to the last group, as one
            // plane coordinate would not describe it.
            if (pa != b[axis] || pa != c[axis]) continue;
            // Taking the other two axes in cyclic order makes the expression the cross product's
            // component along this axis. For a=(0,5,0), b=(0,5,1), c=(1,5,0) the axis is y, u is z
            // and v is x; the result is 1*1 - 0*0 = 1, so the triangle gets group 2 (+y) and plane
            // 5.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const float normal = (b[u] - a[u]) * (c[v] - a[v]) - (b[v] - a[v]) * (c[u] - a[u]);
            // Without area there is no facing, so such a triangle ends up in the last group with
            // plane 0.
            if (normal == 0.0f || !std::isfinite(normal) || !std::isfinite(pa)) continue;
            group = axis * 2 + (normal > 0.0f ? 0 : 1);
            plane = pa;
        }
        m_groupOf[t] = static_cast<std::uint8_t>(group);
        m_planeOf[t] = plane;
        ++counts[static_cast<std::size_t>(group)];
    }
    // Groups are placed after what pOut already holds. With 30 indices there, two triangles in
    // group 0 and one in group 2, group 0 starts at 30, groups 1 and 2 at 36, and group 3 at 39.
    std::array<std::size_t, GlMesh::kGroups> next{};
    std::size_t start = pOut.size();
    for (std::size_t g = 0; g < GlMesh::kGroups; ++g)
    {
        next[g] = start;
        start += counts[g] * 3;
    }
    pOut.resize(start);
    // Each group's runs, in the order its triangles are laid out.
    std::array<std::vector<GlMesh::Run>, GlMesh::kGroups>& runs = m_runsOf;
    for (auto& groupRuns : runs) groupRuns.clear();
    for (std::size_t t = 0; t < triangles; ++t)
    {
        const std::size_t g = m_groupOf[t];
        std::size_t& at = next[g];
        auto& groupRuns = runs[g];
        // A run closes at 96 indices, so 70 triangles give runs of 32, 32 and 6. A group's runs
        // lie back to back in pOut, which lets neighbouring ones merge into one draw range.
        if (groupRuns.empty() || static_cast<std::size_t>(groupRuns.back().range.count) == GlMesh::kRunTriangles * 3)
        {
            GlMesh::Run run;
            run.range = {0, at};
            run.lowest = kInfinity;
            run.highest = -kInfinity;
            run.boxMin = Vector3(kInfinity, kInfinity, kInfinity);
            run.boxMax = Vector3(-kInfinity, -kInfinity, -kInfinity);
            run.hasBox = true;
            groupRuns.push_back(run);
        }
        GlMesh::Run& run = groupRuns.back();
        for (int corner = 0; corner < 3; ++corner)
        {
            const std::uint32_t index = pTriangles[t * 3 + static_cast<std::size_t>(corner)];
            pOut[at + static_cast<std::size_t>(corner)] = index;
            const Vector3& p = pPositions[index];
            // One bad corner rules out the box for the whole run, since hasBox is set to true only
            // when the run is created.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) run.hasBox = false;
            run.boxMin = Vector3::Min(run.boxMin, p);
            run.boxMax = Vector3::Max(run.boxMax, p);
        }
        // Advances next[g] through the reference, so the group's next triangle lands behind this
        // one.
        at += 3;
        run.range.count += 3;
        run.lowest = std::min(run.lowest, m_planeOf[t]);
        run.highest = std::max(run.highest, m_planeOf[t]);
    }
    GlMesh::RunSpans spans;
    for (std::size_t g = 0; g < GlMesh::kGroups; ++g)
    {
        // An empty group gets the same start as the one after it and so spans no runs.
        spans.first[g] = pMesh.runs.size();
        pMesh.runs.insert(pMesh.runs.end(), runs[g].begin(), runs[g].end());
    }
    spans.first[GlMesh::kGroups] = pMesh.runs.size();
    pMesh.runSpans.push_back(spans);
}

GlResourceCache::~GlResourceCache()
{
    for (auto& [id, mesh] : m_meshes) Release(mesh);
    for (auto& [id, texture] : m_textures) glDeleteTextures(1, &texture.id);
    if (m_white) glDeleteTextures(1, &m_white);
}

// The upload counters restart here, so read them before the next frame begins.
void GlResourceCache::BeginFrame()
{
    ++m_frame;
    m_uploads = 0;
    m_uploadBytes = 0;
    if (m_frame % 60 != 0) return;
    for (auto it = m_meshes.begin(); it != m_meshes.end();)
    {
        if (m_frame - it->second.lastUsedFrame > kKeepFrames)
        {
            Release(it->second);
            it = m_meshes.erase(it);
        }
        else ++it;
    }
    for (auto it = m_textures.begin(); it != m_textures.end();)
    {
        if (m_frame - it->second.lastUsedFrame > kKeepFrames)
        {
            glDeleteTextures(1, &it->second.id);
            it = m_textures.erase(it);
        }
        else ++it;
    }
}

// The reference stays valid while other meshes are added, because unordered_map does not move its
// elements, but a later BeginFrame may erase the entry.
const GlMesh& GlResourceCache::Get(const Mesh& pMesh)
{
    GlMesh& gl = m_meshes[pMesh.GetInstanceID()];
    gl.lastUsedFrame = m_frame;
    // The vao test is needed as well: a new entry has version 0, which could equal the mesh's own.
    if (gl.vao && gl.version == pMesh.version()) return gl;
    VM_PROFILE_ZONE("Render/MeshUpload");
    if (!gl.vao)
    {
        glGenVertexArrays(1, &gl.vao);
        glGenBuffers(1, &gl.vbo);
        glGenBuffers(1, &gl.ibo);
        glBindVertexArray(gl.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        auto attrib = [&](GLuint location, GLint size, int offsetFloats) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsetFloats * sizeof(float))));
        };
        attrib(glsl::Position, 3, 0);
        attrib(glsl::Normal, 3, 3);
        attrib(glsl::ColorAttr, 4, 6);
        attrib(glsl::Uv, 2, 10);
        attrib(glsl::Uv2, 2, 12);
        // The vertex array records this binding, so binding the vao again below also brings back
        // the index buffer for the upload.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
    }
    ++m_uploads;
    gl.version = pMesh.version();

    const auto& positions = pMesh.vertices();
    const auto& normals = pMesh.normals();
    const auto& colors = pMesh.colors();
    const auto& uv = pMesh.uv();
    const auto& uv2 = pMesh.uv2();
    const std::size_t n = positions.size();
    // A stream counts only when it has one element per vertex; otherwise colours become white and
    // the other attributes stay zero.
    gl.hasColors = colors.size() == n && n > 0;
    gl.hasUv2 = uv2.size() == n && n > 0;
    gl.hasNormals = normals.size() == n && n > 0;
    gl.normalsNeverVanish = gl.hasNormals && NormalsNeverVanish(pMesh);
    m_scratch.assign(n * kFloatsPerVertex, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
    {
        float* v = &m_scratch[i * kFloatsPerVertex];
        v[0] = positions[i].x;
        v[1] = positions[i].y;
        v[2] = positions[i].z;
        if (normals.size() == n)
        {
            v[3] = normals[i].x;
            v[4] = normals[i].y;
            v[5] = normals[i].z;
        }
        if (gl.hasColors)
        {
            v[6] = colors[i].r;
            v[7] = colors[i].g;
            v[8] = colors[i].b;
            v[9] = colors[i].a;
        }
        else v[6] = v[7] = v[8] = v[9] = 1.0f;
        if (uv.size() == n)
        {
            v[10] = uv[i].x;
            v[11] = uv[i].y;
        }
        if (gl.hasUv2)
        {
            v[12] = uv2[i].x;
            v[13] = uv2[i].y;
        }
    }
    glBindVertexArray(gl.vao);
    // Unlike the index buffer, the array buffer binding is not part of the vertex array and must
    // be set again.
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    m_uploadBytes += m_scratch.size() * sizeof(float);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_scratch.size() * sizeof(float)), m_scratch.data(),
                 pMesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);

    // Offsets are counted in indices first and turned into bytes once the index width is known.
    std::vector<std::uint32_t>& indices = m_indices;
    indices.clear();
    gl.subMeshes.clear();
    for (int s = 0; s < pMesh.subMeshCount(); ++s)
    {
        const auto& sub = pMesh.GetIndices(s);
        // The plain copies of all sub-meshes come first, the grouped ones follow. Sub-meshes of 6
        // and 3 indices start at 0 and 6, their grouped copies at 9 and 15.
        gl.subMeshes.push_back({static_cast<GLsizei>(sub.size()), indices.size()});
        indices.insert(indices.end(), sub.begin(), sub.end());
    }
    gl.runs.clear();
    gl.runSpans.clear();
    for (int s = 0; s < pMesh.subMeshCount(); ++s) GroupIntoRuns(pMesh.GetIndices(s), positions, indices, gl);
    // Narrow indices halve what the driver reads per index; the image does not depend on the width.
    const bool narrow = std::all_of(indices.begin(), indices.end(), [](std::uint32_t i) { return i <= 0xffffu; });
    gl.indexType = narrow ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    gl.indexBytes = narrow ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
    // Index offset 6 becomes byte 12 with narrow indices and byte 24 with wide ones.
    for (GlMesh::Range& range : gl.subMeshes) range.offset *= gl.indexBytes;
    for (GlMesh::Run& run : gl.runs) run.range.offset *= gl.indexBytes;
    const GLenum usage = pMesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (narrow)
    {
        m_shortIndices.assign(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_shortIndices.size() * sizeof(std::uint16_t)),
                     m_shortIndices.data(), usage);
    }
    else
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), usage);
    // Left bound, this vertex array would take over the next index buffer anyone binds.
    glBindVertexArray(0);
    return gl;
}

// The texture is left bound to the active unit only when an upload happens, so callers must bind
// the returned name themselves.
GLuint GlResourceCache::Get(const Texture2D& pTexture)
{
    GlTexture& gl = m_textures[pTexture.GetInstanceID()];
    gl.lastUsedFrame = m_frame;
    if (gl.id && gl.version == pTexture.appliedVersion()) return gl.id;
    if (!gl.id) glGenTextures(1, &gl.id);
    gl.version = pTexture.appliedVersion();
    ++m_uploads;
    glBindTexture(GL_TEXTURE_2D, gl.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Texture rows start at the bottom, as GL expects.
    m_uploadBytes += static_cast<std::size_t>(pTexture.width()) * static_cast<std::size_t>(pTexture.height()) * 4;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pTexture.width(), pTexture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pTexture.data());
    GLint filter = pTexture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so a filter
    // without them has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = pTexture.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return gl.id;
}

// Created on first use and kept until the destructor; it is neither swept nor counted as an
// upload. Creating it changes the active unit's texture binding.
GLuint GlResourceCache::White()
{
    if (!m_white)
    {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &m_white);
        glBindTexture(GL_TEXTURE_2D, m_white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return m_white;
}
} // namespace engine
