#pragma once
// The thrown bomb: pushed along the view for one physics step, it swells while it flies and blows up on its
// first contact. One that touches nothing goes back to the pool after lifeTime seconds.
#include "sandbox/weapons/ThrowExplosive.h"

#include "engine/tween/Tween.h"

class ThrowBomb : public ThrowExplosive
{
public:
    /// The visible bomb, which swells.
    engine::Ref<engine::GameObject> body;
    engine::Tween swelling;

protected:
    void Launch() override;
    void Settle() override;
};
