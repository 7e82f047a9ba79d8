#pragma once
// What one frame asks the backend to draw, as plain records (no scene objects), one list per camera.
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/render/Gui.h"

#include <memory>
#include <vector>

namespace engine
{

class Mesh;
class Material;
class RenderTexture;

/// One sub-mesh drawn with one material.
struct DrawCommand
{
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    std::shared_ptr<const Material> material;
    Matrix4x4 model = Matrix4x4::identity();
    int layer = 0;
    /// Squared distance from the camera to the object, for sorting transparent draws.
    float depth = 0.0f;
};

/// A polyline of a line renderer in world space.
struct LineCommand
{
    std::vector<Vector3> points;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::shared_ptr<const Material> material;
};

/// The live particles of one particle system in world space.
struct ParticleCommand
{
    struct Particle
    {
        Vector3 position;
        float size = 1.0f;
        Color color = Color::white();
    };
    std::vector<Particle> particles;
    std::shared_ptr<const Material> material;
};

/// One camera's view of the frame.
struct RenderView
{
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    Vector3 cameraPosition;
    /// Pixel rectangle of the camera on its target.
    Rect pixelRect;
    /// Where the view goes: a texture, or the screen when null.
    std::shared_ptr<RenderTexture> target;
    bool clearColor = true;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool fog = false;
    Color fogColor;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Color ambient;
    std::vector<DrawCommand> draws;
    std::vector<LineCommand> lines;
    std::vector<ParticleCommand> particles;
};

/// Everything drawn in one frame, cameras in drawing order.
struct RenderFrameData
{
    std::vector<RenderView> views;
    /// Immediate-mode textures over the screen, back to front, drawn after the views and the interface.
    std::vector<GuiTextureCommand> gui;

    /// Number of mesh draws over all cameras.
    int drawCount() const
    {
        int count = 0;
        for (const auto& v : views) count += static_cast<int>(v.draws.size());
        return count;
    }
};

} // namespace engine
