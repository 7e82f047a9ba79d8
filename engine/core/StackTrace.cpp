/*
 * Turns the current call stack into readable text. StackTrace collects raw frame addresses, has
 * the C library render them as symbol lines, and passes each line it keeps to DescribeFrame, which
 * cuts out the function name, demangles it and shortens the module path. Whatever cannot be parsed
 * or demangled is still printed in a rawer form, so a frame is not dropped.
 */
#include "engine/core/StackTrace.h"

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>

namespace engine
{
namespace
{
// backtrace_symbols lines look like "module(mangled+0x1f) [0x4005d4]"; pull out and demangle the name.
std::string DescribeFrame(const char* pSymbol)
{
    const std::string line(pSymbol);
    const std::size_t open = line.find('(');
    // Searching from the parenthesis skips plus signs in the module path, as in "libstdc++.so.6(".
    const std::size_t plus = line.find('+', open == std::string::npos ? 0 : open);
    const std::size_t close = line.find(')', open == std::string::npos ? 0 : open);
    std::string module = open == std::string::npos ? line : line.substr(0, open);
    const std::size_t slash = module.rfind('/');
    if (slash != std::string::npos)
        module = module.substr(slash + 1);
    if (open == std::string::npos || close == std::string::npos)
        return "  at " + line;
    const std::size_t nameEnd = (plus != std::string::npos && plus < close) ? plus : close;
    const std::string mangled = line.substr(open + 1, nameEnd - open - 1);
    // A frame without a symbol name, such as "app(+0x1f) [0x4005d4]", is shown by its address.
    if (mangled.empty())
        return "  at " + module + " " + line.substr(line.find('[') == std::string::npos ? 0 : line.find('['));
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    const std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    return "  at " + name + " (" + module + ")";
}
} // namespace

std::string StackTrace(int pSkipFrames)
{
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // The strings live inside the one block that backtrace_symbols allocates, so just the array is
    // freed.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    const int first = 1 + (pSkipFrames > 0 ? pSkipFrames : 0); // frame 0 is this function
    for (int i = first; i < count; ++i)
    {
        if (!text.empty())
            text += '\n';
        text += symbols ? DescribeFrame(symbols.get()[i]) : "  at ?";
    }
    return text;
}
} // namespace engine
