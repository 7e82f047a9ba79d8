/*
 * Keeps the player's state as plain numbers and lists that the JSON macro names one by one, so
 * that the record can be written and read as JSON. The accessors build engine vectors and
 * quaternions from the floats, and the overloads with an argument take them apart again.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "blocks/EBlockType.h"
#include "engine/core/Math.h"
#include "world/storage/JsonSerializableBase.h"

/// An inventory entry as stored next to its item type.
struct SInventoryItem
{
    bool inBottomBar = false;
    bool isEquipped = false;
    int amount = 0;

    friend bool operator==(const SInventoryItem&, const SInventoryItem&) = default;
    VM_JSON_FIELDS(SInventoryItem, inBottomBar, isEquipped, amount)
};

/// The "player" file: where the player stands and looks, health, food, armour, inventory and hotbar.
class CSerializedPlayer : public JsonSerializableBase
{
public:
    // Sets the length of bottomBarItems, and so how many hotbar entries the record holds.
    static constexpr int BOTTOM_BAR_SLOTS = 7;

    float x = 0.0f, y = 0.0f, z = 0.0f;
    // A quaternion in the order x, y, z, w. The default (0, 0, 0, 1) is the identity, so a fresh
    // record already holds a usable rotation.
    float rx = 0.0f, ry = 0.0f, rz = 0.0f, rw = 1.0f;
    float crx = 0.0f, cry = 0.0f, crz = 0.0f, crw = 1.0f;
    std::int16_t health = 0;
    std::int16_t food = 0;
    std::int16_t armor = 0;
    // Runs parallel to inventoryItemsValues: entry i here is the type of entry i there, so both
    // lists must grow and shrink together.
    std::vector<EBlockType> inventoryItemsKeys;
    std::vector<SInventoryItem> inventoryItemsValues;
    std::array<EBlockType, BOTTOM_BAR_SLOTS> bottomBarItems{};
    int bottomBarItemSelected = 0;

    VM_JSON_FIELDS(CSerializedPlayer, x, y, z, rx, ry, rz, rw, crx, cry, crz, crw, health, food, armor,
                   inventoryItemsKeys, inventoryItemsValues, bottomBarItems, bottomBarItemSelected)

    /// Empty inventory lists and a hotbar of empty slots.
    CSerializedPlayer& Init();

    engine::Vector3 position() const { return {x, y, z}; }
    void position(const engine::Vector3& pValue);
    engine::Quaternion rotation() const { return {rx, ry, rz, rw}; }
    void rotation(const engine::Quaternion& pValue);
    engine::Quaternion cameraRotation() const { return {crx, cry, crz, crw}; }
    void cameraRotation(const engine::Quaternion& pValue);

    void Save(const std::string& pFilePath) const override { SaveToJson(*this, pFilePath); }
    static std::unique_ptr<CSerializedPlayer> Load(const std::string& pFilePath)
    {
        return LoadFromJson<CSerializedPlayer>(pFilePath);
    }
};
