#pragma once

#include <string>
#include <vector>

/// The packaged models of the model-drawn blocks and the held tools: "Prefabs/<name>" for Flag,
/// Table, Bed, Door, Fence01a to Fence01f, Spikes, Torch, Hammer, PickAxe, Shovel, Axe, Bow, Knife,
/// Spear and Sword. Each is built from boxes mapped onto block-atlas tiles, with the model
/// component at its root.
class CBlockModelTemplates
{
public:
    /// Registers every model template with the engine (again after a test cleared them).
    static void Register();
    /// The model names, in the order above.
    static const std::vector<std::string>& Names();
};
