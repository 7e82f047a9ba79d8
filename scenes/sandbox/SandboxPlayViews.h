#pragma once
// The in-play views of both sandbox modes: the player's controls and readouts, the overlay with the settings
// button, the unit picker's panel, the death view, the driving view and the toast bar with its reward popup.
#include "sandbox/SandboxItem.h"
#include "sandbox/weapons/Weapons.h"

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

#include <map>
#include <memory>
#include <string>

namespace engine
{
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine
class GameUI;
class LookJoystick;
class Player;
class VehicleView;

/// One entry's cell on a page of the picker: its button, icon, name, price and selection mark.
struct PickerCell
{
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::GameObject> price;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> highlight;
    engine::Ref<engine::GameObject> video;
};

/// The picker panel's pages, one per category tab, filled left to right and row by row.
class PickerPages
{
public:
    /// A new cell on the page of pType's tab.
    PickerCell AddCell(SandboxType pType, const std::string& pName);

private:
    friend struct PlayViewsBuilder;
    std::map<SandboxType, engine::Ref<engine::RectTransform>> m_pages;
    std::map<SandboxType, int> m_filled;
};

struct SandboxPlayViews
{
    PickerPages picker;
    engine::Ref<VehicleView> vehicleView;
    /// The driving view's look pad, for the scene's driving input.
    engine::Ref<LookJoystick> vehicleLook;
};

/// The packaged icon "Sandbox/Icons/" + pName.
std::shared_ptr<engine::Sprite> SandboxIcon(const std::string& pName);
/// The icon of a picker entry: the unit's kind, or the weapon it hands out.
std::shared_ptr<engine::Sprite> PickerIcon(SandboxType pType, Weapons pWeapon);

/// Lays the views out on pCanvas and lists them in pUi. The player's controls (built with the player) move
/// into the player view, which hides them with it.
SandboxPlayViews BuildPlayViews(const engine::Ref<engine::Canvas>& pCanvas, const engine::Ref<GameUI>& pUi,
                                const engine::Ref<Player>& pPlayer);
