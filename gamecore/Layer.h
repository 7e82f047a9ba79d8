#pragma once

#include <cstdint>

/// Physics layers of the voxel game by name; -1 for a layer the layer table lacks.
struct Layer
{
    static int Default;
    static int UI;
    static int IgnoreRaycast;
    static int Chunk;
    static int NPC;
    static int NPCDead;
    static int ShootCollider;
    static int Player;
    static int Light;

    /// Fixed numbers of the game's own layers in the engine's layer table.
    static constexpr int kChunk = 8;
    static constexpr int kNPC = 9;
    static constexpr int kNPCDead = 10;
    static constexpr int kShootCollider = 11;
    static constexpr int kPlayer = 12;
    static constexpr int kLight = 13;

    /// Names the game's layers in the engine's table, then looks all nine up. Runs by itself when the
    /// program starts; call it again after the engine's layer table was reset.
    static void RegisterNames();
    /// Looks the nine names up again and rebuilds LayerMasks.
    static void Refresh();
};

/// The masks of every ray cast of the game, built from Layer.
struct LayerMasks
{
    static std::int32_t ShootCollider;
    static std::int32_t Chunk;
    static std::int32_t NPC;
    static std::int32_t Player;
    static std::int32_t Light;
    /// Chunk, Player or ShootCollider.
    static std::int32_t ProjectileCollision;
    /// Chunk, NPC or Player.
    static std::int32_t Collidable;
    /// Chunk or NPC.
    static std::int32_t NotPlayer;
    /// Chunk or Player.
    static std::int32_t NotNPC;
    /// NPC or Player.
    static std::int32_t Living;
    static std::int32_t All;
    /// Every layer but Light.
    static std::int32_t WithoutLight;

    /// One layer's bit; the layer number is taken modulo 32, so a missing layer (-1) gives bit 31.
    static constexpr std::int32_t Of(int pLayer)
    {
        return static_cast<std::int32_t>(std::uint32_t{1} << (static_cast<unsigned>(pLayer) & 31u));
    }
};
