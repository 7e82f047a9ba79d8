#include "app/AppOptions.h"

#include <charconv>
#include <cmath>

namespace
{
bool ParseInt(const std::string& pText, int& pOut)
{
    const auto [end, ec] = std::from_chars(pText.data(), pText.data() + pText.size(), pOut);
    return ec == std::errc{} && end == pText.data() + pText.size();
}

bool ParseFloat(const std::string& pText, float& pOut)
{
    const auto [end, ec] = std::from_chars(pText.data(), pText.data() + pText.size(), pOut);
    return ec == std::errc{} && end == pText.data() + pText.size() && std::isfinite(pOut);
}
} // namespace

std::optional<SAppOptions> ParseAppOptions(const std::vector<std::string>& pArgs, std::string& pError)
{
    SAppOptions o;
    for (size_t i = 0; i < pArgs.size(); ++i)
    {
        std::string arg = pArgs[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0)
            if (const size_t eq = arg.find('='); eq != std::string::npos)
            {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 < pArgs.size())
                return pArgs[++i];
            pError = arg + " needs a value";
            return std::nullopt;
        };
        auto flag = [&](bool& pTarget) {
            if (inlineValue)
            {
                pError = arg + " takes no value";
                return false;
            }
            pTarget = true;
            return true;
        };

        if (arg == "--help" || arg == "-h")
        {
            if (!flag(o.help))
                return std::nullopt;
        }
        else if (arg == "--version")
        {
            if (!flag(o.version))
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
            if (!ParseFloat(*v, dt) || dt <= 0 || dt > 1)
            {
                pError = "--fixed-dt needs seconds above 0 and at most 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.fixedDt = dt;
        }
        else if (arg == "--data-dir" || arg == "--scene" || arg == "--script" || arg == "--screenshot")
        {
            auto v = value();
            if (!v)
                return std::nullopt;
            if (v->empty())
            {
                pError = arg + " needs a non-empty value";
                return std::nullopt;
            }
            std::string& target = arg == "--data-dir" ? o.dataDir
                                  : arg == "--scene"  ? o.scene
                                  : arg == "--script" ? o.script
                                                      : o.screenshot;
            target = *v;
        }
        else
        {
            pError = "unknown option '" + pArgs[i] + "'";
            return std::nullopt;
        }
    }
    return o;
}

std::string AppUsage()
{
    return "Usage: vennmoor [options]\n"
           "\n"
           "Options:\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames (headless default: " +
           std::to_string(kDefaultHeadlessFrames) +
           ")\n"
           "  --fixed-dt S        every frame takes S seconds of game time (headless default: 1/60)\n"
           "  --data-dir DIR      folder for saves, settings and logs\n"
           "                      (default: $XDG_DATA_HOME/vennmoor, else ~/.local/share/vennmoor)\n"
           "  --scene NAME        scene to open (default: the launcher, or \"Empty\" while there is none)\n"
           "  --script FILE       scripted input, one event per line: <frame> <event> <arguments>\n"
           "  --screenshot PATH   write a PNG of the last frame (needs the renderer, not attached yet)\n"
           "  --version           print the version and exit\n"
           "  --help              print this text and exit\n";
}
