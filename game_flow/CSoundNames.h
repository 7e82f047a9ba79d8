#pragma once

#include <string>

#include "game_flow/EMusic.h"
#include "game_flow/ESoundCat.h"
#include "world/services/ENpcType.h"
#include "world/services/EPlayerSound.h"
#include "world/services/EWeaponType.h"

/// Member names of the sound ids, for the sound log ("Play ButtonClick"); a value without a member gives
/// its number.
struct CSoundNames
{
    static std::string Of(EPlayerSound pSound);
    static std::string Of(ENpcType pSound);
    static std::string Of(EAmbientSound pSound);
    static std::string Of(EWeaponType pSound);
    static std::string Of(EOthersSound pSound);
    static std::string Of(EMusic pMusic);
};
