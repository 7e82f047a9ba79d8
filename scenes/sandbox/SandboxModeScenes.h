#pragma once
// The sandbox modes' scenes "City" and "Burst": the mode's starter, its view table with the settings view,
// and the way home. Their play content comes with the sandbox's units, player and weapons.

void BuildCityScene();
void BuildBurstScene();
