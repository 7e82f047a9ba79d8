#pragma once
// What stands in Burst: the ruins round the arena, the squads, and the spawner of its bosses at the far
// end, facing the player's start.
void BuildBurstContent();
