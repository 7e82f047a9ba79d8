#pragma once
// What "MainGame" lays out around the hand and the walk: the outline cube, the block debris, the health bar
// of the aimed target, the compass, the under-water tint, auto-aim, the player's trigger, the footstep and
// jump sounds with the head bob, and the map editor's fast-build tool.
#include <memory>

#include "engine/scene/Ref.h"

namespace engine
{
class AudioMixerGroup;
class Camera;
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

class CCompass;
class CFastBuild;
class CFilterController;
class CHandPicker;
class CPlayerManager;
class CVNFpsController;
class CWorld;

struct SMainGameHandParts
{
    engine::Ref<CFilterController> filter;
    engine::Ref<CCompass> compass;
    engine::Ref<CFastBuild> fastBuild;
};

/// Builds those parts and wires them to the hand, the walk and the player. pCanvas is the interface's root
/// (the tint goes under everything on it), pHud the HUD's rectangle; pEffects the mixer group of the
/// game's effects.
SMainGameHandParts BuildMainGameHand(const engine::Ref<engine::GameObject>& pPlayer,
                                     const engine::Ref<engine::Camera>& pCamera,
                                     const engine::Ref<CVNFpsController>& pFps,
                                     const engine::Ref<CHandPicker>& pHand,
                                     const engine::Ref<CPlayerManager>& pPlayerManager,
                                     const engine::Ref<CWorld>& pWorld,
                                     const engine::Ref<engine::Transform>& pCanvas,
                                     const engine::Ref<engine::RectTransform>& pHud,
                                     const std::shared_ptr<engine::AudioMixerGroup>& pEffects);
