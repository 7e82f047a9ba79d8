/*
 * Reads the application's version text, formats it for display and compares it with an offered
 * version. The comparison splits both texts into numbers and looks at the first two only.
 */
#include "framework/utils/CVersionAsset.h"

#include "engine/platform/Application.h"

#include <charconv>

namespace TolvarEngine
{

std::string CVersionAsset::BundleVersion()
{
    return engine::Application::version();
}

std::string CVersionAsset::GetVersion()
{
    std::string version = BundleVersion();
    // Strips every trailing dot, so "1.2.." becomes "1.2"; a text of dots alone ends up empty.
    while (!version.empty() && version.back() == '.')
        version.pop_back();
    return version;
}

std::string CVersionAsset::GetFullVersion() const
{
    return GetVersion() + " (" + std::to_string(lastBuildId) + ")";
}

std::optional<std::vector<int>> CVersionAsset::GetVersionArray(std::string_view pVersion)
{
    if (pVersion.empty()) return std::nullopt;
    std::vector<int> numbers;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t dot = pVersion.find('.', start);
        const std::string_view part =
            pVersion.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int value = 0;
        const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
        // A part counts only when it is consumed whole: "1.2b.3" gives 1, 0, 3. An empty part or
        // one too large for int also gives 0, so "1.2." yields 1, 2, 0.
        numbers.push_back(result.ec == std::errc() && result.ptr == part.data() + part.size() ? value : 0);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return numbers;
}

bool CVersionAsset::IsThereANewVersion(std::string_view pNewVer)
{
    const auto current = GetVersionArray(BundleVersion());
    const auto offered = GetVersionArray(pNewVer);
    // Versions with fewer than two parts are never reported as newer.
    if (!current || !offered || current->size() < 2 || offered->size() < 2) return false;
    const std::vector<int>& a = *current;
    const std::vector<int>& b = *offered;
    if (a[0] == b[0] && a[1] == b[1]) return false;
    // Going from 1.9 to 1.10 compares 1009 with 1010 and reports true; long long keeps the product
    // from overflowing int.
    return static_cast<long long>(a[0]) * 1000 + a[1] < static_cast<long long>(b[0]) * 1000 + b[1];
}

} // namespace TolvarEngine
