/*
 * Gives the crosshair base its type as a plain integer together with the enumeration it comes
 * from, since the number alone does not tell which enumeration it belongs to.
 */
#pragma once

#include <cstdint>
#include <typeindex>

#include "framework/hud/CCrosshairBase.h"

enum class ECrosshairType : std::int32_t
{
    None = 0,
    Classic = 1,
};

/// The bow's crosshair on the framework's base.
class CCrosshair : public TolvarEngine::CCrosshairBase
{
public:
    ECrosshairType type = ECrosshairType::Classic;

    std::int32_t GetCrosshairType() const override { return static_cast<std::int32_t>(type); }
    std::type_index GetCrosshairEnumType() const override { return typeid(ECrosshairType); }
};
