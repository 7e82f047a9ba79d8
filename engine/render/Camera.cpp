/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and keeps the list of enabled cameras. Viewport x and y run from 0 to 1 across the
 * camera's rectangle, while z carries the distance along its view axis. Screen conversions go
 * through the viewport step and pixelRect(), which measures the target texture if there is one and
 * the screen otherwise. OnEnable and OnDisable maintain the list that main() and allCameras()
 * read.
 */
#include "engine/render/Camera.h"

#include "engine/core/NeverDestroyed.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
std::vector<Camera*>& Enabled()
{
    // Outlives the scene's objects at exit (they unlist themselves from it).
    static NeverDestroyed<std::vector<Camera*>> list;
    return list.get();
}
} // namespace

Camera::Camera() = default;

// mListed is not copied, because a place in the list belongs to one object; the copy gets its own
// through OnEnable.
Camera::Camera(const Camera& pOther)
    : Behaviour(pOther), depth(pOther.depth), cullingMask(pOther.cullingMask), clearFlags(pOther.clearFlags),
      backgroundColor(pOther.backgroundColor), targetTexture(pOther.targetTexture), mFieldOfView(pOther.mFieldOfView), mNear(pOther.mNear),
      mFar(pOther.mFar), mAspect(pOther.mAspect), mOrthographic(pOther.mOrthographic),
      mOrthographicSize(pOther.mOrthographicSize), mRect(pOther.mRect)
{
}

Camera::~Camera()
{
    // The list holds raw pointers, so a camera destroyed while listed must take itself out or
    // main() would read a dead object.
    if (mListed)
    {
        auto& list = Enabled();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void Camera::OnEnable()
{
    // The flag keeps a repeated OnEnable from listing the camera twice.
    if (!mListed) Enabled().push_back(this);
    mListed = true;
    RenderSystem::EnsureRegistered();
}

void Camera::OnDisable()
{
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    mListed = false;
}

// The limits keep the half angle above 0, where the projection would divide by zero, and below 90
// degrees, where the tangent has no bound.
void Camera::SetFieldOfView(float pDegrees) { mFieldOfView = std::clamp(pDegrees, 0.00001f, 179.0f); }

void Camera::Render()
{
    // Draws a frame with this one view at once, without looking at the enabled list.
    RenderFrameData frame;
    frame.views.push_back(RenderSystem::BuildView(*this));
    RenderSystem::backend().DrawFrame(frame);
}

Rect Camera::pixelRect() const
{
    const float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    const float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    // mRect holds fractions of the target: x 0.5, y 0, width 0.5, height 1 on 1280 x 720 gives a
    // 640 x 720 area starting at x 640.
    return Rect(mRect.x * w, mRect.y * h, mRect.width * w, mRect.height * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const
{
    // A positive mAspect overrides the computed ratio. An area without height answers 1, which
    // avoids a division by zero.
    if (mAspect > 0.0f) return mAspect;
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector3 Camera::ViewportToCamera(Vector3 pViewport) const
{
    // Moves 0..1 to -1..1, so the viewport centre 0.5 becomes 0.
    const float nx = pViewport.x * 2.0f - 1.0f;
    const float ny = pViewport.y * 2.0f - 1.0f;
    if (mOrthographic) return Vector3(nx * mOrthographicSize * aspect(), ny * mOrthographicSize, pViewport.z);
    const float tanHalf = std::tan(mFieldOfView * 0.5f * Mathf::Deg2Rad);
    // The visible area grows with distance: at 90 degrees tanHalf is 1, so with aspect 2 and z 10
    // the right edge lies at x 20.
    return Vector3(nx * tanHalf * aspect() * pViewport.z, ny * tanHalf * pViewport.z, pViewport.z);
}

Ray Camera::ViewportPointToRay(Vector3 pViewportPoint) const
{
    const auto& tr = transform();
    const Quaternion rotation = tr->rotation();
    // Rays start on the near plane, as a click "on the glass" would.
    const Vector3 nearPoint = ViewportToCamera(Vector3(pViewportPoint.x, pViewportPoint.y, mNear));
    const Vector3 origin = tr->position() + rotation * nearPoint;
    // Orthographic rays all run parallel to the view axis. Perspective rays fan out from the
    // camera position, so the rotated near point is itself the direction.
    const Vector3 direction = mOrthographic ? rotation * Vector3::forward() : rotation * nearPoint;
    return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(Vector3 pScreenPoint) const
{
    return ViewportPointToRay(ScreenToViewportPoint(pScreenPoint));
}

Vector3 Camera::WorldToViewportPoint(Vector3 pWorld) const
{
    const auto& tr = transform();
    // Undoes position first and then rotation, the reverse of ViewportToWorldPoint. The
    // transform's scale plays no part.
    const Vector3 local = Quaternion::Inverse(tr->rotation()) * (pWorld - tr->position());
    if (mOrthographic)
        return Vector3(local.x / (mOrthographicSize * aspect()) * 0.5f + 0.5f, local.y / mOrthographicSize * 0.5f + 0.5f,
                       local.z);
    const float tanHalf = std::tan(mFieldOfView * 0.5f * Mathf::Deg2Rad);
    // A point level with the camera has no perspective image; the centre with z 0 stands in and
    // avoids the division by zero.
    if (local.z == 0.0f) return Vector3(0.5f, 0.5f, 0.0f);
    // Behind the camera local.z is negative and x and y come out mirrored, so callers must check
    // the returned z before using them.
    const float nx = local.x / (local.z * tanHalf * aspect());
    const float ny = local.y / (local.z * tanHalf);
    return Vector3(nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, local.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 pWorld) const { return ViewportToScreenPoint(WorldToViewportPoint(pWorld)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 pViewport) const
{
    const auto& tr = transform();
    return tr->position() + tr->rotation() * ViewportToCamera(pViewport);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 pScreen) const { return ViewportToWorldPoint(ScreenToViewportPoint(pScreen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 pScreen) const
{
    const Rect r = pixelRect();
    return Vector3(r.width > 0 ? (pScreen.x - r.x) / r.width : 0.0f, r.height > 0 ? (pScreen.y - r.y) / r.height : 0.0f,
                   pScreen.z);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 pViewport) const
{
    const Rect r = pixelRect();
    return Vector3(r.x + pViewport.x * r.width, r.y + pViewport.y * r.height, pViewport.z);
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    const auto& tr = transform();
    // Unit scale keeps this matrix in step with WorldToViewportPoint.
    return Matrix4x4::TRS(tr->position(), tr->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const
{
    Matrix4x4 p = Matrix4x4::zero();
    const float range = mFar - mNear;
    if (mOrthographic)
    {
        p(0, 0) = 1.0f / (mOrthographicSize * aspect());
        p(1, 1) = 1.0f / mOrthographicSize;
        // Maps depth linearly, with z at mNear giving -1 and z at mFar giving 1.
        p(2, 2) = 2.0f / range;
        p(2, 3) = -(mFar + mNear) / range;
        p(3, 3) = 1.0f;
        return p;
    }
    const float f = 1.0f / std::tan(mFieldOfView * 0.5f * Mathf::Deg2Rad);
    p(0, 0) = f / aspect();
    p(1, 1) = f;
    // Gives -1 to 1 after the division by w. With near 1 and far 3 the two terms are 2 and -3: z 1
    // gives (2 - 3) / 1 = -1, and z 3 gives (6 - 3) / 3 = 1.
    p(2, 2) = (mFar + mNear) / range;
    p(2, 3) = -2.0f * mFar * mNear / range;
    // Puts camera z into w, positive because the camera looks along +z.
    p(3, 2) = 1.0f;
    return p;
}

Ref<Camera> Camera::main()
{
    // When several cameras carry the tag, the one enabled earliest wins.
    for (Camera* camera : Enabled())
        if (camera->CompareTag("MainCamera")) return Ref<Camera>(camera);
    return {};
}

std::vector<Camera*> Camera::allCameras()
{
    // Sorting a copy leaves the list in enabling order, which main() depends on; the stable sort
    // also keeps that order among equal depths.
    std::vector<Camera*> cameras = Enabled();
    // Texture targets first (the screen cameras may show them), then by depth.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* pA, Camera* pB)
                     {
                         const bool ta = pA->targetTexture != nullptr, tb = pB->targetTexture != nullptr;
                         // When only one of the two has a texture target, ta is true exactly when
                         // that one is pA, which puts it first.
                         return ta != tb ? ta : pA->depth < pB->depth;
                     });
    return cameras;
}

} // namespace engine
