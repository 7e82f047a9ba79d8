#pragma once

/// The voxel game's world scene.
inline constexpr const char* kMainGameScene = "MainGame";

/// Builds "MainGame": the player with its camera, the world with its streamer, level generator,
/// autosave and sprite cache, the day clock, the creature manager, the HUD, the loading screen and the
/// in-game managers, all wired to the game controller.
void BuildMainGame();

#include <memory>
#include <string>

#include "engine/core/Vector.h"

namespace engine
{
class Texture2D;
}

/// The chunk light map of day and night: read with the scale DayNightLightMapScale() at the offset
/// ((darkness - 1) / 2, 0) the day clock sets, each vertex at its torch light.
std::shared_ptr<engine::Texture2D> MakeDayNightLightMap();
engine::Vector2 DayNightLightMapScale();

/// Whether a world may have that name (empty: the root's default name); the reason in pError if not.
bool IsMainGameWorldName(const std::string& pWorldName, std::string& pError);

/// What the launcher does before it loads "MainGame": the root made, a new world of that name in that
/// mode asked for (the game scene continues a saved world of the name instead). An empty name keeps the
/// root's default name. False, with the reason in pError, for a name no world folder may have.
bool PrepareMainGame(const std::string& pWorldName, bool pCreative, std::string& pError);
