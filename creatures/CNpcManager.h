#pragma once

#include <memory>

#include "gamecore/CSceneComponent.h"
#include "world/services/INpcManager.h"
#include "world/storage/SerializedNPCs.h"

/// The creature manager. Creatures, spawning and waves join it with their own parts; until then it
/// keeps the stored creatures as they were read, so saving the world never drops them.
class CNpcManager : public CSceneComponent, public INpcManager
{
public:
    void Awake() override;

    SerializedNPCs* Save() override;
    void Load(const SerializedNPCs* pNpcData, int pVersion) override;
    void OnChunkLoaded(const CPosition3&) override {}
    void RemoveNpcsAtChunk(const CPosition3&) override {}
    engine::Ref<CNpcBase> GenerateRandomNpcOnBlock(int, int, int) override { return {}; }

    /// The level around the player exists.
    void OnWorldGenerated() { worldGenerated = true; }
    /// Enemies leave the player alone for that many seconds of game time (nothing while there are none).
    void IgnorePlayerFor(float pSeconds) { lastIgnoreSeconds = pSeconds; }
    /// Pauses or resumes every creature.
    void OnPause(bool pPaused) { paused = pPaused; }

    bool worldGenerated = false;
    bool paused = false;
    float lastIgnoreSeconds = 0.0f;

private:
    SerializedNPCs serializedNpcs;
};
