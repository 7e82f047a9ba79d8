// The composite formatter on arbitrary format strings: the first eight bytes give the arguments' values
// (one of every kind), the rest is the format. A format is either refused with FormatError or written.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace
{
// Alignments up to a million are accepted, so a long format could rightly ask for many megabytes;
// five such items fit in this much text.
constexpr std::size_t kMaxFormat = 64;

enum class EFuzzKind : std::uint8_t
{
    first = 1,
    second = 200
};

struct SNamed
{
    std::string ToString() const { return "named"; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    std::uint8_t raw[8] = {};
    std::memcpy(raw, pData, pSize < 8 ? pSize : 8);
    const std::size_t skip = pSize < 8 ? pSize : 8;
    const std::string_view format(reinterpret_cast<const char*>(pData) + skip,
                                  std::min(pSize - skip, kMaxFormat));

    std::int64_t whole = 0;
    double real = 0;
    float single = 0;
    std::memcpy(&whole, raw, 8);
    std::memcpy(&real, raw, 8);
    std::memcpy(&single, raw, 4);
    const auto small = static_cast<std::int8_t>(raw[0]);
    const auto half = static_cast<std::uint16_t>(raw[1] | raw[2] << 8);
    const std::string text(reinterpret_cast<const char*>(raw), 8);
    try
    {
        const std::string out = engine::Format(format, whole, static_cast<std::uint64_t>(whole), real, single, small,
                                               half, text, raw[3] & 1, static_cast<char>(raw[4]),
                                               static_cast<EFuzzKind>(raw[5]), SNamed{});
        // Without braces a format is copied as it is.
        if (format.find_first_of("{}") == std::string_view::npos && out != format)
            std::abort();
    }
    catch (const engine::FormatError&)
    {
    }
    return 0;
}
