/*
 * Switches the loading overlay by activating its own object, and writes either a given text or a
 * rounded percentage to its label.
 */
#include "game_flow/CUILoadingScreen.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void CUILoadingScreen::Show()
{
    gameObject()->SetActive(true);
}

void CUILoadingScreen::Hide()
{
    gameObject()->SetActive(false);
}

bool CUILoadingScreen::shown() const
{
    return gameObject()->activeSelf();
}

void CUILoadingScreen::SetText(const Value& pValue)
{
    if (const std::string* text = std::get_if<std::string>(&pValue))
    {
        if (progressText) progressText->SetText(*text);
        return;
    }
    // A value that is not a string has to hold a float, or std::get throws.
    SetProgress(std::get<float>(pValue));
}

void CUILoadingScreen::SetProgress(float pProgress)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const int rounded = static_cast<int>(std::nearbyint(pProgress));
    // Skips label updates that would show the same number: 41.6 and then 42.3 both round to 42, so
    // the second leaves the text alone.
    if (rounded == lastProgress) return;
    lastProgress = rounded;
    if (progressText) progressText->SetText(std::to_string(rounded) + " %");
}
