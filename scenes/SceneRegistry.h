#pragma once
// Every scene and template of the app, registered by name before the first scene loads.

/// Registers all scenes (the launcher "Menu", the sandbox modes "City" and "Burst", "Empty" and the world
/// preview) and their templates.
void RegisterAllScenes();

/// The scene the app opens when none is asked for: the launcher "Menu".
const char* DefaultSceneName();
