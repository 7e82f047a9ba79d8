#pragma once
// The settings store: typed values under text keys, kept in one JSON file in the data folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine
{
/// Key-value settings. The file "prefs.json" in the persistent data folder is read on first use and written
/// by Save (atomically: a temporary file renamed over the old one). A damaged file is logged, moved aside
/// as "prefs.json.damaged-<n>" and the store starts empty. Each key holds one type; a getter of another
/// type answers its default. Safe to call from several threads.
class Prefs
{
public:
    static int GetInt(std::string_view pKey, int pDefault = 0);
    static float GetFloat(std::string_view pKey, float pDefault = 0.0f);
    static std::string GetString(std::string_view pKey, std::string_view pDefault = {});
    static void SetInt(std::string_view pKey, int pValue);
    /// Non-finite values are kept too (written as "NaN", "Infinity", "-Infinity").
    static void SetFloat(std::string_view pKey, float pValue);
    static void SetString(std::string_view pKey, std::string_view pValue);
    static bool HasKey(std::string_view pKey);
    static void DeleteKey(std::string_view pKey);
    static void DeleteAll();

    /// Writes the file; false (logged, changes kept for the next try) when it cannot be written.
    static bool Save();
    /// Whether there are changes since the last load or save.
    static bool hasUnsavedChanges();
    /// The file the store reads and writes.
    static std::filesystem::path filePath();
    /// Drops the values in memory (unsaved changes are lost); the next use reads the file again.
    static void Unload();
};
} // namespace engine
