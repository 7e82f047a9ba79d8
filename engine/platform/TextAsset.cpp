/*
 * Builds a text asset from a file's bytes, keeping the raw bytes beside a separate text copy.
 */
#include "engine/platform/TextAsset.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine
{
TextAsset::TextAsset(std::string pName, std::vector<std::uint8_t> pBytes)
    : m_name(std::move(pName)), m_bytes(std::move(pBytes))
{
    size_t skip = 0;
    // The size test comes first so that shorter content is not read past its end. Five bytes
    // starting with the mark give two bytes of text.
    if (m_bytes.size() >= 3 && m_bytes[0] == 0xEF && m_bytes[1] == 0xBB && m_bytes[2] == 0xBF)
        skip = 3;
    if (m_bytes.size() > skip)
        m_text.assign(reinterpret_cast<const char*>(m_bytes.data()) + skip, m_bytes.size() - skip);
}

std::shared_ptr<TextAsset> ResourceLoader<TextAsset>::Load(const std::filesystem::path& pFile)
{
    auto bytes = files::ReadBytes(pFile);
    if (!bytes)
    {
        log::Error("Cannot read " + pFile.string(), "Resources");
        return nullptr;
    }
    return std::make_shared<TextAsset>(pFile.stem().string(), std::move(*bytes));
}
} // namespace engine
