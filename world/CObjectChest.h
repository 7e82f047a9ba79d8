#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "world/storage/CSerializedChests.h"

/// The contents of one placed chest: its stacks, at most one per type when filled through the chest menu,
/// in the order they came in, and the chest's cell. Lives in the world's chest table. Main thread only.
class CObjectChest
{
public:
    explicit CObjectChest(const engine::Vector3& pPosition) : position(pPosition) {}
    CObjectChest(const engine::Vector3& pPosition, std::vector<ChestItem> pItems)
        : items(std::move(pItems)), position(pPosition)
    {
    }

    std::vector<ChestItem> items;
    engine::Vector3 position;

    /// Adds the pieces to the stack of their type, or appends a new stack.
    void AddItem(const ChestItem& pItem);
    /// Takes the first stack of the item's type out.
    void RemoveItem(const ChestItem& pItem);
    /// The first stack of the type, or nullptr.
    const ChestItem* GetItemOfType(EBlockType pType) const;
    /// Whether the chest holds a stack of the type.
    bool Holds(EBlockType pType) const { return GetItemOfType(pType) != nullptr; }
    /// The record's entry: a copy of the stacks, which the worker writes while the player may change the
    /// chest.
    CSerializedChest Save() const;

    /// "Chest: " and each stack's text followed by ",".
    std::string ToString() const;
    /// Same place (within rounding) and every stack of this one held alike by the other.
    bool operator==(const CObjectChest& pOther) const;
};

/// "type [amount]".
std::string ToString(const ChestItem& pItem);
