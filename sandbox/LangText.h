#pragma once
// A launcher label whose text comes from the "My/lang" table in the current language, looked up every frame
// so the language button shows at once.
#include "engine/scene/Behaviour.h"

#include <string>

class LangText : public engine::Behaviour
{
public:
    /// The table key, set in the scene.
    std::string key;

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    /// Shows the key's text; an absent key shows nothing.
    void Refresh();
};
