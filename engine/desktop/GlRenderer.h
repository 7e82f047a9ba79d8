#pragma once
// Draws one frame from a plain draw list: meshes (opaque, then transparent back to front),
// then flat geometry (lines, particles, the UI) on top. Knows nothing of scene objects; the
// scene pass fills the list.
#include "engine/core/Math.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlResourceCache.h"

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{
class Mesh;
class Material;
class Texture2D;

struct DrawItem
{
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 model = Matrix4x4::identity();
    /// Squared distance to the camera, for sorting the transparent pass.
    float depth = 0.0f;
};

/// A batch of flat triangles already in the transform's space (clip space for the UI, world
/// space for lines and particles).
struct FlatBatch
{
    struct Vertex
    {
        Vector3 position;
        Color color;
        Vector2 uv;
    };
    std::vector<Vertex> vertices; // three per triangle
    const Texture2D* texture = nullptr;
    bool alphaTexture = false; // single-channel glyph atlas: red is coverage
    bool world = false;        // transformed by the camera (lines, particles) or already clip space (UI)
};

struct RenderFrame
{
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    Vector3 cameraPosition;
    Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool clear = true;
    Vector3 ambient{0.5f, 0.5f, 0.5f};
    Vector3 sunDirection{0.3f, -1.0f, 0.5f};
    bool fog = false;
    Color fogColor;
    float fogStart = 0.0f, fogEnd = 300.0f;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<FlatBatch> flat;
};

struct RenderStats
{
    int drawCalls = 0;
    int triangles = 0;
    std::size_t uploads = 0;
    std::size_t uploadBytes = 0;
    // State changes: programs made current, textures bound, vertex arrays and buffers bound.
    int programBinds = 0;
    int textureBinds = 0;
    int bufferBinds = 0;
    /// Draws handed to the driver before the frame's end.
    int flushes = 0;

    RenderStats& operator+=(const RenderStats& pOther)
    {
        drawCalls += pOther.drawCalls;
        triangles += pOther.triangles;
        uploads += pOther.uploads;
        uploadBytes += pOther.uploadBytes;
        programBinds += pOther.programBinds;
        textureBinds += pOther.textureBinds;
        bufferBinds += pOther.bufferBinds;
        flushes += pOther.flushes;
        return *this;
    }
};

class GlRenderer
{
public:
    /// Compiles the shaders; false with the driver's message when the context cannot run them.
    bool Init(std::string& pError);
    /// Draws into the current framebuffer of size pWidth x pHeight.
    RenderStats Draw(RenderFrame& pFrame, int pWidth, int pHeight);
    /// Runs once, in the next Draw, after its CPU work and before its first GL command.
    std::function<void()> beforeFirstCommand;
    /// Runs beforeFirstCommand now if no Draw has.
    void RunBeforeFirstCommand();
    GlResourceCache& cache() { return m_cache; }
    /// Whether the opaque pass leaves out the parts of culled meshes that cannot show: cells wholly outside
    /// the view and groups of faces that all turn their back to the eye (on by default; the image is the
    /// same either way).
    void SetSkipBackFacing(bool pSkip) { m_skipBackFacing = pSkip; }
    /// Whether meshes are drawn with programs built for their material's and mesh's switches (on by
    /// default) or all with the general program that reads every switch from a uniform; the image is the
    /// same either way.
    void SetProgramVariants(bool pVariants) { m_variants = pVariants; }
    /// Whether the opaque pass draws the nearest meshes first (on by default; same image).
    void SetFrontToBack(bool pFrontToBack) { m_frontToBack = pFrontToBack; }
    /// The opaque pass hands its draws to the driver each time about this many triangles were sent
    /// (0: only at the frame's end), so that a software rasteriser starts on them while the rest are
    /// prepared. Same image.
    void SetFlushTriangles(int pTriangles) { m_flushTriangles = pTriangles; }

    /// +1 when a triangle (a, b, c) whose normal (b - a) x (c - a) points towards the eye is a front face
    /// in this view, -1 when it is a back face, 0 when the view has no eye point (orthographic).
    static int FrontSign(const Matrix4x4& pView, const Matrix4x4& pProjection);
    /// The index ranges of a sub-mesh's runs left to draw for an eye at pEye (world space) through pClip (the
    /// view's projection times the model); adjacent runs merge into one range. Answers how many ranges
    /// were written.
    static std::size_t DrawRanges(const GlMesh& pMesh, int pSubMesh, const Matrix4x4& pModel, Vector3 pEye,
                                  int pFrontSign, const Matrix4x4& pClip, std::vector<GLsizei>& pCounts,
                                  std::vector<const void*>& pOffsets);
    /// Whether the box lies wholly on the outer side of one of the clip planes of pClip (a box's points
    /// times pClip), clear of rounding: nothing inside it can reach a pixel.
    static bool OutsideView(Vector3 pMin, Vector3 pMax, const Matrix4x4& pClip);

private:
    static constexpr unsigned kGeneralProgram = ~0u;
    static constexpr int kDefaultFlushTriangles = 3000;
    struct MeshUniforms
    {
        GLint model = -1, viewProj = -1, view = -1, ambient = -1, cameraPos = -1, sunDirection = -1, fog = -1,
              fogColor = -1, fogRange = -1, mainTex = -1, lightMap = -1, color = -1, hasTexture = -1,
              mainTexST = -1, hasLightMap = -1, lightMapST = -1, alphaCutoff = -1, hasVertexColor = -1,
              hasLightUv = -1;
    };

    struct MeshProgram
    {
        std::unique_ptr<GlProgram> program;
        MeshUniforms uniforms;
        // The pass whose frame values the program holds.
        std::uint64_t pass = 0;
    };
    bool BuildMeshProgram(unsigned pKey, std::string& pError);
    // The variant of that key, built on first use; null when the driver could not build it.
    MeshProgram* ProgramFor(unsigned pKey);
    void SortFrontToBack(RenderFrame& pFrame);
    static unsigned VariantKey(const Material& pMaterial, const GlMesh& pMesh, bool pFog, const Matrix4x4& pModel);

    void DrawMeshes(const RenderFrame& pFrame, const std::vector<DrawItem>& pItems, bool pTransparent,
                    RenderStats& pStats);
    void DrawFlat(const RenderFrame& pFrame, const FlatBatch& pBatch, RenderStats& pStats);
    // Binds the material's texture of that property (white when it has none) with its scale and offset.
    void BindTexture(const Material& pMaterial, int pProperty, GLenum pUnit, GLint pHasUniform,
                     GLint pScaleOffsetUniform, RenderStats& pStats);

    std::unordered_map<unsigned, MeshProgram> m_programs;
    std::uint64_t m_pass = 0;
    bool m_variants = true;
    bool m_frontToBack = true;
    std::vector<std::pair<float, std::uint32_t>> m_order;
    std::vector<DrawItem> m_sorted;
    std::vector<GLsizei> m_counts;
    std::vector<const void*> m_offsets;
    bool m_variantFailed = false;
    // Textures bound on units 0 and 1 by the mesh pass this frame (0: not known).
    std::array<GLuint, 2> m_boundTextures{};
    bool m_skipBackFacing = true;
    int m_flushTriangles = kDefaultFlushTriangles;
    GlProgram m_flat;
    GlResourceCache m_cache;
    GLuint m_flatVao = 0, m_flatVbo = 0;
};
} // namespace engine
