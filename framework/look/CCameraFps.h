#pragma once

#include "engine/scene/Behaviour.h"

namespace TolvarEngine
{

/// The first-person camera's marker component; it has no behaviour of its own.
class CCameraFps : public engine::Behaviour
{
};

} // namespace TolvarEngine
