#pragma once

#include "engine/scene/Behaviour.h"

/// Common base of the voxel game's scene components (world, chunks, managers).
class CSceneComponent : public engine::Behaviour
{
public:
    /// True when the reference is set and its object has not been destroyed.
    template <class T> static bool IsAlive(const engine::Ref<T>& pComponent)
    {
        return static_cast<bool>(pComponent);
    }
};
