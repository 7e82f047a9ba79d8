/*
 * Turns type info into readable names by demangling it and, for the short form, cutting the
 * leading qualifiers.
 */
#include "engine/scene/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine
{
std::string FullTypeNameOf(const std::type_info& pType)
{
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter; on failure the raw name is
    // returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(pType.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(pType.name());
}

std::string SimpleTypeNameOf(const std::type_info& pType)
{
    const std::string full = FullTypeNameOf(pType);
    // Drop the qualifiers of the outer name only: the last "::" outside template brackets.
    int depth = 0;
    std::size_t cut = 0;
    for (std::size_t i = 0; i < full.size(); ++i)
    {
        const char c = full[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
        {
            // "A::B<C::D>" is cut at 3 and gives "B<C::D>".
            cut = i + 2;
            ++i;
        }
    }
    return full.substr(cut);
}
} // namespace engine
