#pragma once
// The launcher scene "Menu": both games' entries, the sandbox's mode choice, the voxel game's start view,
// the settings, the background slideshow, and the persistent loader, host bridge and services.

inline constexpr const char* kMenuScene = "Menu";

void BuildMenuScene();

/// The persistent scene loader with its mask and bar (a second copy removes itself at its wake-up).
void BuildSceneLoader();
/// The persistent host bridge (a second copy removes itself at its wake-up).
void BuildHostBridge();
