#pragma once
// The weapons and tools held in front of the player's camera in "MainGame": the eight kinds in their
// four materials, built from the held-tool models, with the animations that swing, dig, stab and draw
// them and whose moments strike and re-arm the hand.
#include <memory>
#include <string>

#include "engine/scene/Ref.h"

namespace engine
{
class AnimatorController;
class GameObject;
class Transform;
} // namespace engine

class CHandItemController;
class CHandPicker;
class CSpriteCache;

/// The animations of a held weapon kind ("Axe", "Bow", ...): "Idle" and "Run" by their triggers, the uses
/// "Swing", "Dig" and "Attack" with their "Attack" and "EnableDamage" moments, and for the bow
/// "StartShoot" drawing into "Shoot", which lays the next arrow on the string ("ResetBow").
std::shared_ptr<engine::AnimatorController> BuildWeaponAnimations(const std::string& pKind);

/// The held weapons under the hand: one object per kind with its controller and four material models,
/// all hidden until a weapon is selected, and the arrow lying on the bow's string.
void BuildHandWeapons(const engine::Ref<CHandItemController>& pController, const engine::Ref<CHandPicker>& pHand,
                      const engine::Ref<CSpriteCache>& pSprites);
