// Draws the sandbox's icons into <asset dir>/Resources/Sandbox/Icons: the weapons and props the play view
// shows on its tabs, the units of the picker, and the glyphs of the play, driving and death views.
#include "tools/sandbox_icons/Icons.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <asset build dir>\n", argv[0]);
        return 2;
    }
    const fs::path folder = fs::path(argv[1]) / "Resources" / "Sandbox" / "Icons";
    fs::create_directories(folder);
    const auto icons = art::SandboxIcons();
    for (const auto& [name, draw] : icons)
    {
        const fs::path file = folder / (name + ".png");
        if (!art::Sticker(128, draw).Save(file))
        {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    std::printf("drew %zu sandbox icons into %s\n", icons.size(), folder.string().c_str());
    return 0;
}
