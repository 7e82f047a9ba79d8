/*
 * Holds one cell of a chunk: its block type and definition, its directions, its model and its
 * damage. SetBlock settles the directions, lets SetBlockInternal replace the old content, and then
 * adds what torches, fences and worn blocks need. The damage holder is made on first need, and the
 * cells of a multi-cell object share their parent's, so a hit on one part counts for the whole.
 * GetDamage wears the holder down and, once it is dead, removes the block through the chunk.
 * Game-wide behaviour comes from the services() hooks, each tested before it is called.
 */
#include "world/CBlock.h"

#include "blocks/CBlockDataBase.h"
#include "blocks/CConfigBlocks.h"
#include "blocks/CObjectBlockData.h"
#include "blocks/CObjectFenceData.h"
#include "blocks/CSceneObjectComponent.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "world/CUtility.h"
#include "gamecore/IGameController.h"
#include "world/services/IHandPicker.h"

CBlock::SServices& CBlock::services()
{
    // One set of hooks serves all cells; it is built on first use.
    static SServices hooks;
    return hooks;
}

CBlock::CBlock(IChunk* pChunk, std::int16_t pX, std::int16_t pY, std::int16_t pZ)
    : chunk(pChunk), x(pX), y(pY), z(pZ)
{
}

CBlock::~CBlock()
{
    DropOwnModel();
}

bool CBlock::isSpikes() const
{
    return CConfigBlocks::IsBlockSpikes(type);
}
bool CBlock::isDoor() const
{
    return CConfigBlocks::IsBlockDoor(type);
}

bool CBlock::IsDoorOpen() const
{
    const auto& isOpen = services().IsDoorOpen;
    // Without the hook a door counts as closed.
    return isOpen && isOpen(globalPosition());
}

// A chunk corner of (16, 0, 32) and a local (3, 5, 1) give (19, 5, 33). A cell without a chunk
// reports its local position.
CPosition3 CBlock::globalPosition() const
{
    const CPosition3 corner = chunk ? chunk->chunkPosition() : CPosition3();
    return {corner.x + x, corner.y + y, corner.z + z};
}

engine::Vector3 CBlock::globalVector() const
{
    const engine::Vector3 origin = chunk ? chunk->scenePosition() : engine::Vector3();
    return origin + localVector();
}

std::int16_t CBlock::health() const
{
    // No holder means no damage so far, so the full health is reported without making one.
    if (damageHandler) return damageHandler->health;
    return blockData ? blockData->maxHealth : std::int16_t{0};
}

WeaponInfo CBlock::weaponInfo() const
{
    const auto& lookup = services().GetWeaponInfo;
    if (lookup) return lookup(type);
    engine::log::Error(::ToString(type) + " neni v CConfigBlocks.weaponDamages");
    return WeaponInfo{};
}

// The result refers to the member itself, so it changes when the cell's content does; GetDamage
// takes a copy for that reason.
const std::shared_ptr<CDamageHandlerBase>& CBlock::DamageHandler()
{
    if (!damageHandler) AssignDamageHandler(blockData ? blockData->maxHealth : std::int16_t{0});
    return damageHandler;
}

// The holder is made on first need, also when only asked whether the block lives.
bool CBlock::alive() const
{
    // Tested first so that an empty cell gets no holder. Empty cells are not alive, and dead()
    // reports them as dead.
    if (empty()) return false;
    return const_cast<CBlock*>(this)->DamageHandler()->Alive();
}

bool CBlock::dead() const
{
    if (empty()) return true;
    return const_cast<CBlock*>(this)->DamageHandler()->Dead();
}

bool CBlock::hasEmptySpaces() const
{
    if (const CBlock* parent = parentBlock()) return parent->blockData && parent->blockData->hasBoxCollider;
    return blockData && blockData->hasEmptySpaces;
}

std::shared_ptr<engine::Texture2D> CBlock::texture() const
{
    // A part of a multi-cell object shows its parent's texture and not that of its own definition.
    CBlockDataBase* data = parentBlock() ? parentBlock()->blockData : blockData;
    return data ? data->texture() : nullptr;
}

std::shared_ptr<engine::Texture2D> CBlock::textureIcon() const
{
    CBlockDataBase* data = parentBlock() ? parentBlock()->blockData : blockData;
    return data ? data->textureIcon() : nullptr;
}

std::string CBlock::ToString() const
{
    const CPosition3 corner = chunk ? chunk->chunkPosition() : CPosition3();
    return "Block: " + ::ToString(type) + ", local: " + localPosition().ToString() +
           ", chunk: " + corner.ToString();
}

void CBlock::DropOwnModel()
{
    if (mOwnModel) engine::Object::Destroy(mOwnModel);
    // Cleared so that a later call, such as the destructor's after SetEmpty, does not destroy the
    // model twice.
    mOwnModel = {};
}

void CBlock::SetEmpty()
{
    // The flag ensures that the chunk is asked to remove a collider only when this cell has one.
    if (hasBoxCollider)
    {
        if (chunk) chunk->RemoveBoxCollider(localPosition());
        hasBoxCollider = false;
    }
    DropOwnModel();
    type = EBlockType::None;
    blockData = nullptr;
    multipleBlocks.reset();
    sceneObjectComponent = {};
    damageHandler.reset();
}

// Needs a non-null definition; both SetBlock overloads check it first. Dropping the damage holder
// lets the new content start at full health, and dropping multipleBlocks cuts any link to a former
// multi-cell object.
void CBlock::SetBlockInternal(CBlockDataBase* pBlockData)
{
    type = pBlockData->type;
    blockData = pBlockData;
    damageHandler.reset();
    multipleBlocks.reset();
    // A weapon's own copy of its model goes with the weapon.
    if (mOwnModel)
    {
        DropOwnModel();
        sceneObjectComponent = {};
    }
    CObjectBlockData* model = pBlockData->asObjectBlock();
    if (!model) return;
    sceneObjectComponent = model->sceneObjectComponent;
    // The template is shared by every cell; a weapon lying in a cell is moved into its chunk, so
    // each such cell gets its own copy of the model.
    if (model->category == EBlockCategory::Weapon && model->sceneObjectComponent)
    {
        sceneObjectComponent = engine::Object::Instantiate(model->sceneObjectComponent);
        if (sceneObjectComponent) mOwnModel = sceneObjectComponent->gameObject();
    }
}

bool CBlock::SetBlock(CBlockDataBase* pBlockData, const SDirectionInfo& pDirections, ESource pSource,
                      std::int16_t pHealth)
{
    if (!pBlockData)
    {
        engine::log::Error("Bunka " + ToString() + " nedostala zadnou definici bloku, zustava beze zmeny");
        return false;
    }
    // A working copy, because torches and fences override the texture direction the caller passed.
    SDirectionInfo d = pDirections;
    int fenceCode = 0;
    if (pBlockData->type == EBlockType::Torch) d.textureDirection = EDirection::Front;
    if (pBlockData->type == EBlockType::Fence01)
    {
        d.textureDirection = EDirection::Front;
        // Runs while the cell still holds its previous content; it also updates the neighbouring fences.
        if (const auto& compute = services().ComputeFenceDirection)
            fenceCode = compute(globalPosition(), d, false);
    }
    directions = d;
    SetBlockInternal(pBlockData);

    if (type == EBlockType::Torch)
    {
        // Only a block placed by a player or NPC leans towards the aimed cell; other sources keep
        // the directions they passed in.
        if (pSource == ESource::PlayerOrNPC || pSource == ESource::PlayerGod) SetTorchDirection();
        // The lambda takes the chunk pointer and the position by value and not the cell, since the
        // hook may run it later. The chunk must still exist by then.
        IChunk* owner = chunk;
        const CPosition3 local = localPosition();
        auto addLight = [owner, local]
        {
            if (owner) owner->AddLight(local);
        };
        if (const auto& invokeMain = services().InvokeMain)
            invokeMain(addLight);
        else
            addLight();
    }
    else if (type == EBlockType::Fence01)
    {
        SetFenceDirection(fenceCode);
    }

    // With a maxHealth of 100, a pHealth of 40 gets a holder at once, while 100 or 0 gets none and
    // counts as undamaged. The value -1 selects the shared immortal holder.
    if (pHealth <= 0)
    {
        if (pHealth == -1) damageHandler = CDamageImmortalHandler::sharedInstance;
    }
    else if (pHealth < pBlockData->maxHealth && type != EBlockType::Placeholder)
    {
        AssignDamageHandler(pHealth);
    }
    return true;
}

// Changes the content only: directions stay as they were, no light is added and no fence model is
// chosen.
bool CBlock::SetBlock(EBlockType pBlockType)
{
    CBlockDataBase* data = CConfigBlocks::GetBlockData(pBlockType);
    if (!data)
    {
        engine::log::Error(::ToString(pBlockType) + " neni definovany v CConfigBlocks.blocks, bunka " +
                           localPosition().ToString() + " zustava beze zmeny");
        return false;
    }
    SetBlockInternal(data);
    return true;
}

// Call it after SetBlock, which drops any earlier link, and before the damage holder is first
// needed; a cell that already has its own holder would not switch to the parent's.
void CBlock::SetMultiObject(CBlock* pParent, CBlock* pNext)
{
    multipleBlocks = std::make_unique<CMultipleBlocksData>(pParent, pNext);
}

void CBlock::AssignDamageHandler(std::int16_t pHealth)
{
    if (CBlock* parent = parentBlock())
    {
        // Shares the parent's holder and ignores pHealth. The call climbs until it reaches a cell
        // whose parentBlock() is null.
        damageHandler = parent->DamageHandler();
        return;
    }
    const std::int16_t full = blockData ? blockData->maxHealth : std::int16_t{0};
    const EDamageType material = CConfigBlocks::GetDamageType(type);
    switch (material)
    {
    case EDamageType::DamageNone:
    case EDamageType::DamageHard:
    case EDamageType::DamageWood:
        damageHandler = CBlockDamageHandlers::Create(material, pHealth, full);
        break;
    // Every other material wears down as soft material.
    default:
        damageHandler = CBlockDamageHandlers::Create(EDamageType::DamageSoft, pHealth, full);
        break;
    }
}

bool CBlock::GetDamage(const DamageInfo& pDamageInfo, bool pInstantKill)
{
    // Played before the damage, while the type still names the material that was hit; a removal
    // may clear it.
    if (const auto& play = services().PlayPlayerSound)
        play(CUtility::ConvertDamageTypeToSound(CConfigBlocks::GetDamageType(type)));
    const std::shared_ptr<CDamageHandlerBase> holder = DamageHandler();
    if (pInstantKill)
    {
        // The immortal holder is shared by every indestructible cell; killing it would kill them all.
        if (holder != CDamageImmortalHandler::sharedInstance) holder->Die();
    }
    else
    {
        holder->Damage(pDamageInfo);
    }
    if (chunk) chunk->SaveNext();
    // True tells the caller that the block is gone and its cell has been handed to the chunk for
    // removal.
    if (holder->Dead())
    {
        Remove(ESource::PlayerOrNPC);
        return true;
    }
    return false;
}

void CBlock::Remove(ESource pSource)
{
    // The rest of the chain goes first, since removing this cell may reset multipleBlocks and with
    // it the link. The chain has to end in a null nextBlock; a ring would recurse without end.
    if (multipleBlocks && multipleBlocks->nextBlock) multipleBlocks->nextBlock->Remove(pSource);
    if (chunk) chunk->RemoveBlock(localPosition(), pSource);
}

void CBlock::SetTorchDirection()
{
    // Set before the early returns below, so a torch faces Front even when no aimed position is
    // available.
    directions.blockDirection = EDirection::Front;
    const auto& getBlock = services().GetBlock;
    CPosition3 target;
    // The hook takes precedence over the controller's hand picker.
    if (const auto& aimed = services().AimedBlockPos)
    {
        target = aimed();
    }
    else if (IGameController* game = IGameController::Current(); game && game->handPicker())
    {
        target = game->handPicker()->AimedBlockPos();
    }
    else
    {
        return;
    }
    if (!getBlock) return;
    const CPosition3 p = globalPosition();
    const auto supports = [&](const CPosition3& pOffset)
    {
        const CPosition3 side{p.x + pOffset.x, p.y + pOffset.y, p.z + pOffset.z};
        // A neighbour supports the torch only if it is the aimed cell and holds a block without a
        // scene object or empty spaces.
        if (side != target) return false;
        const CBlock* block = getBlock(side);
        return block && !block->sceneObjectComponent && !block->hasEmptySpaces();
    };
    // A torch at (5, 2, 7) aimed at (5, 2, 6) matches the offset (0, 0, -1) and gets R45 about X.
    // Only neighbours along x and z are tried; without a match the rotations stay as passed in.
    if (supports({0, 0, -1}))
        directions.blockRotationX = ERotation::R45;
    else if (supports({1, 0, 0}))
        directions.blockRotationZ = ERotation::R45;
    else if (supports({0, 0, 1}))
        directions.blockRotationX = ERotation::R315;
    else if (supports({-1, 0, 0}))
        directions.blockRotationZ = ERotation::R315;
}

void CBlock::SetFenceDirection(int pCode)
{
    auto* fence = dynamic_cast<CObjectFenceData*>(blockData);
    // Also covers a null blockData, for which dynamic_cast yields null.
    if (!fence) return;
    switch (pCode)
    {
    case 1:
        sceneObjectComponent = fence->OneSide;
        break;
    case 2:
        sceneObjectComponent = fence->TwoSide;
        break;
    case 3:
        sceneObjectComponent = fence->ThreeSide;
        break;
    case 4:
        sceneObjectComponent = fence->FourSide;
        break;
    case 5:
        sceneObjectComponent = fence->TwoSide90;
        break;
    // Code 0, which SetBlock passes when no hook computes one, keeps the model chosen by
    // SetBlockInternal.
    default:
        break;
    }
}
