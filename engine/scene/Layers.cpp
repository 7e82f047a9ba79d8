#include "engine/scene/Layers.h"

#include "engine/core/Log.h"

#include <array>

namespace engine
{
namespace
{
std::array<std::string, Layers::kCount>& Names()
{
    static std::array<std::string, Layers::kCount> names;
    static bool initialised = false;
    if (!initialised)
    {
        initialised = true;
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
    }
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view pName)
{
    if (pName.empty()) return -1;
    const auto& names = Names();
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
    auto& names = Names();
    names.fill({});
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> pNames)
{
    std::int32_t mask = 0;
    for (std::string_view name : pNames)
    {
        const int layer = Layers::NameToLayer(name);
        if (layer >= 0) mask |= static_cast<std::int32_t>(1u << layer);
    }
    return mask;
}
} // namespace engine
