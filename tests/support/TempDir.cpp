/*
 * Gives each object a numbered folder below the run's tmp folder and deletes it on destruction.
 * Creating and writing throw on failure, while deleting and reading stay quiet.
 */
#include "TempDir.h"

#include "TestEnvironment.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <system_error>

namespace vmtest
{
namespace fs = std::filesystem;

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    const fs::path base = RunFolder() / "tmp";
    std::error_code ec;
    // The counter is unique only within this process, so names already on disk are skipped. If
    // exists() itself fails it answers false, which ends the loop and leaves create_directories to
    // report the trouble.
    do
        m_path = base / ("dir-" + std::to_string(++counter));
    while (fs::exists(m_path, ec));
    fs::create_directories(m_path, ec);
    if (ec)
        throw std::runtime_error("TempDir: cannot create " + m_path.string() + ": " + ec.message());
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

fs::path TempDir::Write(std::string_view pRelative, std::string_view pContent) const
{
    const fs::path file = m_path / pRelative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(pContent.data(), static_cast<std::streamsize>(pContent.size()));
    if (!out)
        throw std::runtime_error("TempDir: cannot write " + file.string());
    return file;
}

std::string TempDir::Read(std::string_view pRelative) const
{
    std::ifstream in(m_path / pRelative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace vmtest
