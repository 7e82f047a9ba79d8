// Draws the launcher's pictures into <asset dir>/Resources/Launcher: the slideshow backgrounds, both games'
// entry art, the three maps, the two sandbox modes, the texture-pack pictures and the widgets.
#include "tools/launcher_art/Scenes.h"
#include "tools/launcher_art/Widgets.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace art;

// Returns 2 when the argument count is wrong, 1 when a picture can't be saved and 0 when all were
// written, so a build step can tell them apart.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <asset build dir>\n", argv[0]);
        return 2;
    }
    const fs::path folder = fs::path(argv[1]) / "Resources" / "Launcher";
    // Creates missing parents too and accepts a folder that already exists. This overload reports
    // failure by throwing, not through the return codes below.
    fs::create_directories(folder);

    // Each entry pairs a file name without extension with a function that draws the picture.
    // Storing functions instead of pictures delays the work until the loop reaches the entry, so
    // the finished images are not all held at once. Names must be unique, as two equal ones would
    // share a path.
    const std::vector<std::pair<std::string, std::function<Picture()>>> pictures = {
        {"Background1", [] { return BackgroundMeadow(1280, 720); }},
        {"Background2", [] { return BackgroundCity(1280, 720); }},
        {"Background3", [] { return BackgroundDesert(1280, 720); }},
        {"EntryVoxel", [] { return EntryVoxel(480, 280); }},
        {"EntrySandbox", [] { return EntrySandbox(480, 280); }},
        {"MapMaya", [] { return MapMaya(400, 225); }},
        {"MapModern", [] { return MapModern(400, 225); }},
        {"MapPyramid", [] { return MapPyramid(400, 225); }},
        {"ModeCity", [] { return ModeCity(400, 225); }},
        {"ModeBurst", [] { return ModeBurst(400, 225); }},
        {"PackNormal", [] { return PackPicture(0, 200, 112); }},
        {"PackRealistic", [] { return PackPicture(1, 200, 112); }},
        {"PackSavanna", [] { return PackPicture(2, 200, 112); }},
        {"Card", [] { return Card(500, 380); }},
        {"ButtonGreen", [] { return Button(300, 76, Hex(0x3fbf6a)); }},
        {"ButtonOrange", [] { return Button(300, 76, Hex(0xf29a2e)); }},
        {"ButtonGrey", [] { return Button(180, 60, Hex(0x5d6a8a)); }},
        {"Panel", [] { return Panel(860, 580); }},
        {"ArrowLeft", [] { return Arrow(60, true); }},
        {"ArrowRight", [] { return Arrow(60, false); }},
        {"Gear", [] { return Gear(72); }},
        {"VideoBadge", [] { return VideoBadge(110, 44); }},
        {"SwitchOff", [] { return Switch(200, 60, false); }},
        {"SwitchOn", [] { return Switch(200, 60, true); }},
        {"BarTrack", [] { return BarTrack(640, 30); }},
        {"BarFill", [] { return BarFill(640, 30); }},
    };
    for (const auto& [name, draw] : pictures)
    {
        const fs::path file = folder / (name + ".png");
        // The picture is a temporary that is gone after this test. The first failed save ends the
        // run, leaving the files before it in place and the later ones undrawn.
        if (!draw().Save(file))
        {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    std::printf("drew %zu launcher pictures into %s\n", pictures.size(), folder.string().c_str());
    return 0;
}
