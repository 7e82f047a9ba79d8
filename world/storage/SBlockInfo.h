/*
 * Holds one chunk cell as a plain comparable value; its short member names also appear in the
 * field list in RecordJson.h, so renaming one means changing that list too.
 */
#pragma once

#include <cstdint>

#include "blocks/EBlockType.h"
#include "gamecore/EDirection.h"
#include "gamecore/ERotation.h"

/// One stored cell of a chunk file: type, orientation and health.
struct SBlockInfo
{
    EBlockType t = EBlockType::None;
    EDirection f = EDirection::Front; // block direction
    EDirection y = EDirection::Front; // texture direction
    // Despite their names, y, x and z are orientation parts, not coordinates: the constructor
    // fills x and z from its two rotation arguments.
    ERotation x = ERotation::R0;
    ERotation z = ERotation::R0;
    std::int16_t h = 0;

    constexpr SBlockInfo() = default;
    constexpr SBlockInfo(EBlockType pType, EDirection pDirection, EDirection pTextureDirection, ERotation pRotationX,
                         ERotation pRotationZ, std::int16_t pHealth)
        : t(pType), f(pDirection), y(pTextureDirection), x(pRotationX), z(pRotationZ), h(pHealth)
    {
    }

    friend constexpr bool operator==(const SBlockInfo&, const SBlockInfo&) = default;
};
