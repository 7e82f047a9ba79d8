#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{

class RenderTexture;

/// What a camera clears before drawing.
enum class CameraClearFlags : std::uint8_t
{
    Skybox = 1,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4
};

/// A view into the scene: looks along its transform's +z, with y up. Screen points are pixels from the
/// bottom-left corner of the screen; viewport points run 0..1 over the camera's rect; the z of both is the
/// distance in front of the camera in world units.
class Camera : public Behaviour
{
public:
    Camera();
    Camera(const Camera& pOther);
    ~Camera() override;

    /// Vertical field of view in degrees (default 60).
    float fieldOfView() const { return mFieldOfView; }
    void SetFieldOfView(float pDegrees);
    /// Near and far clip distances (defaults 0.3 and 1000).
    float nearClipPlane() const { return mNear; }
    void SetNearClipPlane(float pDistance) { mNear = pDistance; }
    float farClipPlane() const { return mFar; }
    void SetFarClipPlane(float pDistance) { mFar = pDistance; }
    /// Width over height; follows the pixel size unless set.
    float aspect() const;
    void SetAspect(float pAspect) { mAspect = pAspect; }
    void ResetAspect() { mAspect = 0.0f; }
    bool orthographic() const { return mOrthographic; }
    void SetOrthographic(bool pOrthographic) { mOrthographic = pOrthographic; }
    /// Half the view height in world units when orthographic (default 5).
    float orthographicSize() const { return mOrthographicSize; }
    void SetOrthographicSize(float pSize) { mOrthographicSize = pSize; }

    /// Part of the screen the camera draws to, 0..1 (default the whole screen).
    Rect rect() const { return mRect; }
    void SetRect(Rect pRect) { mRect = pRect; }
    /// The same in pixels, from the screen size.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// Drawing order among cameras (lower first).
    float depth = 0.0f;
    /// Layers drawn (bits; default all).
    std::int32_t cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// Draws into this texture instead of the screen (cameras with a target draw before the screen ones);
    /// null for the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// Draws this camera's view now, once, through the backend (usually into its target texture).
    void Render();

    /// Ray from the near plane through a screen pixel (its z is ignored).
    Ray ScreenPointToRay(Vector3 pScreenPoint) const;
    /// Ray from the near plane through a viewport point (its z is ignored).
    Ray ViewportPointToRay(Vector3 pViewportPoint) const;
    /// Pixel of a world point, z its distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 pWorld) const;
    /// Viewport point (0..1 across the camera's rect) of a world point, z its distance in front.
    Vector3 WorldToViewportPoint(Vector3 pWorld) const;
    /// World point at viewport (x, y) and pViewport.z in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 pViewport) const;
    /// World point at pixel (x, y) and pScreen.z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 pScreen) const;
    /// Conversions between pixels and viewport points; z passes through.
    Vector3 ScreenToViewportPoint(Vector3 pScreen) const;
    Vector3 ViewportToScreenPoint(Vector3 pViewport) const;

    /// World to camera space (+z forward, left-handed).
    Matrix4x4 worldToCameraMatrix() const;
    /// Camera space to clip space: x and y in [-1, 1] across the view, z from -1 at near to 1 at far, w = depth.
    Matrix4x4 projectionMatrix() const;

    /// The first enabled camera tagged "MainCamera"; null when there is none.
    static Ref<Camera> main();
    /// Every enabled camera on an active object: texture targets first, then by depth.
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 ViewportToCamera(Vector3 pViewport) const;

    float mFieldOfView = 60.0f;
    float mNear = 0.3f;
    float mFar = 1000.0f;
    float mAspect = 0.0f;
    bool mOrthographic = false;
    float mOrthographicSize = 5.0f;
    Rect mRect{0, 0, 1, 1};
    bool mListed = false;
};

} // namespace engine
