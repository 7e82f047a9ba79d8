/*
 * Hooks the button to OnClick, which plays the click and flips the language in the shared table,
 * where labels and pictures read it.
 */
#include "sandbox/LangButton.h"

#include "engine/ui/Button.h"
#include "sandbox/LocalizationManager.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"

void LangButton::Awake()
{
    if (button) button->onClick.AddListener([this] { OnClick(); });
}

void LangButton::OnClick()
{
    SoundMgr::Instance().PlayOneShot(Sounds::Click);
    LocalizationManager& table = LocalizationManager::GetInstance();
    table.setLang(table.language == "zh" ? "en" : "zh");
}
