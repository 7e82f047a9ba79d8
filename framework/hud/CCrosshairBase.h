#pragma once
// A crosshair made of pieces that move outward with the spread.
#include "framework/base/CExtendedComponent.h"

#include <cstdint>
#include <typeindex>
#include <vector>

namespace TolvarEngine
{
class CCrosshairPart;

class CCrosshairBase : public CExtendedComponent
{
public:
    std::vector<engine::Ref<CCrosshairPart>> parts;
    /// Distance a piece moves per unit of spread.
    float visualSpreadModificator = 5.0f;
    /// Offset of every piece at no spread.
    float min = 0.0f;

    /// The game's id of this crosshair; unique among a controller's crosshairs.
    virtual std::int32_t GetCrosshairType() const = 0;
    /// The game's enumeration of crosshair ids.
    virtual std::type_index GetCrosshairEnumType() const = 0;
    virtual void SetActivaState(bool pState);

    void Init();
    /// Places every piece at its rest position moved outward by min plus the spread.
    void UpdatePosition(float pRelativeSpread);
    /// The offset at no spread, from a spread of 0..1 (fifty units per unit).
    void SetMinSpread(float pMin) { min = pMin * 50.0f; }
    float GetSpread() const { return visualSpreadModificator; }

protected:
    CCrosshairBase() = default;
    CCrosshairBase(const CCrosshairBase&) = default;
};
} // namespace TolvarEngine
