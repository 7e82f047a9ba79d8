#pragma once

/// The voxel game's own menu scene: the base screen with the new-world, load, options and rating screens.
inline constexpr const char* kMainMenuScene = "MainMenu";

/// Builds "MainMenu": a camera over a dark sky, the menu manager with its screens, the rating prompt, the
/// new-world hint, tooltips and the loading screen, wired to the menu controller.
void BuildMainMenu();
