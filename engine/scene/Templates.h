#pragma once
// Templates ("prefabs"): builders registered by resource path that make fresh copies of an object tree.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
class Transform;

class Templates
{
public:
    /// Fills a fresh root object (named after the last path segment) with children and components.
    using Builder = std::function<void(const Ref<GameObject>& pRoot)>;

    /// Registers (or replaces) the template at a resource path, e.g. "Singletons/#CVennmoor".
    static void Register(std::string pPath, Builder pBuilder);
    static bool Has(std::string_view pPath);
    /// Every registered path, sorted.
    static std::vector<std::string> Paths();
    /// The template's original, built once and kept hidden: it never wakes and is not found by lookups;
    /// read its values or pass it to Object::Instantiate. Null when no template has this path.
    static Ref<GameObject> Load(std::string_view pPath);
    /// Builds a fresh copy under `pParent` (active, woken once built when it ends up active).
    static Ref<GameObject> Instantiate(std::string_view pPath, const Ref<Transform>& pParent = {});
    static Ref<GameObject> Instantiate(std::string_view pPath, Vector3 pPosition, Quaternion pRotation,
                                       const Ref<Transform>& pParent = {});
    /// Drops every registration (tests).
    static void Clear();
};
} // namespace engine
