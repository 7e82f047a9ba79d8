/*
 * Turns the program's arguments into a filled options struct and builds the help text, both from
 * one static option table. Parsing walks the arguments by index: each one is split at '=' where it
 * can be, looked up in the table, then handled by the branch for its long name, which either sets
 * a switch or takes a value. The first bad argument ends the parse with a message in the caller's
 * string and no options, so the caller does not see a half-read command line. A new option needs
 * both a table entry and a branch in the parser.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{
// Succeeds only if from_chars consumes the whole text, so "12x", " 12", "+12" and an empty string
// all fail. A number that does not fit an int fails through ec.
bool ParseInt(const std::string& pText, int& pOut)
{
    const auto [end, ec] = std::from_chars(pText.data(), pText.data() + pText.size(), pOut);
    return ec == std::errc{} && end == pText.data() + pText.size();
}

// Same whole-text rule as ParseInt. from_chars also reads "inf" and "nan" as floats, hence the
// extra isfinite test.
bool ParseFloat(const std::string& pText, float& pOut)
{
    const auto [end, ec] = std::from_chars(pText.data(), pText.data() + pText.size(), pOut);
    return ec == std::errc{} && end == pText.data() + pText.size() && std::isfinite(pOut);
}
} // namespace

const std::vector<SAppOptionInfo>& AppOptionTable()
{
    // Built on the first call and kept until the program ends, so the parser may hold pointers to
    // its entries.
    static const std::vector<SAppOptionInfo> table = {
        {"--headless", nullptr, nullptr, "run without a window: the same frames, drawing recorded, not shown"},
        {"--frames", nullptr, "N",
         "stop after N frames (headless default: " + std::to_string(kDefaultHeadlessFrames) + ")"},
        {"--fixed-dt", nullptr, "S", "every frame takes S seconds of game time (headless default: 1/60)"},
        {"--scene", nullptr, "NAME", "scene to open (see the list below)"},
        {"--data-dir", nullptr, "DIR",
         "folder for saves, settings and logs\n(default: $XDG_DATA_HOME/vennmoor, else ~/.local/share/vennmoor)"},
        {"--script", nullptr, "FILE",
         "scripted input for a headless run, one event per line: <frame> <event> <arguments>"},
        {"--world", nullptr, "NAME",
         "with --scene MainGame: enter the saved world NAME, else a new world of that name"},
        {"--mode", nullptr, "MODE", "creative or survival (the default): the mode of a new --world"},
        {"--no-enemies", nullptr, nullptr, "with --scene MainGame: no creature is spawned (a developer's switch)"},
        {"--screenshot", nullptr, "PATH", "write a PNG of the last frame (needs the window)"},
        {"--rewards", nullptr, "SWITCH", "on or off: whether the desktop host offers rewarded videos (default: on)"},
        {"--channel", nullptr, "TEXT",
         "distribution channel the desktop host reports; \"overseas\" starts a first run of the\nlauncher in English "
         "(default: none)"},
        {"--version", nullptr, nullptr, "print the version and exit"},
        {"--help", "-h", nullptr, "print this text and exit"},
    };
    return table;
}

std::optional<SAppOptions> ParseAppOptions(const std::vector<std::string>& pArgs, std::string& pError)
{
    // Options may repeat: each branch overwrites the field, so "--frames 5 --frames 9" leaves 9.
    SAppOptions o;
    for (size_t i = 0; i < pArgs.size(); ++i)
    {
        // A copy, because it is cut and renamed below; pArgs[i] keeps the spelling the user typed
        // for the error message.
        std::string arg = pArgs[i];
        std::optional<std::string> inlineValue;
        // Only a long option can carry its value after '='. The first '=' splits, so "--world=a=b"
        // gives the value "a=b", and "--world=" gives a value that is present but empty.
        if (arg.rfind("--", 0) == 0)
            if (const size_t eq = arg.find('='); eq != std::string::npos)
            {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        const SAppOptionInfo* known = nullptr;
        // The alias is tested for null first, since a std::string must not be compared with a null
        // pointer.
        for (const SAppOptionInfo& info : AppOptionTable())
            if (arg == info.name || (info.alias && arg == info.alias)) known = &info;
        if (!known)
        {
            pError = "unknown option '" + pArgs[i] + "'";
            return std::nullopt;
        }
        // From here the long name stands for either spelling, so "-h" reaches the "--help" branch.
        arg = known->name;
        // Prefers the value after '='; otherwise it takes the next argument and moves i past it,
        // so the loop does not read it as an option. That argument is taken as it stands: "--scene
        // --headless" asks for a scene called "--headless".
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 < pArgs.size())
                return pArgs[++i];
            pError = arg + " needs a value";
            return std::nullopt;
        };
        // A switch written with a value, such as "--headless=1", is an error, and the target keeps
        // its old value.
        auto flag = [&](bool& pTarget) {
            if (inlineValue)
            {
                pError = arg + " takes no value";
                return false;
            }
            pTarget = true;
            return true;
        };

        // Help does not end the parse: a bad argument after "--help" still makes the whole command
        // line fail.
        if (arg == "--help")
        {
            if (!flag(o.help))
                return std::nullopt;
        }
        else if (arg == "--version")
        {
            if (!flag(o.version))
                return std::nullopt;
        }
        else if (arg == "--no-enemies")
        {
            if (!flag(o.noEnemies))
                return std::nullopt;
        }
        else if (arg == "--headless")
        {
            if (!flag(o.headless))
                return std::nullopt;
        }
        else if (arg == "--frames")
        {
            auto v = value();
            int n = 0;
            if (!v)
                return std::nullopt;
            if (!ParseInt(*v, n) || n < 1)
            {
                pError = "--frames needs a whole number of at least 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        }
        else if (arg == "--fixed-dt")
        {
            auto v = value();
            float dt = 0;
            if (!v)
                return std::nullopt;
            // The parse comes first in the condition, so the range test sees a number that was
            // really read. 1 is accepted, 0 and 1.5 are not.
            if (!ParseFloat(*v, dt) || dt <= 0 || dt > 1)
            {
                pError = "--fixed-dt needs seconds above 0 and at most 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.fixedDt = dt;
        }
        else if (arg == "--mode")
        {
            auto v = value();
            if (!v)
                return std::nullopt;
            if (*v != "creative" && *v != "survival")
            {
                pError = "--mode is creative or survival, not '" + *v + "'";
                return std::nullopt;
            }
            // Stays empty when the option is absent, which lets main tell "not given" from an
            // explicit "survival".
            o.mode = *v;
        }
        else if (arg == "--rewards")
        {
            auto v = value();
            if (!v)
                return std::nullopt;
            if (*v != "on" && *v != "off")
            {
                pError = "--rewards needs on or off, not '" + *v + "'";
                return std::nullopt;
            }
            o.rewards = *v == "on";
        }
        else if (arg == "--channel")
        {
            auto v = value();
            if (!v)
                return std::nullopt;
            if (v->empty())
            {
                pError = "--channel needs a non-empty value";
                return std::nullopt;
            }
            o.channel = *v;
        }
        else if (arg == "--data-dir" || arg == "--scene" || arg == "--script" || arg == "--screenshot" ||
                 arg == "--world")
        {
            auto v = value();
            if (!v)
                return std::nullopt;
            if (v->empty())
            {
                pError = arg + " needs a non-empty value";
                return std::nullopt;
            }
            // The chain ends in the screenshot path as its fallback, so an option added to the
            // condition above needs its own arm here, or its value lands in o.screenshot.
            std::string& target = arg == "--data-dir" ? o.dataDir
                                  : arg == "--scene"  ? o.scene
                                  : arg == "--script" ? o.script
                                  : arg == "--world"  ? o.world
                                                      : o.screenshot;
            target = *v;
        }
        else
        {
            // A table entry without its handling here is a fault of this file, not of the command line.
            pError = "option '" + arg + "' is not handled";
            return std::nullopt;
        }
    }
    return o;
}

std::string AppUsage(const std::string& pDefaultScene, const std::vector<std::string>& pScenes)
{
    std::string text =
        "Usage: vennmoor [options]\n"
        "\n"
        "Vennmoor: a voxel world of survival and free building and a physics sandbox of breakable voxel\n"
        "objects, behind one launcher. Without options it opens a window on the scene below; without a\n"
        "display it runs headless instead.\n"
        "\n"
        "Options:\n";
    for (const SAppOptionInfo& info : AppOptionTable())
    {
        std::string left = std::string("  ") + (info.alias ? std::string(info.alias) + ", " : "") + info.name;
        if (info.value) left += std::string(" ") + info.value;
        // Pads the left column to 22 characters and keeps at least two spaces before the help. "
        // --frames N" is 12 long and gets 10 spaces; "  --screenshot PATH" is 19 long and gets 3.
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        std::string help = info.help;
        // Indents the further lines of a help text to the same column. Each newline grows to 23
        // characters, and at moves past all of them; without that step the same newline would be
        // found again forever. The 22 here must match the column width above.
        for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += 23)
            help.replace(at, 1, "\n" + std::string(22, ' '));
        text += left + help + "\n";
    }
    text += "\nScenes:";
    for (const std::string& scene : pScenes)
        text += " " + scene + (scene == pDefaultScene ? " (default)" : "");
    text += "\n";
    return text;
}
