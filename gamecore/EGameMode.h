#pragma once

#include <cstdint>

/// Mode of the current world. EditorMap changes where chunk files go and keeps block changes unsaved.
enum class EGameMode : std::int32_t
{
    SurvivalMode = 0,
    CreativeMode = 1,
    EditorPoi = 2,
    EditorMap = 3,
    None = 4,
};
