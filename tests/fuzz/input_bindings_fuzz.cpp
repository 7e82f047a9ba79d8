// The key-binding file reader: any "Config/Input.json" loads without failing; what was loaded is written back
// as a file that loads to the same bindings, and a damaged file is kept aside rather than lost.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "framework/input/CInputBase.h"

namespace
{
namespace fs = std::filesystem;

class CFuzzInput
    : public TolvarEngine::CInputBase<TolvarEngine::CInputData, TolvarEngine::CInputDataSerializer>
{
public:
    using CInputBase::SetupDefaults;

protected:
    float GetMinSensitivity() const override { return 0.1f; }
    float GetMaxSensitivity() const override { return 10.0f; }
    void SetupDefaults(EInputType pType) override
    {
        if (pType == EInputType::Buttons) AddButton(1, engine::KeyCode::Space);
        if (pType == EInputType::Axis) AddAxis(2, engine::KeyCode::S, engine::KeyCode::W);
        if (pType == EInputType::PlatformAxis) AddPlatformAxis(3, "Mouse X");
    }
};

// A data folder for this run in memory where there is one, removed at the end.
struct SDataFolder
{
    fs::path path;
    SDataFolder()
    {
        std::error_code error;
        const fs::path root =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = root / ("vm_fuzz_input_" + std::to_string(::getpid()));
        fs::remove_all(path, error);
        fs::create_directories(path / "Config");
        engine::log::SetStderrEnabled(false);
    }
    ~SDataFolder()
    {
        std::error_code error;
        fs::remove_all(path, error);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    static SDataFolder folder;
    // Set on every input: a test harness may point the data folder elsewhere between runs.
    engine::Application::SetPersistentDataPath(folder.path);
    std::error_code error;
    for (const fs::path& kept : engine::files::ListFiles(folder.path / "Config", "Input.json.damaged-*"))
        fs::remove(kept, error);
    const fs::path file = folder.path / "Config" / "Input.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(pSize));
    }
    CFuzzInput input;
    input.Init();
    input.SaveChanges();
    CFuzzInput again;
    again.Init();
    const auto& a = input.InputData();
    const auto& b = again.InputData();
    if (a.Buttons != b.Buttons || a.Axis != b.Axis || a.PlatformAxis != b.PlatformAxis ||
        a.MouseInvert != b.MouseInvert)
        std::abort();
    // The input either loaded or was kept aside byte for byte.
    const auto kept = engine::files::ListFiles(folder.path / "Config", "Input.json.damaged-*");
    if (!kept.empty())
    {
        const auto bytes = engine::files::ReadBytes(kept.front());
        if (!bytes || bytes->size() != pSize || !std::equal(bytes->begin(), bytes->end(), pData))
            std::abort();
    }
    return 0;
}
