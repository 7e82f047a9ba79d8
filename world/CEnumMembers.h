/*
 * Gives code that parses names one uniform way to list an enumeration's values with their names.
 * The general template is declared without a body, so asking for an enumeration that has no
 * specialisation fails to compile instead of yielding an empty list.
 */
#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "blocks/EBlockCategory.h"
#include "blocks/EBlockType.h"
#include "blocks/EDamageType.h"
#include "gamecore/EDirection.h"
#include "gamecore/ERotation.h"
#include "world/GeneratorStatus.h"

/// Member names of an enumeration, for parsing names from settings and debug switches.
/// Specialise with `static std::span<const std::pair<T, std::string_view>> Get()`.
template <typename T> struct CEnumMembers;

// A full specialisation's Get is an ordinary function, so its single definition and its table can
// stay in a source file.
template <> struct CEnumMembers<EBlockType>
{
    static std::span<const std::pair<EBlockType, std::string_view>> Get();
};

template <> struct CEnumMembers<EDirection>
{
    static std::span<const std::pair<EDirection, std::string_view>> Get();
};

template <> struct CEnumMembers<ERotation>
{
    static std::span<const std::pair<ERotation, std::string_view>> Get();
};

template <> struct CEnumMembers<EBlockCategory>
{
    static std::span<const std::pair<EBlockCategory, std::string_view>> Get();
};

template <> struct CEnumMembers<EDamageType>
{
    static std::span<const std::pair<EDamageType, std::string_view>> Get();
};

template <> struct CEnumMembers<GeneratorStatus>
{
    static std::span<const std::pair<GeneratorStatus, std::string_view>> Get();
};
