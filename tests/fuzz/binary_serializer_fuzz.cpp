// The binary list readers: any bytes either read or fail with the end-of-data error, never more than the
// input holds; what reads writes back as the same leading bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/serialization/CBinarySerializer.h"

namespace
{
using TolvarEngine::CBinarySerializer;

struct SPoint : CBinarySerializer::IBinaryStreamable
{
    std::int32_t id = 0;
    CBinarySerializer::SVector3 at;
    void Serialize(CBinarySerializer::BinaryWriter& pWriter) const override
    {
        pWriter.Write(id);
        at.Serialize(pWriter);
    }
    void Deserialize(CBinarySerializer::BinaryReader& pReader) override
    {
        id = pReader.ReadInt32();
        at = CBinarySerializer::SVector3::GetFromStream(pReader);
    }
};

bool IsPrefix(const std::vector<std::uint8_t>& pWritten, const std::uint8_t* pData, std::size_t pSize)
{
    return pWritten.size() <= pSize && std::equal(pWritten.begin(), pWritten.end(), pData);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    const std::vector<std::uint8_t> bytes(pData, pData + pSize);
    try
    {
        const std::vector<std::int32_t> ints = CBinarySerializer::ReadListFromStream(bytes);
        if (!IsPrefix(CBinarySerializer::WriteToStream(ints), pData, pSize)) std::abort();
    }
    catch (const CBinarySerializer::EndOfStreamError&)
    {
    }
    try
    {
        const auto points = CBinarySerializer::ReadListFromStream<SPoint>(bytes);
        const auto written = CBinarySerializer::WriteToStream(*points);
        // Floats go back bit for bit, NaN payloads included.
        if (!IsPrefix(written, pData, pSize)) std::abort();
    }
    catch (const CBinarySerializer::EndOfStreamError&)
    {
    }
    return 0;
}
