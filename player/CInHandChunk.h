#pragma once

#include <functional>
#include <memory>

#include "blocks/CMeshData.h"
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "gamecore/SDirectionInfo.h"
#include "world/CChunk.h"

class CBlockDataBase;

namespace engine
{
class GameObject;
}

/// The held item that is not a weapon (blocks, food, armour, materials, torches, model-drawn objects),
/// drawn as one chunk cell in front of the camera with its own mesh builder, and the hand's motions: a
/// push forward when the item is used and a gentle sway while the player stands or walks. The end of
/// each motion re-arms the hand.
class CInHandChunk : public CChunk
{
public:
    /// The light shown while a torch is held; set by the scene.
    engine::Ref<engine::GameObject> torchLightGO;
    /// Seconds of each half of the use motion when placing, and when striking or eating.
    float buildUseSpeed = 0.05f;
    float attackUseSpeed = 0.2f;
    /// How far a use pushes the item forward.
    engine::Vector3 useOffset{0.0f, 0.0f, 0.3f};
    /// The placement facing and rotations of the player state, which the held block shows.
    SDirectionInfo placement;
    /// Runs when a motion is back at rest: the hand may strike and place again.
    std::function<void()> onMotionEnd;

    /// The item drawn, or null.
    const CBlockDataBase* blockData = nullptr;
    /// The model instance of a model-drawn item.
    engine::Ref<engine::GameObject> blockSceneObject;
    /// The rest position of every motion, the local position at wake-up.
    engine::Vector3 orig{0, 0, 0};
    /// No motion runs.
    bool canAnimate = true;

    void Awake() override;
    void OnDestroy() override;

    /// Shows an item; null empties the hand.
    void SetBlock(const CBlockDataBase* pData);
    void RemoveBlock();
    /// Rebuilds the held item's mesh (also after the placement orientation changed).
    void UpdateMesh() override;
    /// The push forward and back of a use: slow for striking and eating, quick for placing. It interrupts
    /// a sway.
    void AnimateUsingObject(bool pIsAttacking);
    /// Moves out by pOffset and back, pSeconds each way; nothing while another motion runs.
    void AnimateMovingObject(engine::Vector3 pOffset, float pSeconds);
    bool torchLit() const;

private:
    void DestroyModel();
    void CancelMotion();

    std::unique_ptr<CMeshData> meshData;
    engine::Tween moveX;
    engine::Tween moveY;
    engine::Tween moveZ;
};
