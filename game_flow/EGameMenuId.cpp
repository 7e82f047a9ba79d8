/*
 * Turns a menu id into the text of its enumerator through a switch whose cases a local macro
 * writes, so label and text come from one token.
 */
#include "game_flow/EGameMenuId.h"

std::string ToString(EGameMenuId pId)
{
    switch (pId)
    {
// The # operator quotes the argument: InGame_Pause becomes both the case label and the text
// "InGame_Pause".
#define VM_MENU_NAME(n)                                                                                      \
    case EGameMenuId::n:                                                                                     \
        return #n;
        VM_MENU_NAME(None)
        VM_MENU_NAME(Options)
        VM_MENU_NAME(ConfirmDialog)
        VM_MENU_NAME(RateUs)
        VM_MENU_NAME(MainMenu_BaseMenu)
        VM_MENU_NAME(MainMenu_NewGame)
        VM_MENU_NAME(MainMenu_Multiplayer)
        VM_MENU_NAME(InGame_Pause)
        VM_MENU_NAME(Promo)
        VM_MENU_NAME(Reward)
        VM_MENU_NAME(InGame_Cross)
        VM_MENU_NAME(InGame_Death)
        VM_MENU_NAME(InGame_StartHelp)
        VM_MENU_NAME(InGame_Quest)
        VM_MENU_NAME(InGame_SaveRename)
        VM_MENU_NAME(InGame_Promo)
        VM_MENU_NAME(InGame_Rate)
        VM_MENU_NAME(InGame_InGameMenu)
        VM_MENU_NAME(InGame_Chest)
        VM_MENU_NAME(InGame_Loading)
        VM_MENU_NAME(EditorMenu)
        VM_MENU_NAME(LoadGame)
        VM_MENU_NAME(Popup_Rate)
        VM_MENU_NAME(Popup_Health)
        VM_MENU_NAME(Popup_HelpPack)
        VM_MENU_NAME(Popup_Weapon)
        VM_MENU_NAME(Popup_Armor)
        VM_MENU_NAME(Popup_Resource)
#undef VM_MENU_NAME
    }
    // Reached by values without a case, such as 9, which gives "9". The switch has no default
    // label, so compilers can warn when an enumerator is left out.
    return std::to_string(static_cast<int>(pId));
}
