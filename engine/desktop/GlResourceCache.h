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
    /// A second copy of a sub-mesh's triangles grouped by the axis their plane faces (+x, -x, +y, -y, +z,
    /// -z, then all others), each group in the triangles' own order. A draw that culls back faces can leave
    /// out a group whose every plane the eye is behind; the depth test makes the order between groups moot.
    struct Facing
    {
        static constexpr int kAxisGroups = 6;
        std::array<Range, kAxisGroups + 1> groups;
        /// Lowest and highest plane coordinate along its axis of each axis group's triangles.
        std::array<float, kAxisGroups> lowest{}, highest{};
    };
    std::vector<Facing> facing;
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
    // Appends pTriangles grouped by facing to pOut and answers where each group lies.
    GlMesh::Facing GroupByFacing(const std::vector<std::uint32_t>& pTriangles, const std::vector<Vector3>& pPositions,
                                 std::vector<std::uint32_t>& pOut);

    std::unordered_map<int, GlMesh> m_meshes;
    std::unordered_map<int, GlTexture> m_textures;
    GLuint m_white = 0;
    std::uint64_t m_frame = 0;
    std::size_t m_uploads = 0;
    std::size_t m_uploadBytes = 0;
    std::vector<float> m_scratch;
    std::vector<std::uint32_t> m_indices;
    std::vector<std::uint8_t> m_groupOf;
};
} // namespace engine
