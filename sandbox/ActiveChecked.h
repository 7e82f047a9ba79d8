#pragma once
// Tells when its object comes and goes, so an owner learns that a part of it was switched off or ended.
#include "engine/scene/Behaviour.h"

#include <functional>

class ActiveChecked : public engine::Behaviour
{
public:
    std::function<void()> enabledEvent;
    std::function<void()> disabledEvent;

    void OnEnable() override;
    void OnDisable() override;
};
