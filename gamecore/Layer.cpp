/*
 * Keeps the layer numbers and ray-cast masks in step with the engine's layer table. A static
 * initializer runs RegisterNames, which names the game's own layers and then calls Refresh to look
 * the numbers up and rebuild the masks from them.
 */
#include "gamecore/Layer.h"

#include "engine/scene/Layers.h"

// These constant values are in place before any dynamic initializer runs, so they cannot overwrite
// what kLayersNamed stores later.
int Layer::Default = -1;
int Layer::UI = -1;
int Layer::IgnoreRaycast = -1;
int Layer::Chunk = -1;
int Layer::NPC = -1;
int Layer::NPCDead = -1;
int Layer::ShootCollider = -1;
int Layer::Player = -1;
int Layer::Light = -1;

std::int32_t LayerMasks::ShootCollider = 0;
std::int32_t LayerMasks::Chunk = 0;
std::int32_t LayerMasks::NPC = 0;
std::int32_t LayerMasks::Player = 0;
std::int32_t LayerMasks::Light = 0;
std::int32_t LayerMasks::ProjectileCollision = 0;
std::int32_t LayerMasks::Collidable = 0;
std::int32_t LayerMasks::NotPlayer = 0;
std::int32_t LayerMasks::NotNPC = 0;
std::int32_t LayerMasks::Living = 0;
// -1 has all 32 bits set, so this mask covers every layer even before Refresh, while the masks set
// to 0 match none.
std::int32_t LayerMasks::All = -1;
std::int32_t LayerMasks::WithoutLight = -1;

namespace
{
// The layer table is project data: it is in place before any scene is built. Every reader of a
// Layer field links this file, so the table is named whenever the fields are used.
const bool kLayersNamed = (Layer::RegisterNames(), true);
} // namespace

void Layer::RegisterNames()
{
    engine::Layers::SetLayerName(kChunk, "Chunk");
    engine::Layers::SetLayerName(kNPC, "NPC");
    engine::Layers::SetLayerName(kNPCDead, "NPCDead");
    engine::Layers::SetLayerName(kShootCollider, "ShootCollider");
    engine::Layers::SetLayerName(kPlayer, "Player");
    engine::Layers::SetLayerName(kLight, "Light");
    // Must come last: Refresh finds the layers by the names just set.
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

    // Single masks need the numbers read above, and the combined masks need the single ones. Chunk
    // on layer 8 gives 1 << 8 = 256.
    LayerMasks::ShootCollider = LayerMasks::Of(ShootCollider);
    LayerMasks::Chunk = LayerMasks::Of(Chunk);
    LayerMasks::NPC = LayerMasks::Of(NPC);
    LayerMasks::Player = LayerMasks::Of(Player);
    LayerMasks::Light = LayerMasks::Of(Light);
    LayerMasks::ProjectileCollision = LayerMasks::Chunk | LayerMasks::Player | LayerMasks::ShootCollider;
    LayerMasks::Collidable = LayerMasks::Chunk | LayerMasks::NPC | LayerMasks::Player;
    LayerMasks::NotPlayer = LayerMasks::Chunk | LayerMasks::NPC;
    LayerMasks::NotNPC = LayerMasks::Chunk | LayerMasks::Player;
    // NPCDead is in none of the combined masks except All and WithoutLight.
    LayerMasks::Living = LayerMasks::NPC | LayerMasks::Player;
    LayerMasks::All = -1;
    LayerMasks::WithoutLight = ~LayerMasks::Light;
}
