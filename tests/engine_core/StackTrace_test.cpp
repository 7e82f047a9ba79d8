#include <gtest/gtest.h>

#include "engine/core/StackTrace.h"

namespace coretest
{
// External linkage, so the dynamic symbol table names it; the call is not a tail call, so the frame stays.
[[gnu::noinline]] std::string TraceFromHere();
std::string TraceFromHere()
{
    const std::string trace = engine::StackTrace();
    return "\n" + trace;
}
} // namespace coretest

TEST(StackTrace, NamesTheCallingFunctions)
{
    const std::string trace = coretest::TraceFromHere();
    EXPECT_NE(trace.find("TraceFromHere"), std::string::npos) << trace;
}
