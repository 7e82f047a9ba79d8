/*
 * Keeps fences joined to their neighbours when one is placed or removed. ComputeFenceDirection
 * visits the four horizontal neighbours through ActualizeFence, which swaps each fence's model for
 * one with a side more or less, turns it and queues its chunk for a rebuild. For a placed fence it
 * then derives the fence's own facing and a shape code from the neighbours found. The state lives
 * in the cells: the current model tells how many sides are joined, and the facing tells which, so
 * the two must change together.
 */
#include "world/CFenceUtility.h"

#include "blocks/CObjectFenceData.h"
#include "blocks/CSceneObjectComponent.h"
#include "framework/debug/CDebug.h"
#include "world/CBlock.h"
#include "world/CChunk.h"
#include "world/CUtility.h"
#include "world/CWorld.h"

namespace {

using Model = engine::Ref<CSceneObjectComponent>;

// Looks at the block type only, whereas ActualizeFence also demands fence data.
bool IsFence(CWorld& pWorld, const CPosition3& pPos)
{
    const CBlock* cell = pWorld.GetBlock(pPos, true);
    return cell && cell->type == EBlockType::Fence01;
}

// An unset reference in the fence data matches nothing, so a cell without a model is not mistaken
// for a shape whose model is missing.
bool Is(const Model& pModel, const Model& pWhich) { return pWhich && pModel == pWhich; }

}  // namespace

// Returns the number of joined sides, except that for a placed fence two neighbours at a right
// angle give 5 and two opposite ones give 2. Fences at +x and +z, for example, set the facing to
// Right and return 5. With no neighbour or all four, the facing is left as passed in.
int CFenceUtility::ComputeFenceDirection(CWorld& pWorld, const CPosition3& pPos, SDirectionInfo& pDirection,
                                         bool pIsRemoving)
{
    // Right is +x, Left -x, Front +z and Back -z for the fence logic.
    const bool r = ActualizeFence(pWorld, pPos + CPosition3::right, EDirection::Right, pIsRemoving);
    const bool l = ActualizeFence(pWorld, pPos + CPosition3::left, EDirection::Left, pIsRemoving);
    const bool f = ActualizeFence(pWorld, pPos + CPosition3::forward, EDirection::Front, pIsRemoving);
    const bool b = ActualizeFence(pWorld, pPos + CPosition3::back, EDirection::Back, pIsRemoving);
    // Each call above also changes its neighbour, so all four must run; joining them with || would
    // skip updates.
    const int n = static_cast<int>(r) + static_cast<int>(l) + static_cast<int>(f) + static_cast<int>(b);
    // A removed fence needs no facing of its own; only its neighbours had to change.
    if (pIsRemoving) return n;
    EDirection& facing = pDirection.blockDirection;
    switch (n) {
        case 1:
            facing = r ? EDirection::Right : l ? EDirection::Left : f ? EDirection::Front : EDirection::Back;
            return 1;
        case 2:
            if (r && f) {
                facing = EDirection::Right;
                return 5;
            }
            if (r && l) {
                facing = EDirection::Left;
                return 2;
            }
            if (r && b) {
                facing = EDirection::Back;
                return 5;
            }
            if (l && f) {
                facing = EDirection::Front;
                return 5;
            }
            if (f && b) {
                facing = EDirection::Back;
                return 2;
            }
            facing = EDirection::Left;  // l and b
            return 5;
        case 3:
            // Three sides are told apart by the missing one: without b the facing is Right,
            // without f Left, without l Back and without r Front.
            if (!b) facing = EDirection::Right;
            else if (!f) facing = EDirection::Left;
            else if (!l) facing = EDirection::Back;
            else facing = EDirection::Front;
            return 3;
        default: return n;
    }
}

// pChangedBlock is the direction from the changed cell to this neighbour, so the changed cell lies
// on the opposite side: for Right it is at this fence's -x. Returns false, changing nothing, when
// the cell holds no fence.
bool CFenceUtility::ActualizeFence(CWorld& pWorld, const CPosition3& pPos, EDirection pChangedBlock, bool pIsRemoving)
{
    CBlock* cell = pWorld.GetBlock(pPos, true);
    if (!cell || cell->type != EBlockType::Fence01) return false;
    const auto* fence = dynamic_cast<const CObjectFenceData*>(cell->blockData);
    if (!fence) return false;
    EDirection& facing = cell->directions.blockDirection;
    Model model;
    if (pIsRemoving) {
        // The new model stays local until the end because ComputeDirAndModelSub still reads the
        // old one from the cell.
        model = GetFenceObjectSub(*cell, *fence);
        using D = EDirection;
        switch (pChangedBlock) {
            case D::Front:
                ComputeDirAndModelSub(pWorld, pPos, model, *fence, *cell, {1, 0, 0}, D::Right, D::Front, D::Right,
                                      D::Right, D::Right, D::Front);
                break;
            case D::Back:
                ComputeDirAndModelSub(pWorld, pPos, model, *fence, *cell, {-1, 0, 0}, D::Left, D::Back, D::Right,
                                      D::Left, D::Left, D::Back);
                break;
            case D::Left:
                ComputeDirAndModelSub(pWorld, pPos, model, *fence, *cell, {0, 0, -1}, D::Left, D::Front, D::Back,
                                      D::Front, D::Back, D::Left);
                break;
            case D::Right:
                ComputeDirAndModelSub(pWorld, pPos, model, *fence, *cell, {0, 0, 1}, D::Right, D::Back, D::Back,
                                      D::Back, D::Front, D::Right);
                break;
            default: break;
        }
    } else {
        // Must run before the switch, since the choice depends on the facing the switch
        // overwrites.
        model = GetFenceObjectAdd(*cell, *fence, pChangedBlock);
        const bool oneSide = Is(model, fence->OneSide);
        const bool threeSide = Is(model, fence->ThreeSide);
        switch (pChangedBlock) {
            case EDirection::Front:
                // A fence that had no side turns towards the new one. One joined only at +x
                // (Right) that gains -z becomes the corner of +x and -z, which faces Back.
                if (oneSide || facing == EDirection::Right) facing = EDirection::Back;
                break;
            case EDirection::Back:
                if (oneSide) facing = EDirection::Front;
                else if (facing == EDirection::Left)
                    facing = threeSide && IsFence(pWorld, pPos + CPosition3::right) ? EDirection::Right
                                                                                     : EDirection::Front;
                break;
            case EDirection::Left:
                if (oneSide) facing = EDirection::Right;
                else if (facing == EDirection::Front)
                    facing = threeSide && !IsFence(pWorld, pPos + CPosition3::left) ? EDirection::Back
                                                                                     : EDirection::Right;
                break;
            case EDirection::Right:
                if (oneSide) facing = EDirection::Left;
                else if (facing == EDirection::Back)
                    facing = threeSide && IsFence(pWorld, pPos + CPosition3::forward) ? EDirection::Front
                                                                                       : EDirection::Left;
                else if (facing == EDirection::Right)
                    facing = threeSide ? EDirection::Right : EDirection::Left;
                break;
            default: break;
        }
    }
    cell->sceneObjectComponent = model;
    // The neighbour may lie across a chunk border, so its chunk is looked up by its own position.
    if (CChunk* chunk = pWorld.FindChunkByWorldPosition(pPos)) chunk->UpdateNext();
    return true;
}

// Picks the model with one more side. A second side gives TwoSide when it lies on the axis of the
// facing and TwoSide90 when it lies across it: a fence facing Right that gains a side at -x
// becomes TwoSide.
engine::Ref<CSceneObjectComponent> CFenceUtility::GetFenceObjectAdd(const CBlock& pBlock, const CObjectFenceData& pFence,
                                                                    EDirection pChangedBlock)
{
    const Model& current = pBlock.sceneObjectComponent;
    const EDirection facing = pBlock.directions.blockDirection;
    const bool sideways = pChangedBlock == EDirection::Left || pChangedBlock == EDirection::Right;
    const bool along = pChangedBlock == EDirection::Front || pChangedBlock == EDirection::Back;
    if (Is(current, pFence.NoSide)) return pFence.OneSide;
    if (Is(current, pFence.OneSide)) {
        if (facing == EDirection::Left || facing == EDirection::Right) {
            if (sideways) return pFence.TwoSide;
            if (along) return pFence.TwoSide90;
        } else if (facing == EDirection::Front || facing == EDirection::Back) {
            if (sideways) return pFence.TwoSide90;
            if (along) return pFence.TwoSide;
        }
    }
    if (Is(current, pFence.TwoSide) || Is(current, pFence.TwoSide90)) return pFence.ThreeSide;
    if (Is(current, pFence.ThreeSide)) return pFence.FourSide;
    TolvarEngine::CDebug::LogWarning("Model plotu souseda je nestandardni - pridani plotu");
    return pFence.NoSide;
}

engine::Ref<CSceneObjectComponent> CFenceUtility::GetFenceObjectSub(const CBlock& pBlock, const CObjectFenceData& pFence)
{
    const Model& current = pBlock.sceneObjectComponent;
    if (Is(current, pFence.OneSide)) return pFence.NoSide;
    if (Is(current, pFence.TwoSide) || Is(current, pFence.TwoSide90)) return pFence.OneSide;
    // Whether the two sides left are opposite or form a corner is unknown here;
    // ComputeDirAndModelSub replaces this with TwoSide90 for a corner.
    if (Is(current, pFence.ThreeSide)) return pFence.TwoSide;
    if (Is(current, pFence.FourSide)) return pFence.ThreeSide;
    TolvarEngine::CDebug::LogWarning("Model plotu souseda je nestandardni, odebirani plotu");
    return pFence.NoSide;
}

// Turns a neighbour that lost a side. pControlSides points across the axis to the removed fence,
// and the directions are the answers for each outcome. The cells probed never include the removed
// one, so the result does not depend on whether it has been emptied yet.
void CFenceUtility::ComputeDirAndModelSub(CWorld& pWorld, const CPosition3& pPos, Model& pNewModel,
                                          const CObjectFenceData& pFence, CBlock& pBlock,
                                          const CPosition3& pControlSides, EDirection pD1, EDirection pD2,
                                          EDirection pD3, EDirection pD4, EDirection pD5, EDirection pD7)
{
    const Model& current = pBlock.sceneObjectComponent;
    EDirection& facing = pBlock.directions.blockDirection;
    if (Is(pNewModel, pFence.OneSide)) {
        // A corner keeps the side across the lost one, which is either at pControlSides or
        // directly opposite, hence the half turn. A straight run keeps its far side, pD7.
        if (Is(current, pFence.TwoSide90))
            facing = IsFence(pWorld, pPos + pControlSides) ? pD5 : CUtility::RotateEDirection(pD5, ERotation::R180);
        else
            facing = pD7;
        return;
    }
    if (Is(current, pFence.ThreeSide)) {
        // Swapping x and z gives the side opposite the removed fence: for {1, 0, 0} it is {0, 0,
        // 1}. A fence there means that the two sides left form a corner; otherwise they form a
        // straight run.
        const CPosition3 across(pControlSides.z, pControlSides.y, pControlSides.x);
        if (IsFence(pWorld, pPos + across)) {
            facing = IsFence(pWorld, pPos + pControlSides) ? pD1 : pD2;
            pNewModel = pFence.TwoSide90;
            return;
        }
        facing = pD3;
        return;
    }
    // Reached by a fence going from four sides to three, and by one left with no side.
    facing = pD4;
}
