// The settings store reading a damaged prefs.json: a file it refuses is moved aside and the store starts
// empty; a file it accepts is saved again in a form that reads back to the same settings.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "engine/core/Json.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"

namespace
{
namespace fs = std::filesystem;

// A memory-backed folder where there is one: the store syncs every write, which on a disk costs milliseconds.
fs::path ScratchRoot()
{
    std::error_code error;
    return fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// The store's data folder for this run, removed at the end.
struct SDataFolder
{
    fs::path path = ScratchRoot() / ("vm_fuzz_prefs_" + std::to_string(::getpid()));
    SDataFolder()
    {
        fs::remove_all(path);
        fs::create_directories(path);
        engine::Application::SetPersistentDataPath(path);
    }
    ~SDataFolder()
    {
        std::error_code error;
        fs::remove_all(path, error);
    }
};

std::string ReadFile(const fs::path& pFile)
{
    std::ifstream in(pFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loads the file into a fresh store; false when the store refused it (and moved it aside).
bool Load(const fs::path& pFile)
{
    engine::Prefs::Unload();
    engine::Prefs::HasKey("");
    return fs::exists(pFile);
}

std::string SaveAndRead(const fs::path& pFile)
{
    if (!engine::Prefs::Save())
        std::abort();
    return ReadFile(pFile);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    static SDataFolder folder;
    const fs::path file = folder.path / "prefs.json";
    const fs::path aside = folder.path / "prefs.json.damaged-1";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(pSize));
    }
    if (!Load(file))
    {
        if (ReadFile(aside) != std::string(reinterpret_cast<const char*>(pData), pSize))
            std::abort();
        fs::remove(aside);
        const std::optional<engine::Json> saved = engine::ParseJson(SaveAndRead(file));
        if (!saved || !saved->contains("entries") || !(*saved)["entries"].empty())
            std::abort();
        return 0;
    }
    const std::string first = SaveAndRead(file);
    if (!Load(file) || SaveAndRead(file) != first)
        std::abort();
    return 0;
}
