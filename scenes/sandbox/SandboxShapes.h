#pragma once
// The plain shapes the sandbox's scenes and templates are built from: flat-coloured materials and boxes.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

namespace engine
{
class GameObject;
class Material;
class Transform;
} // namespace engine

namespace sandboxshapes
{
/// An unlit material of one colour.
std::shared_ptr<engine::Material> Flat(engine::Color pColour);
/// A box of that colour and size at pOffset under pParent, drawn only (no collider).
engine::Ref<engine::GameObject> ColouredBox(const engine::Ref<engine::Transform>& pParent, const char* pName,
                                            engine::Vector3 pOffset, engine::Vector3 pSize, engine::Color pColour);
} // namespace sandboxshapes
