#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace TolvarEngine
{

/// Which objects an automatic reference check looks at.
enum class EObjectsToCheck : int32_t
{
    NotFromParent = 0,
    All = 1
};

/// Which public fields an automatic reference check looks at.
enum class EPublicFieldsSettings : int32_t
{
    SerializeFieldOnly = 0,
    All = 1
};

/// Missing-reference checks. A failed check writes "Null reference in " and the stack trace to the error log
/// and lets the caller go on.
class CAssert
{
public:
    /// Reports an absent or destroyed object; pTransform names the context of the log line.
    static void IsAssigned(const engine::Ref<engine::Object>& pObj,
                           const engine::Ref<engine::Transform>& pTransform = {});

    /// Reports an absent list only; its elements are not examined.
    template <class T> static void IsAssigned(const std::vector<T>* pObj)
    {
        if (pObj == nullptr) Report({});
    }

    /// True for an absent value or a destroyed scene object; false for any other object.
    template <class T> static bool IsNull(const T& pObject)
    {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
            return pObject == nullptr;
        else if constexpr (requires { pObject.alive(); })
            return !pObject.alive();
        else if constexpr (requires { static_cast<bool>(pObject); } && !std::is_arithmetic_v<T>)
            return !static_cast<bool>(pObject);
        else
            return false;
    }

    /// "Null reference in " followed by the current stack trace.
    static std::string StackTrace();

    /// Automatic field check of a component; a no-op in this game.
    template <class T> static void AutoCheck(const T&, EObjectsToCheck, EPublicFieldsSettings) {}

private:
    static void Report(const engine::Ref<engine::Transform>& pContext);
};

} // namespace TolvarEngine
