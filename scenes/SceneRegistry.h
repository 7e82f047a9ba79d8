#pragma once
// Every scene and template of the app, registered by name before the first scene loads.

/// Registers all scenes ("Empty", and the games' scenes as they exist) and their templates.
void RegisterAllScenes();

/// The scene the app opens when none is asked for: the launcher "Menu" once it exists, else "Empty".
const char* DefaultSceneName();
