/*
 * Keeps a chest's stacks in one list that is searched from the front by type, so the first match
 * is the one topped up, removed or returned.
 */
#include "world/CObjectChest.h"

#include <algorithm>

void CObjectChest::AddItem(const ChestItem& pItem)
{
    for (ChestItem& stack : items)
        if (stack.type == pItem.type)
        {
            stack.amount += pItem.amount;
            return;
        }
    items.push_back(pItem);
}

void CObjectChest::RemoveItem(const ChestItem& pItem)
{
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const ChestItem& pStack) { return pStack.type == pItem.type; });
    // The whole stack goes, whatever amount pItem carries, and an absent type changes nothing.
    // Erasing moves later stacks, so pointers from GetItemOfType must not be kept across it.
    if (found != items.end()) items.erase(found);
}

const ChestItem* CObjectChest::GetItemOfType(EBlockType pType) const
{
    for (const ChestItem& stack : items)
        if (stack.type == pType) return &stack;
    return nullptr;
}

CSerializedChest CObjectChest::Save() const
{
    CSerializedChest entry;
    entry.items = items;
    entry.position(position);
    return entry;
}

std::string CObjectChest::ToString() const
{
    std::string text = "Chest: ";
    // The leading :: is needed because the member ToString hides the free function.
    for (const ChestItem& stack : items)
        text += ::ToString(stack) + ",";
    return text;
}

bool CObjectChest::operator==(const CObjectChest& pOther) const
{
    const engine::Vector3 d = position - pOther.position;
    // Compares squared lengths, so the limit is a distance of about 0.00001.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 9.9999994e-11f) return false;
    return std::all_of(
        items.begin(), items.end(),
        [&](const ChestItem& pStack)
        { return std::find(pOther.items.begin(), pOther.items.end(), pStack) != pOther.items.end(); });
}

std::string ToString(const ChestItem& pItem)
{
    return ToString(pItem.type) + " [" + std::to_string(pItem.amount) + "]";
}
