/*
 * Builds a block description around a model template: the constructor loads the template, keeps
 * both it and its root component, and picks the main cell out of the covered ones. The model name
 * is stored so that ReloadModels can repeat the load through the same LoadModel call. The offsets
 * stay in tiles until GetUVOffset scales them.
 */
#include "blocks/CObjectBlockData.h"

#include "blocks/CSceneObjectComponent.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

CObjectBlockData::CObjectBlockData(CPosition2 pSpritePos, std::vector<engine::Vector2> pUVOffsets,
                                   const std::string& pModelName, const SBlockInfo& pBlockInfo,
                                   std::vector<CPosition3> pBlockPositions, int pMainBlockIndex)
    : UVOffsets(std::move(pUVOffsets)), spritePos(pSpritePos), blockPositions(std::move(pBlockPositions)),
      mModelName(pModelName)
{
    mObjectBlock = true;
    sceneObjectComponent = LoadModel(pModelName, &sceneObject);
    // Models take neither the alpha nor the rebuild flag: they always go into the opaque mesh.
    TakeBlockInfo(pBlockInfo, false, false);
    // The bounds-checked lookup throws for an empty list or a bad index; a negative one turns into
    // a huge unsigned value and throws too.
    mainBlockPosition = blockPositions.at(static_cast<std::size_t>(pMainBlockIndex));
}

// Main index 0 matches the single cell at the origin, so the lookup in the other constructor
// succeeds.
CObjectBlockData::CObjectBlockData(CPosition2 pSpritePos, std::vector<engine::Vector2> pUVOffsets,
                                   const std::string& pModelName, const SBlockInfo& pBlockInfo)
    : CObjectBlockData(pSpritePos, std::move(pUVOffsets), pModelName, pBlockInfo, {CPosition3(0, 0, 0)}, 0)
{
}

engine::Ref<CSceneObjectComponent> CObjectBlockData::LoadModel(const std::string& pName,
                                                               engine::Ref<engine::GameObject>* pObject)
{
    const engine::Ref<engine::GameObject> model = engine::Templates::Load("Prefabs/" + pName);
    // Written before the null check, so a failed load clears the caller's old reference.
    if (pObject) *pObject = model;
    if (!model) return {};
    return model->GetComponent<CSceneObjectComponent>();
}

void CObjectBlockData::ReloadModels()
{
    sceneObjectComponent = LoadModel(mModelName, &sceneObject);
}

engine::Vector2 CObjectBlockData::GetUVOffset(int pIndex) const
{
    // The sign is tested before the cast, which would wrap a negative index.
    if (pIndex < 0 || static_cast<std::size_t>(pIndex) >= UVOffsets.size())
    {
        engine::log::Warning("Index je mimo rozsah nactenych uv!");
        return {0.0f, 0.0f};
    }
    const engine::Vector2& offset = UVOffsets[static_cast<std::size_t>(pIndex)];
    return {offset.x * C_TILE_SIZE, offset.y * C_TILE_SIZE};
}
