/*
 * Keeps a current position in the list of texture packs and steps through it in a ring, and also
 * finds packs by their enum value. The lookups return pointers into the list, so they must not be
 * kept across changes to it.
 */
#include "blocks/CTexturePackManager.h"

#include "engine/core/Log.h"
#include "framework/debug/CDebug.h"

const char* ToString(CTexturePackManager::ETexturePack pPack)
{
    switch (pPack)
    {
    case CTexturePackManager::ETexturePack::Normal:
        return "Normal";
    case CTexturePackManager::ETexturePack::Realistic:
        return "Realistic";
    case CTexturePackManager::ETexturePack::Savanna:
        return "Savanna";
    case CTexturePackManager::ETexturePack::None:
        return "None";
    }
    // Reached only by a value outside the enumerators; callers must handle the null.
    return nullptr;
}

void CTexturePackManager::Awake()
{
    if (texturePacks.empty())
        TolvarEngine::CDebug::LogError("Nejsou nasatevne zadne texture packy pro vyber !!");
}

const CTexturePack* CTexturePackManager::GetActualTexturePack(int pPos) const
{
    if (texturePacks.empty())
    {
        engine::log::Warning("Spatne nasatvene textury.", name());
        return nullptr;
    }
    const int last = static_cast<int>(texturePacks.size()) - 1;
    // Wrapping goes to the opposite end, not by remainder: with three packs and position 2, both
    // +1 and +2 give index 0.
    int index = actualPack + pPos;
    if (index > last) index = 0;
    if (index < 0) index = last;
    return &texturePacks[static_cast<std::size_t>(index)];
}

const CTexturePack* CTexturePackManager::GetTexturePack(ETexturePack pPack) const
{
    // If two entries share a name, the first one wins.
    for (const CTexturePack& pack : texturePacks)
    {
        if (pack.namePack == pPack) return &pack;
    }
    return nullptr;
}

void CTexturePackManager::ActualPackPrev()
{
    --actualPack;
    // With no packs this leaves -1, which GetActualTexturePack does not use while the list is
    // empty.
    if (actualPack < 0) actualPack = GetTextureCount() - 1;
}

void CTexturePackManager::ActualPackNext()
{
    ++actualPack;
    if (actualPack > GetTextureCount() - 1) actualPack = 0;
}

int CTexturePackManager::GetTextureCount() const
{
    return static_cast<int>(texturePacks.size());
}
