/*
 * Builds the start inventory and hotbar of each game mode and hands out the table for a mode. Each
 * table is a function-local static, filled on the first call and then kept until the program ends,
 * so the pointers from ForMode stay valid. Survival is listed by hand, while creative and both
 * editors take their items from EveryType.
 */
#include "player/CConfigPlayer.h"

namespace
{
using T = EBlockType;

// Walks the values 0 to 255 in rising order and keeps the defined ones, so a new block type in
// that range joins these inventories without a change here. DarkMaterial goes to the editors only.
CConfigPlayer::Inventory EveryType(bool pWithDarkMaterial)
{
    CConfigPlayer::Inventory items;
    for (int value = 0; value <= 255; ++value)
    {
        const auto type = static_cast<T>(value);
        if (!IsDefined(type) || type == T::None || type == T::Placeholder) continue;
        if (type == T::DarkMaterial && !pWithDarkMaterial) continue;
        items.push_back({type, SInventoryItem{false, false, CConfigPlayer::C_ITEM_COUNT}});
    }
    return items;
}

CConfigPlayer::SModeTable EditorTable()
{
    return {EveryType(true), {T::StonePickAxe, T::GreyBrick, T::PlankBigOak, T::RedBrick, T::Stones}};
}
} // namespace

const CConfigPlayer::SModeTable& CConfigPlayer::SurvivalMode()
{
    // Each hotbar type is also in the inventory list; the arrows and the stones start in the
    // inventory alone.
    static const SModeTable table = {{{T::PlankWood, {false, false, 100}},
                                      {T::StoneSword, {false, false, 1}},
                                      {T::StoneBow, {false, false, 1}},
                                      {T::StoneArrow, {false, false, 30}},
                                      {T::StoneAxe, {false, false, 1}},
                                      {T::Torch, {false, false, 8}},
                                      {T::Stones, {false, false, 20}}},
                                     {T::PlankWood, T::StoneSword, T::StoneAxe, T::StoneBow, T::Torch}};
    return table;
}

const CConfigPlayer::SModeTable& CConfigPlayer::CreativeMode()
{
    static const SModeTable table = {
        EveryType(false),
        {T::StonePickAxe, T::GreyBrick, T::PlankBigOak, T::RedBrick, T::Stones, T::DoorIron, T::WoodSpikes}};
    return table;
}

const CConfigPlayer::SModeTable& CConfigPlayer::EditorPoi()
{
    static const SModeTable table = EditorTable();
    return table;
}

const CConfigPlayer::SModeTable& CConfigPlayer::EditorMap()
{
    static const SModeTable table = EditorTable();
    return table;
}

// A mode without a case gives null, so the caller has to test the result before using it.
const CConfigPlayer::SModeTable* CConfigPlayer::ForMode(EGameMode pMode)
{
    switch (pMode)
    {
    case EGameMode::SurvivalMode:
        return &SurvivalMode();
    case EGameMode::CreativeMode:
        return &CreativeMode();
    case EGameMode::EditorPoi:
        return &EditorPoi();
    case EGameMode::EditorMap:
        return &EditorMap();
    default:
        return nullptr;
    }
}
