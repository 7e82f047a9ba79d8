#pragma once
// The player's controls and readouts while a sandbox mode runs: health, the destruction score, the three
// weapon tabs with the held weapon's icon and ammunition, the picker and erase buttons, the gravity gun's
// move button, the detonate button and the offer to get into a vehicle.
#include "sandbox/ViewBase.h"

#include "engine/scene/Ref.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class Vehicle;
class Weapon;
struct GravityMoveState;

/// The player view's buttons and labels, filled in the scene.
struct GravityUI
{
    /// Opens the unit picker.
    engine::Ref<engine::Button> boxBtn;
    /// Erases every placed unit.
    engine::Ref<engine::Button> eraseBtn;
    /// The video badge on the erase button.
    engine::Ref<engine::GameObject> eraseVideo;
    engine::Ref<engine::Text> destroyScore;
    engine::Ref<engine::Button> gravityBtn;
    engine::Ref<engine::Button> weaponBtn;
    engine::Ref<engine::Button> propBtn;
    engine::Ref<engine::Image> weaponImg;
    engine::Ref<engine::Text> weaponAmmo;
    engine::Ref<engine::Image> propImg;
    /// Tinted by the gravity gun's state.
    engine::Ref<engine::Image> moveImg;
    engine::Ref<engine::GameObject> moveBtn;
    engine::Ref<engine::GameObject> explosionBtn;
    /// Gets into the offered vehicle.
    engine::Ref<engine::Button> inCardBtn;
};

class PlayerView : public ViewBase
{
public:
    /// Not read by the view; the scene keeps the health panel here.
    engine::Ref<engine::GameObject> healthObj;
    engine::Ref<engine::Text> healthValue;
    GravityUI gravityUI;

    void Register() override;
    void Clear() override;
    void Show(const std::function<void()>& pCallback) override;
    void Hide(const std::function<void()>& pCallback) override;

    void Update_WeaponInfo(engine::Ref<Weapon> pWeapon);
    void Update_AmmoInfo(int pAmmo);
    void Update_HealthInfo(int pValue);
    void Update_ExplosionState(bool pState);
    void Update_GameInfo();
    void Update_DestroyInfo(int pScore);
    void Updata_GravityMove(GravityMoveState pState);
    void Update_GetVehicle(engine::Ref<Vehicle> pVehicle);

    void OnClick_GravityBtn();
    void OnClick_WeaponBtn();
    void OnClick_PropBtn();
    void OnClick_BoxBtn();
    void OnClick_EraseBtn();
    void OnClick_InVehicleBtn();
    /// Bound in the scene: a rewarded video that hands the player the rifle, or the laser hand.
    void videoReward1();
    void videoReward2();
};
