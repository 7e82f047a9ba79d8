#pragma once
// "WorldPreview": a generated world streamed around a free-flying camera, for looking at the
// world, its blocks and the renderer without the game around it.

/// Scene name.
inline constexpr const char* kWorldPreviewScene = "WorldPreview";

/// Builds the scene (registered by RegisterAllScenes).
void BuildWorldPreview();
