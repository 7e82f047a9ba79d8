#pragma once
// The display hint a translation entry carries to the text components (stored and handed on; nothing
// applies it yet).
#include <cstdint>

namespace TolvarEngine
{
enum class TextShowModifier : std::int32_t
{
    none = 0,
    scale = 1,
    scaleToWidth = 2,
    scaleToParentSprite = 3
};

struct ShowModifier
{
    TextShowModifier modifier = TextShowModifier::none;
    std::int32_t value = 0;
    friend bool operator==(const ShowModifier&, const ShowModifier&) = default;
};
} // namespace TolvarEngine
