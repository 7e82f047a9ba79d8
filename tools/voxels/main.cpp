// Writes the sandbox's voxel models as .vox files below <asset folder>/StreamingAssets.
#include "Models.h"

#include "engine/core/Files.h"

#include <filesystem>
#include <iostream>

int main(int pArgc, char** pArgv)
{
    if (pArgc != 2)
    {
        std::cerr << "usage: voxels_gen <asset folder>\n";
        return 2;
    }
    const std::filesystem::path root = std::filesystem::path(pArgv[1]) / "StreamingAssets";
    std::vector<voxgen::ModelFile> files = voxgen::Buildings();
    // Both functions share one signature, so a list of pointers can hold them. Each returned
    // vector lives until its inner loop ends, which lets its files be moved out.
    for (auto* more : {&voxgen::CityBuildings, &voxgen::Bosses})
        for (auto& file : more())
            files.push_back(std::move(file));

    for (const voxgen::ModelFile& file : files)
    {
        // One palette per file, shared by its models.
        voxgen::Palette palette;
        engine::vox::VoxFile vox = engine::vox::MakeFile();
        for (const voxgen::VoxelCanvas& canvas : file.models)
            vox.models.push_back(canvas.ToModel(palette));
        // Copied only after every canvas is converted, because ToModel adds colours as it meets
        // them; an earlier copy would lack some that the voxels refer to.
        vox.palette = palette.entries();
        vox.hasPalette = true;
        const std::filesystem::path out = root / file.path;
        std::filesystem::create_directories(out.parent_path());
        std::string error;
        if (!engine::files::WriteBytes(out, engine::vox::Write(vox), &error))
        {
            // The first failure ends the run, and files written before it stay on disk.
            std::cerr << "voxels_gen: cannot write " << out << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}
