/*
 * Draws the held item and moves it. SetBlock settles what is held, either as a model instance or
 * as block data, and UpdateMesh then turns that into a posed model or into faces in meshData. The
 * motions are separate from the drawing: they run one tween per axis around the rest position
 * taken in Awake, and canAnimate keeps a second motion from starting over a running one.
 */
#include "player/CInHandChunk.h"

#include "blocks/CConfigBlocks.h"
#include "blocks/CObjectBlockData.h"
#include "blocks/CSceneObjectComponent.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void CInHandChunk::Awake()
{
    CChunk::Awake();
    // UpdateMesh does nothing until this builder exists.
    meshData = std::make_unique<CMeshData>();
    orig = transform()->localPosition();
}

void CInHandChunk::OnDestroy()
{
    CancelMotion();
}

bool CInHandChunk::torchLit() const
{
    return torchLightGO && torchLightGO->activeSelf();
}

void CInHandChunk::DestroyModel()
{
    if (blockSceneObject) engine::Object::Destroy(blockSceneObject);
    blockSceneObject = nullptr;
}

void CInHandChunk::SetBlock(const CBlockDataBase* pData)
{
    // The old model has to go first, because UpdateMesh draws faces only when blockSceneObject is
    // null.
    DestroyModel();
    blockData = nullptr;
    // The cast also yields null for a null pData, so an empty hand takes the else branch and
    // leaves blockData null.
    if (const auto* model = dynamic_cast<const CObjectBlockData*>(pData))
    {
        // A weapon shows its own animated model instead.
        if (model->category == EBlockCategory::Weapon)
        {
            if (torchLightGO) torchLightGO->SetActive(false);
            // With neither model nor blockData set, this clears the mesh, so the previous item's
            // faces disappear.
            UpdateMesh();
            return;
        }
        blockData = model;
        if (model->sceneObject)
        {
            blockSceneObject = engine::Object::Instantiate(model->sceneObject, transform());
            blockSceneObject->SetLayer(gameObject()->layer());
            const engine::Ref<engine::Transform> root = blockSceneObject->transform();
            // Reaches the direct children only; objects nested deeper in the model keep their own
            // layer.
            for (int i = 0; i < root->childCount(); ++i)
                root->GetChild(i)->gameObject()->SetLayer(gameObject()->layer());
            // The same cell, one unit up, that UpdateMesh uses for block faces, so models and
            // blocks sit at the same height.
            blockSceneObject->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
            if (engine::Ref<CSceneObjectComponent> component =
                    blockSceneObject->GetComponent<CSceneObjectComponent>())
                for (int i = 0; i < component->NumOfMeshes(); ++i)
                    component->SetMeshUV(i, model->GetUVOffset(i));
        }
    }
    else
        blockData = pData;
    if (torchLightGO) torchLightGO->SetActive(blockData && blockData->type == EBlockType::Torch);
    UpdateMesh();
}

void CInHandChunk::RemoveBlock()
{
    DestroyModel();
    blockData = nullptr;
    if (torchLightGO) torchLightGO->SetActive(false);
    UpdateMesh();
}

void CInHandChunk::UpdateMesh()
{
    if (!meshData) return;
    meshData->Clear();
    if (blockSceneObject)
    {
        const float y =
            blockData && blockData->category == EBlockCategory::Weapon
                ? 90.0f
                : static_cast<float>(CConfigBlocks::GetAngleFromDirection(placement.blockDirection));
        // Keeps the model's own x tilt, replaces the yaw with the placement's angle and zeroes the
        // roll.
        const engine::Vector3 euler = blockSceneObject->transform()->localEulerAngles();
        blockSceneObject->transform()->SetLocalRotation(engine::Quaternion::Euler(euler.x, y, 0.0f));
        // Hands over the cleared mesh, so no faces of an earlier block show around the model.
        SetMesh(meshData.get(), false);
        return;
    }
    if (blockData)
    {
        const engine::Vector3 cell(0.0f, 1.0f, 0.0f);
        const float light = -1.0f;
        blockData->FaceDataUp(cell, *meshData, placement, false, light);
        blockData->FaceDataDown(cell, *meshData, placement, false, light);
        blockData->FaceDataNorth(cell, *meshData, placement, false, light);
        blockData->FaceDataSouth(cell, *meshData, placement, false, light);
        blockData->FaceDataEast(cell, *meshData, placement, false, light);
        blockData->FaceDataWest(cell, *meshData, placement, false, light);
        // Blocks with empty spaces get four diagonal faces in addition to the six sides.
        if (blockData->hasEmptySpaces)
        {
            blockData->FaceDataLeftFrontDiagonal(cell, *meshData, placement, false, light);
            blockData->FaceDataLeftBackDiagonal(cell, *meshData, placement, false, light);
            blockData->FaceDataRightFrontDiagonal(cell, *meshData, placement, false, light);
            blockData->FaceDataRightBackDiagonal(cell, *meshData, placement, false, light);
        }
    }
    SetMesh(meshData.get(), false);
}

void CInHandChunk::CancelMotion()
{
    moveX.Cancel();
    moveY.Cancel();
    moveZ.Cancel();
}

void CInHandChunk::AnimateUsingObject(bool pIsAttacking)
{
    CancelMotion();
    // An interrupted sway can leave this false, and AnimateMovingObject would then return at once.
    canAnimate = true;
    // The default useOffset moves only z, so an x or y shift left by a sway would otherwise
    // remain.
    transform()->SetLocalPosition(orig);
    AnimateMovingObject(useOffset, pIsAttacking ? attackUseSpeed : buildUseSpeed);
}

void CInHandChunk::AnimateMovingObject(engine::Vector3 pOffset, float pSeconds)
{
    if (!canAnimate) return;
    // The tween callbacks test this reference before touching the object, since they may run after
    // it is gone.
    const engine::Ref<CInHandChunk> self(this);
    // Each moving axis goes out and back; the last one home re-arms the hand.
    const float deltas[3] = {pOffset.x, pOffset.y, pOffset.z};
    engine::Tween* tweens[3] = {&moveX, &moveY, &moveZ};
    for (int a = 0; a < 3; ++a)
    {
        if (deltas[a] == 0.0f) continue;
        // Taken from orig and not from the current position, so repeated motions cannot drift.
        const float rest = orig[a];
        const int axisIndex = a;
        auto set = [self, axisIndex](float pValue)
        {
            if (!self) return;
            // Reads the current position and changes one axis only, which lets the tweens of the
            // other axes run at the same time.
            engine::Vector3 p = self->transform()->localPosition();
            p[axisIndex] = pValue;
            self->transform()->SetLocalPosition(p);
        };
        // Points at the member handle, so the return half replaces the outward one there and
        // CancelMotion can stop either. With rest 1.0, delta 0.3 and 0.2 seconds, the axis goes to
        // 1.3 and is back at 1.0 after 0.4 seconds.
        engine::Tween* tween = tweens[a];
        *tween = engine::tween::Value(gameObject(), transform()->localPosition()[a], rest + deltas[a],
                                      pSeconds, set)
                     .OnComplete(
                         [self, set, rest, deltas, axisIndex, pSeconds, tween]
                         {
                             if (!self) return;
                             *tween = engine::tween::Value(self->gameObject(), rest + deltas[axisIndex], rest,
                                                           pSeconds, set)
                                          .OnComplete(
                                              [self]
                                              {
                                                  if (!self) return;
                                                  // Set before the callback, so a motion started from
                                                  // onMotionEnd is accepted.
                                                  self->canAnimate = true;
                                                  if (self->onMotionEnd) self->onMotionEnd();
                                              });
                         });
    }
    canAnimate = false;
}
