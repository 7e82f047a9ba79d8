/*
 * Tests the log through ScopedCapture, which collects entries while it is alive, and through a
 * real log file. Captures nest, silence the error stream and restore its earlier state when they
 * end, so the checks depend on where each scope closes.
 */
#include <gtest/gtest.h>

#include <thread>

#include "TempFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace log = engine::log;

TEST(Log, CaptureKeepsLevelTextAndContext)
{
    log::ScopedCapture capture;
    log::Info("loaded");
    log::Warning("GameMsg Warning:<Boom> not exist", "GameMsg");
    log::Error("Null reference in CWorld");
    const std::vector<log::Entry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].level, log::Level::Warning);
    EXPECT_EQ(entries[1].text, "GameMsg Warning:<Boom> not exist");
    EXPECT_EQ(entries[1].context, "GameMsg");
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
    EXPECT_TRUE(capture.Contains(log::Level::Error, "Null reference"));
    EXPECT_FALSE(capture.Contains(log::Level::Info, "Null reference"));
}

TEST(Log, NestedCapturesAndSilenceRestore)
{
    const bool before = log::StderrEnabled();
    {
        log::ScopedCapture outer;
        EXPECT_FALSE(log::StderrEnabled());
        {
            log::ScopedCapture inner(false);
            log::Info("both");
            EXPECT_EQ(inner.Entries().size(), 1u);
        }
        log::Info("outer only");
        // An inner capture receives a line in addition to the outer one, not instead of it, so the
        // outer one holds both.
        EXPECT_EQ(outer.Entries().size(), 2u);
    }
    // Compared with the state at the start, since the error stream may already have been off.
    EXPECT_EQ(log::StderrEnabled(), before);
}

TEST(Log, ThreadsDoNotLoseLines)
{
    log::ScopedCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i)
                log::Info("line", "thread" + std::to_string(t));
        });
    for (std::thread& thread : threads)
        thread.join();
    // Four threads times 250 lines, counted only after the joins, when no thread is still writing.
    EXPECT_EQ(capture.Count(log::Level::Info), 1000u);
}

TEST(Log, WritesTheLogFile)
{
    coretest::TempFolder folder;
    // Nothing here creates the folder logs, so SetLogFile has to.
    const auto path = folder / "logs" / "vennmoor.log";
    ASSERT_TRUE(log::SetLogFile(path));
    {
        // Keeps the line off the error stream; it must still reach the file.
        log::ScopedCapture silence;
        log::Warning("written to file", "CStorage");
    }
    // Closed before the read so that the whole line is in the file.
    log::CloseLogFile();
    const std::optional<std::string> text = engine::files::ReadText(path);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("[Warning] written to file (CStorage)"), std::string::npos);
    EXPECT_TRUE(log::LogFile().empty());
}
