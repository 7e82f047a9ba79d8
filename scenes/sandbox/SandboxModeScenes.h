#pragma once
// The sandbox modes' scenes "City" and "Burst": the mode's starter, its view table with the settings view,
// the way home, the ground with its navigation mesh, the unit picker and the player with its controls.

void BuildCityScene();
void BuildBurstScene();
