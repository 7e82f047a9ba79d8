#pragma once

#include <cstdint>
#include <string>

/// What a reward pick-up gives when its video was watched.
enum class ResourceType : std::int32_t
{
    Bed = 100,
    Meat = 101,
    Diamond = 102,
    Stone = 103,
};

/// The member name ("Bed"); the number as text for a value without a name.
inline std::string ToString(ResourceType pType)
{
    switch (pType)
    {
    case ResourceType::Bed:
        return "Bed";
    case ResourceType::Meat:
        return "Meat";
    case ResourceType::Diamond:
        return "Diamond";
    case ResourceType::Stone:
        return "Stone";
    }
    return std::to_string(static_cast<std::int32_t>(pType));
}
