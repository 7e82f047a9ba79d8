// Writes every prepared structure as "Resources/POIData/<name>.bytes" under the asset folder given.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/structures/Structures.h"

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: structures_gen <asset folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Resources" / "POIData";
    // Creates missing parent folders too, and an already existing folder is not an error.
    std::filesystem::create_directories(folder);
    for (const auto& [name, build] : AllStructures())
    {
        // A fresh builder for each structure, so no cells carry over from the one before.
        StructureBuilder builder;
        build(builder);
        const std::vector<std::uint8_t> bytes = builder.Encode();
        const std::filesystem::path file = folder / (name + ".bytes");
        // The bytes go to a temporary file in the same folder first, so a write that fails here
        // leaves an earlier .bytes file untouched.
        const std::filesystem::path temp = folder / (name + ".bytes.tmp");
        {
            // The inner block ends the stream's life, which closes the file before it is renamed.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out)
            {
                std::fprintf(stderr, "cannot write %s\n", temp.string().c_str());
                return 1;
            }
        }
        std::filesystem::rename(temp, file);
    }
    return 0;
}
