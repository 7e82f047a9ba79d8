#pragma once

#include <memory>
#include <string>
#include <vector>

#include "blocks/EBlockType.h"
#include "engine/core/Math.h"
#include "gamecore/CPosition3.h"
#include "world/storage/JsonSerializableBase.h"

/// One stack in a chest.
struct ChestItem
{
    EBlockType type = EBlockType::None;
    int amount = 0;

    friend bool operator==(const ChestItem&, const ChestItem&) = default;
    VM_JSON_FIELDS(ChestItem, type, amount)
};

/// One chest: its stacks and where it stands.
struct CSerializedChest
{
    std::vector<ChestItem> items;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    engine::Vector3 position() const { return {x, y, z}; }
    void position(const engine::Vector3& pPosition)
    {
        x = pPosition.x;
        y = pPosition.y;
        z = pPosition.z;
    }

    friend bool operator==(const CSerializedChest&, const CSerializedChest&) = default;
    VM_JSON_FIELDS(CSerializedChest, items, x, y, z)
};

/// The chests of a world; stored inside the world record.
class CSerializedChests : public JsonSerializableBase
{
public:
    std::vector<CSerializedChest> chests;

    VM_JSON_FIELDS(CSerializedChests, chests)

    CSerializedChests& Init()
    {
        chests.clear();
        return *this;
    }
    /// Each chest's position rounded half to even.
    std::vector<CPosition3> GetChestsPositions() const;

    void Save(const std::string& pFilePath) const override { SaveToJson(*this, pFilePath); }
};
