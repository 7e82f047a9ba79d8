#pragma once
// Base of every visible widget: colour, material, whether the pointer can hit it.
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace engine
{
class Canvas;
class Material;
class RectTransform;

class Graphic : public Behaviour
{
public:
    /// Tint (and opacity in a) of the widget.
    Color color = Color::white();
    /// The pointer can hit this widget (and so block widgets below it).
    bool raycastTarget = true;
    /// Drawn with this material when set (its main texture offset scrolls the picture).
    std::shared_ptr<Material> material;

    /// The widget's layout rectangle (null when the object has a plain transform).
    Ref<RectTransform> rectTransform() const;
    /// The nearest canvas above.
    Ref<Canvas> canvas() const;
    /// Opacity after the canvas groups above: color.a times every group's alpha.
    float effectiveAlpha() const;
    /// Sets the opacity, keeping the colour.
    void SetAlpha(float pAlpha) { color.a = pAlpha; }
    /// True when the pointer at this screen point hits the widget (rectangle, groups that block rays).
    virtual bool Raycast(Vector2 pScreenPoint) const;
};
} // namespace engine
