#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "blocks/CBlockDataBase.h"
#include "blocks/EBlockCategory.h"
#include "blocks/EBlockType.h"
#include "blocks/EDamageType.h"
#include "blocks/EWeaponMaterial.h"
#include "gamecore/EDirection.h"

namespace engine
{
class Sprite;
}

/// The block registry: what every block and item type is (its description, category, damage
/// material and food value). The tables are built on first use; Init copies them into arrays
/// indexed by the type byte for the per-cell lookups. Main thread only.
class CConfigBlocks
{
public:
    static constexpr float C_TILE_SIZE = CBlockDataBase::C_TILE_SIZE;
    static constexpr float C_TILE_HALF_SIZE = CBlockDataBase::C_TILE_HALF_SIZE;

    /// Fills the lookup arrays and cuts every description's sprite and texture; once per run.
    static void Init();
    /// Drops the textures and sprites every description has cut (the game scene's end).
    static void ClearCache();
    /// Loads every model template again; for runs that released every scene object (tests).
    static void ReloadModels();
    /// Whether Init has run.
    static bool isInitialized();

    /// The type's description after Init; null for None and for a byte that names no described type.
    static CBlockDataBase* GetBlockData(EBlockType pType);
    /// None for None and Placeholder; else the category table's entry.
    static EBlockCategory GetBlockCategory(EBlockType pType);
    /// The damage material from the lookup array (filled by Init); None when it holds none.
    static EDamageType GetDamageType(EBlockType pType);
    /// The food value, 0 for a type without one.
    static int GetFoodData(EBlockType pType);
    /// The icon sprite of the type's description; null when it has none.
    static std::shared_ptr<engine::Sprite> GetBlockSprite(EBlockType pType);
    /// The types of one category, in table order.
    static std::vector<EBlockType> GetItemsByCategory(EBlockCategory pCategory);
    /// The 161 types of the category table in its order.
    static std::vector<EBlockType> GetAllItems();
    /// One type of the category chosen uniformly by the engine's random source; None for a category without
    /// types.
    static EBlockType GetRandomBlock(EBlockCategory pCategory);
    /// Whether the type is drawn from a model (false for every type before Init).
    static bool HasBlockSceneObjectModel(EBlockType pType);
    static bool IsBlockSpikes(EBlockType pType);
    static bool IsBlockDoor(EBlockType pType);
    /// Food, Armor and CraftItem, whose descriptions are flat pictures.
    static bool IsBlockBillboard(EBlockCategory pCategory);
    /// Deadbush, the mushrooms, the sapling and the wheat stages (values 34..40).
    static bool IsBlockPlantOrMushroom(EBlockType pType);
    /// Yaw in degrees of a block facing that way.
    static int GetAngleFromDirection(EDirection pDirection);
    /// The tool material of a type; Stone for every type that is no iron, gold or diamond tool.
    static EWeaponMaterial GetWeaponType(EBlockType pType);

    /// Every description with its type, in the order they were made (162 entries).
    static const std::vector<std::pair<EBlockType, std::unique_ptr<CBlockDataBase>>>& blocks();
    /// The category table in its order (161 entries).
    static const std::vector<std::pair<EBlockType, EBlockCategory>>& categories();
    /// The food table in its order (9 entries).
    static const std::vector<std::pair<EBlockType, int>>& foodData();
    /// The damage-material table (98 entries until Init empties it).
    static const std::vector<std::pair<EBlockType, EDamageType>>& damageTypes();
};
