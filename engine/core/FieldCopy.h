#pragma once
// Copies the listed public fields of one value onto another of the same type, through the field list that
// VM_JSON_FIELDS declares: a field-by-field copy for types that cannot be assigned as a whole (components).
#include "engine/core/Json.h"

#include <tuple>

namespace engine
{
/// Assigns every listed field of pFrom to pTo, in list order; other members of pTo stay as they are.
template <JsonRecord T> void CopyListedFields(const T& pFrom, T& pTo)
{
    std::apply([&](const auto&... field) { ((pTo.*(field.member) = pFrom.*(field.member)), ...); },
               VmJsonFields(static_cast<const T*>(nullptr)));
}
} // namespace engine
