#pragma once
// The launcher's texture-pack choice for the voxel game: the chosen pack's picture and name, stepped by two
// arrows through the pack list of the CTexturePackManager on the same object.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

class CTexturePackManager;

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

class LauncherPackPicker : public engine::Behaviour
{
public:
    engine::Ref<CTexturePackManager> texturePackManager;
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::Button> prevBtn;
    engine::Ref<engine::Button> nextBtn;

    void Awake() override;
    void Update() override { Refresh(); }
    void Prev();
    void Next();
    /// Shows the current pack; its name comes from the launcher's table under "Pack." + the pack's name.
    void Refresh();
};
