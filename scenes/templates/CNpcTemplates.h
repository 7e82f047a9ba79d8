#pragma once

#include <string>

#include "world/services/ENpcType.h"

/// The creature templates, one per ENpcType at "Npc/<type name>": the behaviour class with its values, a
/// box-built model in parts with its animation state machine (Idle, Walk, Run, Attack, Eat and, for the
/// spider, Climbing), the main body box on layer "NPC", hit colliders on layer "ShootCollider" (one of them
/// the head) and the pool id.
class CNpcTemplates
{
public:
    static std::string PathOf(ENpcType pType);
    /// Creature copies made when the pool is created.
    static constexpr int C_POOL_SIZE = 4;
    /// The arrow of the bow and the archers ("Npc/Arrow").
    static constexpr const char* C_ARROW = "Npc/Arrow";
    /// The blood effects of hits ("Npc/Blood" in a head, "Npc/BloodSmall" elsewhere).
    static constexpr const char* C_BLOOD = "Npc/Blood";
    static constexpr const char* C_BLOOD_SMALL = "Npc/BloodSmall";

    static void Register();
};
