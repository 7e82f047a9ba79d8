/*
 * Maps a menu id to its text.
 */
#include "player/menus/ENonpauseMenu.h"

std::string ToString(ENonpauseMenu pId)
{
    switch (pId)
    {
    case ENonpauseMenu::None:
        return "None";
    case ENonpauseMenu::Crossmenu:
        return "Crossmenu";
    case ENonpauseMenu::ChestMenu:
        return "ChestMenu";
    }
    // Reached by values cast from other numbers: 7 gives "7".
    return std::to_string(static_cast<int>(pId));
}
