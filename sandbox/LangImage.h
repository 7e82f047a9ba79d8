#pragma once
// A launcher picture with a Chinese and an English version, picked by the current language every frame.
#include "engine/scene/Behaviour.h"

#include <memory>

namespace engine
{
class Sprite;
}

class LangImage : public engine::Behaviour
{
public:
    std::shared_ptr<engine::Sprite> zh;
    std::shared_ptr<engine::Sprite> en;

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    void Refresh();
};
