#pragma once
// Identifiers of the sandbox weapons, the HUD tab each belongs to, and how it attacks.
#include <cstdint>

enum class Weapons : std::int32_t
{
    None = 0,
    Gravity = 1,
    Hammer = 2,
    Ak = 3,
    Stinger = 4,
    Hand = 5,
    Portal = 6,
    Explosive = 7,
    TNT = 8,
    Bomb = 9,
    Lase = 10
};

enum class WeaponType : std::int32_t
{
    Gravity = 0,
    Weapon = 1,
    Prop = 2
};

enum class WeaponAtk : std::int32_t
{
    None = 0,
    Melee = 1,
    Shoot = 2
};

enum class Throws : std::int32_t
{
    Hammer = 0
};

constexpr std::int32_t LayerBit(int pLayer)
{
    return std::int32_t(1u << pLayer);
}

/// Physics layers of the sandbox scenes that the weapons' masks name by number.
struct SandboxLayer
{
    static constexpr int Player = 15;
    static constexpr int Wall = 21;
    static constexpr int Prop = 22;
    static constexpr int Ground = 23;
    static constexpr int Unit = 24;
    static constexpr int Building = 26;
    static constexpr int VehicleObj = 30;

    /// Bullets' area damage: the player, units and vehicles.
    static constexpr std::int32_t MaskA = LayerBit(Player) | LayerBit(Unit) | LayerBit(VehicleObj);
    /// Blasts: as mask A, and buildings.
    static constexpr std::int32_t MaskB = MaskA | LayerBit(Building);
    /// Placing rays: ground, units, buildings and vehicles.
    static constexpr std::int32_t MaskC =
        LayerBit(Ground) | LayerBit(Unit) | LayerBit(Building) | LayerBit(VehicleObj);
    /// The boss laser's ray.
    static constexpr std::int32_t MaskD = LayerBit(0) | LayerBit(Player) | LayerBit(Wall) | LayerBit(Prop) |
                                          LayerBit(Ground) | LayerBit(Unit) | LayerBit(Building);
};
