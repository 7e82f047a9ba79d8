#pragma once
// The calling thread's stack as text, for error reports.
#include <string>

namespace engine
{
/// One line per frame ("  at function (module)"), innermost first, skipping `pSkipFrames` frames above the caller.
std::string StackTrace(int pSkipFrames = 0);
} // namespace engine
