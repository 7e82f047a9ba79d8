/*
 * Holds a mesh's vertex streams and per-sub-mesh index lists and keeps them consistent. Vertices
 * come first: per-vertex arrays must match their count or be empty, and indices are checked
 * against it. The Set methods take over or build new storage, while the Assign methods copy into
 * storage the mesh already has. Clear sets some streams aside as spares that later Assign calls
 * and RecalculateNormals take back. The Set and Assign methods end in Changed(), and ApplyMeshData
 * replaces everything at once.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine
{

namespace
{
std::atomic<int> gNextMeshId{1};
// A count, not an index: 65535 vertices use indices 0 to 65534, and one more vertex calls for 32
// bits.
constexpr std::size_t kMax16BitVertices = 65535;

Bounds BoundsOf(const std::vector<Vector3>& pPoints)
{
    if (pPoints.empty()) return Bounds();
    // Seeded with a real point, since starting from zero would pull the origin into the box: x
    // values 2 and 5 must give 2 to 5, not 0 to 5.
    Vector3 mn = pPoints[0], mx = pPoints[0];
    for (const auto& p : pPoints)
    {
        mn = Vector3::Min(mn, p);
        mx = Vector3::Max(mx, p);
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

// A stream with entries goes to its spare over a Clear, and an empty one takes its spare's storage back.
template <typename T> void KeepSpare(std::vector<T>& pStream, std::vector<T>& pSpare)
{
    // After the swap the stream may hold an older spare's entries, so the caller has to empty it.
    if (!pStream.empty()) pSpare.swap(pStream);
}

template <typename T> void TakeSpare(std::vector<T>& pStream, std::vector<T>& pSpare)
{
    // The old entries come back along with the storage; the caller must overwrite or resize them
    // away.
    if (pStream.empty() && !pSpare.empty()) pStream.swap(pSpare);
}

// pStream becomes a copy of pSource: entries it already holds are written over as one block, only those it
// grows by are constructed first.
template <typename T> void CopyStream(std::vector<T>& pStream, std::vector<T>& pSpare, std::span<const T> pSource)
{
    static_assert(std::is_trivially_copyable_v<T>);
    TakeSpare(pStream, pSpare);
    pStream.resize(pSource.size());
    if (!pSource.empty()) std::memmove(static_cast<void*>(pStream.data()), pSource.data(), pSource.size_bytes());
}
// Whether any index, read as unsigned (a negative one as a huge value), is pCount or more. Eight lanes kept
// apart, so the compiler checks them side by side.
bool AnyAtOrAbove(std::span<const int> pIndices, std::size_t pCount)
{
    if (pCount > std::numeric_limits<std::uint32_t>::max()) return false;
    const auto limit = static_cast<std::uint32_t>(pCount);
    std::uint32_t lanes[8] = {};
    std::size_t i = 0;
    // Takes whole groups of eight; with 10 indices the last two go to the loop below. Nothing
    // exits early, the results are only or-ed together.
    for (; i + 8 <= pIndices.size(); i += 8)
        for (std::size_t k = 0; k < 8; ++k) lanes[k] |= static_cast<std::uint32_t>(pIndices[i + k]) >= limit ? 1u : 0u;
    std::uint32_t any = 0;
    for (; i < pIndices.size(); ++i) any |= static_cast<std::uint32_t>(pIndices[i]) >= limit ? 1u : 0u;
    for (std::uint32_t lane : lanes) any |= lane;
    return any != 0;
}
} // namespace

Mesh::Mesh() : mInstanceId(gNextMeshId.fetch_add(1)) {}

Mesh::Mesh(std::string pName) : name(std::move(pName)), mInstanceId(gNextMeshId.fetch_add(1)) {}

// The copy gets its own id and data. Spares stay behind, as they are only storage for reuse.
Mesh::Mesh(const Mesh& pOther)
    : name(pOther.name), mData(pOther.mData), mInstanceId(gNextMeshId.fetch_add(1)), mDynamic(pOther.mDynamic)
{
}

// Assignment replaces the contents but keeps this mesh's own id.
Mesh& Mesh::operator=(const Mesh& pOther)
{
    if (this != &pOther)
    {
        name = pOther.name;
        mData = pOther.mData;
        mDynamic = pOther.mDynamic;
        Changed();
    }
    return *this;
}

// Zero passes because an empty array means the mesh lacks that stream. With 4 vertices, 0 or 4
// normals are accepted and 3 throw.
void Mesh::CheckVertexArray(std::size_t pCount, const char* pWhat) const
{
    if (pCount != 0 && pCount != mData.vertices.size())
        throw std::invalid_argument(std::string("Mesh: ") + pWhat + " count " + std::to_string(pCount) +
                                    " does not match vertex count " + std::to_string(mData.vertices.size()));
}

// Checks against the vertices now in mData, so those have to be in place before the indices are.
void Mesh::CheckIndices(std::span<const std::uint32_t> pIndices) const
{
    if (pIndices.size() % 3 != 0) throw std::invalid_argument("Mesh: triangle list length is not a multiple of 3");
    const auto count = mData.vertices.size();
    for (auto index : pIndices)
        if (index >= count)
            throw std::out_of_range("Mesh: index " + std::to_string(index) + " is not below vertex count " +
                                    std::to_string(count));
}

void Mesh::SetVertices(std::vector<Vector3> pVertices)
{
    // Shrinking below what the triangles use would leave them pointing past the end.
    if (pVertices.size() < mData.vertices.size())
        for (const auto& sub : mData.subMeshes)
            for (auto index : sub.indices)
                if (index >= pVertices.size())
                    throw std::out_of_range("Mesh: fewer vertices than the triangles use; Clear first");
    // Takes over the caller's storage, so the mesh's former vertex buffer is not reused here.
    mData.vertices = std::move(pVertices);
    VerticesChanged();
}

// Refuses before writing, so a throw leaves the mesh untouched. Bounds and Changed() are left to
// the two AssignVertices overloads.
void Mesh::CopyVertices(std::span<const Vector3> pVertices)
{
    if (pVertices.size() < mData.vertices.size())
        for (const auto& sub : mData.subMeshes)
            for (auto index : sub.indices)
                if (index >= pVertices.size())
                    throw std::out_of_range("Mesh: fewer vertices than the triangles use; Clear first");
    CopyStream(mData.vertices, mSpareVertices, pVertices);
    FitVertexArrays();
}

void Mesh::AssignVertices(std::span<const Vector3> pVertices)
{
    CopyVertices(pVertices);
    RecalculateBounds();
    Changed();
}

// Spares the pass over all points; the given box is stored unchecked, so the caller must make sure
// it encloses them.
void Mesh::AssignVertices(std::span<const Vector3> pVertices, const Bounds& pBounds)
{
    CopyVertices(pVertices);
    mData.bounds = pBounds;
    Changed();
}

void Mesh::VerticesChanged()
{
    FitVertexArrays();
    RecalculateBounds();
    Changed();
}

void Mesh::FitVertexArrays()
{
    // Only widens: going back to fewer vertices keeps 32-bit indices until indexFormat is set.
    if (mData.vertices.size() > kMax16BitVertices) mData.indexFormat = IndexFormat::UInt32;
    // Per-vertex arrays of another length no longer describe these vertices.
    if (mData.normals.size() != mData.vertices.size()) mData.normals.clear();
    // Going from 4 to 6 vertices drops the 4 colours, while a new set of 4 vertices keeps them as
    // they were.
    if (mData.colors.size() != mData.vertices.size()) mData.colors.clear();
    if (mData.uv.size() != mData.vertices.size()) mData.uv.clear();
    if (mData.uv2.size() != mData.vertices.size()) mData.uv2.clear();
}

void Mesh::AssignNormals(std::span<const Vector3> pNormals)
{
    CheckVertexArray(pNormals.size(), "normal");
    CopyStream(mData.normals, mSpareNormals, pNormals);
    Changed();
}

void Mesh::AssignUVs(int pChannel, std::span<const Vector2> pUvs)
{
    // The channel is checked before anything is copied.
    if (pChannel != 0 && pChannel != 1) throw std::out_of_range("Mesh: only uv channels 0 and 1 exist");
    CheckVertexArray(pUvs.size(), "uv");
    if (pChannel == 0)
        CopyStream(mData.uv, mSpareUv, pUvs);
    else
        CopyStream(mData.uv2, mSpareUv2, pUvs);
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> pNormals)
{
    CheckVertexArray(pNormals.size(), "normal");
    mData.normals = std::move(pNormals);
    Changed();
}

void Mesh::SetColors(std::vector<Color> pColors)
{
    CheckVertexArray(pColors.size(), "colour");
    mData.colors = std::move(pColors);
    Changed();
}

// Converts to Color first, the one form in which the mesh stores colours.
void Mesh::SetColors(const std::vector<Color32>& pColors)
{
    SetColors(std::vector<Color>(pColors.begin(), pColors.end()));
}

void Mesh::SetUVs(int pChannel, std::vector<Vector2> pUvs)
{
    CheckVertexArray(pUvs.size(), "uv");
    if (pChannel == 0)
        mData.uv = std::move(pUvs);
    else if (pChannel == 1)
        mData.uv2 = std::move(pUvs);
    else
        throw std::out_of_range("Mesh: only uv channels 0 and 1 exist");
    Changed();
}

void Mesh::subMeshCount(int pCount)
{
    if (pCount < 0) throw std::invalid_argument("Mesh: negative sub-mesh count");
    // Shrinking drops the last sub-meshes with their triangles; growing adds empty ones.
    mData.subMeshes.resize(static_cast<std::size_t>(pCount));
    Changed();
}

void Mesh::SetTriangles(const std::vector<int>& pTriangles, int pSubMesh, bool pCalculateBounds)
{
    std::vector<std::uint32_t> indices;
    indices.reserve(pTriangles.size());
    for (int index : pTriangles)
    {
        // Must come before the cast, which would turn -1 into 4294967295 and make the range error
        // report that number instead.
        if (index < 0) throw std::out_of_range("Mesh: negative index");
        indices.push_back(static_cast<std::uint32_t>(index));
    }
    SetIndices(std::move(indices), pSubMesh, pCalculateBounds);
}

void Mesh::SetIndices(std::vector<std::uint32_t> pIndices, int pSubMesh, bool pCalculateBounds)
{
    if (pSubMesh < 0) throw std::out_of_range("Mesh: negative sub-mesh index");
    // Checked before the list may grow, so refused indices add no sub-mesh.
    CheckIndices(pIndices);
    // Setting sub-mesh 2 on a mesh that has one also creates an empty sub-mesh 1.
    if (pSubMesh >= subMeshCount()) mData.subMeshes.resize(static_cast<std::size_t>(pSubMesh) + 1);
    mData.subMeshes[static_cast<std::size_t>(pSubMesh)].indices = std::move(pIndices);
    if (pCalculateBounds) RecalculateBounds();
    Changed();
}

// Expects a non-negative pSubMesh, which its callers check first. The reference holds only until
// the sub-mesh list is resized again.
std::vector<std::uint32_t>& Mesh::SubMeshIndices(int pSubMesh)
{
    if (pSubMesh >= subMeshCount())
    {
        const bool first = mData.subMeshes.empty();
        mData.subMeshes.resize(static_cast<std::size_t>(pSubMesh) + 1);
        if (first) TakeSpare(mData.subMeshes[0].indices, mSpareIndices);
    }
    return mData.subMeshes[static_cast<std::size_t>(pSubMesh)].indices;
}

void Mesh::AssignIndices(std::span<const std::uint32_t> pIndices, int pSubMesh, bool pCalculateBounds)
{
    if (pSubMesh < 0) throw std::out_of_range("Mesh: negative sub-mesh index");
    CheckIndices(pIndices);
    // Copies into the list's present storage, which allocates only when the capacity is too small;
    // SetIndices swaps in the caller's vector instead.
    SubMeshIndices(pSubMesh).assign(pIndices.begin(), pIndices.end());
    if (pCalculateBounds) RecalculateBounds();
    Changed();
}

void Mesh::AssignTriangles(std::span<const int> pTriangles, int pSubMesh, bool pCalculateBounds)
{
    if (pSubMesh < 0) throw std::out_of_range("Mesh: negative sub-mesh index");
    // Checked in SetTriangles' order before anything is written, so a refused list leaves the mesh as it was.
    // One pass finds whether any index is out of range (a negative one reads as a huge unsigned value); only
    // then do the checks run again to say which.
    const auto count = mData.vertices.size();
    const bool outOfRange = AnyAtOrAbove(pTriangles, count);
    if (outOfRange)
    {
        for (int index : pTriangles)
            if (index < 0) throw std::out_of_range("Mesh: negative index");
    }
    // Sits between the two index checks to keep that order: with 3 vertices, {0, 1, 2, 9} reports
    // the length, and {0, 1, -1, 9} the negative index.
    if (pTriangles.size() % 3 != 0) throw std::invalid_argument("Mesh: triangle list length is not a multiple of 3");
    if (outOfRange)
        for (int index : pTriangles)
            if (static_cast<std::size_t>(index) >= count)
                throw std::out_of_range("Mesh: index " + std::to_string(index) + " is not below vertex count " +
                                        std::to_string(count));
    std::vector<std::uint32_t>& indices = SubMeshIndices(pSubMesh);
    indices.resize(pTriangles.size());
    // The same bits: every index was found non-negative above.
    if (!pTriangles.empty()) std::memcpy(indices.data(), pTriangles.data(), pTriangles.size_bytes());
    if (pCalculateBounds) RecalculateBounds();
    Changed();
}

const std::vector<std::uint32_t>& Mesh::GetIndices(int pSubMesh) const
{
    // Reading does not create sub-meshes as the setters do, so an index past the end throws.
    if (pSubMesh < 0 || pSubMesh >= subMeshCount()) throw std::out_of_range("Mesh: no such sub-mesh");
    return mData.subMeshes[static_cast<std::size_t>(pSubMesh)].indices;
}

std::vector<int> Mesh::GetTriangles(int pSubMesh) const
{
    const auto& indices = GetIndices(pSubMesh);
    return std::vector<int>(indices.begin(), indices.end());
}

// Joins the lists in sub-mesh order; the borders between sub-meshes are lost.
std::vector<int> Mesh::triangles() const
{
    std::vector<int> all;
    all.reserve(static_cast<std::size_t>(indexCount()));
    for (const auto& sub : mData.subMeshes) all.insert(all.end(), sub.indices.begin(), sub.indices.end());
    return all;
}

void Mesh::triangles(const std::vector<int>& pTriangles)
{
    // Leaves exactly one sub-mesh, so triangles of any others are dropped.
    mData.subMeshes.resize(1);
    SetTriangles(pTriangles, 0);
}

int Mesh::indexCount() const
{
    std::size_t count = 0;
    for (const auto& sub : mData.subMeshes) count += sub.indices.size();
    return static_cast<int>(count);
}

void Mesh::indexFormat(IndexFormat pFormat)
{
    // Refuses to narrow a mesh whose highest vertices 16 bits could not reach.
    if (pFormat == IndexFormat::UInt16 && mData.vertices.size() > kMax16BitVertices)
        throw std::invalid_argument("Mesh: 16-bit indices cannot address " + std::to_string(mData.vertices.size()) +
                                    " vertices");
    mData.indexFormat = pFormat;
}

void Mesh::RecalculateBounds() { mData.bounds = BoundsOf(mData.vertices); }

void Mesh::RecalculateNormals()
{
    // Summed in place, so a mesh rebuilt often keeps its normal storage.
    std::vector<Vector3>& normals = mData.normals;
    TakeSpare(normals, mSpareNormals);
    normals.assign(mData.vertices.size(), Vector3::zero());
    // Indexes the vertices without a check, relying on the one made when the indices came in;
    // whoever passes DontValidateIndices takes on that duty.
    for (const auto& sub : mData.subMeshes)
        for (std::size_t i = 0; i + 2 < sub.indices.size(); i += 3)
        {
            const auto a = sub.indices[i], b = sub.indices[i + 1], c = sub.indices[i + 2];
            // Clockwise triangles face the viewer in our left-handed frame, so b-a x c-a points out.
            const Vector3 n = Vector3::Cross(mData.vertices[b] - mData.vertices[a], mData.vertices[c] - mData.vertices[a]);
            // The cross product's length is twice the triangle's area, so large triangles weigh
            // more in a shared vertex's normal. For a = (0,0,0), b = (0,1,0), c = (1,0,0) it is
            // (0,0,-1), towards a viewer looking along +z.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    // Normalised only after all triangles are summed; doing it earlier would lose the area
    // weighting.
    for (auto& n : normals) n = n.normalized();
    Changed();
}

void Mesh::Clear(bool pKeepVertexLayout)
{
    (void)pKeepVertexLayout;
    // Saved here and put back after mData.Clear(), so a mesh set to 32-bit indices stays so when
    // refilled.
    const auto format = mData.indexFormat;
    // Kept with their entries, so a mesh rebuilt often constructs none again.
    if (!mData.subMeshes.empty()) KeepSpare(mData.subMeshes[0].indices, mSpareIndices);
    KeepSpare(mData.vertices, mSpareVertices);
    KeepSpare(mData.normals, mSpareNormals);
    KeepSpare(mData.uv, mSpareUv);
    KeepSpare(mData.uv2, mSpareUv2);
    // Has to follow the swaps above, which can leave an older spare's entries in the streams.
    mData.Clear();
    mData.bounds = Bounds();
    mData.indexFormat = format;
    Changed();
}

// Takes over a whole buffer. All checks run before mData is replaced, so a refused buffer leaves
// the mesh as it was.
void Mesh::ApplyMeshData(MeshData pData, MeshUpdateFlags pFlags)
{
    const auto count = pData.vertices.size();
    auto checkArray = [count](std::size_t pSize, const char* pWhat)
    {
        if (pSize != 0 && pSize != count)
            throw std::invalid_argument(std::string("Mesh: ") + pWhat + " stream length does not match vertices");
    };
    checkArray(pData.normals.size(), "normal");
    checkArray(pData.colors.size(), "colour");
    checkArray(pData.uv.size(), "uv");
    checkArray(pData.uv2.size(), "uv2");
    if (pData.indexFormat == IndexFormat::UInt16 && count > kMax16BitVertices)
        throw std::invalid_argument("Mesh: 16-bit indices cannot address " + std::to_string(count) + " vertices");
    if (!HasFlag(pFlags, MeshUpdateFlags::DontValidateIndices))
    {
        // CheckIndices measures against mData.vertices, so the new vertices are lent to the mesh
        // for the check and swapped back whether it passes or throws.
        std::swap(mData.vertices, pData.vertices);
        try
        {
            for (const auto& sub : pData.subMeshes) CheckIndices(sub.indices);
        }
        catch (...)
        {
            std::swap(mData.vertices, pData.vertices);
            throw;
        }
        std::swap(mData.vertices, pData.vertices);
    }
    // Read before the move. Bounds supplied with the buffer win; otherwise they are computed,
    // unless the flags say to skip that.
    const bool keepGivenBounds = pData.hasBounds;
    mData = std::move(pData);
    if (!keepGivenBounds && !HasFlag(pFlags, MeshUpdateFlags::DontRecalculateBounds)) RecalculateBounds();
    // The flag only tells this method that the incoming buffer brought bounds, so it is not kept
    // on the mesh.
    mData.hasBounds = false;
    Changed();
}

void Mesh::ApplyAndDisposeWritableMeshData(MeshDataArray& pData, const std::vector<std::shared_ptr<Mesh>>& pMeshes,
                                           MeshUpdateFlags pFlags)
{
    // Buffer i goes to mesh i, so the counts must agree before anything is moved; a null mesh
    // skips its buffer.
    if (static_cast<int>(pMeshes.size()) != pData.Length())
        throw std::invalid_argument("Mesh: one mesh is needed per writable buffer");
    for (std::size_t i = 0; i < pMeshes.size(); ++i)
        if (pMeshes[i]) pMeshes[i]->ApplyMeshData(std::move(pData[static_cast<int>(i)]), pFlags);
    pData.Dispose();
}

void Mesh::ApplyAndDisposeWritableMeshData(MeshDataArray& pData, Mesh& pMesh, MeshUpdateFlags pFlags)
{
    if (pData.Length() != 1) throw std::invalid_argument("Mesh: one mesh is needed per writable buffer");
    pMesh.ApplyMeshData(std::move(pData[0]), pFlags);
    // Reached only when the buffer was accepted; a throw above leaves disposal to the caller.
    pData.Dispose();
}

} // namespace engine
