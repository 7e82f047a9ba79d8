#pragma once

#include <functional>
#include <vector>

#include "blocks/EBlockType.h"
#include "engine/scene/Ref.h"
#include "gamecore/CPosition3.h"
#include "gamecore/CSceneComponent.h"
#include "world/ESource.h"
#include "world/generation/ETerrainType.h"

class CChunkGenerator;
class CChunkRecycler;
class CWorld;

namespace engine
{
class BoxCollider;
class GameObject;
} // namespace engine

/// Builds the level around the player at the start of a game scene and after every respawn, one
/// column of chunks per step, reporting its progress; places the four walls at the world's edges and
/// shows the editors' helper objects.
class CLevelGenerator : public CSceneComponent
{
public:
    /// A level build that runs one column per MoveNext and reports the percentage done.
    class Sequence
    {
    public:
        /// Runs the next step; false once every step has run.
        bool MoveNext();
        /// The percentage reached by the last step (0 before the first).
        float Current() const { return mCurrent; }
        /// Steps in the whole build.
        int Count() const { return static_cast<int>(mSteps.size()); }

    private:
        friend class CLevelGenerator;
        struct SStep
        {
            std::function<void()> run;
            float progress = 0.0f;
        };
        std::vector<SStep> mSteps;
        std::size_t mNext = 0;
        float mCurrent = 0.0f;
    };

    // Set by the scene.
    engine::Ref<engine::GameObject> editorHelpers;
    engine::Ref<engine::GameObject> groundCollider;
    engine::Ref<engine::BoxCollider> northCollider;
    engine::Ref<engine::BoxCollider> southCollider;
    engine::Ref<engine::BoxCollider> eastCollider;
    engine::Ref<engine::BoxCollider> westCollider;
    // Taken from the game controller at the start step when not set by the scene.
    engine::Ref<CWorld> world;
    engine::Ref<CChunkRecycler> chunkRecycler;

    ETerrainType terrainType = ETerrainType::Dynamic;
    /// The generator of every column of the level: the first biome's.
    CChunkGenerator* chunkGenerator = nullptr;

    /// Takes the world and the first biome's generator; the editor modes get the plain level.
    void Start() override;

    int chunksVisibility() const { return mChunksVisibility; }
    void SetChunkVisibility(int pChunksVisibility) { mChunksVisibility = pChunksVisibility; }
    int lineChunksCount() const { return 2 * mChunksVisibility + 1; }
    int totalChunksCount() const { return lineChunksCount() * lineChunksCount(); }
    ETerrainType generatorType() const { return terrainType; }

    /// The level around block column (x, z): the visible square of columns, or the plain editor level.
    Sequence GenerateLevel(int pX, int pZ, ESource pSource);
    Sequence GenerateDynamicInitialChunks(int pCenterX, int pCenterZ, ESource pSource);
    Sequence GeneratePlainBlocks(bool pCustomSize, EBlockType pInsideBlock, EBlockType pTopBlock);
    /// One column of plain terrain, or the column's chunk files when it has stored statuses.
    void GeneratePlainVerticalChunks(int pChunkPosX, int pChunkPosZ, int pHeight, bool pCustomSize,
                                     EBlockType pInsideBlock, EBlockType pTopBlock);
    /// Puts the four border walls just outside the outermost chunks.
    void ComputeBorders();
    void SetEditorHelpers();

private:
    int mChunksVisibility = 0;
};
