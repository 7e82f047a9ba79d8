#pragma once
// The widgets the voxel game's screens are laid out with, on the game's 1024 x 768 canvas: rectangles by
// anchor, labels that follow the translation table, thumb-sized buttons and the dimmed-card screen.
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace engine
{
class Button;
class RectTransform;
class Transform;
} // namespace engine

namespace gamemenu
{
// The menus' palette: a dark slate card over a dimmed game, buttons of a calm green and a warm red for
// leaving, all with white text.
inline const engine::Color kDim(0.0f, 0.0f, 0.0f, 0.55f);
inline const engine::Color kDeathDim(0.3f, 0.0f, 0.0f, 0.6f);
inline const engine::Color kCard(0.12f, 0.14f, 0.18f, 0.94f);
inline const engine::Color kButton(0.22f, 0.45f, 0.3f, 1.0f);
inline const engine::Color kButtonQuiet(0.28f, 0.32f, 0.4f, 1.0f);
inline const engine::Color kButtonLeave(0.55f, 0.2f, 0.18f, 1.0f);
inline const engine::Color kReward(0.78f, 0.55f, 0.12f, 1.0f);
// Button rows: 300 x 60 canvas units, 16 apart, large enough for a thumb on a phone.
inline constexpr float kButtonWidth = 300.0f;
inline constexpr float kButtonHeight = 60.0f;
inline constexpr float kButtonGap = 16.0f;
inline constexpr int kButtonText = 28;
inline constexpr int kTitleText = 44;

/// A rectangle stretched between two anchor points of its parent.
engine::Ref<engine::RectTransform> Area(const std::string& pName,
                                        const engine::Ref<engine::Transform>& pParent,
                                        engine::Vector2 pAnchorMin, engine::Vector2 pAnchorMax);
/// A rectangle of a fixed size whose centre sits pOffset from the anchor point.
engine::Ref<engine::RectTransform> Box(const std::string& pName,
                                       const engine::Ref<engine::Transform>& pParent, engine::Vector2 pAnchor,
                                       engine::Vector2 pOffset, engine::Vector2 pSize);
/// A label filling its rectangle; with a key its text follows the translation table.
engine::Ref<engine::Text> Label(const engine::Ref<engine::RectTransform>& pRect, const std::string& pText,
                                int pSize, const std::string& pKey = {},
                                engine::TextAnchor pAlign = engine::TextAnchor::MiddleCenter);
/// A thumb-sized button of that colour at pOffset from its parent's centre.
engine::Ref<engine::Button> MakeButton(const std::string& pName,
                                       const engine::Ref<engine::Transform>& pParent, engine::Vector2 pOffset,
                                       engine::Color pColour, const std::string& pText,
                                       const std::string& pKey, std::function<void()> pClick);
/// A full-screen screen: the dimmed game behind a card of pHeight, its title at the card's top.
engine::Ref<engine::RectTransform> Screen(const std::string& pName,
                                          const engine::Ref<engine::Transform>& pParent, engine::Color pDim,
                                          float pHeight, const std::string& pTitle,
                                          const std::string& pTitleKey);
/// The y of button row pRow (0 at the top) on a card of pHeight, below a 90-unit title.
float Row(float pHeight, int pRow);
/// The height of a card with pRows button rows.
float CardHeight(int pRows);
} // namespace gamemenu
