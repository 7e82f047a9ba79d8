/*
 * Formats log lines and delivers them to stderr, an optional file and any live captures. The level
 * helpers all go through Write, which builds the text first and then fans it out while holding the
 * one mutex in the shared LogState. The setters, getters and ScopedCapture methods take that same
 * mutex, so none may be called by code already holding it. A capture registers itself on
 * construction and unregisters on destruction, and between the two Write pushes entries into it.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>

namespace engine::log
{
namespace
{
// One lock serialises stderr, the file and the captures, so lines never interleave.
struct LogState
{
    std::mutex mutex;
    std::ofstream file;
    std::filesystem::path filePath;
    bool stderrEnabled = true;
    // Non-owning: the constructor of a capture adds its pointer and the destructor takes it out,
    // so an entry never outlives its object.
    std::vector<ScopedCapture*> captures;
};

LogState& State()
{
    // Built on first use, so a log call made during another file's static initialisation still
    // finds a constructed state.
    static LogState state;
    return state;
}

std::string TimeStamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps just the part below one second: 12345 ms since the epoch gives 345.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return buffer;
}

std::string FormatLine(Level pLevel, std::string_view pText, std::string_view pContext)
{
    std::string line;
    // The 16 spare bytes cover the decoration: brackets, spaces and the longest level name,
    // "Warning", come to 13.
    line.reserve(pText.size() + pContext.size() + 16);
    line += '[';
    line += LevelName(pLevel);
    line += "] ";
    line += pText;
    if (!pContext.empty())
    {
        line += " (";
        line += pContext;
        line += ')';
    }
    return line;
}
} // namespace

std::string_view LevelName(Level pLevel)
{
    switch (pLevel)
    {
    case Level::Info:
        return "Info";
    case Level::Warning:
        return "Warning";
    case Level::Error:
        return "Error";
    }
    // Reached only by a value cast from outside the enum.
    return "Info";
}

void Write(Level pLevel, std::string_view pText, std::string_view pContext)
{
    LogState& state = State();
    const std::string line = FormatLine(pLevel, pText, pContext);
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled)
    {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (state.file.is_open())
    {
        // The time is taken under the lock, just before the write. Only the file gets it; stderr
        // and captures do not.
        state.file << TimeStamp() << ' ' << line << '\n';
        // Hands each line to the system at once, so it is not lost in the stream buffer if the
        // process dies.
        state.file.flush();
    }
    if (!state.captures.empty())
    {
        // Captures get the raw text and context, not the formatted line, and the strings are
        // copied only when someone listens.
        const Entry entry{pLevel, std::string(pText), std::string(pContext)};
        for (ScopedCapture* capture : state.captures)
            capture->Add(entry);
    }
}

void Info(std::string_view pText, std::string_view pContext) { Write(Level::Info, pText, pContext); }
void Warning(std::string_view pText, std::string_view pContext) { Write(Level::Warning, pText, pContext); }
void Error(std::string_view pText, std::string_view pContext) { Write(Level::Error, pText, pContext); }

bool SetLogFile(const std::filesystem::path& pPath, std::string* pError)
{
    std::error_code error;
    // A failure here does not stop the call: the open below decides, and this error then only
    // serves as the reported cause.
    if (pPath.has_parent_path())
        std::filesystem::create_directories(pPath.parent_path(), error);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file.is_open())
        state.file.close();
    // Drops error bits left over from the previous file.
    state.file.clear();
    // Zeroed so that a nonzero value after open stems from this attempt; if it stays 0 the message
    // falls back to "unknown error".
    errno = 0;
    state.file.open(pPath, std::ios::out | std::ios::app | std::ios::binary);
    const int openError = errno;
    state.filePath = state.file.is_open() ? pPath : std::filesystem::path{};
    if (!state.file.is_open() && pError)
        *pError = "cannot open " + pPath.string() + ": " +
                  (error ? error.message() : std::string(openError ? std::strerror(openError) : "unknown error"));
    return state.file.is_open();
}

void CloseLogFile()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file.is_open())
        state.file.close();
    state.filePath.clear();
}

std::filesystem::path LogFile()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.filePath;
}

void SetStderrEnabled(bool pEnabled)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = pEnabled;
}

bool StderrEnabled()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.stderrEnabled;
}

ScopedCapture::ScopedCapture(bool pSilenceStderr) : m_silenced(pSilenceStderr)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Nested silencing captures unwind like a stack: the outer saves true, the inner saves false,
    // and ending them in reverse order puts back false, then true.
    m_previousStderr = state.stderrEnabled;
    if (m_silenced)
        state.stderrEnabled = false;
    state.captures.push_back(this);
}

ScopedCapture::~ScopedCapture()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Done under the lock, so Write cannot be walking the list or adding to this object while it
    // goes away.
    std::erase(state.captures, this);
    if (m_silenced)
        state.stderrEnabled = m_previousStderr;
}

// Takes no lock because Write calls it with the mutex held; locking again would deadlock.
void ScopedCapture::Add(const Entry& pEntry) { m_entries.push_back(pEntry); }

std::vector<Entry> ScopedCapture::Entries() const
{
    std::lock_guard lock(State().mutex);
    return m_entries;
}

std::size_t ScopedCapture::Count(Level pLevel) const
{
    std::lock_guard lock(State().mutex);
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.level == pLevel; }));
}

bool ScopedCapture::Contains(Level pLevel, std::string_view pPart) const
{
    std::lock_guard lock(State().mutex);
    // Case-sensitive search in the text only, not the context; an empty part matches any entry of
    // the level.
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.level == pLevel && e.text.find(pPart) != std::string::npos;
    });
}

void ScopedCapture::Clear()
{
    std::lock_guard lock(State().mutex);
    m_entries.clear();
}
} // namespace engine::log
