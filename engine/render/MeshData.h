#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine
{

/// Width of a mesh's index buffer.
enum class IndexFormat : std::uint8_t
{
    UInt16 = 0,
    UInt32 = 1
};

/// Checks that a mesh update may skip; combine with |. Usually 0, or all 15 for job-built meshes.
enum class MeshUpdateFlags : std::uint32_t
{
    Default = 0,
    DontValidateIndices = 1,
    DontResetBoneBounds = 2,
    DontNotifyMeshUsers = 4,
    DontRecalculateBounds = 8
};
constexpr MeshUpdateFlags operator|(MeshUpdateFlags pA, MeshUpdateFlags pB)
{
    return static_cast<MeshUpdateFlags>(static_cast<std::uint32_t>(pA) | static_cast<std::uint32_t>(pB));
}
constexpr bool HasFlag(MeshUpdateFlags pFlags, MeshUpdateFlags pFlag)
{
    return (static_cast<std::uint32_t>(pFlags) & static_cast<std::uint32_t>(pFlag)) != 0;
}

/// One triangle list of a mesh, indices into the shared vertex arrays.
struct SubMeshData
{
    std::vector<std::uint32_t> indices;
};

/// Plain mesh buffers with no engine state: a worker job fills one, the main thread applies it to a Mesh.
struct MeshData
{
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<SubMeshData> subMeshes;
    IndexFormat indexFormat = IndexFormat::UInt16;
    /// Bounds to set as they are; without them the mesh computes its own unless told not to.
    bool hasBounds = false;
    Bounds bounds;

    void Clear()
    {
        vertices.clear();
        normals.clear();
        colors.clear();
        uv.clear();
        uv2.clear();
        subMeshes.clear();
        hasBounds = false;
    }
};

/// Writable mesh buffers shared by every copy of the handle, so a job's copy fills what the main thread
/// later applies. Made by Mesh::AllocateWritableMeshData, released by Mesh::ApplyAndDisposeWritableMeshData
/// or Dispose.
class MeshDataArray
{
public:
    MeshDataArray() = default;
    explicit MeshDataArray(int pCount) : mData(std::make_shared<std::vector<MeshData>>(static_cast<std::size_t>(pCount)))
    {
    }

    bool IsCreated() const { return mData != nullptr; }
    int Length() const { return mData ? static_cast<int>(mData->size()) : 0; }
    MeshData& operator[](int pIndex) const
    {
        if (!mData || pIndex < 0 || pIndex >= Length()) throw std::out_of_range("MeshDataArray index out of range");
        return (*mData)[static_cast<std::size_t>(pIndex)];
    }
    /// Releases the buffers for every copy of the handle.
    void Dispose()
    {
        if (mData) mData->clear();
        mData.reset();
    }

private:
    std::shared_ptr<std::vector<MeshData>> mData;
};

} // namespace engine
