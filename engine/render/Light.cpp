/*
 * Keeps one shared list of enabled lights, which OnEnable joins and OnDisable leaves, with mListed
 * guarding against double entry.
 */
#include "engine/render/Light.h"

#include "engine/core/NeverDestroyed.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine
{

namespace
{
std::vector<Light*>& Enabled()
{
    // Outlives the scene's objects at exit (they unlist themselves from it).
    static NeverDestroyed<std::vector<Light*>> list;
    return list.get();
}
} // namespace

Light::Light() = default;

// mListed is not copied: a copy is listed only by its own OnEnable.
Light::Light(const Light& pOther)
    : Behaviour(pOther), type(pOther.type), color(pOther.color), intensity(pOther.intensity), range(pOther.range),
      spotAngle(pOther.spotAngle)
{
}

Light::~Light()
{
    // A destroyed light must not leave its pointer in the list.
    if (mListed) OnDisable();
}

const std::vector<Light*>& Light::enabledLights() { return Enabled(); }

void Light::OnEnable()
{
    if (!mListed) Enabled().push_back(this);
    mListed = true;
}

void Light::OnDisable()
{
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    mListed = false;
}

} // namespace engine
