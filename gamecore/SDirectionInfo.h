#pragma once

#include <string>

#include "engine/core/Math.h"
#include "gamecore/EDirection.h"
#include "gamecore/ERotation.h"

/// Orientation of a placed block, stored per cell and in chunk files.
struct SDirectionInfo
{
    EDirection blockDirection = EDirection::Front;   // Right, Left and Back turn the block about y
    EDirection textureDirection = EDirection::Front; // the meshing code's face code; torches and fences
    ERotation blockRotationX = ERotation::R0;
    ERotation blockRotationZ = ERotation::R0;

    static const SDirectionInfo defaultDirection;

    constexpr SDirectionInfo() = default;
    constexpr SDirectionInfo(EDirection pBlockDirection, EDirection pTextureDirection,
                             ERotation pBlockRotationX, ERotation pBlockRotationZ)
        : blockDirection(pBlockDirection), textureDirection(pTextureDirection),
          blockRotationX(pBlockRotationX), blockRotationZ(pBlockRotationZ)
    {
    }
    constexpr SDirectionInfo(EDirection pBlockDirection, EDirection pTextureDirection)
        : SDirectionInfo(pBlockDirection, pTextureDirection, ERotation::R0, ERotation::R0)
    {
    }
    constexpr SDirectionInfo(EDirection pBlockDirection, ERotation pBlockRotationX, ERotation pBlockRotationZ)
        : SDirectionInfo(pBlockDirection, EDirection::Front, pBlockRotationX, pBlockRotationZ)
    {
    }

    /// The rotation of the placed block: yaw from the block direction, then the two extra rotations.
    engine::Quaternion GetQuaternion() const;

    /// "Block direction: Front, Texture direction: Front, X rotation: R0, Y rotation: R0".
    std::string ToString() const;

    friend constexpr bool operator==(const SDirectionInfo&, const SDirectionInfo&) = default;
};

inline constexpr SDirectionInfo SDirectionInfo::defaultDirection{EDirection::Front, EDirection::Front,
                                                                 ERotation::R0, ERotation::R0};
