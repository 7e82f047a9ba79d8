/*
 * Turns bytes into a run of self-describing segments and back. Each segment is a flags varint, a
 * length varint, a compressed-length varint only when flag bit 0 is set, then the payload. Written
 * bytes gather in a buffer that is emitted as one segment per block, and a final flush emits the
 * remainder. Reading walks the segments in order until the input ends, appending each one's data
 * to a single output, and throws CLz4StreamError on bad framing or a block that fails to decode.
 */
#include "world/storage/CLz4BlockStream.h"

#include <lz4.h>

#include <algorithm>
#include <cstring>

namespace
{
struct Reader
{
    std::span<const uint8_t> bytes;
    size_t pos = 0;

    bool AtEnd() const { return pos >= bytes.size(); }

    // Up to ten 7-bit groups, least significant first.
    uint64_t Varint()
    {
        uint64_t value = 0;
        for (int i = 0; i < 10; ++i)
        {
            if (AtEnd()) throw CLz4StreamError("end of stream");
            uint8_t b = bytes[pos++];
            value |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        return value;
    }
};
} // namespace

// The output is held by reference and must outlive the stream; block sizes under 16 are raised to
// 16.
CLz4BlockStream::CLz4BlockStream(std::vector<uint8_t>& pOutput, int pBlockSize)
    : output(pOutput), blockSize(std::max(16, pBlockSize))
{
}

// Does not flush: bytes still buffered are lost unless Flush ran first, as Compress does.
CLz4BlockStream::~CLz4BlockStream() = default;

// Low seven bits go first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
void CLz4BlockStream::WriteVarint(std::vector<uint8_t>& pOut, uint64_t pValue)
{
    while (pValue >= 0x80)
    {
        pOut.push_back(static_cast<uint8_t>(pValue | 0x80));
        pValue >>= 7;
    }
    pOut.push_back(static_cast<uint8_t>(pValue));
}

void CLz4BlockStream::Write(std::span<const uint8_t> pBytes)
{
    if (buffer.capacity() == 0) buffer.reserve(static_cast<size_t>(blockSize));
    size_t offset = 0;
    while (offset < pBytes.size())
    {
        // A full buffer goes out only once more bytes arrive, so 40 bytes at block size 16 give
        // segments of 16 and 16 here and 8 from Flush.
        if (buffer.size() == static_cast<size_t>(blockSize))
        {
            WriteSegment(buffer.data(), blockSize);
            buffer.clear();
        }
        size_t room = static_cast<size_t>(blockSize) - buffer.size();
        size_t n = std::min(room, pBytes.size() - offset);
        buffer.insert(buffer.end(), pBytes.begin() + static_cast<std::ptrdiff_t>(offset),
                      pBytes.begin() + static_cast<std::ptrdiff_t>(offset + n));
        offset += n;
    }
}

void CLz4BlockStream::Flush()
{
    if (buffer.empty()) return;
    WriteSegment(buffer.data(), static_cast<int>(buffer.size()));
    buffer.clear();
}

void CLz4BlockStream::WriteSegment(const uint8_t* pData, int pLength)
{
    // Room for at most pLength bytes: a block that does not shrink is stored plain.
    scratch.resize(static_cast<size_t>(pLength));
    int compressed = LZ4_compress_default(reinterpret_cast<const char*>(pData), scratch.data(), pLength, pLength);
    bool packed = compressed > 0 && compressed < pLength;
    WriteVarint(output, packed ? 1u : 0u);
    WriteVarint(output, static_cast<uint64_t>(pLength));
    if (packed)
    {
        WriteVarint(output, static_cast<uint64_t>(compressed));
        output.insert(output.end(), scratch.begin(), scratch.begin() + compressed);
    }
    else
    {
        output.insert(output.end(), pData, pData + pLength);
    }
}

std::vector<uint8_t> CLz4BlockStream::Compress(std::span<const uint8_t> pData, int pBlockSize)
{
    std::vector<uint8_t> out;
    CLz4BlockStream stream(out, pBlockSize);
    stream.Write(pData);
    stream.Flush();
    return out;
}

std::vector<uint8_t> CLz4BlockStream::Decompress(std::span<const uint8_t> pStream, size_t pMaxSegment)
{
    std::vector<uint8_t> out;
    Reader in{pStream};
    while (!in.AtEnd())
    {
        uint64_t flags = in.Varint();
        uint64_t length = in.Varint();
        uint64_t compressed = (flags & 1) ? in.Varint() : length;
        if (compressed > length) throw CLz4StreamError("end of stream");
        // Checked before the resize below, so a claimed length cannot force a larger allocation;
        // the limit is per segment, not for the total.
        if (length > pMaxSegment) throw CLz4StreamError("segment longer than a block");
        if (compressed > pStream.size() - in.pos) throw CLz4StreamError("end of stream");
        const uint8_t* payload = pStream.data() + in.pos;
        in.pos += compressed;
        if (length == 0) continue;
        if ((flags & 1) == 0)
        {
            out.insert(out.end(), payload, payload + length);
            continue;
        }
        if (flags >= 4) throw CLz4StreamError("Chunks with multiple passes are not supported.");
        // Kept as an offset because the resize may move the data.
        size_t start = out.size();
        out.resize(start + length);
        int decoded = LZ4_decompress_safe(reinterpret_cast<const char*>(payload),
                                          reinterpret_cast<char*>(out.data() + start), static_cast<int>(compressed),
                                          static_cast<int>(length));
        // A negative result means malformed input; a smaller count means the block ended short of
        // its claimed length.
        if (decoded != static_cast<int>(length)) throw CLz4StreamError("LZ4 block is damaged");
    }
    return out;
}
