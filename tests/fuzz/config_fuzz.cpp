// The configuration-asset reader: the file is loaded through Resources into a record with a field of
// every kind the JSON field lists handle. A record that loads writes out and reads back unchanged.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Json.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"

namespace
{
namespace fs = std::filesystem;

// A memory-backed folder where there is one: every input is written to a file and read back.
fs::path ScratchRoot()
{
    std::error_code error;
    return fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

enum class EFuzzMode : std::uint8_t
{
    off = 0,
    on = 1
};

struct SFuzzItem
{
    int type = 0;
    std::int16_t amount = 0;
    std::string name;
    VM_JSON_FIELDS(SFuzzItem, type, amount, name)
};

struct SFuzzConfig
{
    bool enabled = false;
    std::int8_t tiny = 0;
    std::uint8_t level = 0;
    int count = 0;
    std::uint32_t mask = 0;
    std::int64_t seed = 0;
    std::uint64_t hash = 0;
    EFuzzMode mode = EFuzzMode::off;
    float scale = 1.0f;
    double ratio = 0.5;
    std::string title;
    engine::Json extra;
    std::vector<int> ids;
    std::vector<bool> flags;
    std::vector<SFuzzItem> items;
    std::array<float, 3> weights{};
    std::optional<int> limit;
    std::map<std::string, int> named;
    engine::Vector3 position;
    engine::Vector2Int cell;
    engine::Quaternion rotation;
    engine::Color tint;
    SFuzzItem main;
    VM_JSON_FIELDS(SFuzzConfig, enabled, tiny, level, count, mask, seed, hash, mode, scale, ratio, title, extra,
                   ids, flags, items, weights, limit, named, position, cell, rotation, tint, main)
};

// An asset root for this run, removed at the end.
struct SAssetRoot
{
    fs::path path = ScratchRoot() / ("vm_fuzz_config_" + std::to_string(::getpid()));
    SAssetRoot()
    {
        fs::remove_all(path);
        fs::create_directories(path / "Resources" / "Config");
        engine::Application::SetAssetRoots({path});
    }
    ~SAssetRoot()
    {
        std::error_code error;
        fs::remove_all(path, error);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    static SAssetRoot root;
    {
        std::ofstream out(root.path / "Resources" / "Config" / "SFuzzConfig.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(pSize));
    }
    engine::Resources::ClearCache();
    const std::shared_ptr<SFuzzConfig> config = engine::Resources::Load<SFuzzConfig>("Config/SFuzzConfig");
    if (!config)
        return 0;
    const std::string written = engine::ToJsonText(*config);
    const std::optional<SFuzzConfig> back = engine::FromJsonText<SFuzzConfig>(written);
    if (!back || engine::ToJsonText(*back) != written)
        std::abort();
    return 0;
}
