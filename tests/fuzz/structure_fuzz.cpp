// The structure reader: whole 21-byte entries, the rest ignored; what it reads writes back unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "world/storage/CSerializedPoi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    const std::span<const std::uint8_t> bytes(pData, pSize);
    std::unique_ptr<CSerializedPoi> poi = CSerializedPoi::FromBytes(bytes);
    const std::vector<std::uint8_t> again = poi->Encode();
    if (again.size() != pSize / CSerializedPoi::BLOCK_SIZE * CSerializedPoi::BLOCK_SIZE) std::abort();
    for (std::size_t i = 0; i < again.size(); ++i)
        if (again[i] != pData[i]) std::abort();
    return 0;
}
