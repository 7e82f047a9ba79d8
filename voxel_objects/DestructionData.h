#pragma once
// One carving request and the event arguments that let listeners cancel it.
#include "engine/core/Vector.h"

#include <cstdint>

namespace Shardwork
{
enum class DestructionType : std::int32_t
{
    Sphere = 0,
    Line = 1,
    Cube = 2
};

class DestructionData
{
public:
    /// World space when made; the object converts it to voxel coordinates before carving.
    engine::Vector3 start;
    /// The line's second end (world space when made, converted like start for a line only).
    engine::Vector3 end;
    /// Radius of a sphere or line, half extent of a cube, in voxel units.
    float range = 0.0f;
    DestructionType destructionType = DestructionType::Sphere;

    DestructionData() = default;
    DestructionData(DestructionType pType, engine::Vector3 pStart, engine::Vector3 pEnd, float pRange)
        : start(pStart), end(pEnd), range(pRange), destructionType(pType)
    {
    }

    /// Requests below one voxel are refused.
    bool IsValidData() const { return range >= 1.0f; }
};

struct VoxDestructionEventArgs
{
    /// A listener sets it to cancel the request.
    bool BlockDestruction = false;
    DestructionData DestructionDate;
};
} // namespace Shardwork
