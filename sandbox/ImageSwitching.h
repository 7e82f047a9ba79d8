#pragma once
// The launcher's background slideshow: each picture slowly grows, then the next fades in.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine
{
class Image;
}

class ImageSwitching : public engine::Behaviour
{
public:
    /// Set in the scene.
    std::vector<engine::Ref<engine::Image>> images;
    int currIndex = 0;
    int nextIndex = 0;

    static constexpr float C_GROW_SECONDS = 9.0f;
    static constexpr float C_SHOW_SECONDS = 8.0f;
    static constexpr float C_FADE_SECONDS = 1.0f;

    void Start() override;
    void Switch();

private:
    void ShowCurrent();
    /// The running grow of each picture: it would outlast the fade and undo the reset of the scale.
    std::vector<engine::Tween> m_grow;
};
