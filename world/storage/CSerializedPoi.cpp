/*
 * Builds prepared structures from editor chunks and turns them into bytes and back. The
 * constructor gathers the kept cells and puts the two corner entries in front; Encode writes
 * position and cell of each entry at fixed offsets, and FromBytes reads the same offsets. A change
 * to the layout must therefore be made in both, and in BLOCK_SIZE.
 */
#include "world/storage/CSerializedPoi.h"

#include <limits>

#include "engine/platform/Resources.h"
#include "engine/platform/TextAsset.h"

namespace
{
// Writes the low byte first and drops whatever lies above pBytes: 0x1234 in two bytes becomes
// 0x34, 0x12.
void Put(std::vector<std::uint8_t>& pOut, std::uint32_t pValue, int pBytes)
{
    for (int i = 0; i < pBytes; ++i)
        pOut.push_back(static_cast<std::uint8_t>(pValue >> (8 * i)));
}

// Mirrors Put. The result is not sign-extended, so callers cast it to the signed type of the same
// width: FF FF reads as 65535 and becomes -1 as int16_t.
std::uint32_t Get(const std::uint8_t* pBytes, int pCount)
{
    std::uint32_t value = 0;
    for (int i = 0; i < pCount; ++i)
        value |= static_cast<std::uint32_t>(pBytes[i]) << (8 * i);
    return value;
}
} // namespace

CSerializedPoi::CSerializedPoi(const std::vector<CellTable>& pCells, const std::vector<CPosition3>& pChunkCorners)
    : CSerializedPoi()
{
    // The corners start inverted, so the first kept cell replaces both. With no kept cell they
    // stay that way and the record holds only its two corner entries.
    constexpr std::int32_t big = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t small = std::numeric_limits<std::int32_t>::min();
    CPosition3 min(big, big, big);
    CPosition3 max(small, small, small);
    for (std::size_t i = 0; i < pCells.size() && i < pChunkCorners.size(); ++i)
        for (const auto& [local, info] : pCells[i])
        {
            // The cell's place inside the chunk plus the chunk's corner: (3, 2, 1) in a chunk at
            // (10, 20, 30) is (13, 22, 31).
            const CPosition3 pos = local + pChunkCorners[i];
            if (pos.y <= 0 || info.t == EBlockType::None) continue;
            min = {std::min(min.x, pos.x), std::min(min.y, pos.y), std::min(min.z, pos.z)};
            max = {std::max(max.x, pos.x), std::max(max.y, pos.y), std::max(max.z, pos.z)};
            _k.push_back(pos);
            _v.push_back(info);
        }
    // The corners are known only after the loop, hence the insertion at the front. Both lists get
    // two entries, which keeps position i and cell i together.
    _k.insert(_k.begin(), {min, max});
    _v.insert(_v.begin(), {SBlockInfo(), SBlockInfo()});
    // An all-zero record, whatever the defaults of a fresh one are.
    _v[0] = _v[1] = SBlockInfo(EBlockType::None, EDirection::Up, EDirection::Up, ERotation::R0, ERotation::R0, 0);
}

std::vector<std::uint8_t> CSerializedPoi::Encode() const
{
    std::vector<std::uint8_t> out;
    // The shorter list sets the count, so neither is read past its end.
    const std::size_t count = std::min(_k.size(), _v.size());
    out.reserve(count * BLOCK_SIZE);
    for (std::size_t i = 0; i < count; ++i)
    {
        // The offsets are x at 0, y at 4, z at 8, three single bytes at 12 to 14, then two-byte
        // values at 15, 17 and 19: 12 + 3 + 6 = 21 bytes.
        Put(out, static_cast<std::uint32_t>(_k[i].x), 4);
        Put(out, static_cast<std::uint32_t>(_k[i].y), 4);
        Put(out, static_cast<std::uint32_t>(_k[i].z), 4);
        out.push_back(static_cast<std::uint8_t>(_v[i].t));
        out.push_back(static_cast<std::uint8_t>(_v[i].f));
        out.push_back(static_cast<std::uint8_t>(_v[i].y));
        Put(out, static_cast<std::uint32_t>(_v[i].x), 2);
        Put(out, static_cast<std::uint32_t>(_v[i].z), 2);
        Put(out, static_cast<std::uint16_t>(_v[i].h), 2);
    }
    return out;
}

std::unique_ptr<CSerializedPoi> CSerializedPoi::FromBytes(std::span<const std::uint8_t> pBytes)
{
    auto poi = std::make_unique<CSerializedPoi>();
    // Integer division: 50 bytes give 2 entries, and the last 8 bytes are left unread.
    const std::size_t count = pBytes.size() / BLOCK_SIZE;
    poi->_k.reserve(count);
    poi->_v.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint8_t* o = pBytes.data() + i * BLOCK_SIZE;
        poi->_k.emplace_back(static_cast<std::int32_t>(Get(o, 4)), static_cast<std::int32_t>(Get(o + 4, 4)),
                             static_cast<std::int32_t>(Get(o + 8, 4)));
        poi->_v.emplace_back(static_cast<EBlockType>(o[12]), static_cast<EDirection>(o[13]),
                             static_cast<EDirection>(o[14]), static_cast<ERotation>(Get(o + 15, 2)),
                             static_cast<ERotation>(Get(o + 17, 2)), static_cast<std::int16_t>(Get(o + 19, 2)));
    }
    return poi;
}

void CSerializedPoi::Save(const std::string& pFilePath) const
{
    WriteFile(pFilePath, Encode());
}

std::unique_ptr<CSerializedPoi> CSerializedPoi::Load(const std::string& pResourcePath)
{
    std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(pResourcePath);
    // Fail throws, so the asset is there when its bytes are taken below.
    if (!asset) Fail("Struktura nenalezena: " + pResourcePath);
    return FromBytes(asset->bytes());
}
