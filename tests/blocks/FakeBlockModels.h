#pragma once

namespace blocktest
{

/// Registers a stand-in "Prefabs/<name>" model for every model the registry loads: one part of
/// one quad, and a door component on "Door". Must run before the registry is first used.
void RegisterFakeBlockModels();

} // namespace blocktest
