#pragma once
// Readable type names for log lines and singleton names.
#include <string>
#include <typeinfo>

namespace engine
{
/// Demangled name with namespaces, e.g. "TolvarEngine::CTranslation".
std::string FullTypeNameOf(const std::type_info& pType);
/// Demangled name without the namespaces of the outer type, e.g. "CTranslation" or "CSingleton<X::Y>".
std::string SimpleTypeNameOf(const std::type_info& pType);

/// Simple name of T (computed once per type).
template <class T> const std::string& TypeName()
{
    static const std::string name = SimpleTypeNameOf(typeid(T));
    return name;
}

/// Name of T with namespaces (computed once per type).
template <class T> const std::string& FullTypeName()
{
    static const std::string name = FullTypeNameOf(typeid(T));
    return name;
}
} // namespace engine
