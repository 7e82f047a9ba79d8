#pragma once

#include "framework/base/CExtendedComponent.h"

#include "engine/core/Color.h"

namespace TolvarEngine
{

/// Editor aid that marks every vertex of its object's mesh with a small sphere; it has no effect at run time.
class CVertexVizualizer : public CExtendedComponent
{
public:
    engine::Color color{1.0f, 0.0f, 0.0f, 1.0f};
    float sphereRadius = 0.025f;
};

} // namespace TolvarEngine
