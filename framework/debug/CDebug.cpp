/*
 * Computes the corners of debug boxes, keeps the console flag and reports the build kind.
 */
#include "framework/debug/CDebug.h"

#include <atomic>

namespace TolvarEngine
{

namespace
{
std::atomic<bool> consoleVisible{false};
}

// Half extents (1, 2, 3) put the front top left corner at (-1, 2, -3); its negation (1, -2, 3)
// serves as the back bottom right.
CDebug::Box::Box(engine::Vector3 pOrigin, engine::Vector3 pHalfExtents)
    : origin(pOrigin), localFrontTopLeft{-pHalfExtents.x, pHalfExtents.y, -pHalfExtents.z},
      localFrontTopRight{pHalfExtents.x, pHalfExtents.y, -pHalfExtents.z},
      localFrontBottomLeft{-pHalfExtents.x, -pHalfExtents.y, -pHalfExtents.z},
      localFrontBottomRight{pHalfExtents.x, -pHalfExtents.y, -pHalfExtents.z}
{
}

CDebug::Box::Box(engine::Vector3 pOrigin, engine::Vector3 pHalfExtents, engine::Quaternion pOrientation)
    : Box(pOrigin, pHalfExtents)
{
    // Only the offsets are turned, so the centre stays put, and the back corners follow because
    // they are derived from these.
    localFrontTopLeft = pOrientation * localFrontTopLeft;
    localFrontTopRight = pOrientation * localFrontTopRight;
    localFrontBottomLeft = pOrientation * localFrontBottomLeft;
    localFrontBottomRight = pOrientation * localFrontBottomRight;
}

bool CDebug::developerConsoleVisible()
{
    return consoleVisible.load();
}

void CDebug::developerConsoleVisible(bool pVisible)
{
    consoleVisible.store(pVisible);
}

bool CDebug::isDebugBuild()
{
#if defined(NDEBUG)
    return false;
#else
    return true;
#endif
}

} // namespace TolvarEngine
