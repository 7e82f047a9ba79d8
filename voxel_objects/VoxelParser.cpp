/*
 * Reads a .vox file from one of three sources and turns one of its models into a grid. The file
 * readers and the resource reader fetch raw bytes and pass them to ReadBytes, which decodes them;
 * ToGrid then picks the model by index and builds the VoxelData. Failures travel down this chain
 * as an empty optional and come out as a null grid. GetModels stands apart: it returns the models
 * themselves and throws when the file cannot be read.
 */
#include "voxel_objects/VoxelParser.h"

#include "voxel_objects/VoxelManager.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextAsset.h"

#include <filesystem>
#include <stdexcept>

namespace Shardwork
{
// Only path is filled here, so an object made this way suits ParseToVoxelData: "castle" becomes
// "castle.vox".
VoxelParser::VoxelParser(const std::string& pPath, int pModelIndex, bool pEditorMode)
    : path(pPath + ".vox"), index(pModelIndex), editorMode(pEditorMode)
{
}

// Only name is filled and path stays empty, so this form goes with ResourceToVoxelData, which does
// not look at editorMode.
VoxelParser::VoxelParser(bool pEditorMode, std::string pName, int pModelIndex)
    : name(std::move(pName)), index(pModelIndex), editorMode(pEditorMode)
{
}

std::optional<engine::vox::VoxFile> VoxelParser::ReadBytes(std::span<const std::uint8_t> pBytes,
                                                           const std::string& pWhere)
{
    engine::vox::ReadResult read = engine::vox::Read(pBytes);
    if (!read)
    {
        engine::log::Error("The voxel model " + pWhere + " is damaged: " + read.error);
        return std::nullopt;
    }
    return std::move(read.file);
}

std::unique_ptr<VoxelData> VoxelParser::ParseToVoxelData() const
{
    return ToGrid(editorMode ? ReadVoxUsingIO() : ReadVoxUsingArchive());
}

std::unique_ptr<VoxelData> VoxelParser::ResourceToVoxelData() const
{
    return ToGrid(ReadVoxUsingResources());
}

// The model pointer refers into pFile, so the file must live until the grid has copied its cells;
// the callers' temporary lasts for the whole call. A non-null model also proves that pFile holds a
// file.
std::unique_ptr<VoxelData> VoxelParser::ToGrid(const std::optional<engine::vox::VoxFile>& pFile) const
{
    const engine::vox::VoxModel* model = GetModelFromVoxFile(pFile);
    if (!model) return nullptr;
    // Only a misplaced voxel becomes null. Other exceptions, such as the invalid_argument for a
    // negative model size, pass on to the caller.
    try
    {
        return std::make_unique<VoxelData>(*pFile, *model);
    }
    catch (const VoxelSortError&)
    {
        // Already logged with the voxel's position; the caller keeps what it had.
        return nullptr;
    }
}

const engine::vox::VoxModel*
VoxelParser::GetModelFromVoxFile(const std::optional<engine::vox::VoxFile>& pFile) const
{
    if (!pFile) return nullptr;
    // Negative indices are refused here too, before the cast to an unsigned type below. With two
    // models, 0 and 1 pass and 2 does not.
    if (index < 0 || index >= static_cast<int>(pFile->models.size()))
    {
        engine::log::Error("Invalid modelIndex, your index is too high and is not present in the vox file!");
        return nullptr;
    }
    return &pFile->models[static_cast<std::size_t>(index)];
}

std::optional<engine::vox::VoxFile> VoxelParser::ReadVoxUsingIO() const
{
    const std::filesystem::path file =
        std::filesystem::path(engine::Application::streamingAssetsPath()) / path;
    std::error_code ec;
    // The error_code overload reports a file system error as false instead of throwing, so it ends
    // in the same log line as a missing file.
    if (!std::filesystem::is_regular_file(file, ec))
    {
        engine::log::Error("Invalid Path, file does not exist");
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = engine::files::ReadBytes(file);
    // Covers a file that exists but could not be read.
    if (!bytes)
    {
        engine::log::Error("Invalid Path, file does not exist");
        return std::nullopt;
    }
    return ReadBytes(*bytes, path);
}

std::optional<engine::vox::VoxFile> VoxelParser::ReadVoxUsingArchive() const
{
    // InstanceOrNull keeps the log to one line, as Instance would write the same error itself.
    const engine::Ref<VoxelManager> manager = VoxelManager::InstanceOrNull();
    if (!manager)
    {
        engine::log::Error("There is no Voxel Manager in the scene!");
        return std::nullopt;
    }
    manager->InitArchive();
    const std::string found = engine::Application::FindStreamingAsset(path);
    std::optional<std::vector<std::uint8_t>> bytes;
    // An empty lookup result skips the read and leaves bytes unset, so both failures share the
    // error below.
    if (!found.empty()) bytes = engine::files::ReadBytes(found);
    if (!bytes)
    {
        engine::log::Error("The file " + path + " does not exist!");
        return std::nullopt;
    }
    return ReadBytes(*bytes, path);
}

std::optional<engine::vox::VoxFile> VoxelParser::ReadVoxUsingResources() const
{
    const std::shared_ptr<engine::TextAsset> asset =
        engine::Resources::Load<engine::TextAsset>("Voxels/" + name);
    if (!asset) return std::nullopt;
    return ReadBytes(asset->bytes(), "Voxels/" + name);
}

std::optional<engine::vox::VoxFile> VoxelParser::ReadVoxFile() const
{
    return editorMode ? ReadVoxUsingIO() : ReadVoxUsingArchive();
}

std::vector<engine::vox::VoxModel> VoxelParser::GetModels()
{
    path = (std::filesystem::path(engine::Application::streamingAssetsPath()) / path).string();
    const std::optional<std::vector<std::uint8_t>> bytes = engine::files::ReadBytes(path);
    if (!bytes) throw std::logic_error("The voxel file " + path + " does not exist");
    std::optional<engine::vox::VoxFile> file = ReadBytes(*bytes, path);
    // A damaged file gives an empty list, while an unreadable one has already thrown; callers have
    // to handle both.
    return file ? std::move(file->models) : std::vector<engine::vox::VoxModel>{};
}
} // namespace Shardwork
