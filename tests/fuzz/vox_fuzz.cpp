// The .vox reader: whatever it accepts holds only what its bytes hold, and survives writing and reading back.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/vox/VoxFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    const engine::vox::ReadResult read = engine::vox::Read(std::span<const std::uint8_t>(pData, pSize));
    if (!read)
    {
        // A refusal always says why.
        if (read.error.empty()) std::abort();
        return 0;
    }
    const engine::vox::VoxFile& file = *read.file;
    if (file.models.empty()) std::abort();
    std::size_t voxels = 0;
    for (const engine::vox::VoxModel& model : file.models)
    {
        for (int edge : {model.size.x, model.size.y, model.size.z})
            if (edge < 1 || edge > engine::vox::kMaxModelSize) std::abort();
        voxels += model.voxels.size();
    }
    // Every voxel takes four bytes of the file, every model a SIZE and an XYZI chunk.
    if (voxels * 4 + file.models.size() * 40 > pSize) std::abort();

    const engine::vox::ReadResult again = engine::vox::Read(engine::vox::Write(file));
    if (!again || again.file->models.size() != file.models.size() || again.file->palette != file.palette)
        std::abort();
    for (std::size_t m = 0; m < file.models.size(); ++m)
        if (again.file->models[m].size != file.models[m].size ||
            again.file->models[m].voxels != file.models[m].voxels)
            std::abort();
    return 0;
}
