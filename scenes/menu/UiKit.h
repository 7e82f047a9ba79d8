#pragma once
// Small helpers the launcher's and sandbox's scene builders lay widgets out with, as an editor would:
// rectangles by anchor and offset in a 1280 x 720 canvas, pictures from "Launcher/", labels by table key.
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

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
class Toggle;
class Transform;
} // namespace engine

namespace uikit
{
inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

/// A screen-space canvas scaled from the reference size, drawn above lower sorting orders.
engine::Ref<engine::Canvas> MakeCanvas(const std::string& pName, int pSortingOrder);
/// A rectangle anchored at pAnchor (0..1 of the parent), its centre pOffset away, of size pSize.
engine::Ref<engine::RectTransform> Box(const std::string& pName,
                                       const engine::Ref<engine::Transform>& pParent, engine::Vector2 pAnchor,
                                       engine::Vector2 pOffset, engine::Vector2 pSize);
/// A rectangle filling its parent.
engine::Ref<engine::RectTransform> Fill(const std::string& pName,
                                        const engine::Ref<engine::Transform>& pParent);
/// The packaged launcher picture "Launcher/" + pName.
std::shared_ptr<engine::Sprite> Picture(const std::string& pName);
/// An image of that picture (or a plain colour without one) on the rectangle's object.
engine::Ref<engine::Image> AddImage(const engine::Ref<engine::RectTransform>& pRect,
                                    const std::string& pPicture,
                                    engine::Color pColour = engine::Color::white());
/// A label filling pRect; with a key its text comes from the launcher's table.
engine::Ref<engine::Text> AddLabel(const engine::Ref<engine::RectTransform>& pRect, const std::string& pText,
                                   int pSize, engine::Color pColour,
                                   engine::TextAnchor pAlign = engine::TextAnchor::MiddleCenter,
                                   const std::string& pKey = {});
/// A button of that picture with a centred label (key of the table, or none).
engine::Ref<engine::Button> MakeButton(const std::string& pName,
                                       const engine::Ref<engine::Transform>& pParent, engine::Vector2 pAnchor,
                                       engine::Vector2 pOffset, engine::Vector2 pSize,
                                       const std::string& pPicture, const std::string& pKey,
                                       int pTextSize = 30);
/// A switch drawn off, with its "on" picture as the check mark, and a label on it.
engine::Ref<engine::Toggle> MakeToggle(const std::string& pName,
                                       const engine::Ref<engine::Transform>& pParent, engine::Vector2 pAnchor,
                                       engine::Vector2 pOffset, const std::string& pKey, bool pOn);

inline const engine::Color kInk = engine::Color(0.11f, 0.13f, 0.2f, 1.0f);
inline const engine::Color kPaper = engine::Color(1.0f, 0.98f, 0.93f, 1.0f);
inline const engine::Color kGold = engine::Color(1.0f, 0.84f, 0.4f, 1.0f);
} // namespace uikit
