#pragma once
// All of the engine's maths value types.
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
