#pragma once

#include "framework/utils/TextOf.h"

#include <string>

namespace TolvarEngine
{

/// The one shared text builder of the main thread: joins the texts of its arguments in a reused buffer.
/// Not for the worker thread: the buffer is shared.
class CStringBuilder
{
public:
    static constexpr int INITIAL_CAPACITY = 64;

    /// The shared builder, made on first use.
    static CStringBuilder& Instance();

    /// Empties the buffer, appends the text of each argument in order (absent ones add nothing), returns the
    /// text.
    template <class... TArgs> std::string ToString(const TArgs&... pArgs)
    {
        stringBuilder.clear();
        (AppendTextOf(stringBuilder, pArgs), ...);
        return stringBuilder;
    }

private:
    CStringBuilder() { stringBuilder.reserve(INITIAL_CAPACITY); }

    std::string stringBuilder;
};

} // namespace TolvarEngine
