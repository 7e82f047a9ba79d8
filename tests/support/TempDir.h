#pragma once
// A temporary folder that lives as long as the object, for tests that need files.
#include <filesystem>
#include <string>
#include <string_view>

namespace vmtest
{
class TempDir
{
public:
    /// Creates a fresh, empty folder below the test run's temporary folder.
    TempDir();
    /// Removes the folder with everything in it.
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view pRelative) const { return m_path / pRelative; }

    /// Writes a file below the folder (creating its folders) and answers its path.
    std::filesystem::path Write(std::string_view pRelative, std::string_view pContent) const;
    /// The file's content; empty when it cannot be read.
    std::string Read(std::string_view pRelative) const;

private:
    std::filesystem::path m_path;
};
} // namespace vmtest
