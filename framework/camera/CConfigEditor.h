#pragma once
// Marks an object as editor configuration; it has no values and does nothing.
#include "engine/scene/Behaviour.h"

namespace TolvarEngine
{
class CConfigEditor : public engine::Behaviour
{
};
} // namespace TolvarEngine
