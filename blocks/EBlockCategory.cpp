/*
 * Maps a block category to its text, going from known members to their names and from other values
 * to their number.
 */
#include "blocks/EBlockCategory.h"

std::string ToString(EBlockCategory pCategory)
{
    switch (pCategory)
    {
    case EBlockCategory::None:
        return "None";
    case EBlockCategory::Armor:
        return "Armor";
    case EBlockCategory::Block:
        return "Block";
    case EBlockCategory::Food:
        return "Food";
    case EBlockCategory::Weapon:
        return "Weapon";
    case EBlockCategory::CraftItem:
        return "CraftItem";
    }
    // Reached by a value that is not a listed member: Armor and Block combined make 3, which comes
    // out as "3".
    return std::to_string(static_cast<int>(pCategory));
}
