#pragma once
// Templates of the sandbox modes' content: Burst's bosses (voxel parts round a protected core, laser eyes,
// the reach in which they fire, the clip that times their attack) and the pair of portals.
class SandboxModeTemplates
{
public:
    static constexpr const char* C_BOSS_GOLEM = "Sandbox/Bosses/Golem";
    static constexpr const char* C_BOSS_SENTINEL = "Sandbox/Bosses/Sentinel";
    static constexpr const char* C_PORTAL_BLUE = "Sandbox/Portals/Blue";
    static constexpr const char* C_PORTAL_ORANGE = "Sandbox/Portals/Orange";

    /// Registers the templates (again after a test cleared them).
    static void Register();
};
