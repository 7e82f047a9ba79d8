#pragma once
// The keys of the sandbox message bus. Each key carries one payload type, fixed by its first subscriber.

struct Msg
{
    static constexpr const char* GAME_RESET = "Game_Reset";                 // none
    static constexpr const char* GAME_PAUSED = "Game_Paused";               // bool: true pause, false resume
    static constexpr const char* GAME_MESSAGE = "Game_Message";             // text of a toast
    static constexpr const char* GAME_LOADED = "Game_Loaded";               // none
    static constexpr const char* GAME_HOLDER = "Game_Holder";               // GameHolder
    static constexpr const char* UPDATE_GAMEINFO = "Update_GameInfo";       // none
    static constexpr const char* UPDATE_HEALTHINFO = "Update_HealthInfo";   // int: player health
    static constexpr const char* UPDATE_WEAPONINFO = "Update_WeaponInfo";   // Weapon
    static constexpr const char* UPDATE_AMMOINFO = "Update_AmmoInfo";       // int: ammunition left
    static constexpr const char* UPDATE_DESTROYINFO = "Update_DestroyInfo"; // int: score shown
    static constexpr const char* UPDATE_SANDBOXSELECT = "Update_SandboxSelect"; // nothing sends it
    static constexpr const char* UPDATE_GRAVITYMOVE = "Update_GravityMove";     // GravityMoveState
    static constexpr const char* UPDATE_GETVEHICLE = "Update_GetVehicle";       // Vehicle or none
    static constexpr const char* UPDATE_TNTEXPLOSION = "Update_TNTExplosion";   // bool: detonate button shown
    static constexpr const char* SANDBOX_PLACEITEM = "Sandbox_PlaceItem";       // 3D point
    static constexpr const char* SANDBOX_FIGHTSTATE = "Sandbox_FightState";     // bool: fight on
    static constexpr const char* SANDBOX_CLEARITEM = "Sandbox_ClearItem";       // none
    static constexpr const char* SANDBOX_TNTEXPLOSION = "Sandbox_TNTExplosion"; // none
    static constexpr const char* BURST_BOSSCREATE = "Burst_BossCreate";         // none
    static constexpr const char* BURST_BOSSDESTROY = "Burst_BossDestroy";       // none
    static constexpr const char* PORTAL_START = "Portal_Start";                 // PortalItem
    static constexpr const char* PORTAL_End = "Portal_End";                     // none
    static constexpr const char* GUIDE_NEXTSTEP = "Guide_NextStep";             // nothing sends it
    static constexpr const char* GUIDE_COMPLETED = "Guide_Completed";           // nothing sends it
};
