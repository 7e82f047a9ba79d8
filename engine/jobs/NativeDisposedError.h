#pragma once

#include <stdexcept>
#include <string>

namespace engine
{

/// Raised when a native container is used after its Dispose (or before it was created).
class NativeDisposedError : public std::logic_error
{
public:
    explicit NativeDisposedError(const std::string& pWhat) : std::logic_error(pWhat) {}
};

/// How long a native container is meant to live; kept for the caller's intent, all share one heap.
enum class Allocator
{
    Temp,
    TempJob,
    Persistent
};

} // namespace engine
