#pragma once

#include "gamecore/CPosition3.h"
#include "gamecore/EDirection.h"
#include "gamecore/SDirectionInfo.h"
#include "engine/scene/Ref.h"

class CBlock;
class CObjectFenceData;
class CSceneObjectComponent;
class CWorld;

/// Connection models of fences: when a fence is placed or removed, picks its model code and facing
/// from its horizontal fence neighbours and steps each neighbour to its new model and facing.
class CFenceUtility
{
public:
    /// Code for the cell at pPos: 1 OneSide, 2 TwoSide, 3 ThreeSide, 4 FourSide, 5 TwoSide90, else
    /// NoSide; may turn pDirection. Removing answers the number of fence neighbours and leaves the
    /// direction alone.
    static int ComputeFenceDirection(CWorld& pWorld, const CPosition3& pPos, SDirectionInfo& pDirection,
                                     bool pIsRemoving);
    /// Steps the fence at pPos for a change on its side pChangedBlock; false when no fence is there.
    static bool ActualizeFence(CWorld& pWorld, const CPosition3& pPos, EDirection pChangedBlock, bool pIsRemoving);
    /// The cell's model stepped up by one connection.
    static engine::Ref<CSceneObjectComponent> GetFenceObjectAdd(const CBlock& pBlock, const CObjectFenceData& pFence,
                                                                EDirection pChangedBlock);
    /// The cell's model stepped down by one connection.
    static engine::Ref<CSceneObjectComponent> GetFenceObjectSub(const CBlock& pBlock, const CObjectFenceData& pFence);
    static void ComputeDirAndModelSub(CWorld& pWorld, const CPosition3& pPos,
                                      engine::Ref<CSceneObjectComponent>& pNewModel, const CObjectFenceData& pFence,
                                      CBlock& pBlock, const CPosition3& pControlSides, EDirection pD1, EDirection pD2,
                                      EDirection pD3, EDirection pD4, EDirection pD5, EDirection pD7);
};
