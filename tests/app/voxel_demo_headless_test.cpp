// The real program on the voxel objects' demonstration scene, headless, with the pointer held on the
// house: the log tells the cube of the charge, the line of the dropped block and the spheres of the
// pointer, the fragments they knock out with the score, and the chimney's top breaking away. The acts wait
// for the house's jobs, which run at the workers' own pace while the frames fly by, so the run is long.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppFiles.h"

namespace fs = std::filesystem;

TEST(VoxelDemoHeadless, TheHouseIsCarvedByCubeLineAndSphereAndItsChimneyTopBreaksAway)
{
    const fs::path data = fs::path(VM_ARTIFACT_DIR) / "voxel_demo_data";
    fs::remove_all(data);
    fs::create_directories(data);
    // The pointer held in the middle of the view (the house's front); it carves once the last act begins.
    const fs::path script = data / "click.txt";
    std::ofstream(script) << "10 mouse_move 640 360\n11 mouse_down 0\n";
    const fs::path out = data / "out.txt";
    const std::string command =
        std::string("\"") + VM_APP_PATH +
        "\" --headless --scene VoxelDemo --frames 300000 --fixed-dt 0.0166 --data-dir \"" + data.string() +
        "\" --script \"" + script.string() + "\" >\"" + out.string() + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(out);

    const std::string log = ReadAll(data / "log.txt");
    const std::size_t line = log.find("line hit of range");
    const std::size_t cube = log.find("cube hit of range");
    const std::size_t sphere = log.find("sphere hit of range 3.0");
    ASSERT_NE(line, std::string::npos) << log;
    ASSERT_NE(cube, std::string::npos) << log;
    ASSERT_NE(sphere, std::string::npos) << log;
    EXPECT_LT(cube, line) << "the blast comes first";
    EXPECT_LT(line, sphere) << "the pointer carves last";
    EXPECT_NE(log.find("fragments knocked out: "), std::string::npos) << log;
    EXPECT_NE(log.find("voxels breaks away"), std::string::npos) << log;
    EXPECT_EQ(log.find("[Error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
}
