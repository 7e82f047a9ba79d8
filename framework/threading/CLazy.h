#pragma once

#include "framework/utils/TextOf.h"

#include <functional>
#include <string>
#include <utility>

namespace TolvarEngine
{

/// A value built by a stored function on first access. No locking: one thread at a time uses it.
template <class T> class CLazy
{
public:
    /// pConstructor may be empty; the value is then T's default.
    explicit CLazy(std::function<T()> pConstructor = {}) : constructor(std::move(pConstructor)) {}

    /// Whether the value has been built.
    bool IsValueCreated() const { return inited; }

    /// The value, built on the first call; the constructor is dropped afterwards.
    T& Value()
    {
        if (!inited)
        {
            inited = true;
            value = constructor ? constructor() : T{};
            constructor = nullptr;
        }
        return value;
    }

    /// The value's text; builds the value when needed.
    std::string ToString() { return TextOf(Value()); }

private:
    bool inited = false;
    std::function<T()> constructor;
    T value{};
};

} // namespace TolvarEngine
