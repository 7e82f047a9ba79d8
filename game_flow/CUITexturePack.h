#pragma once

#include <memory>

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"

namespace engine
{
class GameObject;
class Image;
class Material;
class RectTransform;
class Text;
} // namespace engine

class CTexturePackManager;

/// The texture-pack carousel of the new-world screen: the chosen pack's picture between its neighbours,
/// slid one picture wide by the arrows.
class CUITexturePack : public CSceneComponent
{
public:
    /// Seconds of one slide.
    static constexpr float C_SPEED_ANIM = 0.5f;

    // Set by the scene.
    engine::Ref<CTexturePackManager> texturePackManager;
    engine::Ref<engine::GameObject> arrowRight;
    engine::Ref<engine::GameObject> arrowLeft;
    engine::Ref<engine::Image> imageIlustration;
    engine::Ref<engine::Image> imageIlustrationNext;
    engine::Ref<engine::Image> imageIlustrationPrev;
    engine::Ref<engine::Text> textIlustration;
    engine::Ref<engine::RectTransform> containerIlustration;
    /// The material of the menu's preview, drawn with the chosen pack's blocks.
    std::shared_ptr<engine::Material> menuMaterial;

    bool nowAnimated = false;
    engine::Vector3 defaultImageIlustration;
    float defaultImageWidth = 0.0f;

    void Awake() override;
    void ReloadTexturePack();
    void ButtonArrowLeft();
    void ButtonArrowRight();

    /// The label of a pack ("玛 雅"); empty for one without a label.
    static const char* PackLabel(int pPack);

private:
    void Slide(float pBy);
    bool m_stopped = false;
};
