#include <gtest/gtest.h>

#include "engine/core/StackTrace.h"

namespace coretest
{
// External linkage, so the dynamic symbol table names it.
[[gnu::noinline]] std::string TraceFromHere();
std::string TraceFromHere() { return engine::StackTrace(); }
} // namespace coretest

TEST(StackTrace, NamesTheCallingFunctions)
{
    const std::string trace = coretest::TraceFromHere();
    EXPECT_NE(trace.find("TraceFromHere"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("engine::StackTrace"), std::string::npos) << trace; // the helper itself is skipped
}
