/*
 * Tracks whether the held mesh is shared or the filter's own, since that mark decides if mesh()
 * must clone before handing it out for edits.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace engine
{

MeshFilter::MeshFilter(const MeshFilter& pOther) : Component(pOther), mMesh(pOther.mMesh), mOwned(pOther.mOwned)
{
    // Two filters must not own one mesh, or edits through either would show in both; a shared mesh
    // stays shared.
    if (mOwned && mMesh) mMesh = std::make_shared<Mesh>(*mMesh);
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> pMesh)
{
    mMesh = std::move(pMesh);
    mOwned = false;
}

const std::shared_ptr<Mesh>& MeshFilter::mesh()
{
    if (!mMesh)
    {
        mMesh = std::make_shared<Mesh>();
        mOwned = true;
    }
    else if (!mOwned)
    {
        mMesh = std::make_shared<Mesh>(*mMesh);
        mMesh->name += " Instance";
        mOwned = true;
    }
    return mMesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> pMesh)
{
    mMesh = std::move(pMesh);
    mOwned = true;
}

} // namespace engine
