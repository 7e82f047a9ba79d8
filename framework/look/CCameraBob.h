#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Routine.h"

namespace TolvarEngine
{

/// A noise-driven camera shake offset that dies away. Superseded by CCameraShaker; kept for games that
/// still read shakeOffset themselves.
class CCameraBob
{
public:
    /// The offset to add to the camera this frame; zero when no shake runs.
    engine::Vector3 shakeOffset() const { return offset; }

    /// A routine for the owner to start: full strength for the first half of pDuration seconds, then
    /// falling linearly to nothing; pShakeSpeed is how fast it moves through the noise.
    engine::Routine Shake(float pDuration, float pShakeSpeed, float pMagnitude);

private:
    engine::Vector3 offset{0, 0, 0};
};

} // namespace TolvarEngine
