#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "gamecore/CSceneComponent.h"

struct CTexturePack;

/// The menus' list of texture packs a player can choose from, stepped left and right.
class CTexturePackManager : public CSceneComponent
{
public:
    /// The member name is the pack's folder under "TexturePacks/"; stored in world records.
    enum class ETexturePack : std::uint8_t
    {
        Normal = 0,
        Realistic = 1,
        Savanna = 2,
        None = 255,
    };

    /// Set by the scene.
    std::vector<CTexturePack> texturePacks;
    /// Index of the selected entry.
    int actualPack = 0;

    void Awake() override;

    /// The entry at actualPack + pPos, wrapping at both ends; null (with a warning) for an empty list.
    const CTexturePack* GetActualTexturePack(int pPos) const;
    /// The first entry of that pack, or null.
    const CTexturePack* GetTexturePack(ETexturePack pPack) const;
    void ActualPackPrev();
    void ActualPackNext();
    int GetTextureCount() const;
};

/// The folder name of a pack ("Normal"); "None" for None, the number for other bytes.
const char* ToString(CTexturePackManager::ETexturePack pPack);

/// One choosable pack and its menu picture.
struct CTexturePack
{
    CTexturePackManager::ETexturePack namePack = CTexturePackManager::ETexturePack::Normal;
    std::shared_ptr<engine::Sprite> ilustration;
};
