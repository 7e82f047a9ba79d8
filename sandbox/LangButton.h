#pragma once
// The launcher's language button: switches the launcher's texts between Chinese and English.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class Button;
}

class LangButton : public engine::Behaviour
{
public:
    engine::Ref<engine::Button> button;

    void Awake() override;
    /// "zh" becomes "en", anything else "zh"; stored at once.
    void OnClick();
};
