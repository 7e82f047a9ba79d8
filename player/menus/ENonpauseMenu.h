#pragma once

#include <cstdint>
#include <string>

/// Ids of the non-pausing manager's menus.
enum class ENonpauseMenu : std::int32_t
{
    None = 0,
    Crossmenu = 1,
    ChestMenu = 2,
};

/// The member name of an id; the number as text for a value without a name.
std::string ToString(ENonpauseMenu pId);
