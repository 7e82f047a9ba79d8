#pragma once
// A placed block: stays until the field is cleared or the mode resets.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class Rigidbody;
}

class Block : public engine::Behaviour
{
public:
    bool inited = false;
    engine::Ref<engine::Rigidbody> rigidbody;

    void Awake() override;
    virtual void Init();
    virtual void Recycle();
};
