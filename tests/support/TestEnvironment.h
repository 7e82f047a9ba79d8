#pragma once
// What the shared test main sets up: a fresh data folder per test and a clean engine between tests.
// The engine is reset when each test starts, after SetUpTestSuite: suite set-up may register scenes,
// templates and tables, but objects it creates are gone by the time the test runs.
#include <filesystem>

namespace vmtest
{
/// The temporary folder of this test program (removed at its end).
const std::filesystem::path& RunFolder();
/// The current test's own persistent data folder (Application points at it).
const std::filesystem::path& TestDataFolder();
/// Puts the engine back into its start state: objects, time, scenes, input, settings store, resources,
/// screen and quality values. The data folder stays the current test's.
void ResetEngineState();
} // namespace vmtest
