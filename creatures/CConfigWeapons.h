#pragma once

#include <utility>
#include <vector>

#include "blocks/EBlockType.h"
#include "blocks/EWeaponMaterial.h"
#include "world/services/WeaponInfo.h"

/// The weapon table: damage, kind and push of every item that strikes, in its listed order.
class CConfigWeapons
{
public:
    /// The bare hand.
    static constexpr WeaponInfo C_HAND_WEAPON_INFO{1, EWeaponType::Hand, 0.0f};

    static const std::vector<std::pair<EBlockType, WeaponInfo>>& weaponDamages();
    /// The type's row; an all-zero row (logged) for a type without one.
    static WeaponInfo GetWeaponInfo(EBlockType pType);
    static bool IsWeaponType(EBlockType pType, EWeaponType pKind);
    /// The arrow of a bow's material; None for any other value.
    static EBlockType GetArrowType(EWeaponMaterial pMaterial);
};
