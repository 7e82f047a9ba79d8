/*
 * Reads and writes whole record files and turns failures into a logged CStorageError. Both
 * WriteFile overloads end in one place, which picks the engine's atomic write when syncing is
 * asked and the local write-and-rename otherwise. Either way reports its error as text, and Fail
 * raises it.
 */
#include "world/storage/JsonSerializableBase.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace
{
// Hidden and marked like the engine's own temporaries, so listings of "chunk_*" never see them.
fs::path TemporaryFor(const fs::path& pTarget)
{
    static std::atomic<unsigned> counter{0};
    // The temporary sits beside its target because a rename cannot cross file systems. Process id
    // and counter keep names distinct between processes and threads.
    return pTarget.parent_path() / ("." + pTarget.filename().string() + ".vmtmp" + std::to_string(::getpid()) +
                                    "_s" + std::to_string(counter.fetch_add(1)));
}

// Reads errno, so call it before close or unlink can change it.
std::string Errno(const std::string& pWhat, const fs::path& pPath)
{
    return pWhat + " " + pPath.string() + ": " + std::strerror(errno);
}

// Write and rename without syncing: a killed app leaves the old or the new file, never a cut one.
// Chunk files go this way so that leaving a world with many changed chunks does not wait on the disk.
bool WriteRenamed(const fs::path& pPath, std::span<const std::uint8_t> pBytes, std::string& pError)
{
    const fs::path temp = TemporaryFor(pPath);
    // O_EXCL refuses an existing name, so two writers never share a temporary.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        pError = Errno("cannot create", temp);
        return false;
    }
    std::size_t done = 0;
    while (done < pBytes.size())
    {
        // A write may take only part: if 4096 of 10000 bytes go, the next round asks for 5904.
        const ssize_t n = ::write(fd, pBytes.data() + done, pBytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop might never end.
        if (n <= 0)
        {
            pError = Errno("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Close can still report a write error, so it is checked before the rename, while the old file
    // is untouched.
    if (::close(fd) != 0)
    {
        pError = Errno("cannot close", temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), pPath.c_str()) != 0)
    {
        pError = Errno("cannot rename", temp);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}
} // namespace

// Never returns; callers rely on this when they dereference an optional right after the check.
void JsonSerializableBase::Fail(const std::string& pMessage)
{
    engine::log::Error(pMessage, "Storage");
    throw CStorageError(pMessage);
}

std::string JsonSerializableBase::ReadFile(const std::string& pFilePath)
{
    const std::optional<std::uintmax_t> length = engine::files::FileLength(pFilePath);
    if (!length) Fail("Soubor neexistuje: " + pFilePath);
    // Checked before reading, so an oversized file is never loaded into memory; exactly
    // MAX_RECORD_BYTES still passes.
    if (*length > MAX_RECORD_BYTES) Fail("Soubor je prilis velky: " + pFilePath);
    std::optional<std::string> text = engine::files::ReadText(pFilePath);
    if (!text) Fail("Soubor nelze precist: " + pFilePath);
    return std::move(*text);
}

void JsonSerializableBase::WriteFile(const std::string& pFilePath, std::span<const std::uint8_t> pBytes, bool pSync)
{
    std::string error;
    const bool ok = pSync ? engine::files::WriteAtomic(pFilePath, pBytes, &error) : WriteRenamed(pFilePath, pBytes, error);
    if (!ok) Fail("Zapis selhal: " + error);
}

void JsonSerializableBase::WriteFile(const std::string& pFilePath, const std::string& pText, bool pSync)
{
    WriteFile(pFilePath, std::span(reinterpret_cast<const std::uint8_t*>(pText.data()), pText.size()), pSync);
}
