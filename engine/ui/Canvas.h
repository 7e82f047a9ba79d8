#pragma once
// The root of a user interface: a screen-space overlay whose rectangle is the screen (divided by the scale of
// a CanvasScaler on the same object), so world coordinates below it are screen pixels.
#include "engine/core/Rect.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine
{
class RectTransform;

enum class RenderMode
{
    ScreenSpaceOverlay,
    ScreenSpaceCamera,
    WorldSpace
};

class Canvas : public Behaviour
{
public:
    Canvas();
    Canvas(const Canvas& pOther);
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Canvases with a higher order are drawn and hit first.
    int sortingOrder = 0;
    /// A nested canvas with its own sorting order.
    bool overrideSorting = false;

    /// Screen pixels per canvas unit.
    float scaleFactor() const { return m_scaleFactor; }
    /// Reference pixels per unit for sprites (usually 100).
    float referencePixelsPerUnit = 100.0f;
    /// True when no canvas is above this one.
    bool isRootCanvas() const;
    /// The topmost canvas above (or this one).
    Canvas* rootCanvas();
    /// The screen rectangle the canvas covers.
    Rect pixelRect() const;

    /// Sizes and places the canvas rectangle for the current screen size and scaler.
    void Refresh();
    /// Every enabled canvas, in creation order.
    static std::vector<Canvas*> AllCanvases();

    void Awake() override;
    void OnEnable() override;

private:
    float m_scaleFactor = 1.0f;
};
} // namespace engine
