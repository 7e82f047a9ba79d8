#pragma once
// GPU copies of meshes and textures, keyed by instance id and re-uploaded only when the
// source's version changes. Entries unused for a while are released.
#include "engine/desktop/GlProgram.h"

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
    std::vector<Range> subMeshes;
    bool hasColors = false;
    bool hasUv2 = false;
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
    std::size_t meshCount() const { return m_meshes.size(); }

private:
    std::unordered_map<int, GlMesh> m_meshes;
    std::unordered_map<int, GlTexture> m_textures;
    GLuint m_white = 0;
    std::uint64_t m_frame = 0;
    std::size_t m_uploads = 0;
    std::vector<float> m_scratch;
};
} // namespace engine
