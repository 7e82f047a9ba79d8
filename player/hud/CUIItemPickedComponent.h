#pragma once

#include "blocks/EBlockType.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Image;
class Text;
} // namespace engine

/// One pick-up notice: the item's icon and "+n", shown opaque at its rest height, stepping up as newer
/// notices arrive and fading out.
class CUIItemPickedComponent : public CSceneComponent
{
public:
    // Set by the scene.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemText;
    /// Alpha lost per second.
    float fadeSpeed = 0.5f;
    /// Local height of the newest notice.
    float defaultYPosition = 0.0f;
    /// Step upward of an older notice each time a newer one shows.
    float moveYPosition = 40.0f;

    void Update() override;

    /// Shows the item and amount at the rest height, fully opaque.
    void Show(EBlockType pType, int pAmount);
    /// One step up while shown.
    void Move();
};
