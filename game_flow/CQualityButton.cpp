/*
 * Restores the stored quality step when the button is enabled, and applies, stores and passes on
 * the current step when the component is refreshed. Both sides work on currentComponentIndex.
 */
#include "game_flow/CQualityButton.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/translation/CTranslation.h"
#include "game_flow/CGameSettings.h"
#include "game_flow/CUIOptionsMenu.h"
#include "game_flow/CVennmoor.h"
#include "world/storage/CPersistentField.h"

void CQualityButton::Awake()
{
    if (!optionsMenu) engine::log::Warning("CQualityButton: no options screen set");
    CSwitchButtonBase::Awake();
}

void CQualityButton::OnEnable()
{
    const int stored = CPersistentInt(C_LAST_QUALITY_KEY, 0).Value();
    const int steps = static_cast<int>(componentTextKeys.size());
    // Without text keys there is no upper bound, so only a negative step is refused; with three
    // keys a stored 3 falls back to 0.
    if (stored < 0 || (steps > 0 && stored >= steps))
        engine::log::Warning("CQualityButton: stored step " + std::to_string(stored) + " is none of the presets");
    currentComponentIndex = stored >= 0 && (steps == 0 || stored < steps) ? stored : 0;
    // Only the label is refreshed here; the settings and the sliders are not touched.
    if (!TolvarEngine::CTranslation::IsNull()) RefreshComponentText(*TolvarEngine::CTranslation::Instance());
}

void CQualityButton::RefreshComponent()
{
    CVennmoor::Instance()->settings->Quality(currentComponentIndex);
    CPersistentInt(C_LAST_QUALITY_KEY, 0) = currentComponentIndex;
    if (optionsMenu) optionsMenu->SetQualitySettings();
}
