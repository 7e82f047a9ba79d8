#pragma once

#include "framework/debug/CAssert.h"
#include "framework/utils/CEnumValues.h"

#include "engine/core/Random.h"
#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace TolvarEngine
{

/// The framework's general static helpers: object tests, hierarchy paths, Unix time, view-cone tests,
/// component searches and random enumeration values.
class CTolvarEngine
{
public:
    /// True when the object is absent or destroyed; the message is not used.
    template <class T> static bool TestIsNull(const T& pObject, std::string_view /*pMessageText*/ = {})
    {
        return CAssert::IsNull(pObject);
    }

    /// Shows and unlocks the pointer.
    static void FreedomForCursor();
    /// "/" + each name from the topmost ancestor down to pCurrent.
    static std::string GetFullPath(const engine::Ref<engine::Transform>& pCurrent);
    /// The name of the topmost ancestor (the object itself without a parent).
    static std::string GetSuperParentPath(const engine::Ref<engine::Transform>& pCurrent);
    /// The scene object of the topmost ancestor.
    static engine::Ref<engine::GameObject>
    GetSuperParentSceneObject(const engine::Ref<engine::Transform>& pCurrent);

    /// Whole seconds from 1970-01-01 00:00:00 UTC to now.
    static int64_t UnixTimeNow64();
    static int32_t UnixTimeNow32() { return static_cast<int32_t>(UnixTimeNow64()); }
    static int64_t GetUnixTime() { return UnixTimeNow64(); }

    /// The other lies in the half space in front of the root.
    static bool IsInFront(const engine::Ref<engine::Transform>& pRootObject,
                          const engine::Ref<engine::Transform>& pOther);
    /// The point lies in the horizontal cone of full opening pRadius degrees around the root's forward.
    static bool IsInForwardCone(const engine::Ref<engine::Transform>& pRoot,
                                const engine::Ref<engine::Transform>& pPoint, float pRadius);
    static engine::Vector3 HorizontalVector(engine::Vector3 pValue) { return {pValue.x, 0.0f, pValue.z}; }
    /// The store page of this application.
    static std::string GetGooglePlayURL();
    /// Quits the application.
    static void ExitApp();

    /// The object's own T, else the first T among its ancestors, nearest first.
    template <class T>
    static engine::Ref<T> GetClosestComponent(const engine::Ref<engine::GameObject>& pObject)
    {
        if (!pObject) return {};
        for (engine::Transform* t = pObject->transform().Get(); t != nullptr; t = t->parentRaw())
            if (engine::Ref<T> found = t->gameObject()->template GetComponent<T>()) return found;
        return {};
    }

    /// The object's own T, else the T of the first direct child that has one (grandchildren are not
    /// searched).
    template <class T>
    static engine::Ref<T> GetComponentInAllChildren(const engine::Ref<engine::GameObject>& pObject)
    {
        if (!pObject) return {};
        if (engine::Ref<T> own = pObject->template GetComponent<T>()) return own;
        for (engine::Transform* child : pObject->transform()->childrenView())
            if (child != nullptr)
                if (engine::Ref<T> found = child->gameObject()->template GetComponent<T>()) return found;
        return {};
    }

    /// A uniformly chosen declared value of T (drawn from the engine's global random).
    template <HasEnumValues T> static T RandomEnumValue()
    {
        const auto& values = CEnumValues<T>::values;
        const int count = static_cast<int>(std::size(values));
        if (count == 0) throw std::out_of_range("Collection is empty");
        return values[engine::Random::Range(0, count)];
    }

    /// A uniformly chosen element of the array.
    template <class T> static T RandomEnumValue(std::span<const T> pArray)
    {
        if (pArray.empty()) throw std::out_of_range("Collection is empty");
        return pArray[static_cast<std::size_t>(SharedGenerator().Range(0, static_cast<int>(pArray.size())))];
    }

private:
    // One generator seeded once per thread; a new clock-seeded one per call repeats its value within a tick.
    static engine::SeededRandom& SharedGenerator();
};

} // namespace TolvarEngine
