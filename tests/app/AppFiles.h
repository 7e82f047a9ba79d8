#pragma once
// What a run of the real program left behind in its data folder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

/// The file's whole content; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& pPath)
{
    std::ifstream in(pPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
