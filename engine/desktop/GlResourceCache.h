#pragma once
// GPU copies of meshes and textures, keyed by instance id and re-uploaded only when the
// source's version changes. Entries unused for a while are released.
#include "engine/core/Vector.h"
#include "engine/desktop/GlProgram.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine
{
class Mesh;
class Texture2D;

struct GlMesh
{
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    struct Range
    {
        GLsizei count = 0;
        std::size_t offset = 0; // bytes into the index buffer
    };
    /// Each sub-mesh's triangles in their own order.
    std::vector<Range> subMeshes;
    /// A second copy of each sub-mesh's triangles grouped by the axis their plane faces (+x, -x, +y, -y, +z,
    /// -z, then all others), each group in the triangles' own order and cut into runs of a few consecutive
    /// triangles. A draw that culls back faces can leave out a run whose every plane the eye is behind or
    /// that lies wholly outside the view; the depth test makes the order between groups moot, and the
    /// triangles drawn of a group keep their order.
    struct Run
    {
        Range range;
        /// Lowest and highest plane coordinate along the group's axis (axis groups only).
        float lowest = 0.0f, highest = 0.0f;
        /// Box of the corners of the run's triangles; a run with a corner that is not finite has none.
        Vector3 boxMin, boxMax;
        bool hasBox = false;
    };
    static constexpr int kAxisGroups = 6;
    static constexpr int kGroups = kAxisGroups + 1;
    static constexpr std::size_t kRunTriangles = 32;
    /// Where a sub-mesh's runs of each group lie in `runs`.
    struct RunSpans
    {
        std::array<std::size_t, kGroups + 1> first{}; // group g's runs are [first[g], first[g + 1])
    };
    std::vector<Run> runs;
    std::vector<RunSpans> runSpans;
    /// The index buffer's element type and its width in bytes: 16 bits when every index fits, else 32.
    GLenum indexType = GL_UNSIGNED_INT;
    std::size_t indexBytes = 4;
    bool hasColors = false;
    bool hasUv2 = false;
    bool hasNormals = false;
    /// The normals of each triangle's corners lie within less than a right angle of a common direction,
    /// so that no point of a triangle interpolates them to zero.
    bool normalsNeverVanish = false;
    std::uint64_t lastUsedFrame = 0;
};

struct GlTexture
{
    GLuint id = 0;
    std::uint64_t version = ~0ull;
    std::uint64_t lastUsedFrame = 0;
};

class GlResourceCache
{
public:
    GlResourceCache() = default;
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;
    ~GlResourceCache();

    /// The mesh's GPU copy, uploaded now when it changed since the last call.
    const GlMesh& Get(const Mesh& pMesh);
    GLuint Get(const Texture2D& pTexture);
    /// A 1x1 white texture for untextured draws.
    GLuint White();

    /// Starts a frame; releases what the last few hundred frames did not use.
    void BeginFrame();
    std::size_t uploadsThisFrame() const { return m_uploads; }
    std::size_t uploadBytesThisFrame() const { return m_uploadBytes; }
    std::size_t meshCount() const { return m_meshes.size(); }

private:
    static bool NormalsNeverVanish(const Mesh& pMesh);
    // Appends pTriangles grouped by facing to pOut and their runs (offsets in indices, not bytes) to pMesh.
    void GroupIntoRuns(const std::vector<std::uint32_t>& pTriangles, const std::vector<Vector3>& pPositions,
                       std::vector<std::uint32_t>& pOut, GlMesh& pMesh);

    std::unordered_map<int, GlMesh> m_meshes;
    std::unordered_map<int, GlTexture> m_textures;
    GLuint m_white = 0;
    std::uint64_t m_frame = 0;
    std::size_t m_uploads = 0;
    std::size_t m_uploadBytes = 0;
    std::vector<float> m_scratch;
    std::vector<std::uint32_t> m_indices;
    std::vector<std::uint16_t> m_shortIndices;
    std::vector<std::uint8_t> m_groupOf;
    std::vector<float> m_planeOf;
    std::array<std::vector<GlMesh::Run>, GlMesh::kGroups> m_runsOf;
};
} // namespace engine
