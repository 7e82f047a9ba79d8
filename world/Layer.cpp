/*
 * Gives the game's layers their names in the engine's table, then reads the numbers back by name
 * and derives the ray cast masks from them. Both steps write shared static fields, so a mask read
 * before the first run still holds its initial value.
 */
#include "world/Layer.h"

#include "engine/scene/Layers.h"

void Layer::RegisterNames()
{
    engine::Layers::SetLayerName(kChunk, "Chunk");
    engine::Layers::SetLayerName(kNPC, "NPC");
    engine::Layers::SetLayerName(kNPCDead, "NPCDead");
    engine::Layers::SetLayerName(kShootCollider, "ShootCollider");
    engine::Layers::SetLayerName(kPlayer, "Player");
    engine::Layers::SetLayerName(kLight, "Light");
    // Has to follow the naming, because the lookup finds the six layers only by the names set
    // above.
    Refresh();
}

void Layer::Refresh()
{
    Default = engine::Layers::NameToLayer("Default");
    UI = engine::Layers::NameToLayer("UI");
    IgnoreRaycast = engine::Layers::NameToLayer("Ignore Raycast");
    Chunk = engine::Layers::NameToLayer("Chunk");
    NPC = engine::Layers::NameToLayer("NPC");
    NPCDead = engine::Layers::NameToLayer("NPCDead");
    ShootCollider = engine::Layers::NameToLayer("ShootCollider");
    Player = engine::Layers::NameToLayer("Player");
    Light = engine::Layers::NameToLayer("Light");

    // Single-layer masks come first, since the combined ones below are built from them: Chunk 8
    // gives 256, NPC 9 gives 512 and Player 12 gives 4096, so Collidable becomes 4864.
    LayerMasks::ShootCollider = LayerMasks::Of(ShootCollider);
    LayerMasks::Chunk = LayerMasks::Of(Chunk);
    LayerMasks::NPC = LayerMasks::Of(NPC);
    LayerMasks::Player = LayerMasks::Of(Player);
    LayerMasks::Light = LayerMasks::Of(Light);
    LayerMasks::ProjectileCollision = LayerMasks::Chunk | LayerMasks::Player | LayerMasks::ShootCollider;
    LayerMasks::Collidable = LayerMasks::Chunk | LayerMasks::NPC | LayerMasks::Player;
    LayerMasks::NotPlayer = LayerMasks::Chunk | LayerMasks::NPC;
    LayerMasks::NotNPC = LayerMasks::Chunk | LayerMasks::Player;
    LayerMasks::Living = LayerMasks::NPC | LayerMasks::Player;
    LayerMasks::All = -1;
    LayerMasks::WithoutLight = ~LayerMasks::Light;
}
