#pragma once

#include "framework/base/CExtendedComponent.h"

/// Common base of the voxel game's scene components (world, chunks, managers).
class CSceneComponent : public TolvarEngine::CExtendedComponent
{
public:
    /// True when the reference is set and its object has not been destroyed.
    template <class T> static bool IsAlive(const engine::Ref<T>& pComponent)
    {
        return static_cast<bool>(pComponent);
    }
};
