#include "world/storage/CChunkFile.h"

#include <lz4.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define VM_CHUNK_CELLS_SSSE3 1
#include <immintrin.h>
#endif

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "world/storage/CLz4BlockStream.h"
#include "world/storage/RecordJson.h"

namespace
{
std::atomic<bool> shufflesAllowed{true};

std::uint16_t Get16(const std::uint8_t* pBytes)
{
    if constexpr (std::endian::native == std::endian::little)
    {
        std::uint16_t value;
        std::memcpy(&value, pBytes, sizeof value);
        return value;
    }
    return static_cast<std::uint16_t>(pBytes[0] | (pBytes[1] << 8));
}

// The bytes a stored cell may hold as its type: the defined types but None.
const std::array<bool, 256>& StoredTypes()
{
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> types{};
        for (int b = 1; b < 256; ++b)
            types[static_cast<std::size_t>(b)] = IsDefined(static_cast<EBlockType>(b));
        return types;
    }();
    return table;
}

#ifdef VM_CHUNK_CELLS_SSSE3
// The byte shuffles below read the record's cells by their layout in memory.
static_assert(std::is_standard_layout_v<CPosition3> && sizeof(CPosition3) == 12 && offsetof(CPosition3, y) == 4 &&
              offsetof(CPosition3, z) == 8);
static_assert(std::is_standard_layout_v<SBlockInfo> && sizeof(SBlockInfo) == 16 && offsetof(SBlockInfo, t) == 0 &&
              offsetof(SBlockInfo, f) == 1 && offsetof(SBlockInfo, y) == 2 && offsetof(SBlockInfo, x) == 4 &&
              offsetof(SBlockInfo, z) == 8 && offsetof(SBlockInfo, h) == 12);
static_assert(sizeof(EBlockType) == 1 && sizeof(EDirection) == 1 && sizeof(ERotation) == 4);

bool UseShuffles()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has && shufflesAllowed.load(std::memory_order_relaxed);
}

// A cell's fifteen bytes from the low halves of its position and of its cell's fields, one shuffle each; the
// sixteenth byte stored is the next cell's first (or the trailer), which is written after it.
__attribute__((target("ssse3"))) inline void PackCellSsse3(__m128i pKey, const SBlockInfo& pValue, std::uint8_t* pOut)
{
    const __m128i fromKey = _mm_setr_epi8(0, 1, 4, 5, 8, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i fromValue = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 0, 1, 2, 4, 5, 8, 9, 12, 13, -1);
    const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&pValue));
    const __m128i cell = _mm_or_si128(_mm_shuffle_epi8(pKey, fromKey), _mm_shuffle_epi8(value, fromValue));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut), cell);
}

// pOut holds count * 15 + 1 bytes.
__attribute__((target("ssse3"))) void PackCellsSsse3(const CPosition3* pKeys, const SBlockInfo* pValues,
                                                     std::size_t pCount, std::uint8_t* pOut)
{
    if (pCount == 0) return;
    // Sixteen bytes from a position take the next one's x, which the shuffle drops; the last position is read
    // in two parts so nothing past the list is touched.
    std::size_t i = 0;
#pragma GCC unroll 4
    for (; i + 1 < pCount; ++i, pOut += CChunkFile::BLOCK_SIZE)
        PackCellSsse3(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pKeys + i)), pValues[i], pOut);
    PackCellSsse3(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pKeys + i)),
                                     _mm_cvtsi32_si128(pKeys[i].z)),
                  pValues[i], pOut);
}

// Unpacks the cell at pBytes into pKey (as sixteen bytes: one slot to spare after it) and pValue; what stays
// non-zero in the result is a coordinate past the chunk (its last one subtracted with saturation).
__attribute__((target("ssse3"))) inline __m128i UnpackCellSsse3(const std::uint8_t* pBytes, CPosition3* pKey,
                                                                SBlockInfo* pValue)
{
    const __m128i toKey = _mm_setr_epi8(0, 1, -1, -1, 2, 3, -1, -1, 4, 5, -1, -1, -1, -1, -1, -1);
    const __m128i toValue = _mm_setr_epi8(6, 7, 8, -1, 9, 10, -1, -1, 11, 12, -1, -1, 13, 14, -1, -1);
    const __m128i cell = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBytes));
    const __m128i key = _mm_shuffle_epi8(cell, toKey);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pKey), key);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pValue), _mm_shuffle_epi8(cell, toValue));
    return _mm_subs_epu16(key, _mm_set1_epi16(CChunkFile::CHUNK_SIZE - 1));
}

__attribute__((target("ssse3"))) inline bool AllZero(__m128i pValue)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi8(pValue, _mm_setzero_si128())) == 0xFFFF;
}

// Unpacks up to pCount cells, each read as sixteen bytes (the content holds sixteen bytes from the last one's
// start), into the slots from pKeys and pValues on while they are valid; returns how many were, the first invalid
// one left unpacked in the slot after them. pKeys has a slot to spare.
__attribute__((target("ssse3"))) std::size_t UnpackCellsSsse3(const std::uint8_t* pBytes, std::size_t pCount,
                                                              CPosition3* pKeys, SBlockInfo* pValues,
                                                              const bool* pStored)
{
    constexpr std::size_t B = CChunkFile::BLOCK_SIZE;
    // Four at a time with one test for the four; a group with an invalid cell is gone through again one by one.
    std::size_t i = 0;
    for (; i + 4 <= pCount; i += 4)
    {
        const std::uint8_t* o = pBytes + i * B;
        // In order: each position's store runs over into the next slot, which the next cell then overwrites.
        __m128i outside = UnpackCellSsse3(o, pKeys + i, pValues + i);
        outside = _mm_or_si128(outside, UnpackCellSsse3(o + B, pKeys + i + 1, pValues + i + 1));
        outside = _mm_or_si128(outside, UnpackCellSsse3(o + 2 * B, pKeys + i + 2, pValues + i + 2));
        outside = _mm_or_si128(outside, UnpackCellSsse3(o + 3 * B, pKeys + i + 3, pValues + i + 3));
        const bool stored = pStored[o[6]] & pStored[o[B + 6]] & pStored[o[2 * B + 6]] & pStored[o[3 * B + 6]];
        if (!stored || !AllZero(outside)) break;
    }
    for (; i < pCount; ++i)
    {
        const std::uint8_t* o = pBytes + i * B;
        if (!AllZero(UnpackCellSsse3(o, pKeys + i, pValues + i)) || !pStored[o[6]]) break;
    }
    return i;
}
#endif

// Copies unpacked cells into a record's list. Kept out of line: alone, the compiler turns the element copies into
// one block copy, which it does not do inside the parse.
template <typename T>
[[gnu::noinline]] void AssignCells(std::vector<T>& pList, const T* pCells, std::size_t pCount)
{
    static_assert(std::is_trivially_copyable_v<T>);
    pList.assign(pCells, pCells + pCount);
}

// Decodes a stream of exactly one LZ4 segment no longer than a chunk into pOut (sized for one chunk);
// -1 for any other stream, which then takes the general path and its failure messages.
int DecodeSingleSegment(std::span<const std::uint8_t> pStream, std::vector<std::uint8_t>& pOut)
{
    std::size_t pos = 0;
    auto varint = [&](std::uint64_t& pValue) {
        pValue = 0;
        for (int i = 0; i < 3; ++i)
        {
            if (pos >= pStream.size()) return false;
            const std::uint8_t b = pStream[pos++];
            pValue |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) return true;
        }
        return false;
    };
    std::uint64_t flags = 0, length = 0, compressed = 0;
    if (!varint(flags) || flags != 1 || !varint(length) || !varint(compressed)) return -1;
    if (length == 0 || length > pOut.size() || compressed >= length || pos + compressed != pStream.size()) return -1;
    const int decoded = LZ4_decompress_safe(reinterpret_cast<const char*>(pStream.data() + pos),
                                            reinterpret_cast<char*>(pOut.data()), static_cast<int>(compressed),
                                            static_cast<int>(length));
    return decoded == static_cast<int>(length) ? decoded : -1;
}

// Sums the data lengths the segments claim, stopping at the first framing fault (the decoder then
// names it). Lets the reader refuse a stream that would unpack to more than one chunk.
std::uint64_t ClaimedLength(std::span<const std::uint8_t> pStream)
{
    std::size_t pos = 0;
    auto varint = [&](std::uint64_t& pValue) {
        pValue = 0;
        for (int i = 0; i < 10; ++i)
        {
            if (pos >= pStream.size()) return false;
            const std::uint8_t b = pStream[pos++];
            pValue |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) return true;
        }
        return true;
    };
    std::uint64_t total = 0;
    while (pos < pStream.size())
    {
        std::uint64_t flags = 0, length = 0, compressed = 0;
        if (!varint(flags) || !varint(length)) break;
        if ((flags & 1) && !varint(compressed)) break;
        if ((flags & 1) == 0) compressed = length;
        total += std::min<std::uint64_t>(length, UINT32_MAX);
        if (compressed > pStream.size() - pos) break;
        pos += static_cast<std::size_t>(compressed);
    }
    return total;
}
} // namespace

void CChunkFile::SetByteShufflesAllowed(bool pAllowed)
{
    shufflesAllowed.store(pAllowed, std::memory_order_relaxed);
}

std::string ToString(const SBlockInfo& pInfo)
{
    auto name = [](const char* pName, int pValue) { return pName ? std::string(pName) : std::to_string(pValue); };
    return "Type: " + ToString(pInfo.t) + ", Block direction: " + name(ToString(pInfo.f), static_cast<int>(pInfo.f)) +
           ", Texture direction: " + name(ToString(pInfo.y), static_cast<int>(pInfo.y)) +
           ", X rotation: " + name(ToString(pInfo.x), static_cast<int>(pInfo.x)) +
           ", Y rotation: " + name(ToString(pInfo.z), static_cast<int>(pInfo.z));
}

void CChunkFile::EncodeContent(const CSerializedChunk& pRecord, std::vector<std::uint8_t>& pOut)
{
    const std::size_t count = std::min(pRecord.k.size(), pRecord.v.size());
    pOut.resize(count * BLOCK_SIZE + 1);
    std::uint8_t* o = pOut.data();
#ifdef VM_CHUNK_CELLS_SSSE3
    if (UseShuffles())
    {
        PackCellsSsse3(pRecord.k.data(), pRecord.v.data(), count, o);
        o[count * BLOCK_SIZE] = pRecord.p ? 1 : 0;
        return;
    }
#endif
    if constexpr (std::endian::native == std::endian::little)
    {
        // A cell's fifteen bytes as two overlapping eight-byte stores (bytes 0-7 and 7-14, byte 7 the same in
        // both): the same little-endian fields as the byte-wise form below.
        for (std::size_t i = 0; i < count; ++i, o += BLOCK_SIZE)
        {
            const CPosition3& pos = pRecord.k[i];
            const SBlockInfo& info = pRecord.v[i];
            const auto u16 = [](auto pValue) { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(pValue)); };
            const auto u8 = [](auto pValue) { return static_cast<std::uint64_t>(static_cast<std::uint8_t>(pValue)); };
            const std::uint64_t low = u16(pos.x) | u16(pos.y) << 16 | u16(pos.z) << 32 | u8(info.t) << 48 |
                                      u8(info.f) << 56;
            const std::uint64_t high = u8(info.f) | u8(info.y) << 8 | u16(info.x) << 16 | u16(info.z) << 32 |
                                       u16(info.h) << 48;
            std::memcpy(o, &low, sizeof low);
            std::memcpy(o + 7, &high, sizeof high);
        }
        *o = pRecord.p ? 1 : 0;
        return;
    }
    auto put16 = [&o](std::uint32_t pValue) {
        *o++ = static_cast<std::uint8_t>(pValue & 0xFF);
        *o++ = static_cast<std::uint8_t>((pValue >> 8) & 0xFF);
    };
    for (std::size_t i = 0; i < count; ++i)
    {
        const CPosition3& pos = pRecord.k[i];
        const SBlockInfo& info = pRecord.v[i];
        put16(static_cast<std::uint32_t>(pos.x));
        put16(static_cast<std::uint32_t>(pos.y));
        put16(static_cast<std::uint32_t>(pos.z));
        *o++ = static_cast<std::uint8_t>(info.t);
        *o++ = static_cast<std::uint8_t>(info.f);
        *o++ = static_cast<std::uint8_t>(info.y);
        put16(static_cast<std::uint32_t>(info.x));
        put16(static_cast<std::uint32_t>(info.z));
        put16(static_cast<std::uint16_t>(info.h));
    }
    *o = pRecord.p ? 1 : 0;
}

std::vector<std::uint8_t> CChunkFile::Encode(const CSerializedChunk& pRecord, bool pBinnary,
                                             CompressionMethod pCompressionMethod)
{
    if (!pBinnary)
    {
        const std::string text = engine::ToJsonText(pRecord);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    if (pCompressionMethod == CompressionMethod::Gzip) throw CStorageError("Gzip saves are not supported");
    // Reused by every encode on this thread: a chunk's content is at most a few kilobytes. Encodes on other
    // threads have their own, so chunks may be encoded on several threads at once.
    thread_local std::vector<std::uint8_t> content;
    EncodeContent(pRecord, content);
    if (pCompressionMethod == CompressionMethod::None) return content;
    if (content.size() > static_cast<std::size_t>(CLz4BlockStream::DEFAULT_BLOCK_SIZE))
        return CLz4BlockStream::Compress(content);
    // A chunk always fits one segment: compressed straight behind its header, as the stream would write it.
    const int length = static_cast<int>(content.size());
    // Room for the worst case lets the library skip its output checks; the bytes are the same, and a result
    // that does not shrink is stored plain as before.
    const int bound = LZ4_compressBound(length);
    thread_local std::vector<char> scratch;
    scratch.resize(static_cast<std::size_t>(bound));
    const int packed = LZ4_compress_default(reinterpret_cast<const char*>(content.data()), scratch.data(), length, bound);
    std::vector<std::uint8_t> file;
    const bool compressed = packed > 0 && packed < length;
    file.reserve(12 + static_cast<std::size_t>(compressed ? packed : length));
    CLz4BlockStream::WriteVarint(file, compressed ? 1u : 0u);
    CLz4BlockStream::WriteVarint(file, static_cast<std::uint64_t>(length));
    if (compressed)
    {
        CLz4BlockStream::WriteVarint(file, static_cast<std::uint64_t>(packed));
        // As bytes: copying char into unsigned char would go one by one.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(scratch.data());
        file.insert(file.end(), bytes, bytes + packed);
    }
    else
        file.insert(file.end(), content.begin(), content.end());
    return file;
}

void CChunkFile::Write(const CSerializedChunk& pRecord, const std::string& pFilePath, bool pBinnary,
                       CompressionMethod pCompressionMethod)
{
    JsonSerializableBase::WriteFile(pFilePath, Encode(pRecord, pBinnary, pCompressionMethod), false);
}

std::vector<std::uint8_t> CChunkFile::Decompress(std::span<const std::uint8_t> pFile,
                                                 CompressionMethod pCompressionMethod)
{
    switch (pCompressionMethod)
    {
    case CompressionMethod::None:
        return std::vector<std::uint8_t>(pFile.begin(), pFile.end());
    case CompressionMethod::Gzip:
        throw CStorageError("Gzip saves are not supported");
    case CompressionMethod::ZL4:
        break;
    }
    if (ClaimedLength(pFile) > static_cast<std::uint64_t>(MAX_CONTENT_BYTES))
        throw CStorageError("chunk content longer than a chunk");
    try
    {
        return CLz4BlockStream::Decompress(pFile, CLz4BlockStream::DEFAULT_BLOCK_SIZE);
    }
    catch (const CLz4StreamError& e)
    {
        throw CStorageError(e.what());
    }
}

std::unique_ptr<CSerializedChunk> CChunkFile::LoadFromBytes(std::span<const std::uint8_t> pBytes)
{
    const std::size_t size = pBytes.size();
    const bool trailer = size % BLOCK_SIZE == 1;
    const std::size_t count = (size - (trailer ? 1 : 0)) / BLOCK_SIZE;
    // The cells are unpacked into lists this thread reuses and then copied into the record as blocks: the
    // record's own lists would first be filled with default cells, one by one. One slot to spare for the
    // sixteen-byte stores.
    thread_local std::vector<CPosition3> keyList;
    thread_local std::vector<SBlockInfo> valueList;
    if (keyList.size() < count + 1)
    {
        keyList.resize(count + 1);
        valueList.resize(count + 1);
    }
    CPosition3* const keys = keyList.data();
    SBlockInfo* const values = valueList.data();
    const std::array<bool, 256>& stored = StoredTypes();
    std::size_t kept = 0;
    std::size_t dropped = 0;
    std::string first;
    const auto drop = [&] {
        if (dropped++ == 0) first = keys[kept].ToString() + " " + ToString(values[kept]);
    };
    std::size_t i = 0;
#ifdef VM_CHUNK_CELLS_SSSE3
    if (UseShuffles() && size >= 16)
    {
        // Every cell has sixteen bytes to read but the last one when no trailer follows it.
        const std::size_t wide = std::min(count, (size - 16) / BLOCK_SIZE + 1);
        while (i < wide)
        {
            const std::size_t valid = UnpackCellsSsse3(pBytes.data() + i * BLOCK_SIZE, wide - i, keys + kept,
                                                       values + kept, stored.data());
            i += valid;
            kept += valid;
            if (i == wide) break;
            drop();
            ++i;
        }
    }
#endif
    for (; i < count; ++i)
    {
        const std::uint8_t* o = pBytes.data() + i * BLOCK_SIZE;
        CPosition3& local = keys[kept];
        SBlockInfo& info = values[kept];
        local = CPosition3(Get16(o), Get16(o + 2), Get16(o + 4));
        info = SBlockInfo(static_cast<EBlockType>(o[6]), static_cast<EDirection>(o[7]), static_cast<EDirection>(o[8]),
                          static_cast<ERotation>(Get16(o + 9)), static_cast<ERotation>(Get16(o + 11)),
                          static_cast<std::int16_t>(Get16(o + 13)));
        if (local.x < CHUNK_SIZE && local.y < CHUNK_SIZE && local.z < CHUNK_SIZE && stored[o[6]])
        {
            ++kept;
            continue;
        }
        drop();
    }
    auto record = std::make_unique<CSerializedChunk>();
    AssignCells(record->k, keys, kept);
    AssignCells(record->v, values, kept);
    if (dropped > 0)
        engine::log::Warning("chunk: " + std::to_string(dropped) + " neplatnych bloku se preskakuje, prvni: " + first,
                             "CChunkFile");
    if (trailer) record->p = pBytes[size - 1] == 1;
    return record;
}

CSerializedChunk CChunkFile::WidestChunk()
{
    // The longest texts and values a stored cell may hold: the highest defined type, the last
    // direction, the widest rotation and the most negative health.
    int type = 1;
    for (int b = 1; b < 256; ++b)
        if (StoredTypes()[static_cast<std::size_t>(b)]) type = b;
    const SBlockInfo widest(static_cast<EBlockType>(type), EDirection::None, EDirection::None, ERotation::R315,
                            ERotation::R315, std::numeric_limits<std::int16_t>::min());
    CSerializedChunk chunk;
    for (int x = 0; x < CHUNK_SIZE; ++x)
        for (int y = 0; y < CHUNK_SIZE; ++y)
            for (int z = 0; z < CHUNK_SIZE; ++z)
                chunk.Add({x, y, z}, widest);
    chunk.p = true;
    return chunk;
}

std::uintmax_t CChunkFile::LargestValidFileBytes(bool pBinnary, CompressionMethod pCompressionMethod)
{
    if (!pBinnary)
    {
        static const std::uintmax_t json = engine::ToJsonText(WidestChunk()).size();
        return json;
    }
    if (pCompressionMethod != CompressionMethod::ZL4) return MAX_CONTENT_BYTES;
    // One segment at the worst the compressor can do, behind its three length fields.
    std::vector<std::uint8_t> header;
    CLz4BlockStream::WriteVarint(header, 1u);
    CLz4BlockStream::WriteVarint(header, static_cast<std::uint64_t>(MAX_CONTENT_BYTES));
    CLz4BlockStream::WriteVarint(header, static_cast<std::uint64_t>(LZ4_COMPRESSBOUND(MAX_CONTENT_BYTES)));
    return header.size() + static_cast<std::uintmax_t>(LZ4_COMPRESSBOUND(MAX_CONTENT_BYTES));
}

std::uintmax_t CChunkFile::MaxFileBytes(bool pBinnary, CompressionMethod pCompressionMethod)
{
    const std::uintmax_t largest = LargestValidFileBytes(pBinnary, pCompressionMethod);
    return largest + largest / 2;
}

std::unique_ptr<CSerializedChunk> CChunkFile::FromFileBytes(std::span<const std::uint8_t> pBytes, bool pBinnary,
                                                            CompressionMethod pCompressionMethod)
{
    // Even an empty chunk is written with its trailer (its braces in JSON): no content is a cut file.
    if (pBytes.empty()) throw CStorageError("chunk file is empty");
    if (!pBinnary)
    {
        const std::string text(pBytes.begin(), pBytes.end());
        std::unique_ptr<CSerializedChunk> record = JsonSerializableBase::ParseJsonRecord<CSerializedChunk>(text, "chunk");
        if (record) DropInvalidCells(*record);
        return record;
    }
    if (pCompressionMethod == CompressionMethod::ZL4)
    {
        // Chunk files are one segment: decoded into a buffer that every load reuses (main thread only).
        thread_local std::vector<std::uint8_t> buffer(MAX_CONTENT_BYTES);
        const int length = DecodeSingleSegment(pBytes, buffer);
        if (length > 0) return LoadFromBytes(std::span(buffer.data(), static_cast<std::size_t>(length)));
    }
    const std::vector<std::uint8_t> content = Decompress(pBytes, pCompressionMethod);
    if (content.empty()) throw CStorageError("chunk file holds no cells and no trailer");
    return LoadFromBytes(content);
}

std::unique_ptr<CSerializedChunk> CChunkFile::Load(const std::string& pFilePath, bool pBinnary,
                                                   CompressionMethod pCompressionMethod)
{
    const std::optional<std::uintmax_t> length = engine::files::FileLength(pFilePath);
    if (!length) JsonSerializableBase::Fail("Soubor neexistuje: " + pFilePath);
    if (*length > MaxFileBytes(pBinnary, pCompressionMethod))
        JsonSerializableBase::Fail("Soubor chunku je prilis velky (" + std::to_string(*length) + " B): " + pFilePath);
    std::optional<std::vector<std::uint8_t>> bytes = engine::files::ReadBytes(pFilePath);
    if (!bytes) JsonSerializableBase::Fail("Soubor nelze precist: " + pFilePath);
    try
    {
        return FromFileBytes(*bytes, pBinnary, pCompressionMethod);
    }
    catch (const CStorageError& e)
    {
        JsonSerializableBase::Fail(pFilePath + ": " + e.what());
    }
}

bool CChunkFile::IsValidCell(const CPosition3& pLocal, const SBlockInfo& pInfo)
{
    auto inside = [](std::int32_t c) { return c >= 0 && c < CHUNK_SIZE; };
    return inside(pLocal.x) && inside(pLocal.y) && inside(pLocal.z) && pInfo.t != EBlockType::None &&
           IsDefined(pInfo.t);
}

void CChunkFile::DropInvalidCells(CSerializedChunk& pRecord)
{
    std::vector<CPosition3>& k = pRecord.k;
    std::vector<SBlockInfo>& v = pRecord.v;
    if (k.size() != v.size())
    {
        engine::log::Warning("chunk: ruzny pocet pozic a bloku, prebytek se zahazuje", "CChunkFile");
        const std::size_t count = std::min(k.size(), v.size());
        k.resize(count);
        v.resize(count);
    }
    std::size_t kept = 0;
    std::size_t dropped = 0;
    std::string first;
    for (std::size_t i = 0; i < k.size(); ++i)
    {
        if (!IsValidCell(k[i], v[i]))
        {
            if (dropped++ == 0) first = k[i].ToString() + " " + ToString(v[i]);
            continue;
        }
        k[kept] = k[i];
        v[kept] = v[i];
        ++kept;
    }
    if (dropped > 0)
        engine::log::Warning("chunk: " + std::to_string(dropped) + " neplatnych bloku se preskakuje, prvni: " + first,
                             "CChunkFile");
    k.resize(kept);
    v.resize(kept);
}

CChunkFileWrite::CChunkFileWrite(std::shared_ptr<const CSerializedChunk> pRecord, bool pBinnary,
                                 CompressionMethod pCompressionMethod)
    : chunk(std::move(pRecord))
{
    binnary = pBinnary;
    compressionMethod = pCompressionMethod;
}

void CChunkFileWrite::Save(const std::string& pFilePath) const
{
    CChunkFile::Write(*chunk, pFilePath, binnary, compressionMethod);
}
