#pragma once
// File helpers on std::filesystem: whole-file reads and writes, atomic replacement, wildcard listing and
// the one check for names the player typed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

namespace engine::files
{
namespace fs = std::filesystem;

/// The whole file, or nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& pPath);
/// The whole file as UTF-8 text (a leading byte-order mark is dropped), or nullopt.
std::optional<std::string> ReadText(const fs::path& pPath);

/// Creates or overwrites the file; false (and the reason in `pError`) on failure.
bool WriteBytes(const fs::path& pPath, std::span<const std::uint8_t> pBytes, std::string* pError = nullptr);
/// Creates or overwrites the file with UTF-8 text, without byte-order mark.
bool WriteText(const fs::path& pPath, std::string_view pText, std::string* pError = nullptr);

/// Writes the bytes to a temporary file in the target's folder, flushes and syncs it, renames it over the
/// target and syncs the folder. On failure the target keeps its old content and the temporary is removed.
bool WriteAtomic(const fs::path& pPath, std::span<const std::uint8_t> pBytes, std::string* pError = nullptr);
/// WriteAtomic for text.
bool WriteAtomicText(const fs::path& pPath, std::string_view pText, std::string* pError = nullptr);
/// Replaces `pTarget` by the finished file `pSource` (same folder) in one rename and syncs the folder.
bool AtomicReplace(const fs::path& pSource, const fs::path& pTarget, std::string* pError = nullptr);

/// Moves a file or folder; fails when the target exists.
bool Move(const fs::path& pFrom, const fs::path& pTo, std::string* pError = nullptr);
/// Moves a damaged file out of the way as "<name>.damaged-<n>" (the first free n from 1), so that writing
/// defaults never overwrites what the player had. The kept path, or nullopt (reason in `pError`).
std::optional<fs::path> KeepAside(const fs::path& pPath, std::string* pError = nullptr);
/// Whether a file or folder exists at the path.
bool Exists(const fs::path& pPath);
bool IsFile(const fs::path& pPath);
bool IsFolder(const fs::path& pPath);
/// Deletes a file or an empty folder; true also when nothing was there.
bool Delete(const fs::path& pPath);
/// Deletes a folder with everything in it; true also when nothing was there.
bool DeleteFolder(const fs::path& pPath);
/// Creates the folder and its parents; on failure pError (when given) tells the cause.
bool CreateFolder(const fs::path& pPath, std::string* pError = nullptr);

/// Whether a file name matches a pattern of `*` (any run) and `?` (one character).
bool WildcardMatch(std::string_view pPattern, std::string_view pName);
/// Files (not folders) directly in the folder whose names match, sorted by name; empty when no folder.
/// Unfinished temporaries of WriteAtomic are never listed.
std::vector<fs::path> ListFiles(const fs::path& pFolder, std::string_view pPattern = "*");
/// Folders directly in the folder whose names match, sorted by name.
std::vector<fs::path> ListFolders(const fs::path& pFolder, std::string_view pPattern = "*");

/// Size in bytes, or nullopt when there is no such file.
std::optional<std::uintmax_t> FileLength(const fs::path& pPath);
/// Last write time in UTC, or nullopt.
std::optional<DateTime> LastWriteTimeUtc(const fs::path& pPath);
/// Last write time in local time, or nullopt.
std::optional<DateTime> LastWriteTime(const fs::path& pPath);

/// Longest name in bytes that IsSafeName accepts.
inline constexpr std::size_t kMaxNameBytes = 200;
/// Whether a name may be used as one path segment: not empty, not "." or "..", no '/' or '\\',
/// no control characters, at most kMaxNameBytes bytes.
bool IsSafeName(std::string_view pName);
/// A safe segment made from any name: separators and control characters become '_', "." and ".." become
/// "_", the length is cut at a character boundary, and an empty name becomes "_".
std::string SanitizeFileName(std::string_view pName);

/// Test hook called after the temporary file is written and synced, before the rename; returning true
/// makes the write fail there. nullptr removes it.
void SetFailBeforeRenameHook(std::function<bool(const fs::path& pTarget)> pHook);
} // namespace engine::files
