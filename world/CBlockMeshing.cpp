// The cell's meshing members: how a cell writes itself into the chunk's build buffer.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "blocks/CBlockDataBase.h"
#include "blocks/CConfigBlocks.h"
#include "blocks/CMeshData.h"
#include "blocks/CObjectBlockData.h"
#include "blocks/CSceneObjectComponent.h"
#include "blocks/CSceneObjectDoor.h"
#include "blocks/shapes/CFullBlockData.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/CBlock.h"
#include "world/CChunk.h"
#include "world/CUtility.h"

namespace {

using engine::Vector3;

// The cell of pChunk at local t, or of the neighbour across one face; null when that chunk is not loaded.
CBlock* CellAt(CChunk& pChunk, int pX, int pY, int pZ)
{
    // Local positions, 0 to 9 on each axis, are answered from this chunk, so everything below
    // deals only with positions outside it.
    if (CChunk::IsLocal(pX, pY, pZ)) return &pChunk.blocks(pX, pY, pZ);
    const SNeighboursInfo& n = pChunk.neighbours;
    // The cast turns a negative value into a huge unsigned one, so a single comparison tests 0 to
    // 9: -1 and 10 both fail.
    const auto in = [](int pV) { return static_cast<unsigned>(pV) < 10u; };
    // A neighbour counts only while its reference still resolves and it has its cells; otherwise
    // the result is null, as if there were no neighbour.
    const auto from = [](const engine::Ref<CChunk>& pRef, int pCx, int pCy, int pCz) -> CBlock* {
        CChunk* c = pRef.Get();
        return c && c->hasCells() ? &c->blocks(pCx, pCy, pCz) : nullptr;
    };
    // Each line handles one step over one face and checks that the other two coordinates stay
    // inside. Local (-1, 4, 7) reads cell (9, 4, 7) of the left chunk, while (-1, 10, 7) lies off
    // two sides and (-2, 4, 7) two steps out, so both give null.
    if (pX == -1 && n.hasLeft) return in(pY) && in(pZ) ? from(n.left, 9, pY, pZ) : nullptr;
    if (pX == 10 && n.hasRight) return in(pY) && in(pZ) ? from(n.right, 0, pY, pZ) : nullptr;
    if (pY == -1 && n.hasDown) return in(pX) && in(pZ) ? from(n.down, pX, 9, pZ) : nullptr;
    if (pY == 10 && n.hasUp) return in(pX) && in(pZ) ? from(n.up, pX, 0, pZ) : nullptr;
    if (pZ == -1 && n.hasBack) return in(pX) && in(pY) ? from(n.back, pX, pY, 9) : nullptr;
    if (pZ == 10 && n.hasForward) return in(pX) && in(pY) ? from(n.forward, pX, pY, 0) : nullptr;
    return nullptr;
}

using FaceOp = void (CBlockDataBase::*)(const Vector3&, CMeshData&, const SDirectionInfo&, bool, float) const;
using ColliderOp = void (CBlockDataBase::*)(const Vector3&, CMeshData&, const SDirectionInfo&, bool) const;

// One row of the face table. The two member pointers let a loop call the right writer for drawing
// and for the collider, code is stored in textureDirection before the call, and offset is the
// neighbour that can hide the face while the block is unturned.
struct SFace
{
    FaceOp face;
    ColliderOp collider;
    EDirection code;
    CPosition3 offset;
};

// Drawing order of the six faces, their direction codes and the neighbour each one touches.
const SFace kFaces[6] = {
    {&CBlockDataBase::FaceDataUp, &CBlockDataBase::FaceDataUpCollider, EDirection::Up, {0, 1, 0}},
    {&CBlockDataBase::FaceDataDown, &CBlockDataBase::FaceDataDownCollider, EDirection::Down, {0, -1, 0}},
    {&CBlockDataBase::FaceDataNorth, &CBlockDataBase::FaceDataNorthCollider, EDirection::Front, {0, 0, -1}},
    {&CBlockDataBase::FaceDataSouth, &CBlockDataBase::FaceDataSouthCollider, EDirection::Back, {0, 0, 1}},
    {&CBlockDataBase::FaceDataEast, &CBlockDataBase::FaceDataEastCollider, EDirection::Right, {1, 0, 0}},
    {&CBlockDataBase::FaceDataWest, &CBlockDataBase::FaceDataWestCollider, EDirection::Left, {-1, 0, 0}},
};

// CBlock::hasEmptySpaces inlined for the neighbour test, the innermost step of a rebuild.
inline bool HasEmptySpaces(const CBlock& pCell)
{
    // An extra cell of a larger object is judged by the main cell's hasBoxCollider flag, not by
    // hasEmptySpaces. A cell without a description counts as having no empty spaces.
    if (const CBlock* parent = pCell.parentBlock()) return parent->blockData && parent->blockData->hasBoxCollider;
    return pCell.blockData && pCell.blockData->hasEmptySpaces;
}

// Only the types the registry draws from models count as models here.
CObjectBlockData* AsModel(CBlockDataBase* pData)
{
    // Until the registry is initialized, every object block passes as a model; afterwards its type
    // must also be listed there. A null result sends the cell to the face-drawing path.
    CObjectBlockData* model = pData->asObjectBlock();
    if (!model || (!CConfigBlocks::HasBlockSceneObjectModel(pData->type) && CConfigBlocks::isInitialized()))
        return nullptr;
    return model;
}

// The faces of a cell whose six neighbours' cover bytes lie around pAt (CChunk::CoverIndex) that those
// neighbours leave open, in the faces' order: up, down, north, south, east, west.
[[gnu::always_inline]] inline unsigned OpenSides(const std::uint8_t* pAt, std::uint8_t pHiding)
{
    // The cover runs along z in steps of 1, along y in steps of COVER_WIDTH and along x in steps
    // of COVER_WIDTH squared. Bit i of the result belongs to kFaces[i], so a cell open only above
    // and to the east gives 1 + 16 = 17. Changing the order of the table means changing these bits
    // too.
    constexpr int kUp = CChunk::COVER_WIDTH, kEast = CChunk::COVER_WIDTH * CChunk::COVER_WIDTH;
    return ((pAt[kUp] & pHiding) ? 0u : 1u) | ((pAt[-kUp] & pHiding) ? 0u : 2u) | ((pAt[-1] & pHiding) ? 0u : 4u) |
           ((pAt[1] & pHiding) ? 0u : 8u) | ((pAt[kEast] & pHiding) ? 0u : 16u) | ((pAt[-kEast] & pHiding) ? 0u : 32u);
}

// Water is hidden by solid cells and by other water, so no faces are drawn inside a lake.
// Everything else is hidden by solid cells only, so stone under water keeps its faces.
std::uint8_t Hiding(bool pWater)
{
    return pWater ? CChunk::C_COVER_SOLID | CChunk::C_COVER_WATER : CChunk::C_COVER_SOLID;
}

// The open sides pSides (OpenSides' order) of an unturned cube cell, as its face writers draw them one by one.
void UnturnedCube(CBlock& pCell, const CBlockDataBase& pData, CMeshData& pMeshData, unsigned pSides)
{
    // This must come before the table look-up: for 0, countl_zero gives 32 and the index would be
    // -1. For 17 it gives 27, so the index is 4, the east face, the last one drawn.
    if (pSides == 0) return;
    // The face writers leave the code of the last face drawn.
    pCell.directions.textureDirection = kFaces[31 - std::countl_zero(pSides)].code;
    const Vector3 pos = pCell.localVector();
    // The cast is unchecked and relies on the caller having tested isFullBlock().
    static_cast<const CFullBlockData&>(pData).UnturnedFaces(
        pos, pMeshData, pSides, pData.hasMeshCollider && pMeshData.colliderFaces,
        CUtility::ComputeLight(pos, pMeshData.currentChunk, pMeshData.nearLights.span()));
}

// Lets the model import ask for the open state only where the type is a door.
bool IsDoorType(EBlockType pType)
{
    return pType == EBlockType::DoorIron || pType == EBlockType::DoorWood || pType == EBlockType::DoorGold ||
           pType == EBlockType::DoorDia;
}

}  // namespace

// Picks one of four ways: an extra cell only gets a box, a weapon moves its scene object, a model
// copies its meshes, and the rest write faces. The hasBoxCollider tests keep repeated rebuilds
// from making a second box.
void CBlock::SetBlockData(CMeshData& pMeshData)
{
    // A cell with a parent writes no geometry of its own, whatever its description says.
    if (CBlock* parent = parentBlock()) {
        if (parent->blockData && parent->blockData->hasBoxCollider && !hasBoxCollider) CreateBoxCollider(true);
        return;
    }
    // CreateGraphicsData and ImportDataFromModel use blockData without testing it, so this check
    // has to stay ahead of both.
    if (!blockData) return;
    if (auto* model = AsModel(blockData)) {
        // Weapons are not copied into the chunk mesh: their own object is hung under the chunk and
        // takes its layer. The position is set after the parent because it is measured from the
        // chunk.
        if (model->category == EBlockCategory::Weapon) {
            CChunk* owner = chunk ? chunk->owningChunk() : nullptr;
            if (owner && sceneObjectComponent) {
                const engine::Ref<engine::GameObject>& object = sceneObjectComponent->gameObject();
                object->SetLayer(owner->gameObject()->layer());
                object->transform()->SetParent(owner->transform(), false);
                object->transform()->SetLocalPosition(localVector());
            }
            return;
        }
        ImportDataFromModel(pMeshData, model->hasMeshCollider && pMeshData.colliderFaces);
        // The box is made a trigger only if the model also has a mesh collider; without one the
        // box is an ordinary collider.
        if (model->hasBoxCollider && !hasBoxCollider) CreateBoxCollider(model->hasMeshCollider);
        return;
    }
    CreateGraphicsData(pMeshData);
    if (blockData->hasBoxCollider && !hasBoxCollider) CreateBoxCollider(true);
}

namespace {

// What SetBlockData comes to, during a fill, for a cube on its own (not part of a larger block), unturned, filling
// its cell, drawing its collider with its faces and needing no box: the faces the cover leaves open.
bool IsPlainCube(const CBlock& pCell)
{
    // Each condition rules out a case where SetBlockData would do more than write unturned faces.
    // A box collider is acceptable once it exists, since none would be made then. If SetBlockData
    // or CreateGraphicsData gains a new case, this test has to follow.
    const CBlockDataBase* data = pCell.blockData;
    return data && data->isFullBlock() && !pCell.multipleBlocks && !data->hasEmptySpaces &&
           data->hasSameColliderGeometry && (!data->hasBoxCollider || pCell.hasBoxCollider) &&
           pCell.directions.blockDirection == EDirection::Front && pCell.directions.blockRotationX == ERotation::R0 &&
           pCell.directions.blockRotationZ == ERotation::R0;
}

}  // namespace

// Works in two passes: the first reduces each cell to one byte, the second walks those bytes and
// gathers neighbouring plain cubes into runs, so that the buffer grows once per run and not once
// per cube.
void CBlock::FillCellsWhileFilling(std::span<CBlock> pCells, std::span<const std::uint16_t> pOrder,
                                   CMeshData& pMeshData, const std::uint8_t* pCover)
{
    // Each cell's part first: empty, drawn by SetBlockData, or a plain cube with the sides the cover leaves open.
    constexpr std::uint8_t kEmpty = 64, kOther = 65;
    // Masks of six sides take the values 0 to 63, which leaves 64 and 65 free as markers. The
    // array starts uninitialised; only the first count entries are written and read.
    std::array<std::uint8_t, CChunk::TOTAL_BLOCK_COUNT> part;
    // Entries of pOrder beyond the size of the array are ignored.
    const std::size_t count = std::min(pOrder.size(), part.size());
    for (std::size_t at = 0; at < count; ++at) {
        const CBlock& cell = pCells[pOrder[at]];
        // A cell that has a type but no description fails IsPlainCube and becomes kOther;
        // SetBlockData then returns without writing.
        part[at] = !cell.nonEmpty()      ? kEmpty
                   : !IsPlainCube(cell) ? kOther
                                        : static_cast<std::uint8_t>(OpenSides(pCover + CChunk::CoverIndex(cell.x, cell.y, cell.z),
                                                                              Hiding(cell.type == EBlockType::Water01)));
    }
    // Then in order. Plain cubes one after another that write into the same lists (nothing else writing between
    // them) take room for all their faces at once.
    const auto stream = [&pMeshData](const CBlock& pCell) {
        // Bit 0 stands for alpha and bit 1 for collider faces, so an alpha cube with a collider
        // gives 3. The AppendRectangles call below takes the two bits apart again.
        return (pCell.blockData->containsAlpha ? 1 : 0) + (pCell.blockData->hasMeshCollider && pMeshData.colliderFaces ? 2 : 0);
    };
    std::size_t at = 0;
    while (at < count) {
        const std::uint8_t first = part[at];
        // A mask of 0 is a cube covered on all six sides, which writes nothing, just like an empty
        // cell.
        if (first == kEmpty || first == 0) {
            ++at;
            continue;
        }
        // Such a cell writes into the buffer itself, so it is handled in its turn between runs to
        // keep the order of pOrder.
        if (first == kOther) {
            pCells[pOrder[at]].SetBlockData(pMeshData);
            ++at;
            continue;
        }
        const int kind = stream(pCells[pOrder[at]]);
        unsigned faces = 0;
        std::size_t end = at;
        // Measures the run. The first cell always matches its own kind, so end moves past at and
        // the outer loop advances. Empty and buried cells neither count nor end the run: masks 17,
        // 64, 0, 4, 65 give 2 + 1 = 3 faces and stop at the 65.
        for (; end < count; ++end) {
            const std::uint8_t sides = part[end];
            if (sides == kEmpty || sides == 0) continue;
            if (sides == kOther || stream(pCells[pOrder[end]]) != kind) break;
            faces += CFullBlockData::FaceCount(sides);
        }
        // Room is taken for exactly the faces counted above, so the loop below must visit the same
        // cells with the same masks. The light passed here is only a start value; each cell sets
        // its own before writing.
        CMeshData::CRectangles out = pMeshData.AppendRectangles(faces, (kind & 2) != 0, (kind & 1) != 0, 0.0f);
        for (; at < end; ++at) {
            const std::uint8_t sides = part[at];
            if (sides == kEmpty || sides == 0) continue;
            CBlock& cell = pCells[pOrder[at]];
            // The face writers leave the code of the last face drawn.
            cell.directions.textureDirection = kFaces[31 - std::countl_zero(unsigned{sides})].code;
            const Vector3 pos = cell.localVector();
            out.SetLight(CUtility::ComputeLight(pos, pMeshData.currentChunk, pMeshData.nearLights.span()));
            static_cast<const CFullBlockData&>(*cell.blockData).UnturnedFaces(pos, out, sides);
        }
    }
}

// The flag is set even when no chunk owns the cell, so callers that test it ask only once.
void CBlock::CreateBoxCollider(bool pHasTrigger)
{
    if (CChunk* owner = chunk ? chunk->owningChunk() : nullptr) owner->CreateBoxCollider(x, y, z, pHasTrigger);
    hasBoxCollider = true;
}

// Tries the cheapest way first: unturned cubes write their open sides together, buried cells
// return early, and the rest go face by face.
void CBlock::CreateGraphicsData(CMeshData& pMeshData)
{
    const CBlockDataBase& data = *blockData;
    const bool genCol = data.hasMeshCollider && pMeshData.colliderFaces;
    // True means the block has empty spaces, not that the cell holds no block. Such a cell skips
    // the hiding tests and gets the diagonal faces as well.
    const bool isEmpty = HasEmptySpaces(*this);
    const Vector3 pos = localVector();
    const bool water = type == EBlockType::Water01;
    CChunk* owner = chunk ? chunk->owningChunk() : nullptr;

    // Only a rotated solid block turns its neighbour offsets.
    const bool rotated = !isEmpty && (directions.blockDirection != EDirection::Front ||
                                      directions.blockRotationX != ERotation::R0 ||
                                      directions.blockRotationZ != ERotation::R0);

    // During a fill the cover worked out for it answers with one byte, also across the borders (a cell off
    // the six sides hides nothing there, as no cell is found for it); outside a fill the neighbour cell itself.
    const std::uint8_t* cover = owner ? owner->CoverWhileFilling() : nullptr;
    const std::uint8_t hiding = Hiding(water);
    // Both branches must follow the same rule, or a rebuild would differ inside and outside a
    // fill. The second one dereferences owner, so callers check for an owner first.
    const auto hidden = [&](int pX, int pY, int pZ) {
        if (cover && CChunk::InCover(pX, pY, pZ)) return (cover[CChunk::CoverIndex(pX, pY, pZ)] & hiding) != 0;
        const CBlock* n = CellAt(*owner, pX, pY, pZ);
        // An unloaded neighbour, an empty cell or one with empty spaces hides nothing, and water
        // hides only water.
        return n && n->type != EBlockType::None && !HasEmptySpaces(*n) && (water || n->type != EBlockType::Water01);
    };

    // An unturned cube writes its drawn faces together.
    if (!rotated && !isEmpty && data.isFullBlock() && data.hasSameColliderGeometry) {
        unsigned sides = 0;
        if (cover) {
            sides = OpenSides(cover + CChunk::CoverIndex(x, y, z), hiding);
        } else {
            for (int i = 0; i < 6; ++i) {
                const CPosition3& offset = kFaces[i].offset;
                // Without an owning chunk there are no neighbours to ask, so all six bits are set
                // and the mask is 63.
                if (!owner || !hidden(x + offset.x, y + offset.y, z + offset.z)) sides |= 1u << i;
            }
        }
        UnturnedCube(*this, data, pMeshData, sides);
        return;
    }

    // A cell buried among solid cells draws nothing: six bytes answer for the six tests.
    if (cover && !rotated && !isEmpty) {
        constexpr int kUp = CChunk::COVER_WIDTH, kEast = CChunk::COVER_WIDTH * CChunk::COVER_WIDTH;
        const std::uint8_t* at = cover + CChunk::CoverIndex(x, y, z);
        constexpr std::uint8_t solid = CChunk::C_COVER_SOLID;
        // Compares whole bytes, so only plain solid neighbours take this exit. A water cell
        // surrounded by water goes on to the loop, where each face is tested and skipped.
        if (at[1] == solid && at[-1] == solid && at[kUp] == solid && at[-kUp] == solid && at[kEast] == solid &&
            at[-kEast] == solid)
            return;
    }

    const engine::Quaternion rotation = rotated ? directions.GetQuaternion() : engine::Quaternion::identity();
    // A negative value means not computed yet. The light is worked out at the first drawn face and
    // shared by the others, so a cell with every face hidden never pays for it.
    float light = -1.0f;
    for (const SFace& face : kFaces) {
        if (!isEmpty && owner) {
            CPosition3 offset = face.offset;
            // On a turned block a face looks towards another neighbour than its table row says, so
            // the offset turns with the block. The face code stored below stays the unturned one.
            if (rotated) offset = rotation * offset;
            if (hidden(x + offset.x, y + offset.y, z + offset.z)) continue;
        }
        if (light < 0.0f) light = CUtility::ComputeLight(pos, pMeshData.currentChunk, pMeshData.nearLights.span());
        directions.textureDirection = face.code;
        // With matching geometry one call writes both drawing and collider; otherwise the drawing
        // call gets false and the separate collider writer follows.
        if (data.hasSameColliderGeometry) {
            (data.*face.face)(pos, pMeshData, directions, genCol, light);
        } else {
            (data.*face.face)(pos, pMeshData, directions, false, light);
            (data.*face.collider)(pos, pMeshData, directions, genCol);
        }
    }
    if (isEmpty) {
        if (light < 0.0f) light = CUtility::ComputeLight(pos, pMeshData.currentChunk, pMeshData.nearLights.span());
        data.FaceDataLeftFrontDiagonal(pos, pMeshData, directions, genCol, light);
        data.FaceDataLeftBackDiagonal(pos, pMeshData, directions, genCol, light);
        data.FaceDataRightFrontDiagonal(pos, pMeshData, directions, genCol, light);
        data.FaceDataRightBackDiagonal(pos, pMeshData, directions, genCol, light);
    }
}

// Appends each mesh of the model in step: vertices, triangles, normals, then UVs. The later steps
// rely on what the earlier ones wrote for the same mesh.
void CBlock::ImportDataFromModel(CMeshData& pMeshData, bool pHasMeshCollider)
{
    if (!sceneObjectComponent) return;
    CObjectBlockData* model = blockData->asObjectBlock();
    const CSceneObjectComponent& component = *sceneObjectComponent;
    const auto* door = dynamic_cast<const CSceneObjectDoor*>(&component);
    // The open state is asked only for door types. The swing further down also needs the component
    // to be a CSceneObjectDoor, because that supplies the pivot.
    const bool doorOpen = IsDoorType(type) && IsDoorOpen();
    // For a model textureDirection is the yaw it was placed with, not the last face drawn as it is
    // for cubes.
    const float yaw = CUtility::ConvertDirectionIntoFloat(directions.textureDirection);
    const engine::Quaternion yawRotation = engine::Quaternion::Euler(0.0f, yaw, 0.0f);
    // The yaw and the placement rotation are the same for every vertex: turn the axes once.
    const Vector3 axisX = CUtility::Rotate(yawRotation * Vector3(1, 0, 0), directions);
    const Vector3 axisY = CUtility::Rotate(yawRotation * Vector3(0, 1, 0), directions);
    const Vector3 axisZ = CUtility::Rotate(yawRotation * Vector3(0, 0, 1), directions);
    // Lets the vertex loop skip the three multiplications when the axes are exactly unchanged.
    const bool unturned = axisX == Vector3(1, 0, 0) && axisY == Vector3(0, 1, 0) && axisZ == Vector3(0, 0, 1);
    const Vector3 doorAngles = doorOpen && door ? CUtility::Rotate(CUtility::rotateYPlus90, directions) : Vector3();
    const Vector3 cell = localVector();

    for (int i = 0; i < component.NumOfMeshes(); ++i) {
        const std::shared_ptr<engine::Mesh> mesh = component.GetSharedMesh(i);
        // A missing mesh is skipped but keeps its number, as position and UV offsets are looked up
        // by the same index.
        if (!mesh) continue;
        // Both bases are read before anything is appended, as mesh indices count from 0. With 240
        // drawn and 100 collider vertices already present, index 5 becomes 245 and 105.
        const auto base = static_cast<std::int32_t>(pMeshData.vertices.size());
        const auto colBase = static_cast<std::int32_t>(pMeshData.colVertices.size());

        Vector3 o = component.GetPosOffset(i);
        // Turns the part's offset by the model's yaw, before ComputeOffset turns it by the block
        // direction. An offset of (1, 0, 2) becomes (2, 0, 1) for Right, (-2, 0, 1) for Left and
        // (-1, 0, -2) for Back.
        switch (directions.textureDirection) {
            case EDirection::Right: o = Vector3(o.z, o.y, o.x); break;
            case EDirection::Left: o = Vector3(-o.z, o.y, o.x); break;
            case EDirection::Back: o = Vector3(-o.x, o.y, -o.z); break;
            default: break;
        }
        // The sign flips only for a block direction of Right combined with a yaw of Left or Right.
        // Offset (1, 0, 2) with both set to Right is first (2, 0, 1) and then (-1, 0, -2).
        const int inverse = directions.blockDirection == EDirection::Right &&
                                    (directions.textureDirection == EDirection::Left ||
                                     directions.textureDirection == EDirection::Right)
                                ? -1
                                : 1;
        const Vector3 off = ComputeOffset(o, directions.blockDirection, inverse);

        const std::vector<Vector3>& source = mesh->vertices();
        Vector3* out = pMeshData.vertices.Append(source.size());
        Vector3* colOut = pHasMeshCollider ? pMeshData.colVertices.Append(source.size()) : nullptr;
        for (std::size_t k = 0; k < source.size(); ++k) {
            Vector3 v = source[k];
            // The order of steps matters: the door swings about its pivot in the model's own
            // space, then the torch shift, then the turn, and last the move to the cell.
            if (doorOpen && door) v = CUtility::RotateVectorAroundPivot(v, door->pivot(), doorAngles);
            if (type == EBlockType::Torch) {
                // A leaning torch is moved a quarter of a block sideways, in model space, so the
                // shift is turned along with the vertex below.
                if (directions.blockRotationZ == ERotation::R315) v.x -= 0.25f;
                else if (directions.blockRotationZ == ERotation::R45) v.x += 0.25f;
                if (directions.blockRotationX == ERotation::R315) v.z += 0.25f;
                else if (directions.blockRotationX == ERotation::R45) v.z -= 0.25f;
            }
            if (!unturned) v = axisX * v.x + axisY * v.y + axisZ * v.z;
            const Vector3 p = cell + off + v;
            out[k] = p;
            if (colOut) colOut[k] = p;
        }
        // Covers the vertices from base on, so it has to follow the loop that fills them.
        pMeshData.ExtendDrawnBounds(static_cast<std::size_t>(base), false);
        const std::size_t firstIndex = pMeshData.triangles.size();
        // Submeshes are joined into one triangle list; their division is not kept.
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const std::vector<std::uint32_t>& indices = mesh->GetIndices(s);
            std::int32_t* tris = pMeshData.triangles.Append(indices.size());
            std::int32_t* colTris = pHasMeshCollider ? pMeshData.colTriangles.Append(indices.size()) : nullptr;
            for (std::size_t k = 0; k < indices.size(); ++k) {
                tris[k] = base + static_cast<std::int32_t>(indices[k]);
                if (colTris) colTris[k] = colBase + static_cast<std::int32_t>(indices[k]);
            }
        }
        // Needs this mesh's vertices and triangles in place. The span starts at firstIndex to
        // leave out earlier cells, and data() is read only now because appending may move the
        // storage.
        pMeshData.AddSmoothNormals(static_cast<std::size_t>(base),
                                   {pMeshData.triangles.data() + firstIndex, pMeshData.triangles.size() - firstIndex});
        // A torch is drawn at full light whatever is around it; other models use one value for the
        // whole cell.
        const float light = type == EBlockType::Torch
                                ? 1.0f
                                : CUtility::ComputeLight(cell, pMeshData.currentChunk, pMeshData.nearLights.span());
        const engine::Vector2 uvOffset = model ? model->GetUVOffset(i) : engine::Vector2();
        pMeshData.AddUVs(std::span<const engine::Vector2>(mesh->uv()), uvOffset, false, light);
    }
}

// Reaches one step over a single chunk face: from x = 9, an offset of (1, 0, 0) gives the right
// neighbour's cell at x = 0, but leaving on two axes gives null. The returned cell may be empty,
// so callers must test its type.
CBlock* CBlock::GetBlockWithRotation(const CPosition3& pPos, const CQuatertion& pRotation) const
{
    CChunk* owner = chunk ? chunk->owningChunk() : nullptr;
    if (!owner) return nullptr;
    const CPosition3 p = pRotation.haveValue ? pRotation.quaternion * pPos : pPos;
    return CellAt(*owner, x + p.x, y + p.y, z + p.z);
}

// Back is a half turn and ignores pInverseZ; Left and Right swap x and z and multiply both by it.
// With 1, (1, 0, 2) gives (-2, 0, 1) for Left and (2, 0, 1) for Right. Other directions return the
// offset unchanged.
engine::Vector3 CBlock::ComputeOffset(const engine::Vector3& pOffset, EDirection pDirection, int pInverseZ)
{
    const auto k = static_cast<float>(pInverseZ);
    switch (pDirection) {
        case EDirection::Back: return {-pOffset.x, pOffset.y, -pOffset.z};
        case EDirection::Left: return {-pOffset.z * k, pOffset.y, pOffset.x * k};
        case EDirection::Right: return {pOffset.z * k, pOffset.y, pOffset.x * k};
        default: return pOffset;
    }
}
