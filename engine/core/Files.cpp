/*
 * Reads, writes, replaces, lists and names files with POSIX calls and std::filesystem, reporting
 * failure by false or nullopt instead of an exception from the file system. The text functions
 * hand their bytes to the byte functions, and failures that carry a reason leave through Fail.
 * WriteAtomic is the central path: it fills a temporary beside the target, syncs it, asks the test
 * hook, renames and then syncs the folder. Listings filter those temporaries out by the mark in
 * their names. The state kept between calls is the hook, guarded by a mutex, and the atomic
 * counter that numbers temporaries.
 */
#include "engine/core/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <unistd.h>

namespace engine::files
{
namespace
{
// A function-local static is built on first use, so the order in which static objects start up
// does not matter.
std::mutex& HookMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference, so callers must hold HookMutex for as long as they read or assign through
// it.
std::function<bool(const fs::path&)>& Hook()
{
    static std::function<bool(const fs::path&)> hook;
    return hook;
}

// Its result is false on every path, so callers can return it directly; a null pError just drops
// the reason.
bool Fail(std::string* pError, std::string pWhy)
{
    if (pError)
        *pError = std::move(pWhy);
    return false;
}

// Reads errno as it stands, so it must run before a later call such as close or unlink can change
// it.
std::string ErrnoText(const char* pWhat, const fs::path& pPath)
{
    return std::string(pWhat) + " " + pPath.string() + ": " + std::strerror(errno);
}

// Writes all bytes to an open descriptor, retrying short writes and interrupts.
bool WriteAll(int pFd, const std::uint8_t* pData, std::size_t pSize)
{
    // An empty buffer makes no system call and counts as written.
    while (pSize > 0)
    {
        const ssize_t n = ::write(pFd, pData, pSize);
        if (n < 0)
        {
            // Interrupted before any byte went out, so the same range is tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        // After a short write only the rest remains: 4096 of 10000 bytes taken leaves 5904 for the
        // next round.
        pData += n;
        pSize -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const fs::path& pFolder)
{
    // The parent path of a bare file name is empty, which open would reject, so it stands for the
    // current folder.
    const int fd = ::open(pFolder.empty() ? "." : pFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A view without a copy: the text must outlive the span.
std::span<const std::uint8_t> AsBytes(std::string_view pText)
{
    return {reinterpret_cast<const std::uint8_t*>(pText.data()), pText.size()};
}

// ".<name>.vmtmp<pid>_<n>": hidden, and never matched by a pattern for the final names ("chunk_*").
constexpr std::string_view kTempMark = ".vmtmp";

// The process id separates programs and the number separates calls within one. Target "a/save.dat"
// with process 1234 and number 7 gives "a/.save.dat.vmtmp1234_7".
fs::path TemporaryFor(const fs::path& pTarget, unsigned pNumber)
{
    return pTarget.parent_path() / ("." + pTarget.filename().string() + std::string(kTempMark) +
                                    std::to_string(::getpid()) + "_" + std::to_string(pNumber));
}

// Needs both the leading dot and the mark, so a visible name that merely contains the mark is
// still listed.
bool IsTemporaryName(const std::string& pName)
{
    return !pName.empty() && pName[0] == '.' && pName.find(kTempMark) != std::string::npos;
}

std::vector<fs::path> List(const fs::path& pFolder, std::string_view pPattern, bool pFolders)
{
    std::vector<fs::path> result;
    std::error_code error;
    // A folder that cannot be opened sets error at once and gives an empty list; an error further
    // on ends the loop and keeps what was found so far.
    for (fs::directory_iterator it(pFolder, error), end; !error && it != end; it.increment(error))
    {
        // A separate error code, so one entry whose type cannot be read is skipped without ending
        // the whole listing.
        std::error_code typeError;
        const bool isFolder = it->is_directory(typeError);
        const bool isFile = it->is_regular_file(typeError);
        if ((pFolders && !isFolder) || (!pFolders && !isFile))
            continue;
        const std::string name = it->path().filename().string();
        if (!IsTemporaryName(name) && WildcardMatch(pPattern, name))
            result.push_back(it->path());
    }
    // Directory order is unspecified; sorting gives callers the same order on every run.
    std::sort(result.begin(), result.end());
    return result;
}
} // namespace

std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& pPath)
{
    const int fd = ::open(pPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    // Reads until end of file instead of asking for the size first, so a file that grows meanwhile
    // or reports no size is still read whole. An empty file gives an empty vector, not nullopt.
    while (true)
    {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> ReadText(const fs::path& pPath)
{
    std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(pPath);
    if (!bytes)
        return std::nullopt;
    std::size_t start = 0;
    // The size test comes first so that short files are not indexed past their end. A file holding
    // just the mark gives an empty string.
    if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF)
        start = 3;
    return std::string(reinterpret_cast<const char*>(bytes->data()) + start, bytes->size() - start);
}

bool WriteBytes(const fs::path& pPath, std::span<const std::uint8_t> pBytes, std::string* pError)
{
    // O_TRUNC discards the old content as soon as the open succeeds, so a later failure leaves a
    // partial file; WriteAtomic is the variant that keeps the old one.
    const int fd = ::open(pPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(pError, ErrnoText("cannot open", pPath));
    const bool written = WriteAll(fd, pBytes.data(), pBytes.size());
    // Taken before close, which may overwrite errno.
    const std::string why = written ? "" : ErrnoText("cannot write", pPath);
    // Some file systems report a delayed write error only at close, so its result counts too.
    const bool closed = ::close(fd) == 0;
    if (!written)
        return Fail(pError, why);
    if (!closed)
        return Fail(pError, ErrnoText("cannot close", pPath));
    return true;
}

bool WriteText(const fs::path& pPath, std::string_view pText, std::string* pError)
{
    return WriteBytes(pPath, AsBytes(pText), pError);
}

bool WriteAtomic(const fs::path& pPath, std::span<const std::uint8_t> pBytes, std::string* pError)
{
    // A unique temporary next to the target, so the rename never crosses file systems.
    static std::atomic<unsigned> counter{0};
    const fs::path folder = pPath.parent_path();
    const fs::path temp = TemporaryFor(pPath, counter.fetch_add(1));

    // O_EXCL refuses a name that already exists. The early return skips the unlink below, because
    // such a file was not created by this call.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(pError, ErrnoText("cannot create", temp));
    std::string why;
    bool ok = WriteAll(fd, pBytes.data(), pBytes.size());
    if (!ok)
        why = ErrnoText("cannot write", temp);
    // The content must reach the disk before the rename; otherwise a crash could leave the
    // target's name on incomplete data.
    if (ok && ::fsync(fd) != 0)
    {
        ok = false;
        why = ErrnoText("cannot sync", temp);
    }
    // The descriptor is closed on every path, but a close error is reported only if nothing failed
    // earlier, so the first reason stays.
    if (::close(fd) != 0 && ok)
    {
        ok = false;
        why = ErrnoText("cannot close", temp);
    }
    if (ok)
    {
        std::function<bool(const fs::path&)> hook;
        {
            // The hook is copied under the lock and called after it is released, so a hook may
            // itself call SetFailBeforeRenameHook without a deadlock.
            std::lock_guard lock(HookMutex());
            hook = Hook();
        }
        if (hook && hook(pPath))
        {
            ok = false;
            why = "write of " + pPath.string() + " failed before the rename (test hook)";
        }
    }
    // The rename swaps the name in one step: a reader opening the target gets the old file or the
    // new one, not a mixture.
    if (ok && ::rename(temp.c_str(), pPath.c_str()) != 0)
    {
        ok = false;
        why = ErrnoText("cannot rename onto", pPath);
    }
    if (!ok)
    {
        ::unlink(temp.c_str());
        return Fail(pError, why);
    }
    // The rename is durable only once the folder entry is on disk; a failure here is not a lost write.
    SyncFolder(folder);
    return true;
}

bool WriteAtomicText(const fs::path& pPath, std::string_view pText, std::string* pError)
{
    return WriteAtomic(pPath, AsBytes(pText), pError);
}

bool AtomicReplace(const fs::path& pSource, const fs::path& pTarget, std::string* pError)
{
    {
        // Make the finished file's content durable before it takes the target's name.
        const int fd = ::open(pSource.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return Fail(pError, ErrnoText("cannot open", pSource));
        ::fsync(fd);
        ::close(fd);
    }
    // Takes the source's name away as well. A rename cannot cross file systems, so such a pair
    // fails here.
    if (::rename(pSource.c_str(), pTarget.c_str()) != 0)
        return Fail(pError, ErrnoText("cannot rename onto", pTarget));
    SyncFolder(pTarget.parent_path());
    return true;
}

bool Move(const fs::path& pFrom, const fs::path& pTo, std::string* pError)
{
    std::error_code error;
    // A POSIX rename silently replaces an existing file, so the target is looked for first.
    if (fs::exists(pTo, error))
        return Fail(pError, "cannot move onto existing " + pTo.string());
    fs::rename(pFrom, pTo, error);
    if (error)
        return Fail(pError, "cannot move " + pFrom.string() + " to " + pTo.string() + ": " + error.message());
    SyncFolder(pTo.parent_path());
    return true;
}

bool Exists(const fs::path& pPath)
{
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code error;
    return fs::exists(pPath, error);
}

bool IsFile(const fs::path& pPath)
{
    std::error_code error;
    return fs::is_regular_file(pPath, error);
}

bool IsFolder(const fs::path& pPath)
{
    std::error_code error;
    return fs::is_directory(pPath, error);
}

bool Delete(const fs::path& pPath)
{
    std::error_code error;
    fs::remove(pPath, error);
    // A missing path is no error to remove, so success is read from the error code and not from
    // the returned bool.
    return !error;
}

std::optional<fs::path> KeepAside(const fs::path& pPath, std::string* pError)
{
    // With "a.json.damaged-1" already present, "a.json" becomes "a.json.damaged-2". A failed move
    // ends the search at once instead of trying higher numbers.
    for (int n = 1; n < 10000; ++n)
    {
        fs::path aside = pPath;
        aside += ".damaged-" + std::to_string(n);
        if (Exists(aside))
            continue;
        if (!Move(pPath, aside, pError))
            return std::nullopt;
        return aside;
    }
    if (pError)
        *pError = "too many kept copies of " + pPath.filename().string();
    return std::nullopt;
}

bool DeleteFolder(const fs::path& pPath)
{
    std::error_code error;
    fs::remove_all(pPath, error);
    return !error;
}

bool CreateFolder(const fs::path& pPath, std::string* pError)
{
    std::error_code error;
    fs::create_directories(pPath, error);
    if (error)
        return Fail(pError, "cannot create " + pPath.string() + ": " + error.message());
    // Confirms that what now stands at the path is a folder and not, say, a file of that name.
    if (!fs::is_directory(pPath, error))
        return Fail(pError, "cannot create " + pPath.string() + ": " + std::make_error_code(std::errc::not_a_directory).message());
    return true;
}

bool WildcardMatch(std::string_view pPattern, std::string_view pName)
{
    // Greedy match with one backtrack point for the last '*'.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    // Compares bytes, with regard to case. For "*ab" on "aab" the star first takes nothing, 'b'
    // then fails on the second 'a', the star takes one byte, and "ab" matches the rest.
    while (n < pName.size())
    {
        if (p < pPattern.size() && (pPattern[p] == '?' || pPattern[p] == pName[n]))
        {
            ++p;
            ++n;
        }
        else if (p < pPattern.size() && pPattern[p] == '*')
        {
            // The star starts out matching nothing; mark remembers where in the name its run
            // begins.
            star = p++;
            mark = n;
        }
        else if (star != std::string_view::npos)
        {
            // Lets the last star take one more byte and retries the pattern right after it.
            p = star + 1;
            n = ++mark;
        }
        else
            return false;
    }
    // Stars left over may match nothing, while other leftovers mean no match: "ab*" accepts "ab",
    // "ab?" does not.
    while (p < pPattern.size() && pPattern[p] == '*')
        ++p;
    return p == pPattern.size();
}

std::vector<fs::path> ListFiles(const fs::path& pFolder, std::string_view pPattern)
{
    return List(pFolder, pPattern, false);
}

std::vector<fs::path> ListFolders(const fs::path& pFolder, std::string_view pPattern)
{
    return List(pFolder, pPattern, true);
}

std::optional<std::uintmax_t> FileLength(const fs::path& pPath)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(pPath, error);
    if (error)
        return std::nullopt;
    return size;
}

std::optional<DateTime> LastWriteTimeUtc(const fs::path& pPath)
{
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(pPath, error);
    if (error)
        return std::nullopt;
    // The epoch of the file clock depends on the library, so the time is moved to the system
    // clock, which counts from 1970.
    const auto system = std::chrono::file_clock::to_sys(written);
    // One tick is 100 ns: 1.5 s after 1970 is 1,500,000,000 ns, or 15,000,000 ticks.
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(system.time_since_epoch()).count() / 100;
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

std::optional<DateTime> LastWriteTime(const fs::path& pPath)
{
    std::optional<DateTime> utc = LastWriteTimeUtc(pPath);
    if (!utc)
        return std::nullopt;
    return utc->ToLocalTime();
}

bool IsSafeName(std::string_view pName)
{
    if (pName.empty() || pName.size() > kMaxNameBytes || pName == "." || pName == "..")
        return false;
    for (const char c : pName)
    {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

std::string SanitizeFileName(std::string_view pName)
{
    std::string result;
    result.reserve(pName.size());
    for (const char c : pName)
    {
        const auto u = static_cast<unsigned char>(c);
        // Replaces byte for byte, so the length stays the same: "a/b" becomes "a_b".
        result += (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) ? '_' : c;
    }
    if (result.size() > kMaxNameBytes)
    {
        // Cut before a UTF-8 continuation byte so no character is split.
        std::size_t cut = kMaxNameBytes;
        // result[cut] is the first byte to drop. If a two-byte character fills bytes 199 and 200,
        // cut moves from 200 to 199 and the whole character goes.
        while (cut > 0 && (static_cast<unsigned char>(result[cut]) & 0xC0) == 0x80)
            --cut;
        result.resize(cut);
    }
    // Tested last because the cut above can also leave nothing.
    if (result.empty() || result == "." || result == "..")
        return "_";
    return result;
}

void SetFailBeforeRenameHook(std::function<bool(const fs::path& pTarget)> pHook)
{
    // A WriteAtomic that has already copied the earlier hook still calls that one.
    std::lock_guard lock(HookMutex());
    Hook() = std::move(pHook);
}
} // namespace engine::files
