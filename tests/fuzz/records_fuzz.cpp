// The JSON record readers: the first byte picks the record, the rest is the file's text. A record that
// reads must write and read again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "world/storage/CSerializedPlayer.h"
#include "world/storage/CSerializedWorld.h"
#include "world/storage/SerializedNPCs.h"

namespace
{
template <class T> void Read(const std::string& pText)
{
    try
    {
        std::unique_ptr<T> record = JsonSerializableBase::ParseJsonRecord<T>(pText, "fuzz");
        if (!record) return;
        const std::string again = engine::ToJsonText(*record);
        std::unique_ptr<T> back = JsonSerializableBase::ParseJsonRecord<T>(again, "fuzz");
        if (!back || engine::ToJsonText(*back) != again) std::abort();
    }
    catch (const CStorageError&)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    if (pSize == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(pData) + 1, pSize - 1);
    switch (pData[0] % 3)
    {
    case 0:
        Read<CSerializedWorld>(text);
        break;
    case 1:
        Read<CSerializedPlayer>(text);
        break;
    default:
        Read<SerializedNPCs>(text);
        break;
    }
    return 0;
}
