#pragma once
// Turns one model of a .vox file (streaming asset or packaged resource) into a grid.
#include "voxel_objects/VoxelData.h"

#include "engine/vox/VoxFile.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Shardwork
{
class VoxelParser
{
public:
    /// Resource name below "Voxels/" (packaged models).
    std::string name;
    /// File path below the streaming-assets folder, with ".vox".
    std::string path;
    int index = 0;
    bool editorMode = false;

    /// A streaming-asset model; pPath comes without the ".vox" extension.
    VoxelParser(const std::string& pPath, int pModelIndex, bool pEditorMode);
    /// Keeps a literal path from converting to the editor flag of the packaged-model constructor.
    VoxelParser(const char* pPath, int pModelIndex, bool pEditorMode)
        : VoxelParser(std::string(pPath), pModelIndex, pEditorMode)
    {
    }
    /// A packaged model "Voxels/" + pName.
    VoxelParser(bool pEditorMode, std::string pName, int pModelIndex);

    /// The grid of model `index` of the file (file system in editor mode, else the asset folders); null
    /// when the file is missing or damaged or the model cannot become a grid (each logged).
    std::unique_ptr<VoxelData> ParseToVoxelData() const;
    /// The same for the packaged resource.
    std::unique_ptr<VoxelData> ResourceToVoxelData() const;

    /// Model `index` of the file; null for no file, and an error logged for an index past its models.
    const engine::vox::VoxModel* GetModelFromVoxFile(const std::optional<engine::vox::VoxFile>& pFile) const;

    std::optional<engine::vox::VoxFile> ReadVoxUsingIO() const;
    std::optional<engine::vox::VoxFile> ReadVoxUsingArchive() const;
    std::optional<engine::vox::VoxFile> ReadVoxUsingResources() const;
    /// Archive or file system by editorMode (tooling).
    std::optional<engine::vox::VoxFile> ReadVoxFile() const;
    /// Every model of the file below the streaming-assets folder; a missing file raises std::logic_error.
    std::vector<engine::vox::VoxModel> GetModels();

    /// Reads bytes as a .vox file; a damaged file is logged with its reason and gives nothing.
    static std::optional<engine::vox::VoxFile> ReadBytes(std::span<const std::uint8_t> pBytes,
                                                         const std::string& pWhere);

private:
    std::unique_ptr<VoxelData> ToGrid(const std::optional<engine::vox::VoxFile>& pFile) const;
};
} // namespace Shardwork
