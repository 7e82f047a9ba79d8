/*
 * Keeps one process-wide table of layer names and converts between names, indices and bit masks.
 * Names() builds the table with the built-in names on first use. Renames and resets change it in
 * place, so later lookups and masks see them.
 */
#include "engine/scene/Layers.h"

#include "engine/core/Log.h"

#include <array>

namespace engine
{
namespace
{
using LayerNames = std::array<std::string, Layers::kCount>;

// The engine's own layers; the rest are free for the game.
void NameBuiltInLayers(LayerNames& pNames)
{
    pNames.fill({});
    pNames[0] = "Default";
    pNames[1] = "TransparentFX";
    pNames[2] = "Ignore Raycast";
    pNames[4] = "Water";
    pNames[5] = "UI";
}

LayerNames& Names()
{
    static LayerNames names = [] {
        LayerNames built;
        NameBuiltInLayers(built);
        return built;
    }();
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view pName)
{
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (pName.empty()) return -1;
    const auto& names = Names();
    // Two layers may share a name; the lowest index wins.
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == pName) return i;
    return -1;
}

std::string Layers::LayerToName(int pLayer)
{
    if (pLayer < 0 || pLayer >= kCount) return {};
    return Names()[static_cast<std::size_t>(pLayer)];
}

void Layers::SetLayerName(int pLayer, std::string pName)
{
    if (pLayer < 0 || pLayer >= kCount)
    {
        log::Error("A layer must be within 0..31; got " + std::to_string(pLayer));
        return;
    }
    Names()[static_cast<std::size_t>(pLayer)] = std::move(pName);
}

void Layers::ResetNames()
{
    NameBuiltInLayers(Names());
}

std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> pNames)
{
    std::int32_t mask = 0;
    for (std::string_view name : pNames)
    {
        const int layer = Layers::NameToLayer(name);
        // {"Water", "UI"} gives (1 << 4) | (1 << 5) = 48; the unsigned 1 lets layer 31 reach the
        // top bit.
        if (layer >= 0) mask |= static_cast<std::int32_t>(1u << layer);
    }
    return mask;
}
} // namespace engine
