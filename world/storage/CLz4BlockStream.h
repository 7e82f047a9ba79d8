#pragma once
// The block stream that wraps chunk files: segments of at most one block each,
// [flags varint][data length varint][compressed length varint if flags & 1][payload].
// No header, magic or checksum; the payload is a raw LZ4 block or the plain bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

class CLz4StreamError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class CLz4BlockStream
{
public:
    static constexpr int DEFAULT_BLOCK_SIZE = 65536;

    /// Compressing writer over an output buffer; bytes are cut into segments of blockSize.
    explicit CLz4BlockStream(std::vector<uint8_t>& pOutput, int pBlockSize = DEFAULT_BLOCK_SIZE);
    ~CLz4BlockStream();
    CLz4BlockStream(const CLz4BlockStream&) = delete;
    CLz4BlockStream& operator=(const CLz4BlockStream&) = delete;

    void Write(std::span<const uint8_t> pBytes);
    /// Writes the pending segment, if any.
    void Flush();

    /// Whole-buffer helpers.
    static std::vector<uint8_t> Compress(std::span<const uint8_t> pData, int pBlockSize = DEFAULT_BLOCK_SIZE);
    /// Decodes every segment. Throws CLz4StreamError ("end of stream", "Chunks with multiple passes
    /// are not supported.", or a decode failure). A segment may not claim more than pMaxSegment bytes,
    /// so a damaged length cannot make the reader allocate without bound.
    static std::vector<uint8_t> Decompress(std::span<const uint8_t> pStream,
                                           size_t pMaxSegment = DEFAULT_BLOCK_SIZE);

    static void WriteVarint(std::vector<uint8_t>& pOut, uint64_t pValue);

private:
    void WriteSegment(const uint8_t* pData, int pLength);

    std::vector<uint8_t>& output;
    std::vector<uint8_t> buffer;
    std::vector<char> scratch;
    int blockSize;
};
