#pragma once

#include <string>
#include <vector>

#include "blocks/CBlockDataBase.h"
#include "engine/scene/Ref.h"
#include "gamecore/CPosition3.h"

namespace engine
{
class GameObject;
}
class CSceneObjectComponent;

/// A block drawn from a packaged model ("Prefabs/<name>") instead of atlas tiles: flags, doors,
/// tables, torches, spikes and every tool and weapon. The chunk builder copies the model's mesh
/// parts into the chunk mesh, each part moved on the atlas by its own offset.
class CObjectBlockData : public CBlockDataBase
{
public:
    /// The loaded model template, null when it is missing.
    engine::Ref<engine::GameObject> sceneObject;
    /// The model component at the template's root, null when missing.
    engine::Ref<CSceneObjectComponent> sceneObjectComponent;
    /// Atlas offset of each mesh part, in tiles.
    std::vector<engine::Vector2> UVOffsets;
    /// The icon tile, also the tile of `texture`.
    CPosition2 spritePos;
    /// The cells the object covers, relative to its main cell.
    std::vector<CPosition3> blockPositions;
    CPosition3 mainBlockPosition;

    CObjectBlockData(CPosition2 pSpritePos, std::vector<engine::Vector2> pUVOffsets,
                     const std::string& pModelName, const SBlockInfo& pBlockInfo,
                     std::vector<CPosition3> pBlockPositions, int pMainBlockIndex);
    /// A one-cell object.
    CObjectBlockData(CPosition2 pSpritePos, std::vector<engine::Vector2> pUVOffsets,
                     const std::string& pModelName, const SBlockInfo& pBlockInfo);

    /// Loads the model template again (after the engine released every object, as tests do).
    virtual void ReloadModels();

    /// The atlas offset of part pIndex in texture units; (0, 0) with a warning outside the list.
    engine::Vector2 GetUVOffset(int pIndex) const;

    engine::Rect texRect() const override { return TileRect(spritePos); }
    engine::Rect spriteRect() const override { return TileRect(spritePos); }
    CPosition2 TexturePosition(EDirection) const override { return spritePos; }

    /// The model component of the template "Prefabs/<pName>", null when missing.
    static engine::Ref<CSceneObjectComponent> LoadModel(const std::string& pName,
                                                        engine::Ref<engine::GameObject>* pObject = nullptr);

private:
    std::string mModelName;
};
