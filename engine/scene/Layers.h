#pragma once
// The 32 object layers and their names; masks for physics and cameras.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine
{
class Layers
{
public:
    static constexpr int kCount = 32;
    /// Layer index of a name, -1 when no layer has it.
    static int NameToLayer(std::string_view pName);
    /// Name of a layer, empty when unnamed or out of range.
    static std::string LayerToName(int pLayer);
    /// Names a layer (0..31); the built-in names are Default, TransparentFX, Ignore Raycast, Water, UI.
    static void SetLayerName(int pLayer, std::string pName);
    /// Restores the built-in names.
    static void ResetNames();
};

/// A set of layers as bits.
struct LayerMask
{
    std::int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::int32_t pValue) : value(pValue) {}
    constexpr operator std::int32_t() const { return value; }
    constexpr bool Contains(int pLayer) const { return pLayer >= 0 && pLayer < 32 && (value >> pLayer) & 1; }
    /// Mask of the named layers (unknown names are skipped).
    static std::int32_t GetMask(std::initializer_list<std::string_view> pNames);
    static int NameToLayer(std::string_view pName) { return Layers::NameToLayer(pName); }
    static std::string LayerToName(int pLayer) { return Layers::LayerToName(pLayer); }
    static constexpr std::int32_t kEverything = -1;
};
} // namespace engine
