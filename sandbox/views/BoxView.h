#pragma once
// The unit picker's panel: the game pauses while it is open and the player holds the gravity gun, so a
// unit chosen here is placed with it; six category tabs (which entries each shows is the scene's layout).
#include "sandbox/ViewBase.h"

#include "engine/scene/Ref.h"

namespace engine
{
class Button;
class Toggle;
} // namespace engine

class BoxView : public ViewBase
{
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Toggle> togglePapers;
    engine::Ref<engine::Toggle> toggleEnemys;
    engine::Ref<engine::Toggle> toggleAllies;
    engine::Ref<engine::Toggle> toggleVehicles;
    engine::Ref<engine::Toggle> toggleBuildings;
    engine::Ref<engine::Toggle> toggleWeapons;

    void Register() override;
    void Show(const std::function<void()>& pCallback) override;
    void Hide(const std::function<void()>& pCallback) override;

    void OnClick_CloseBtn();
    void OnClick_Toggle(bool pState);
    /// Bound in the scene.
    void OnClick_Guided();
    void PlaySound();
};
