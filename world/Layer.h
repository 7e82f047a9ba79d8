#pragma once

#include <cstdint>

/// Physics layers of the voxel game by name; -1 for a layer the layer table lacks.
struct Layer
{
    static inline int Default = -1;
    static inline int UI = -1;
    static inline int IgnoreRaycast = -1;
    static inline int Chunk = -1;
    static inline int NPC = -1;
    static inline int NPCDead = -1;
    static inline int ShootCollider = -1;
    static inline int Player = -1;
    static inline int Light = -1;

    /// Fixed numbers of the game's own layers in the engine's layer table.
    static constexpr int kChunk = 8;
    static constexpr int kNPC = 9;
    static constexpr int kNPCDead = 10;
    static constexpr int kShootCollider = 11;
    static constexpr int kPlayer = 12;
    static constexpr int kLight = 13;

    /// Names the game's layers in the engine's table, then looks all nine up. Run once at start-up,
    /// before any scene is built.
    static void RegisterNames();
    /// Looks the nine names up again and rebuilds LayerMasks.
    static void Refresh();
};

/// The masks of every ray cast of the game, built from Layer.
struct LayerMasks
{
    static inline std::int32_t ShootCollider = 0;
    static inline std::int32_t Chunk = 0;
    static inline std::int32_t NPC = 0;
    static inline std::int32_t Player = 0;
    static inline std::int32_t Light = 0;
    /// Chunk, Player or ShootCollider.
    static inline std::int32_t ProjectileCollision = 0;
    /// Chunk, NPC or Player.
    static inline std::int32_t Collidable = 0;
    /// Chunk or NPC.
    static inline std::int32_t NotPlayer = 0;
    /// Chunk or Player.
    static inline std::int32_t NotNPC = 0;
    /// NPC or Player.
    static inline std::int32_t Living = 0;
    static inline std::int32_t All = -1;
    /// Every layer but Light.
    static inline std::int32_t WithoutLight = -1;

    /// One layer's bit; the layer number is taken modulo 32, so a missing layer (-1) gives bit 31.
    static constexpr std::int32_t Of(int pLayer)
    {
        return static_cast<std::int32_t>(std::uint32_t{1} << (static_cast<unsigned>(pLayer) & 31u));
    }
};
