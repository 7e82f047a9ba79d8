#pragma once

#include <memory>

#include "blocks/EBlockType.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Image;
class Sprite;
class Text;
} // namespace engine

/// One slot of a page's panel: an item icon with a number under it.
class CItemSource : public CSceneComponent
{
public:
    // Set by the scene.
    std::shared_ptr<engine::Sprite> resourceDefaultSprite;
    engine::Ref<engine::Image> sourceIcon;
    engine::Ref<engine::Text> sourceAmount;

    /// No sprite and no number for None.
    void SetResource(EBlockType pBlockType, int pAmount);
    void ResetResource();

    EBlockType shownType() const { return m_type; }
    int shownAmount() const { return m_amount; }

private:
    EBlockType m_type = EBlockType::None;
    int m_amount = 0;
};
