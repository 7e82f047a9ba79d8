// The command line: the help says what the program is and lists exactly the options the parser takes,
// as the README does, and the real program prints it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/scene/SceneManager.h"
#include "scenes/SceneRegistry.h"

namespace
{

struct SListed
{
    std::string name;
    std::string value; // placeholder, empty for a switch
};

// The options as the help text shows them: "  -h, --help" or "  --frames N".
std::vector<SListed> ListedIn(const std::string& pHelp)
{
    std::vector<SListed> listed;
    std::istringstream lines(pHelp);
    // Group 1 is the long name and group 2 the placeholder, which must follow after exactly one
    // space and have whitespace behind it. A description set off by two spaces is therefore not
    // taken for a placeholder.
    const std::regex option(R"(^  (?:-\w, )?(--[a-z-]+)(?: ([A-Z]+))?\s)");
    for (std::string line; std::getline(lines, line);)
    {
        std::smatch m;
        // For a switch group 2 takes no part in the match and converts to an empty string, which
        // is how the tests tell the two kinds apart.
        if (std::regex_search(line, m, option)) listed.push_back({m[1], m[2]});
    }
    return listed;
}

// A value each placeholder accepts.
std::string SampleFor(const std::string& pPlaceholder)
{
    // An option with a new placeholder that accepts only certain values needs a case here, or the
    // help test fails on the "x" below.
    if (pPlaceholder == "N") return "3";
    if (pPlaceholder == "S") return "0.02";
    if (pPlaceholder == "MODE") return "creative";
    if (pPlaceholder == "SWITCH") return "on";
    return "x";
}

// Lists what is registered in this process, so RegisterAllScenes has to run first.
std::vector<std::string> Scenes()
{
    std::vector<std::string> names;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        names.push_back(engine::SceneManager::SceneNameAt(i));
    return names;
}

TEST(AppOptions, HelpListsExactlyTheOptionsTheParserTakes)
{
    const std::string help = AppUsage("WorldPreview", {"Empty", "WorldPreview"});
    const std::vector<SListed> listed = ListedIn(help);
    // Equal counts reveal an option that the table has and the help leaves out; the loop then
    // finds a listed one that the parser refuses.
    ASSERT_EQ(listed.size(), AppOptionTable().size()) << help;
    for (const SListed& option : listed)
    {
        SCOPED_TRACE(option.name);
        std::string error;
        if (option.value.empty())
        {
            EXPECT_TRUE(ParseAppOptions({option.name}, error)) << error;
            EXPECT_FALSE(ParseAppOptions({option.name + "=1"}, error)) << "a switch takes no value";
        }
        else
        {
            // Both spellings must work, as two arguments and joined by an equals sign: "--frames
            // 3" and "--frames=3".
            EXPECT_TRUE(ParseAppOptions({option.name, SampleFor(option.value)}, error)) << error;
            EXPECT_TRUE(ParseAppOptions({option.name + "=" + SampleFor(option.value)}, error)) << error;
            EXPECT_FALSE(ParseAppOptions({option.name}, error)) << "the value is required";
        }
    }
    std::string error;
    EXPECT_FALSE(ParseAppOptions({"--renderer"}, error));
    EXPECT_EQ(error, "unknown option '--renderer'");
    EXPECT_FALSE(ParseAppOptions({"--mode", "peaceful"}, error)) << "a world is creative or survival";
    EXPECT_TRUE(ParseAppOptions({"-h"}, error)->help);
}

TEST(AppOptions, HelpSaysWhatTheProgramIsAndWhichSceneOpens)
{
    const std::string help = AppUsage("WorldPreview", {"Empty", "WorldPreview"});
    EXPECT_NE(help.find("voxel world of survival and free building"), std::string::npos) << help;
    // The mark follows the scene passed as first argument, wherever it stands in the list.
    EXPECT_NE(help.find("Scenes: Empty WorldPreview (default)"), std::string::npos) << help;
    EXPECT_EQ(help.find("not attached"), std::string::npos) << "the screenshot works";
}

TEST(AppOptions, TheReadmeShowsTheSameOptions)
{
    std::ifstream readme(VM_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme);
    std::string usage;
    for (std::string line; std::getline(readme, line);)
        if (line.rfind("vennmoor [", 0) == 0)
        {
            usage = line;
            // The synopsis may run over several lines; they are joined until a blank line or the
            // closing fence. The added space keeps an option at a line's end apart from the next
            // line's text.
            for (std::string more; std::getline(readme, more) && !more.empty() && more.rfind("```", 0) != 0;)
                usage += " " + more;
            break;
        }
    ASSERT_FALSE(usage.empty());
    // Sets, so the README may list the options in another order than the help.
    std::set<std::string> inReadme, inHelp;
    // Matches "[--name]" as well as "[--name VALUE]", but only with the bracket directly before
    // the dashes.
    const std::regex option(R"(\[(--[a-z-]+)[ \]])");
    for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it)
        inReadme.insert((*it)[1]);
    // Scene names do not matter here, since only the option lines are read.
    for (const SListed& listed : ListedIn(AppUsage("x", {})))
        inHelp.insert(listed.name);
    EXPECT_EQ(inReadme, inHelp);
}

TEST(AppOptions, TheProgramPrintsTheHelpWithItsScenes)
{
    RegisterAllScenes();
    const std::string expected = AppUsage(DefaultSceneName(), Scenes());
    // The deleter closes the pipe on every way out, including a failed assertion.
    std::unique_ptr<FILE, int (*)(FILE*)> run(popen(VM_APP_PATH " --help", "r"), pclose);
    ASSERT_TRUE(run);
    std::string printed;
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), run.get())) printed += buffer.data();
    // Compares the whole text, so the program must register the same scenes in the same order as
    // this process.
    EXPECT_EQ(printed, expected);
    EXPECT_NE(printed.find(std::string(DefaultSceneName()) + " (default)"), std::string::npos);
}

} // namespace
