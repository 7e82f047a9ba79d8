#pragma once
// The sandbox's fighting units as placed from the pool: blocky soldiers of the player's side and of the
// foes, and the flat paper figure, with their walking values, attack values and the flying body piece.

struct SandboxUnitTemplates
{
    static constexpr const char* C_ALLY = "Sandbox/Units/Ally";
    static constexpr const char* C_ENEMY = "Sandbox/Units/Enemy";
    static constexpr const char* C_PAPER = "Sandbox/Units/Paper";
    static constexpr const char* C_BODY_PIECE = "Sandbox/Units/BodyPiece";

    /// Registers the templates with the engine (again after a test cleared them).
    static void Register();
};
