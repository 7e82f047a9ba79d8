/*
 * Turns numbers into little-endian bytes and back, one byte at a time, so the result does not
 * depend on the machine's byte order. Everything written goes through the int32 Write, and
 * everything read goes through Take, the one place that checks bounds and moves the position. The
 * list functions add a leading count, which CheckCount tests before memory is reserved for it.
 */
#include "framework/serialization/CBinarySerializer.h"

#include <bit>
#include <cstring>
#include <string>

namespace TolvarEngine
{

void CBinarySerializer::BinaryWriter::Write(std::int32_t pValue)
{
    // Unsigned, so that the shifts bring in zeros: 258 is written as 2, 1, 0, 0 and -1 as four
    // bytes of 255.
    const auto u = static_cast<std::uint32_t>(pValue);
    for (int shift = 0; shift < 32; shift += 8)
        buffer.push_back(static_cast<std::uint8_t>(u >> shift));
}

void CBinarySerializer::BinaryWriter::Write(float pValue)
{
    // Copies the bit pattern instead of converting the value: 1.0f is 0x3F800000 and is written as
    // 00 00 80 3F.
    Write(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(pValue)));
}

std::span<const std::uint8_t> CBinarySerializer::BinaryReader::Take(std::size_t pCount)
{
    // Testing first keeps position within the data, so Remaining cannot wrap below zero, and a
    // failed read consumes nothing.
    if (Remaining() < pCount)
        throw EndOfStreamError("Unable to read beyond the end of the stream (" + std::to_string(pCount) +
                               " bytes wanted, " + std::to_string(Remaining()) + " left)");
    // A view into the caller's bytes, not a copy, so they must outlive the reader.
    const auto part = data.subspan(position, pCount);
    position += pCount;
    return part;
}

std::int32_t CBinarySerializer::BinaryReader::ReadInt32()
{
    const auto b = Take(4);
    // Each byte is widened to unsigned before shifting; otherwise a top byte of 128 or more would
    // be shifted into the sign bit of an int.
    const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                            (static_cast<std::uint32_t>(b[2]) << 16) |
                            (static_cast<std::uint32_t>(b[3]) << 24);
    return static_cast<std::int32_t>(u);
}

float CBinarySerializer::BinaryReader::ReadSingle()
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(ReadInt32()));
}

void CBinarySerializer::SVector3::Serialize(BinaryWriter& pWhere) const
{
    pWhere.Write(x);
    pWhere.Write(y);
    pWhere.Write(z);
}

// The generic readers call this method, so a vector has to be read as part of a record whose own
// Deserialize uses GetFromStream.
void CBinarySerializer::SVector3::Deserialize(BinaryReader&)
{
    throw std::logic_error("SVector3::Deserialize is not implemented; read vectors with GetFromStream");
}

CBinarySerializer::SVector3 CBinarySerializer::SVector3::GetFromStream(BinaryReader& pReader)
{
    // Separate statements fix the order x, y, z to match Serialize; the order of calls inside a
    // parenthesised argument list is not fixed.
    const float x = pReader.ReadSingle();
    const float y = pReader.ReadSingle();
    const float z = pReader.ReadSingle();
    return {x, y, z};
}

CBinarySerializer::Bytes CBinarySerializer::WriteToStream(const std::vector<std::int32_t>& pToWrite)
{
    BinaryWriter writer;
    // The list {7, 9} becomes 12 bytes: the count 2, then the two values. An empty list is just
    // the 4 bytes of a zero count.
    writer.Write(static_cast<std::int32_t>(pToWrite.size()));
    for (const std::int32_t value : pToWrite)
        writer.Write(value);
    return writer.TakeBytes();
}

std::vector<std::int32_t> CBinarySerializer::ReadListFromStream(std::span<const std::uint8_t> pBytes)
{
    BinaryReader reader(pBytes);
    // Input shorter than 4 bytes, empty input included, already throws here.
    const std::int32_t count = reader.ReadInt32();
    // With 11 bytes left a count of 3 is refused, since 11 / 4 gives room for 2.
    CheckCount(count, 4, reader.Remaining());
    std::vector<std::int32_t> list;
    list.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        list.push_back(reader.ReadInt32());
    return list;
}

// The negative test comes first because the cast would turn such a count into a huge one. Dividing
// the remainder avoids the overflow that multiplying the count could cause; pItemBytes must not be
// zero.
void CBinarySerializer::CheckCount(std::int32_t pCount, std::size_t pItemBytes, std::size_t pRemaining)
{
    // A stored count is outside input: never size a list by it before the bytes are known to be there.
    if (pCount < 0 || static_cast<std::size_t>(pCount) > pRemaining / pItemBytes)
        throw EndOfStreamError("The stored count " + std::to_string(pCount) + " does not fit in the " +
                               std::to_string(pRemaining) + " bytes that follow it");
}

} // namespace TolvarEngine
