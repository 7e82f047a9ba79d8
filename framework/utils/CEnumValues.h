#pragma once

namespace TolvarEngine
{

/// The declared values of an enumeration, in declaration order, for random picks. Specialise it next to the
/// enumeration: `template <> struct CEnumValues<EBiomeType> { static constexpr EBiomeType values[] = {...};
/// };`
template <class T> struct CEnumValues;

template <class T>
concept HasEnumValues = requires
{
    CEnumValues<T>::values;
};

} // namespace TolvarEngine
