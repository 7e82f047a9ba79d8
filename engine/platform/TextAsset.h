#pragma once
// A packaged text or binary file (.txt, .bytes, .json) loaded through Resources.
#include "engine/platform/ResourceLoader.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class TextAsset
{
public:
    TextAsset(std::string pName, std::vector<std::uint8_t> pBytes);

    /// File name without folder and extension.
    const std::string& name() const { return m_name; }
    /// The content as UTF-8 text; a leading byte-order mark is dropped.
    const std::string& text() const { return m_text; }
    /// The content exactly as stored.
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    std::string m_name;
    std::vector<std::uint8_t> m_bytes;
    std::string m_text;
};

template <> struct ResourceLoader<TextAsset>
{
    static std::vector<std::string> extensions() { return {".txt", ".bytes", ".json"}; }
    /// The file's content, or null when it cannot be read.
    static std::shared_ptr<TextAsset> Load(const std::filesystem::path& pFile);
};
} // namespace engine
