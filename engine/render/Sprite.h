#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Rect.h"
#include "engine/platform/ResourceLoader.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include <memory>
#include <string>

namespace engine
{

class Texture2D;

/// How a sprite is meshed when drawn: its whole rectangle, or a mesh fitted to its opaque texels.
enum class SpriteMeshType : uint8_t
{
    FullRect = 0,
    Tight = 1,
};

/// A pixel rectangle of a texture drawn as one image (icons, atlas tiles, UI pictures).
class Sprite
{
public:
    /// pRect in texels from the bottom-left corner, pPivot normalised within the rect (0.5, 0.5 is the centre),
    /// pPixelsPerUnit texels per world unit (usually 100).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> pTexture, Rect pRect, Vector2 pPivot,
                                          float pPixelsPerUnit = 100.0f,
                                          SpriteMeshType pMeshType = SpriteMeshType::FullRect);

    std::string name;

    const std::shared_ptr<Texture2D>& texture() const { return mTexture; }
    const Rect& rect() const { return mRect; }
    /// Pivot in texels from the rect's bottom-left corner.
    Vector2 pivot() const { return mPivot; }
    float pixelsPerUnit() const { return mPixelsPerUnit; }
    SpriteMeshType meshType() const { return mMeshType; }
    /// The rect in texture coordinates 0..1.
    Rect uvRect() const;
    /// Local bounds in world units around the pivot.
    Bounds bounds() const;

    Sprite() = default;

private:
    std::shared_ptr<Texture2D> mTexture;
    Rect mRect;
    Vector2 mPivot;
    float mPixelsPerUnit = 100.0f;
    SpriteMeshType mMeshType = SpriteMeshType::FullRect;
};

/// Resources::Load<Sprite>("Folder/name") gives the whole of "Folder/name.png" as one sprite, pivot centred.
template <> struct ResourceLoader<Sprite>
{
    static std::vector<std::string> extensions() { return {".png"}; }
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& pFile);
};

} // namespace engine
