#pragma once
// What stands in City: its buildings in three areas that come up one after the other, and the squads on
// its streets.
void BuildCityContent();
