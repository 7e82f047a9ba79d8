#pragma once
// Periodically disables the idle sources of a sound handle (the next play enables them again).
#include "framework/base/CExtendedComponent.h"

namespace TolvarEngine::Audio
{
class CAudioHandleBase;

class CAudioCleanup : public CExtendedComponent
{
public:
    float cleanupInterval = 0.0f;
    /// Unscaled time of the next cleanup.
    float cleanupTime = 0.0f;
    /// The handle whose sources are cleaned (not owned; the handle clears it when it goes).
    CAudioHandleBase* handle = nullptr;

    void Init(CAudioHandleBase* pHandle, float pInterval);
    void Update() override;
    void CleanUp();
};
} // namespace TolvarEngine::Audio
