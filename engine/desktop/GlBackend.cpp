/*
 * Turns the camera views of a frame into renderer passes, one for each view that targets the
 * window. Mesh draws are split into opaque and transparent lists, while lines and particles are
 * expanded on the CPU into world-space triangles. A last pass puts the overlay and the
 * immediate-mode textures over the views. The views share one scratch frame, cleared for each, so
 * its lists can keep their storage. Statistics add up over the passes and start again with each
 * frame.
 */
#include "engine/desktop/GlBackend.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine
{
namespace
{
// Camera-facing quad strip along a polyline.
void AppendLine(const LineCommand& pLine, Vector3 pCamera, FlatBatch& pBatch)
{
    const size_t n = pLine.points.size();
    if (n < 2) return;
    // A loop gets one more segment, from the last point back to the first: 4 points give 3
    // segments open and 4 looped, where the modulo below wraps index 4 to 0.
    const size_t segments = pLine.loop ? n : n - 1;
    for (size_t i = 0; i < segments; ++i)
    {
        Vector3 a = pLine.points[i], b = pLine.points[(i + 1) % n];
        // Width and colour follow the segment index, not the distance along the line: with 4
        // segments, segment 1 runs from 0.25 to 0.5 however long it is.
        float ta = static_cast<float>(i) / static_cast<float>(segments);
        float tb = static_cast<float>(i + 1) / static_cast<float>(segments);
        // Halved because the strip reaches this far to each side of the line.
        float wa = Mathf::Lerp(pLine.startWidth, pLine.endWidth, ta) * 0.5f;
        float wb = Mathf::Lerp(pLine.startWidth, pLine.endWidth, tb) * 0.5f;
        Color ca = Color::Lerp(pLine.startColor, pLine.endColor, ta);
        Color cb = Color::Lerp(pLine.startColor, pLine.endColor, tb);
        // Perpendicular to both the segment and the direction to the camera, which turns the
        // strip's flat side to the eye. It is worked out per segment, so neighbouring strips are
        // not joined at a bend.
        Vector3 side = Vector3::Cross(b - a, pCamera - a).normalized();
        Vector3 a0 = a - side * wa, a1 = a + side * wa, b0 = b - side * wb, b1 = b + side * wb;
        pBatch.vertices.insert(pBatch.vertices.end(), {{a0, ca, {0, 0}}, {a1, ca, {0, 1}}, {b1, cb, {1, 1}},
                                                       {a0, ca, {0, 0}}, {b1, cb, {1, 1}}, {b0, cb, {1, 0}}});
    }
}

// Each particle becomes a square of side p.size spanned by the camera's right and up axes, so it
// lies parallel to the view plane. With size 2 the corners lie 1 unit along each axis from the
// position.
void AppendParticles(const ParticleCommand& pParticles, Vector3 pRight, Vector3 pUp, FlatBatch& pBatch)
{
    for (const auto& p : pParticles.particles)
    {
        Vector3 r = pRight * (p.size * 0.5f), u = pUp * (p.size * 0.5f);
        Vector3 a = p.position - r - u, b = p.position - r + u, c = p.position + r + u, d = p.position + r - u;
        pBatch.vertices.insert(pBatch.vertices.end(), {{a, p.color, {0, 0}}, {b, p.color, {0, 1}}, {c, p.color, {1, 1}},
                                                       {a, p.color, {0, 0}}, {c, p.color, {1, 1}}, {d, p.color, {1, 0}}});
    }
}

// Null, for no material or no texture, makes the flat pass bind the white texture and mark the
// batch as untextured.
const Texture2D* MainTexture(const std::shared_ptr<const Material>& pMaterial)
{
    return pMaterial ? pMaterial->mainTexture().get() : nullptr;
}
} // namespace

GlBackend::GlBackend(GlRenderer& pRenderer, std::function<void(int&, int&)> pSize)
    : m_renderer(pRenderer), m_size(std::move(pSize))
{
}

bool GlBackend::IsTransparent(const Material& pMaterial)
{
    return pMaterial.renderQueue >= 3000 || pMaterial.shaderName.find("Transparent") != std::string::npos;
}

void GlBackend::DrawFrame(const RenderFrameData& pFrame)
{
    // Handed over anew each frame, because the renderer drops its copy when it runs it. The first
    // Draw thus presents the previous frame before its own clear can wipe the back buffer, and
    // later Draws find no hook.
    m_renderer.beforeFirstCommand = beforeDraw;
    int width = 0, height = 0;
    m_size(width, height);
    m_stats = {};
    bool first = true;
    for (const RenderView& view : pFrame.views)
    {
        // Views into render textures are not drawn to the window; the desktop backend draws the screen only.
        if (view.target) continue;
        RenderFrame& f = m_frame;
        f.opaque.clear();
        f.transparent.clear();
        f.flat.clear();
        f.view = view.view;
        f.projection = view.projection;
        f.cameraPosition = view.cameraPosition;
        f.clearColor = view.backgroundColor;
        // The first view drawn to the window clears it whatever its own setting. Views skipped
        // above leave the flag alone, so they cannot use up that clear.
        f.clear = first || view.clearColor;
        f.ambient = {view.ambient.r, view.ambient.g, view.ambient.b};
        f.fog = view.fog;
        f.fogColor = view.fogColor;
        f.fogStart = view.fogStart;
        f.fogEnd = view.fogEnd;
        for (const DrawCommand& d : view.draws)
        {
            if (!d.mesh || !d.material) continue;
            // The item holds bare pointers; pFrame has to keep mesh and material alive until Draw
            // below returns.
            DrawItem item{d.mesh.get(), d.subMesh, d.material.get(), d.model, d.depth};
            (IsTransparent(*d.material) ? f.transparent : f.opaque).push_back(item);
        }
        // Camera axes in world space: rows of the view rotation.
        Vector3 right(view.view.m[0], view.view.m[4], view.view.m[8]);
        Vector3 up(view.view.m[1], view.view.m[5], view.view.m[9]);
        for (const LineCommand& line : view.lines)
        {
            FlatBatch batch;
            batch.world = true;
            batch.texture = MainTexture(line.material);
            AppendLine(line, view.cameraPosition, batch);
            f.flat.push_back(std::move(batch));
        }
        for (const ParticleCommand& particles : view.particles)
        {
            FlatBatch batch;
            batch.world = true;
            batch.texture = MainTexture(particles.material);
            AppendParticles(particles, right, up, batch);
            f.flat.push_back(std::move(batch));
        }
        m_stats += m_renderer.Draw(f, width, height);
        first = false;
    }
    RenderFrame overlayFrame;
    // With no views at all, this pass clears the window to black, even if there is nothing to
    // overlay.
    overlayFrame.clear = pFrame.views.empty();
    overlayFrame.clearColor = Color(0, 0, 0);
    if (overlay) overlay(overlayFrame.flat, width, height);
    // Appended after the overlay's batches: the flat pass draws in list order without a depth test
    // for screen-space batches, so these textures end up on top.
    AppendGui(pFrame.gui, width, height, overlayFrame.flat);
    if (overlayFrame.clear || !overlayFrame.flat.empty())
    {
        m_stats += m_renderer.Draw(overlayFrame, width, height);
    }
    // Nothing was drawn: the hook still runs, once.
    m_renderer.RunBeforeFirstCommand();
}

void GlBackend::AppendGui(const std::vector<GuiTextureCommand>& pCommands, int pWidth, int pHeight,
                          std::vector<FlatBatch>& pOut)
{
    // At least 1, so a window of zero size does not divide by zero.
    const float w = static_cast<float>(std::max(1, pWidth));
    const float h = static_cast<float>(std::max(1, pHeight));
    for (const GuiTextureCommand& command : pCommands)
    {
        const Rect& r = command.position;
        // Maps pixels to clip space, -1 to 1: in a window 800 wide, x 200 and width 400 give -0.5
        // and 0.5. Y needs no flip, as both spaces start at the bottom.
        const float x0 = r.x / w * 2.0f - 1.0f, x1 = (r.x + r.width) / w * 2.0f - 1.0f;
        const float y0 = r.y / h * 2.0f - 1.0f, y1 = (r.y + r.height) / h * 2.0f - 1.0f;
        FlatBatch batch;
        batch.texture = command.texture.get();
        const Color c = command.tint;
        const FlatBatch::Vertex bl{{x0, y0, 0}, c, {0, 0}}, br{{x1, y0, 0}, c, {1, 0}};
        const FlatBatch::Vertex tl{{x0, y1, 0}, c, {0, 1}}, tr{{x1, y1, 0}, c, {1, 1}};
        // Two triangles sharing the bl-tr diagonal; the flat pass turns culling off, so their
        // winding does not matter.
        batch.vertices = {bl, br, tr, bl, tr, tl};
        pOut.push_back(std::move(batch));
    }
}
} // namespace engine
