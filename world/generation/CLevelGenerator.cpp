/*
 * Builds the starting area of a level as a list of small steps, one per column of chunks, so that
 * the caller can spread the work and show progress. GenerateLevel picks dynamic or flat terrain
 * and only fills the list; the work happens in MoveNext, one step per call. Start must run first,
 * because it fills in the world, the recycler and the generator and sets the terrain type for the
 * editors. The steps hold a pointer to this generator, which must outlive the sequence. Separate
 * methods fit the border walls and the editor's helpers to the world's size.
 */
#include "world/generation/CLevelGenerator.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/CChunk.h"
#include "world/CWorld.h"
#include "world/IChunkStorage.h"
#include "gamecore/SDirectionInfo.h"
#include "world/storage/CSerializedChunk.h"
#include "world/generation/CChunkGenerator.h"
#include "world/generation/CChunkRecycler.h"
#include "world/generation/CConfigTerrain.h"
#include "gamecore/IGameController.h"
#include "world/CConfigDebug.h"

bool CLevelGenerator::Sequence::MoveNext()
{
    // False means that every step has already run. The progress value is set after the step's
    // work, so it describes finished columns.
    if (mNext >= mSteps.size()) return false;
    const SStep& step = mSteps[mNext++];
    if (step.run) step.run();
    mCurrent = step.progress;
    return true;
}

void CLevelGenerator::Start()
{
    if (IGameController* controller = IGameController::Current())
    {
        if (!world) world = controller->world();
        if (!chunkRecycler) chunkRecycler = controller->chunkRecycler();
    }
    // Must come after the lookup above, which may have just supplied the recycler. The pointer is
    // copied as it stands now; while it is null, the dynamic steps generate no columns.
    if (chunkRecycler) chunkGenerator = chunkRecycler->ActualChunkGenerator();
    if (world && (world->gameMode == EGameMode::EditorPoi || world->gameMode == EGameMode::EditorMap))
        terrainType = ETerrainType::Plain;
}

CLevelGenerator::Sequence CLevelGenerator::GenerateLevel(int pX, int pZ, ESource pSource)
{
    // Only dynamic terrain uses the centre and the source passed in; flat terrain lies around the
    // origin.
    if (terrainType == ETerrainType::Dynamic) return GenerateDynamicInitialChunks(pX, pZ, pSource);
    // The map editor builds its own size and blocks in place of the default area, whose chunks would
    // otherwise already stand where the custom blocks go.
    if (CConfigDebug::Get().gameMode == EGameMode::EditorMap && world)
        return GeneratePlainBlocks(true, world->EditorInsideBlock, world->EditorTopBlock);
    return GeneratePlainBlocks(false, EBlockType::Ground, EBlockType::Grass);
}

CLevelGenerator::Sequence CLevelGenerator::GenerateDynamicInitialChunks(int pCenterX, int pCenterZ,
                                                                        ESource pSource)
{
    Sequence sequence;
    // Progress is in percent. The loops below make (2v + 1) x (2v + 1) steps, and
    // totalChunksCount() must match that for the last step to report 100. With v = 2 and a total
    // of 25, the first step reports 1 / 0.25 = 4.
    const float total = static_cast<float>(totalChunksCount()) / 100.0f;
    const CPosition3 centre = CWorld::GetClosestChunkPosition(pCenterX, 0, pCenterZ);
    const int v = mChunksVisibility;
    int index = 0;
    for (int x = centre.x - 10 * v; x <= centre.x + 10 * v; x += 10)
        for (int z = centre.z - 10 * v; z <= centre.z + 10 * v; z += 10)
        {
            ++index;
            sequence.mSteps.push_back({[this, x, z, pSource]
                                       {
                                           if (chunkGenerator)
                                               chunkGenerator->GenerateVerticalChunks(x, z, pSource);
                                           if (world) world->UpdateChunksInQueue();
                                       },
                                       static_cast<float>(index) / total});
        }
    return sequence;
}

CLevelGenerator::Sequence CLevelGenerator::GeneratePlainBlocks(bool pCustomSize, EBlockType pInsideBlock,
                                                               EBlockType pTopBlock)
{
    Sequence sequence;
    const CPosition3 size = pCustomSize && world ? world->EditorMapSize
                                                 : CPosition3(CConfigTerrain::C_PLAIN_WORLD_SIZE, 1,
                                                              CConfigTerrain::C_PLAIN_WORLD_SIZE);
    const int groundHeight = size.y;
    const CPosition3 first = CWorld::GetClosestChunkPosition(-size.x, 0, -size.z);
    const CPosition3 last = CWorld::GetClosestChunkPosition(size.x, 0, size.z);
    // Counts the columns exactly as the loops below visit them, so the last step reports 100. With
    // corners from -30 to 30 this is (60 / 10 + 1) squared, or 49 columns.
    const int count = ((last.x - first.x) / 10 + 1) * ((last.z - first.z) / 10 + 1);
    const float total = static_cast<float>(count) / 100.0f;
    int index = 0;
    for (int x = first.x; x <= last.x; x += 10)
        for (int z = first.z; z <= last.z; z += 10)
        {
            ++index;
            // The height is captured now, but a custom map's x and z limits are read again when
            // the step runs, so EditorMapSize must not change until the sequence is finished.
            sequence.mSteps.push_back(
                {[=, this]
                 { GeneratePlainVerticalChunks(x, z, groundHeight, pCustomSize, pInsideBlock, pTopBlock); },
                 static_cast<float>(index) / total});
        }
    return sequence;
}

void CLevelGenerator::GeneratePlainVerticalChunks(int pChunkPosX, int pChunkPosZ, int pHeight,
                                                  bool pCustomSize, EBlockType pInsideBlock,
                                                  EBlockType pTopBlock)
{
    if (!world) return;
    // Column keys count chunks, not blocks. The division is exact only for corners that are
    // multiples of 10, such as -30 giving -3; other negative values would be cut towards zero and
    // hit the wrong column.
    const CPosition2 key(pChunkPosX / 10, pChunkPosZ / 10);
    if (auto it = world->allChunks2D.find(key); it != world->allChunks2D.end())
    {
        // A stored column is loaded from its files by the storage, within the world's height.
        if (!world->storage) return;
        IChunkStorage::SColumnLoad load;
        load.maxChunkY = world->MaxWorldSizeChunks.y;
        load.chunkSize = world->chunkSize;
        load.worldName = world->worldName;
        load.binnary = world->SupportBinnarySave;
        load.compressionMethod = world->compressionMethod;
        load.isSave = !world->EditorLoadMap;
        // The callback owns the record and frees it on return, so CreateBlocksFromSave can use the
        // pointer only during the call.
        load.apply = [this](std::unique_ptr<CSerializedChunk> pRecord, const CPosition3& pCorner)
        {
            // A chunk standing already keeps what it holds.
            if (!world->GetChunkByChunkPosition(pCorner, CPosition3::zero))
                world->CreateBlocksFromSave(pRecord.get(), pCorner, ESource::InitWorldGenerator);
        };
        load.generate = [this](const CPosition3& pCorner, GeneratorStatus pStatus)
        { world->AddPositionToGenerateQueue(pCorner, ESource::InitWorldGenerator, pStatus, chunkGenerator, false); };
        world->storage->LoadVerticalChunks(pChunkPosX, pChunkPosZ, it->second, load);
        return;
    }

    const int sx = pCustomSize ? world->EditorMapSize.x : CConfigTerrain::C_PLAIN_WORLD_SIZE;
    const int sz = pCustomSize ? world->EditorMapSize.z : CConfigTerrain::C_PLAIN_WORLD_SIZE;
    // Clips the chunk to the area from -sx to sx, both included. With sx = 30, the chunk at -30
    // fills x from -30 to -21, while the one at 30 fills only x = 30, which makes 61 blocks per
    // side.
    for (int x = std::max(pChunkPosX, -sx); x < std::min(pChunkPosX + 10, sx + 1); ++x)
        for (int z = std::max(pChunkPosZ, -sz); z < std::min(pChunkPosZ + 10, sz + 1); ++z)
        {
            // The top block takes the last layer: height 3 puts inside blocks at y 0 and 1 and the
            // top at 2. With height 1 this loop does not run and only the top block at y 0 is
            // placed.
            for (int y = 0; y <= pHeight - 2; ++y)
                world->CreateBlock(pInsideBlock, CPosition3(x, y, z), SDirectionInfo::defaultDirection,
                                   ESource::InitWorldGenerator);
            world->CreateBlock(pTopBlock, CPosition3(x, pHeight - 1, z), SDirectionInfo::defaultDirection,
                               ESource::InitWorldGenerator);
        }
    // Covers all current chunks, not just this column's, and runs again for each flat column.
    // Stored columns return earlier and do not get here.
    for (const auto& [chunkKey, chunk] : world->currentChunks)
        if (chunk) chunk->SetStatus(GeneratorStatus::Generated);
}

void CLevelGenerator::ComputeBorders()
{
    // Wall positions come from MaxWorldSizeBlocks and lengths from WorldSizeBlocks, so both must
    // be set before this call.
    if (!world) return;
    const CPosition3 m = world->MaxWorldSizeBlocks;
    const CPosition3 s = world->WorldSizeBlocks;
    const float c = static_cast<float>(world->chunkSize);
    // Moves a wall across its own direction and stretches it along that direction; the other parts
    // of its centre and size stay as the scene set them. A wall that is not assigned is skipped.
    const auto place =
        [](const engine::Ref<engine::BoxCollider>& pWall, bool pAlongX, float pCentre, float pLength)
    {
        if (!pWall) return;
        engine::Vector3 centre = pWall->center();
        engine::Vector3 size = pWall->size();
        if (pAlongX)
        {
            centre.z = pCentre;
            size.x = pLength;
        }
        else
        {
            centre.x = pCentre;
            size.z = pLength;
        }
        pWall->SetCenter(centre);
        pWall->SetSize(size);
    };
    place(northCollider, true, static_cast<float>(m.z) + c, 2.0f * static_cast<float>(s.x));
    // The negative sides lie one block further out: with a limit of 100 and a chunk size of 10,
    // north stands at 110 and south at -111.
    place(southCollider, true, static_cast<float>(-m.z) - c - 1.0f, 2.0f * static_cast<float>(s.x));
    place(eastCollider, false, static_cast<float>(m.x) + c, 2.0f * static_cast<float>(s.z));
    place(westCollider, false, static_cast<float>(-m.x) - c - 1.0f, 2.0f * static_cast<float>(s.z));
}

void CLevelGenerator::SetEditorHelpers()
{
    const EGameMode mode = CConfigDebug::Get().gameMode;
    if (mode != EGameMode::EditorPoi && mode != EGameMode::EditorMap) return;
    const CPosition3 size = world ? world->EditorMapSize : CPosition3(30, 1, 30);
    if (!CConfigDebug::Get().noEditorModeHelpers && editorHelpers)
    {
        editorHelpers->SetActive(true);
        engine::Ref<engine::Transform> helpers = editorHelpers->transform();
        // Lifts the helpers to the y of the top block layer, which is 0 for a map of height 1.
        helpers->SetPosition(engine::Vector3(0, static_cast<float>(size.y - 1), 0));
        // The helpers are found by child index, 1 for x and 2 for z, so the order of the children
        // in the scene must be kept. A size of 30 gives a length scale of 6.
        if (engine::Ref<engine::Transform> x = helpers->GetChild(1))
            x->SetLocalScale(engine::Vector3(static_cast<float>(size.x) * 0.2f, 0.6f, 0.005f));
        if (engine::Ref<engine::Transform> z = helpers->GetChild(2))
            z->SetLocalScale(engine::Vector3(0.005f, 0.6f, static_cast<float>(size.z) * 0.2f));
    }
    // Done even when the helpers are switched off, but only for the map editor. The factor size x
    // 2 + 1 matches the blocks from -size to size: 30 gives 61 blocks and a scale of 6.1.
    if (mode == EGameMode::EditorMap && groundCollider)
        groundCollider->transform()->SetLocalScale(engine::Vector3(
            static_cast<float>(size.x * 2 + 1) / 10.0f, 1.0f, static_cast<float>(size.z * 2 + 1) / 10.0f));
}
