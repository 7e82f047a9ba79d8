#pragma once

#include "blocks/EBlockType.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class Image;
}

/// An image showing one item's icon in the running texture pack. The icons exist only once the game
/// scene has started, so the picture is taken when the image shows, or on a later frame.
class CItemIcon : public CSceneComponent
{
public:
    // Set by the scene.
    EBlockType type = EBlockType::None;
    engine::Ref<engine::Image> image;

    void OnEnable() override { Refresh(); }
    void Update() override;

private:
    /// True once the image has its picture.
    bool Refresh();
    bool m_shown = false;
};
