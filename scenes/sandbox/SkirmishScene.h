#pragma once
// "Skirmish": a development field where a squad of allies meets enemies and paper figures on a baked nav
// mesh, without the player; the referee logs how the fight goes.

void BuildSkirmishScene();
