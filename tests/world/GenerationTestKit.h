#pragma once
// A generated world in a test or benchmark: the world with its in-memory chunk store, the chunk
// streamer (which binds the biome generators to the world) and the level generator, woken in the
// game scene's order, and a player object the streamer follows.
#include <memory>

#include "WorldTestKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/generation/CChunkGenerator.h"
#include "world/generation/CChunkRecycler.h"
#include "world/generation/CConfigTerrain.h"
#include "world/generation/CLevelGenerator.h"
#include "world/generation/SimplexNoise.h"
#include "world/CConfigDebug.h"

namespace gentest
{

struct GenWorld
{
    engine::Ref<CWorld> world;
    engine::Ref<CChunkRecycler> recycler;
    engine::Ref<CLevelGenerator> level;
    engine::Ref<engine::Transform> player;
    worldtest::MemoryStorage storage;

    explicit GenWorld(engine::Vector3 pPlayer = {5, 40, 5}, int pVisibility = 2)
    {
        player = engine::GameObject::Create("Player")->transform();
        player->SetPosition(pPlayer);

        engine::Ref<engine::GameObject> worldObject = engine::GameObject::Create("World");
        worldObject->SetActive(false);
        world = worldObject->AddComponent<CWorld>();
        world->chunkTemplate = engine::Templates::Load(worldtest::kChunkTemplate);
        world->chunkContainer = engine::GameObject::Create("Chunks")->transform();
        world->storage = &storage;
        world->playerTransform = player;
        // Structures carry torches.
        world->poolManager.templates.push_back(engine::Templates::Load(worldtest::kTorchTemplate));
        world->poolManager.poolHolder = engine::GameObject::Create("Pools")->transform();

        engine::Ref<engine::GameObject> streamer = engine::GameObject::Create("ChunkRecycler");
        streamer->SetActive(false);
        recycler = streamer->AddComponent<CChunkRecycler>();
        recycler->world = world;
        recycler->playerTransform = player;
        recycler->SetChunkVisibility(pVisibility);
        world->chunkRecycler = recycler.Get();

        engine::Ref<engine::GameObject> levelObject = engine::GameObject::Create("LevelGenerator");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<CLevelGenerator>();
        level->world = world;
        level->chunkRecycler = recycler;
        level->SetChunkVisibility(pVisibility);

        // The world's wake-up sets the height limits the generators read at the streamer's.
        worldObject->SetActive(true);
        streamer->SetActive(true);
        levelObject->SetActive(true);
        level->Start();
    }
    ~GenWorld()
    {
        if (world)
        {
            world->chunkRecycler = nullptr;
            world->storage = nullptr;
        }
        CBlock::services() = {};
        CConfigDebug::Get().ResetDefaults();
        SimplexNoise::Seed(0);
    }
    GenWorld(const GenWorld&) = delete;
    GenWorld& operator=(const GenWorld&) = delete;

    CChunkGenerator& generator(EBiomeType pBiome) { return *CConfigTerrain::GetGenerator(pBiome); }

    /// Runs the start-up level build to its end; answers the progress values it reported.
    std::vector<float> BuildLevel(ESource pSource = ESource::InitWorldGenerator)
    {
        const engine::Vector3 p = player->position();
        CLevelGenerator::Sequence steps =
            level->GenerateLevel(static_cast<int>(p.x), static_cast<int>(p.z), pSource);
        std::vector<float> progress;
        while (steps.MoveNext())
            progress.push_back(steps.Current());
        return progress;
    }

    /// Block type at a world position, None for an empty or unloaded cell.
    EBlockType TypeAt(const CPosition3& pPos)
    {
        CBlock* block = world->GetBlock(pPos, true);
        return block ? block->type : EBlockType::None;
    }
};

} // namespace gentest
