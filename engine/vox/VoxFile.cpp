/*
 * Converts between the bytes of a .vox file and a VoxFile of models and a palette. Read checks the
 * header, then walks the chunks inside MAIN, joining each SIZE with the XYZI that follows it; the
 * first broken rule ends the reading with an error. Write builds the child chunks first and wraps
 * them in MAIN. Both swap the second and third axes, so a model read and written again keeps its
 * orientation.
 */
#include "engine/vox/VoxFile.h"

#include <algorithm>
#include <cstring>

namespace engine::vox
{
namespace
{
constexpr std::uint32_t kPaletteEntries = 256;

// The array of five is four letters plus the terminating zero. The first letter goes in the lowest
// byte, matching how Cursor::U32 reads a tag: "MAIN" becomes 0x4E49414D.
std::uint32_t ChunkId(const char (&pTag)[5])
{
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(pTag[0])) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(pTag[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(pTag[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(pTag[3])) << 24;
}

const std::uint32_t kMain = ChunkId("MAIN");
const std::uint32_t kPack = ChunkId("PACK");
const std::uint32_t kSize = ChunkId("SIZE");
const std::uint32_t kXyzi = ChunkId("XYZI");
const std::uint32_t kRgba = ChunkId("RGBA");

std::array<Color32, 256> BuildDefaultPalette()
{
    std::array<Color32, 256> palette{};
    palette[0] = Color32(0, 0, 0, 0);
    // The entries fill the table exactly: index 0 is transparent, the cube gives 6 * 6 * 6 - 1 =
    // 215 colours at 1..215, and four ramps of ten take 216..255. Changing either list's length
    // breaks this.
    std::size_t next = 1;
    // A 6-step colour cube from white down, blue changing fastest, without its black corner...
    static constexpr std::uint8_t kCube[] = {0xFF, 0xCC, 0x99, 0x66, 0x33, 0x00};
    for (std::uint8_t r : kCube)
        for (std::uint8_t g : kCube)
            for (std::uint8_t b : kCube)
                if (r != 0 || g != 0 || b != 0) palette[next++] = Color32(r, g, b, 255);
    // ...then ramps of red, green, blue and grey between the cube's steps.
    static constexpr std::uint8_t kRamp[] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    for (std::uint8_t v : kRamp)
        palette[next++] = Color32(v, 0, 0, 255);
    for (std::uint8_t v : kRamp)
        palette[next++] = Color32(0, v, 0, 255);
    for (std::uint8_t v : kRamp)
        palette[next++] = Color32(0, 0, v, 255);
    for (std::uint8_t v : kRamp)
        palette[next++] = Color32(v, v, v, 255);
    return palette;
}

/// Bounds-checked little-endian cursor over the input.
class Cursor
{
public:
    // Callers must pass pBegin <= pEnd <= the size of the input. The unsigned subtraction in
    // remaining() and the range checks depend on it.
    Cursor(std::span<const std::uint8_t> pBytes, std::size_t pBegin, std::size_t pEnd)
        : mBytes(pBytes), mPos(pBegin), mEnd(pEnd)
    {
    }
    std::size_t remaining() const { return mEnd - mPos; }
    std::size_t position() const { return mPos; }
    bool U32(std::uint32_t& pOut)
    {
        // A failed read leaves both the position and the output as they were.
        if (remaining() < 4) return false;
        pOut = static_cast<std::uint32_t>(mBytes[mPos]) | static_cast<std::uint32_t>(mBytes[mPos + 1]) << 8 |
               static_cast<std::uint32_t>(mBytes[mPos + 2]) << 16 |
               static_cast<std::uint32_t>(mBytes[mPos + 3]) << 24;
        mPos += 4;
        return true;
    }
    bool I32(std::int32_t& pOut)
    {
        std::uint32_t raw = 0;
        if (!U32(raw)) return false;
        // Copies the bits unchanged, so FF FF FF FF reads as -1.
        std::memcpy(&pOut, &raw, sizeof raw);
        return true;
    }
    const std::uint8_t* Take(std::size_t pCount)
    {
        if (remaining() < pCount) return nullptr;
        const std::uint8_t* at = mBytes.data() + mPos;
        mPos += pCount;
        return at;
    }

private:
    std::span<const std::uint8_t> mBytes;
    std::size_t mPos;
    std::size_t mEnd;
};

// Each failure in Read returns through here, so a partly filled VoxFile is not handed out.
ReadResult Refuse(std::string pWhy)
{
    ReadResult result;
    result.error = std::move(pWhy);
    return result;
}

void PutU32(std::vector<std::uint8_t>& pOut, std::uint32_t pValue)
{
    // Shifting gives the lowest byte first whatever the machine's byte order: 258 is written as 2,
    // 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        pOut.push_back(static_cast<std::uint8_t>(pValue >> shift));
}

// pChildBytes is only recorded in the header; the caller must append that many bytes of children
// afterwards.
void PutChunk(std::vector<std::uint8_t>& pOut, std::uint32_t pId, const std::vector<std::uint8_t>& pContent,
              std::uint32_t pChildBytes = 0)
{
    PutU32(pOut, pId);
    PutU32(pOut, static_cast<std::uint32_t>(pContent.size()));
    PutU32(pOut, pChildBytes);
    pOut.insert(pOut.end(), pContent.begin(), pContent.end());
}
} // namespace

const std::array<Color32, 256>& DefaultPalette()
{
    // Built on the first call and shared from then on.
    static const std::array<Color32, 256> palette = BuildDefaultPalette();
    return palette;
}

VoxFile MakeFile()
{
    VoxFile file;
    file.palette = DefaultPalette();
    return file;
}

ReadResult Read(std::span<const std::uint8_t> pBytes)
{
    Cursor header(pBytes, 0, pBytes.size());
    const std::uint8_t* magic = header.Take(4);
    if (!magic || std::memcmp(magic, "VOX ", 4) != 0) return Refuse("not a .vox file (no \"VOX \" header)");
    std::int32_t version = 0;
    if (!header.I32(version)) return Refuse("file ends inside the header");

    std::uint32_t id = 0, contentBytes = 0, childBytes = 0;
    if (!header.U32(id) || !header.U32(contentBytes) || !header.U32(childBytes))
        return Refuse("file ends before the MAIN chunk");
    if (id != kMain) return Refuse("first chunk is not MAIN");
    // Subtracting avoids a sum that could wrap: 0xFFFFFFFF + 2 is 1 in 32 bits and would pass a
    // simple comparison.
    if (contentBytes > header.remaining() || childBytes > header.remaining() - contentBytes)
        return Refuse("MAIN chunk runs past the end of the file");
    header.Take(contentBytes);

    VoxFile file = MakeFile();
    file.version = version;
    // Holds a SIZE until its XYZI arrives. At most one may wait, which ties each size to a single
    // model.
    std::optional<Vector3Int> pendingSize;
    const std::size_t childBegin = header.position();
    // The cursor ends with MAIN's children, so bytes after them are ignored.
    Cursor chunks(pBytes, childBegin, childBegin + childBytes);
    while (chunks.remaining() > 0)
    {
        if (!chunks.U32(id) || !chunks.U32(contentBytes) || !chunks.U32(childBytes))
            return Refuse("chunk header cut short");
        if (contentBytes > chunks.remaining() || childBytes > chunks.remaining() - contentBytes)
            return Refuse("chunk runs past its parent");
        const std::size_t contentBegin = chunks.position();
        // The chunk gets its own cursor, so a read cannot run into the next chunk, and surplus
        // content is ignored.
        Cursor content(pBytes, contentBegin, contentBegin + contentBytes);
        // Moving past the chunk before looking at its id lets unknown kinds be skipped, and the
        // loop advances by at least the 12 header bytes each time.
        chunks.Take(contentBytes);
        chunks.Take(childBytes); // children of model chunks hold nothing a grid needs

        if (id == kSize)
        {
            std::int32_t x = 0, y = 0, z = 0;
            if (!content.I32(x) || !content.I32(y) || !content.I32(z)) return Refuse("SIZE chunk cut short");
            if (x < 1 || y < 1 || z < 1 || x > kMaxModelSize || y > kMaxModelSize || z > kMaxModelSize)
                return Refuse("model size outside 1..256");
            if (pendingSize) return Refuse("SIZE chunk without its XYZI chunk");
            // The file's third axis becomes the model's y: a stored size of 10, 20, 30 gives (10,
            // 30, 20).
            pendingSize = Vector3Int(x, z, y);
        }
        else if (id == kXyzi)
        {
            if (!pendingSize) return Refuse("XYZI chunk without a SIZE chunk");
            std::uint32_t count = 0;
            if (!content.U32(count)) return Refuse("XYZI chunk cut short");
            // Checked before the resize, so a false count cannot cause a huge allocation. Dividing
            // avoids the overflow of count * 4, which would wrap to 0 for 0x40000000.
            if (count > content.remaining() / 4) return Refuse("XYZI claims more voxels than it holds");
            VoxModel model;
            model.size = *pendingSize;
            pendingSize.reset();
            model.voxels.resize(count);
            const std::uint8_t* raw = content.Take(static_cast<std::size_t>(count) * 4);
            for (std::uint32_t i = 0; i < count; ++i)
            {
                const std::uint8_t* v = raw + static_cast<std::size_t>(i) * 4;
                // The position is swapped like the size; the fourth byte is the colour index.
                model.voxels[i] = VoxVoxel{v[0], v[2], v[1], v[3]};
            }
            file.models.push_back(std::move(model));
        }
        else if (id == kRgba)
        {
            const std::uint8_t* raw = content.Take(kPaletteEntries * 4);
            if (!raw) return Refuse("RGBA chunk cut short");
            // Entry i of the chunk is colour index i + 1; the last entry wraps round to index 0.
            for (std::uint32_t i = 0; i < kPaletteEntries; ++i)
            {
                const std::uint8_t* c = raw + static_cast<std::size_t>(i) * 4;
                file.palette[(i + 1) % kPaletteEntries] = Color32(c[0], c[1], c[2], c[3]);
            }
            // Tells Write to store the palette; a file without this chunk keeps the default
            // colours.
            file.hasPalette = true;
        }
        // PACK, scene graph, material and layer chunks carry nothing a grid needs.
    }
    // Catches a SIZE at the very end, which no later chunk would have exposed.
    if (pendingSize) return Refuse("SIZE chunk without its XYZI chunk");
    if (file.models.empty()) return Refuse("file holds no model");
    ReadResult result;
    result.file = std::move(file);
    return result;
}

std::vector<std::uint8_t> Write(const VoxFile& pFile)
{
    std::vector<std::uint8_t> children;
    // A single model needs no PACK. Read skips the chunk and finds the models by their SIZE and
    // XYZI pairs.
    if (pFile.models.size() > 1)
    {
        std::vector<std::uint8_t> pack;
        PutU32(pack, static_cast<std::uint32_t>(pFile.models.size()));
        PutChunk(children, kPack, pack);
    }
    for (const VoxModel& model : pFile.models)
    {
        // Keeps each edge within the limits Read accepts, so an edge of 0 is written as 1.
        auto edge = [](int pValue)
        { return static_cast<std::uint32_t>(std::clamp(pValue, 1, kMaxModelSize)); };
        std::vector<std::uint8_t> size;
        PutU32(size, edge(model.size.x));
        PutU32(size, edge(model.size.z));
        PutU32(size, edge(model.size.y));
        PutChunk(children, kSize, size);

        std::vector<std::uint8_t> xyzi;
        xyzi.reserve(4 + model.voxels.size() * 4);
        PutU32(xyzi, static_cast<std::uint32_t>(model.voxels.size()));
        for (const VoxVoxel& v : model.voxels)
        {
            xyzi.push_back(v.x);
            xyzi.push_back(v.z);
            xyzi.push_back(v.y);
            xyzi.push_back(v.colorIndex);
        }
        PutChunk(children, kXyzi, xyzi);
    }
    if (pFile.hasPalette)
    {
        std::vector<std::uint8_t> rgba;
        rgba.reserve(kPaletteEntries * 4);
        for (std::uint32_t i = 0; i < kPaletteEntries; ++i)
        {
            // Undoes the shift made in Read: chunk entry 0 comes from index 1, and entry 255 from
            // index 0.
            const Color32 c = pFile.palette[(i + 1) % kPaletteEntries];
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
        PutChunk(children, kRgba, rgba);
    }

    std::vector<std::uint8_t> out;
    // The 20 bytes are the 4 of the magic, 4 of the version and 12 of MAIN's header.
    out.reserve(20 + children.size());
    out.insert(out.end(), {'V', 'O', 'X', ' '});
    PutU32(out, static_cast<std::uint32_t>(pFile.version));
    // MAIN's header states the size of its children ahead of them, which is why they were
    // collected first.
    PutChunk(out, kMain, {}, static_cast<std::uint32_t>(children.size()));
    out.insert(out.end(), children.begin(), children.end());
    return out;
}
} // namespace engine::vox
