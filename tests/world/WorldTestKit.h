#pragma once
// A world in a test: stand-in block models and chunk template, a chunk pool, an in-memory chunk
// store whose writes complete when the test says so, and a flat-terrain generator.
// Header-only so the benchmarks can use it too.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "blocks/CConfigBlocks.h"
#include "blocks/CSceneObjectComponent.h"
#include "blocks/CSceneObjectDoor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "framework/pool/CPoolIdBase.h"
#include "world/CChunk.h"
#include "world/CTorchLight.h"
#include "world/CWorld.h"
#include "world/IChunkGenerator.h"
#include "world/IChunkRecycler.h"
#include "world/IChunkStorage.h"
#include "gamecore/Layer.h"
#include "world/storage/CSerializedChunk.h"

namespace worldtest {

inline engine::Ref<engine::MeshFilter> ModelPart(const engine::Ref<engine::GameObject>& pRoot)
{
    auto mesh = std::make_shared<engine::Mesh>("quad");
    mesh->SetVertices({{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}});
    mesh->SetUVs(0, {{0, 0}, {0, 0.0625f}, {0.0625f, 0.0625f}, {0.0625f, 0}});
    mesh->triangles({0, 1, 2, 0, 2, 3});
    auto part = engine::GameObject::Create("part", pRoot->transform());
    auto filter = part->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(mesh);
    return filter;
}

class TorchPoolId : public TolvarEngine::CPoolIdBase
{
public:
    int GetId() const override { return 68; }
    TolvarEngine::CPoolControllerBase* GetPoolController() override { return nullptr; }
};

constexpr const char* kChunkTemplate = "Test/Chunk";
constexpr const char* kTorchTemplate = "Test/TorchLight";

/// Stand-in models for every model the registry loads (one quad each, a door with a hinge), a chunk
/// template laid out as the game's, and a torch light. Call before the registry is first used.
inline void RegisterTemplates()
{
    for (const char* name : {"Flag", "Table", "Bed", "Fence01a", "Fence01b", "Fence01c", "Fence01d", "Fence01e",
                             "Fence01f", "Spikes", "Torch", "Hammer", "PickAxe", "Shovel", "Axe", "Bow", "Knife",
                             "Spear", "Sword"}) {
        engine::Templates::Register(std::string("Prefabs/") + name, [](const engine::Ref<engine::GameObject>& pRoot) {
            auto model = pRoot->AddComponent<CSceneObjectComponent>();
            model->meshParts.push_back(ModelPart(pRoot));
            model->posOffset.push_back({0, 0, 0});
        });
    }
    engine::Templates::Register("Prefabs/Door", [](const engine::Ref<engine::GameObject>& pRoot) {
        auto model = pRoot->AddComponent<CSceneObjectDoor>(engine::Vector3(-0.5f, 0, 0));
        model->meshParts.push_back(ModelPart(pRoot));
        model->posOffset.push_back({0, 0, 0});
    });
    engine::Templates::Register(kChunkTemplate, [](const engine::Ref<engine::GameObject>& pRoot) {
        pRoot->SetLayer(Layer::kChunk);
        auto chunk = pRoot->AddComponent<CChunk>();
        chunk->meshFilter = pRoot->AddComponent<engine::MeshFilter>();
        chunk->meshRenderer = pRoot->AddComponent<engine::MeshRenderer>();
        auto transparent = engine::GameObject::Create("Transparent", pRoot->transform());
        transparent->SetLayer(Layer::kChunk);
        chunk->meshFilterTransparent = transparent->AddComponent<engine::MeshFilter>();
        chunk->meshRendererTransparent = transparent->AddComponent<engine::MeshRenderer>();
        chunk->meshCollider = pRoot->AddComponent<engine::MeshCollider>();
        chunk->mainBoxCollider = pRoot->AddComponent<engine::BoxCollider>();
        chunk->mainBoxCollider->SetSize({10, 10, 10});
        chunk->mainBoxCollider->SetCenter({4.5f, 4.5f, 4.5f});
        chunk->mainBoxCollider->SetEnabled(false);
    });
    engine::Templates::Register(kTorchTemplate, [](const engine::Ref<engine::GameObject>& pRoot) {
        pRoot->SetLayer(Layer::kLight);
        pRoot->AddComponent<TorchPoolId>()->poolSize = 4;
        auto light = pRoot->AddComponent<engine::Light>();
        auto trigger = pRoot->AddComponent<engine::SphereCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(0.5f);
        pRoot->AddComponent<CTorchLight>()->pointLight = light;
    });
}

/// A chunk pool that makes chunks from the world's template.
class TestRecycler : public IChunkRecycler
{
public:
    CWorld* world = nullptr;
    std::vector<engine::Ref<CChunk>> pool;
    float visible = 1.0e9f;
    int seed = 0;
    int made = 0;

    engine::Ref<CChunk> ReceiveNewChunk(const CPosition3& pCorner, bool& pCreated) override
    {
        pCreated = false;
        if (!world || !world->IsInsideLimits(pCorner)) return {};
        engine::Ref<CChunk> chunk;
        while (!pool.empty() && !chunk) {
            chunk = pool.back();
            pool.pop_back();
        }
        if (!chunk) {
            chunk = world->CreateNewChunk();
            pCreated = true;
            ++made;
        }
        if (!chunk) return {};
        chunk->Init(pCorner);
        return chunk;
    }
    void AddChunkToPool(const engine::Ref<CChunk>& pChunk) override { pool.push_back(pChunk); }
    int UnusedChunks() const override { return static_cast<int>(pool.size()); }
    void PreinstantiateChunks(int pCount) override
    {
        for (int i = 0; i < pCount; ++i) {
            engine::Ref<CChunk> chunk = world->CreateNewChunk();
            if (!chunk) return;
            ++made;
            chunk->gameObject()->SetActive(false);
            pool.push_back(chunk);
        }
    }
    float lastVisibleChunkPos() const override { return visible; }
    int Seed() const override { return seed; }
    void SetSeed(int pSeed) override { seed = pSeed; }
};

/// Chunk files in memory. Asynchronous writes wait in `pending` until CompleteWrites runs them, as
/// the worker and the main-thread queue would.
class MemoryStorage : public IChunkStorage
{
public:
    struct SPending
    {
        SChunkWrite write;
        std::function<void(bool)> done;
    };
    std::map<std::string, std::shared_ptr<const CSerializedChunk>> files;
    std::vector<SPending> pending;
    std::set<std::string> damaged;
    /// Damaged files moved out of the way, by name.
    std::set<std::string> keptAside;
    /// Column loads asked of the storage.
    std::vector<std::pair<int, int>> columnLoads;
    bool failWrites = false;
    int writes = 0;
    int loads = 0;

    static std::string FileName(const CPosition3& pCorner)
    {
        return "chunk_" + std::to_string(pCorner.x) + "," + std::to_string(pCorner.y) + "," +
               std::to_string(pCorner.z);
    }

    void SaveChunk(SChunkWrite pWrite, bool pAsync, std::function<void(bool)> pOnWritten) override
    {
        if (pAsync) {
            pending.push_back({std::move(pWrite), std::move(pOnWritten)});
            return;
        }
        Write(pWrite, pOnWritten);
    }
    /// Runs the queued writes in order (or only the first pCount).
    void CompleteWrites(std::size_t pCount = static_cast<std::size_t>(-1))
    {
        std::vector<SPending> now;
        while (!pending.empty() && now.size() < pCount) {
            now.push_back(std::move(pending.front()));
            pending.erase(pending.begin());
        }
        for (SPending& p : now) Write(p.write, p.done);
    }
    bool LoadChunkFromSave(CWorld& pWorld, const CPosition3& pCorner, ESource pSource, bool pBinnary,
                           CompressionMethod pMethod) override
    {
        std::unique_ptr<CSerializedChunk> record = LoadChunkFromDisk(pWorld, pCorner, pBinnary, pMethod);
        if (!record) return false;
        pWorld.CreateBlocksFromSave(record.get(), pCorner, pSource);
        return true;
    }
    std::unique_ptr<CSerializedChunk> LoadChunkFromDisk(const CWorld&, const CPosition3& pCorner, bool,
                                                        CompressionMethod) override
    {
        ++loads;
        const std::string name = FileName(pCorner);
        if (damaged.contains(name)) throw std::runtime_error("poskozeny soubor " + name);
        auto found = files.find(name);
        if (found == files.end()) return nullptr;
        return std::make_unique<CSerializedChunk>(*found->second);
    }

    bool KeepDamagedChunk(const CWorld&, const CPosition3& pCorner) override
    {
        const std::string name = FileName(pCorner);
        if (!damaged.erase(name)) return false;
        keptAside.insert(name);
        return true;
    }
    void LoadVerticalChunks(int pChunkPosX, int pChunkPosZ, const std::vector<GeneratorStatus>& pChunksMap,
                            const SColumnLoad& pLoad) override
    {
        columnLoads.emplace_back(pChunkPosX, pChunkPosZ);
        const int top = std::min(pLoad.maxChunkY, static_cast<int>(pChunksMap.size()) - 1);
        for (int i = top; i >= 0; --i) {
            const GeneratorStatus status = pChunksMap[static_cast<std::size_t>(i)];
            if (status == GeneratorStatus::NotGenerated) continue;
            const CPosition3 corner(pChunkPosX, i * pLoad.chunkSize, pChunkPosZ);
            const std::string name = FileName(corner);
            if (damaged.contains(name)) {
                if (pLoad.generate) pLoad.generate(corner, status);
                continue;
            }
            auto found = files.find(name);
            if (found != files.end() && pLoad.apply)
                pLoad.apply(std::make_unique<CSerializedChunk>(*found->second), corner);
        }
    }

private:
    void Write(const SChunkWrite& pWrite, const std::function<void(bool)>& pDone)
    {
        ++writes;
        if (!failWrites) files[pWrite.fileName] = pWrite.record;
        if (pDone) pDone(!failWrites);
    }
};

/// Flat ground of one block type up to a height; loads a chunk's file when its status says so.
class FlatGenerator : public IChunkGenerator
{
public:
    CWorld* world = nullptr;
    IChunkRecycler* recycler = nullptr;
    EBlockType ground = EBlockType::Stones;
    int height = 5;
    std::vector<CPosition3> calls;
    /// Answer of a call for a corner instead of producing (to test the queue's rules).
    std::function<bool(const CPosition3&)> override;

    bool CreateChunkContent(const CPosition3& pCorner, ESource pSource, GeneratorStatus pStatus) override
    {
        calls.push_back(pCorner);
        if (override) return override(pCorner);
        bool loaded = false;
        if (pStatus != GeneratorStatus::NotGenerated && world->storage)
            loaded = world->storage->LoadChunkFromSave(*world, pCorner, pSource, world->SupportBinnarySave,
                                                       world->compressionMethod);
        if (pStatus == GeneratorStatus::Generated) return loaded;
        engine::Ref<CChunk> chunk = world->GetChunkByChunkPosition(pCorner);
        if (!chunk) {
            bool created = false;
            chunk = recycler->ReceiveNewChunk(pCorner, created);
        }
        if (!chunk) return loaded;
        const CChunkHandle handle(chunk);
        for (int x = 0; x < 10; ++x)
            for (int z = 0; z < 10; ++z)
                for (int y = pCorner.y; y < std::min(pCorner.y + 10, height); ++y)
                    world->CreateBlock(ground, pCorner.x + x, y, pCorner.z + z, SDirectionInfo::defaultDirection,
                                       pSource, &handle, 0);
        chunk->SetStatus(GeneratorStatus::Generated);
        return true;
    }
};

/// A world object with its pool, storage and generator, woken like the game scene's.
struct TestWorld
{
    engine::Ref<CWorld> world;
    TestRecycler recycler;
    MemoryStorage storage;
    FlatGenerator generator;

    explicit TestWorld(bool pWithTorchPool = true, const char* pChunkTemplate = kChunkTemplate,
                       const char* pTorchTemplate = kTorchTemplate)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Create("World");
        object->SetActive(false);
        world = object->AddComponent<CWorld>();
        world->chunkTemplate = engine::Templates::Load(pChunkTemplate);
        world->chunkContainer = engine::GameObject::Create("Chunks")->transform();
        if (pWithTorchPool) {
            world->poolManager.templates.push_back(engine::Templates::Load(pTorchTemplate));
            world->poolManager.poolHolder = engine::GameObject::Create("Pools")->transform();
        }
        world->chunkRecycler = &recycler;
        world->storage = &storage;
        recycler.world = world.Get();
        generator.world = world.Get();
        generator.recycler = &recycler;
        object->SetActive(true);
    }
    /// Destroys what the world made (its object, chunks and pools), so nothing it made stays in the
    /// scene or the physics world: many worlds made one after another cost what one does.
    ~TestWorld()
    {
        if (world) {
            world->chunkRecycler = nullptr;
            world->storage = nullptr;
            const engine::Ref<engine::Transform> chunks = world->chunkContainer;
            const engine::Ref<engine::Transform> pools = world->poolManager.poolHolder;
            // The chunks first: they still ask their world as they go.
            for (const auto& holder : {chunks, pools})
                if (holder) engine::Object::DestroyImmediate(holder->gameObject());
            engine::Object::DestroyImmediate(world->gameObject());
        }
        CBlock::services() = {};
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    /// The chunk at the corner, made through the pool when missing.
    engine::Ref<CChunk> Chunk(const CPosition3& pCorner)
    {
        if (engine::Ref<CChunk> existing = world->GetChunkByChunkPosition(pCorner)) return existing;
        bool created = false;
        return recycler.ReceiveNewChunk(pCorner, created);
    }
    /// Places a block as a player would.
    CBlock* Place(EBlockType pType, const CPosition3& pPos, ESource pSource = ESource::PlayerOrNPC)
    {
        return world->CreateBlock(pType, pPos, SDirectionInfo::defaultDirection, pSource);
    }
    /// Fills the chunk's cells by placement (source WorldGenerator), pCount cells in x, z, y order.
    void Fill(const engine::Ref<CChunk>& pChunk, EBlockType pType, int pCount = 1000)
    {
        const CChunkHandle handle(pChunk);
        int n = 0;
        for (int y = 0; y < 10 && n < pCount; ++y)
            for (int x = 0; x < 10 && n < pCount; ++x)
                for (int z = 0; z < 10 && n < pCount; ++z, ++n)
                    world->CreateBlock(pType, pChunk->position.x + x, pChunk->position.y + y,
                                       pChunk->position.z + z, SDirectionInfo::defaultDirection,
                                       ESource::WorldGenerator, &handle, 0);
    }
    /// Empties every queue, so a test sees only what it does itself.
    void ClearQueues()
    {
        world->UpdateChunksInQueue();
        world->chunksToSave.clear();
        for (auto& [key, chunk] : world->currentChunks)
            if (chunk) chunk->saveState = CChunk::SaveState::None;
    }
};

/// Suite set-up shared by the world tests.
inline void SetUpWorldSuite()
{
    RegisterTemplates();
    if (!CConfigBlocks::isInitialized()) CConfigBlocks::Init();
}

/// Per-test set-up: fresh models after the engine was reset, the game's layers named.
inline void SetUpWorldTest()
{
    Layer::RegisterNames();
    CConfigBlocks::ReloadModels();
}

}  // namespace worldtest
