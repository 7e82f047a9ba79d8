#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "blocks/EBlockType.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "world/CMultipleBlocksData.h"
#include "gamecore/CPosition3.h"
#include "world/ESource.h"
#include "gamecore/SDirectionInfo.h"
#include "world/services/CDamageHandlerBase.h"
#include "world/services/EPlayerSound.h"
#include "world/services/IDamageable.h"
#include "world/services/WeaponInfo.h"

class CBlockDataBase;
class CChunk;
class CMeshData;
class CSceneObjectComponent;

namespace engine
{
class GameObject;
class Texture2D;
} // namespace engine

/// One cell of a chunk: the block it holds with its description, orientation, link inside a
/// multi-cell object, model and health holder. A chunk makes its 1,000 cells once and keeps
/// them; a cell is emptied and filled again, never destroyed. Main thread only.
class CBlock : public IDamageable
{
public:
    /// What a cell asks of the chunk that owns it; the chunk implements it.
    class IChunk
    {
    public:
        virtual ~IChunk() = default;
        /// World block position of the chunk's cell (0, 0, 0).
        virtual CPosition3 chunkPosition() const = 0;
        /// World position of the chunk's scene object.
        virtual engine::Vector3 scenePosition() const = 0;
        /// Empties the cell at the chunk-local position (keeping the chunk's block count).
        virtual bool RemoveBlock(const CPosition3& pLocalPosition, ESource pSource) = 0;
        /// Queues the chunk for saving.
        virtual void SaveNext() = 0;
        /// Makes the torch light of the cell at the chunk-local position.
        virtual void AddLight(const CPosition3& pLocalPosition) = 0;
        /// Destroys the per-cell box collider at the chunk-local position.
        virtual void RemoveBoxCollider(const CPosition3& pLocalPosition) = 0;
        /// The chunk as the meshing code reads it; null for owners that are no chunk.
        virtual CChunk* owningChunk() { return nullptr; }
    };

    /// An optional rotation carried into the neighbour look-up.
    struct CQuatertion
    {
        bool haveValue = false;
        engine::Quaternion quaternion = engine::Quaternion::identity();
    };

    /// What a cell asks of the running world and game; the game scene installs them. Unset calls
    /// answer as in a world without doors, neighbours or sounds.
    struct SServices
    {
        /// Whether the door at the world position stands open.
        std::function<bool(const CPosition3&)> IsDoorOpen;
        /// The non-empty world cell at the position, or null.
        std::function<CBlock*(const CPosition3&)> GetBlock;
        /// The fence connection code for a fence placed at the position; may turn the orientation.
        std::function<int(const CPosition3&, SDirectionInfo&, bool pIsRemoving)> ComputeFenceDirection;
        /// Plays a sound on the player's sound handle (not looped, not 2D).
        std::function<void(EPlayerSound)> PlayPlayerSound;
        /// The weapon row of a type (the damage a spike block deals).
        std::function<WeaponInfo(EBlockType)> GetWeaponInfo;
        /// Runs the action on the main thread: at once there, queued from other threads.
        std::function<void(std::function<void()>)> InvokeMain;
        /// The cell the player aims at, for leaning a placed torch; unset, the game's hand picker answers.
        std::function<CPosition3()> AimedBlockPos;
    };
    static SServices& services();

    bool hasBoxCollider = false;
    std::unique_ptr<CMultipleBlocksData> multipleBlocks;
    IChunk* const chunk;
    const std::int16_t x;
    const std::int16_t y;
    const std::int16_t z;
    EBlockType type = EBlockType::None;
    CBlockDataBase* blockData = nullptr;
    SDirectionInfo directions;
    engine::Ref<CSceneObjectComponent> sceneObjectComponent;
    std::shared_ptr<CDamageHandlerBase> damageHandler;

    CBlock(IChunk* pChunk, std::int16_t pX, std::int16_t pY, std::int16_t pZ);
    ~CBlock() override;
    CBlock(const CBlock&) = delete;
    CBlock& operator=(const CBlock&) = delete;

    bool isSpikes() const;
    bool isDoor() const;
    bool IsDoorOpen() const;
    /// Chunk corner + local position.
    CPosition3 globalPosition() const;
    CPosition3 localPosition() const { return {x, y, z}; }
    engine::Vector3 localVector() const
    {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    /// The chunk's scene position + local position.
    engine::Vector3 globalVector() const;
    /// The holder's health, else the description's full health; makes no holder.
    std::int16_t health() const;
    WeaponInfo weaponInfo() const;
    CBlock* parentBlock() const { return multipleBlocks ? multipleBlocks->parentBlock : nullptr; }
    /// The health holder, made with full health on first need.
    const std::shared_ptr<CDamageHandlerBase>& DamageHandler();
    bool alive() const override;
    bool dead() const override;
    bool empty() const { return type == EBlockType::None; }
    bool nonEmpty() const { return type != EBlockType::None; }
    /// For an extra cell of a multi-cell object: whether the main cell's block has a box collider.
    bool hasEmptySpaces() const;
    std::shared_ptr<engine::Texture2D> texture() const;
    std::shared_ptr<engine::Texture2D> textureIcon() const;

    /// "Block: Stones, local: [1, 2, 3], chunk: [10, 0, -20]".
    std::string ToString() const override;

    /// Empties the cell and drops its box collider, link, model and holder; the orientation stays.
    void SetEmpty();
    /// Fills the cell. A null description leaves the cell as it was and returns false.
    bool SetBlock(CBlockDataBase* pBlockData, const SDirectionInfo& pDirections, ESource pSource,
                  std::int16_t pHealth);
    /// Only the type, description and model (an animal eating a plant). A type without a
    /// description leaves the cell as it was and returns false.
    bool SetBlock(EBlockType pBlockType);
    void SetMultiObject(CBlock* pParent, CBlock* pNext);
    /// Makes the health holder: the main cell's for an extra cell, else one by the damage material.
    void AssignDamageHandler(std::int16_t pHealth);
    /// One hit: plays the break sound, damages (or kills), saves the chunk; true when destroyed.
    bool GetDamage(const DamageInfo& pDamageInfo, bool pInstantKill) override;
    /// Removes the cells after this one in its chain (last first), then this one.
    void Remove(ESource pSource);

    // Meshing: the chunk rebuild asks each non-empty cell to write itself into the build buffer.
    /// Writes this cell into the buffer and makes its box collider if it needs one.
    void SetBlockData(CMeshData& pMeshData);
    /// SetBlockData for the non-empty cells pOrder names (indices into a chunk's pCells, at most all of them), in
    /// that order, during their chunk's fill, pCover being the fill's (CChunk::CoverWhileFilling): the same result,
    /// with unturned cubes written straight from their six neighbours' bytes, those one after another together.
    static void FillCellsWhileFilling(std::span<CBlock> pCells, std::span<const std::uint16_t> pOrder,
                                      CMeshData& pMeshData, const std::uint8_t* pCover);
    /// A 1 x 1 x 1 box on the cell, registered with the chunk.
    void CreateBoxCollider(bool pHasTrigger);
    /// Draws a cell whose description writes its own faces, hiding faces covered by neighbours.
    void CreateGraphicsData(CMeshData& pMeshData);
    /// Copies the meshes of the cell's block model into the buffer.
    void ImportDataFromModel(CMeshData& pMeshData, bool pHasMeshCollider);
    /// The cell at this cell's position plus pPos (turned when the rotation has a value), also in a
    /// neighbouring chunk; null when that chunk is not loaded.
    CBlock* GetBlockWithRotation(const CPosition3& pPos, const CQuatertion& pRotation) const;
    /// Turns a model part's offset by the block direction.
    static engine::Vector3 ComputeOffset(const engine::Vector3& pOffset, EDirection pDirection, int pInverseZ);

    void SetBlockInternal(CBlockDataBase* pBlockData);
    /// A torch placed by a player leans against the block it was placed on.
    void SetTorchDirection();
    void SetFenceDirection(int pCode);

private:
    void DropOwnModel();
    // Weapons lying in the world each move their own copy of the model.
    engine::Ref<engine::GameObject> mOwnModel;
};
