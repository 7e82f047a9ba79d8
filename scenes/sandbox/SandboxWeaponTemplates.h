#pragma once
// What the sandbox weapons release, as pooled templates: the four bullets, the thrown hammer, bomb and
// explosive, the TNT block, and the explosion and impact effects.

struct SandboxWeaponTemplates
{
    static constexpr const char* C_BULLET_NORMAL = "Sandbox/Bullets/Normal";
    static constexpr const char* C_BULLET_STINGER = "Sandbox/Bullets/Stinger";
    static constexpr const char* C_BULLET_HAND = "Sandbox/Bullets/Hand";
    /// The hammer's blow: an unseen short shot from its head.
    static constexpr const char* C_BULLET_INVISIBLE = "Sandbox/Bullets/Invisible";
    static constexpr const char* C_THROW_HAMMER = "Sandbox/Throws/Hammer";
    static constexpr const char* C_THROW_BOMB = "Sandbox/Throws/Bomb";
    static constexpr const char* C_THROW_EXPLOSIVE = "Sandbox/Throws/Explosive";
    static constexpr const char* C_BLOCK_TNT = "Sandbox/Blocks/TNT";
    static constexpr const char* C_EXPLOSION = "Sandbox/Effects/Explosion";
    static constexpr const char* C_IMPACT = "Sandbox/Effects/Impact";

    /// Registers the templates with the engine (again after a test cleared them).
    static void Register();
};
