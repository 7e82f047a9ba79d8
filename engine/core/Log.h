#pragma once
// The engine log: info, warning and error lines to stderr and, once set, to a log file.
// Every function here is thread-safe.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log
{
enum class Level
{
    Info,
    Warning,
    Error
};

/// One written line as a capture sees it.
struct Entry
{
    Level level = Level::Info;
    std::string text;
    std::string context;
};

/// Writes an information line; `pContext` names the object that logs (may be empty).
void Info(std::string_view pText, std::string_view pContext = {});
/// Writes a warning line.
void Warning(std::string_view pText, std::string_view pContext = {});
/// Writes an error line.
void Error(std::string_view pText, std::string_view pContext = {});
/// Writes a line of the given level.
void Write(Level pLevel, std::string_view pText, std::string_view pContext = {});

/// Appends every later line to this file (its folder is created); false when it cannot be opened,
/// with the cause in pError when given (the log then writes to stderr alone).
bool SetLogFile(const std::filesystem::path& pPath, std::string* pError = nullptr);
/// Stops writing to the log file.
void CloseLogFile();
/// The current log file, empty when none.
std::filesystem::path LogFile();

/// Switches the stderr output on or off (tests switch it off); the log file is unaffected.
void SetStderrEnabled(bool pEnabled);
bool StderrEnabled();

/// "Info", "Warning" or "Error".
std::string_view LevelName(Level pLevel);

/// Collects every line written while it lives (nested captures all see the lines).
/// By default it also silences stderr for its lifetime.
class ScopedCapture
{
public:
    explicit ScopedCapture(bool pSilenceStderr = true);
    ~ScopedCapture();
    ScopedCapture(const ScopedCapture&) = delete;
    ScopedCapture& operator=(const ScopedCapture&) = delete;

    /// A copy of the lines captured so far, in order.
    std::vector<Entry> Entries() const;
    /// Number of captured lines of this level.
    std::size_t Count(Level pLevel) const;
    /// Whether a captured line of this level contains the text.
    bool Contains(Level pLevel, std::string_view pPart) const;
    void Clear();

private:
    friend void Write(Level, std::string_view, std::string_view);
    void Add(const Entry& pEntry);

    std::vector<Entry> m_entries;
    bool m_silenced = false;
    bool m_previousStderr = true;
};
} // namespace engine::log
