#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end of a test.
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace coretest
{
class TempFolder
{
public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("vm_core_" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1)));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& pName) const { return m_path / pName; }

private:
    std::filesystem::path m_path;
};
} // namespace coretest
