#include "world/CConfigDebug.h"

void CConfigDebug::ResetDefaults()
{
    *this = CConfigDebug();
    soundLogging = false;
    logToFile = false;
    gameMode = EGameMode::None;
    texturePack = CTexturePackManager::ETexturePack::None;
    dayNight = DayNight(false);
    biome = EBiomeType::None;
    playerMovement.enabled = false;
    itemName.clear();
}

CConfigDebug& CConfigDebug::Get()
{
    if (const std::shared_ptr<CConfigDebug> asset = Instance()) return *asset;
    // Without the asset nothing is forced; one shared instance keeps what a test switched on.
    static CConfigDebug fallback = []
    {
        CConfigDebug reset;
        reset.ResetDefaults();
        return reset;
    }();
    return fallback;
}
