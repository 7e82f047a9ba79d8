/*
 * Looks up the label's key in the shared table and sets the text only when it differs from the one
 * shown.
 */
#include "sandbox/LangText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "sandbox/LocalizationManager.h"

void LangText::Refresh()
{
    engine::Ref<engine::Text> label = gameObject()->GetComponent<engine::Text>();
    if (!label) return;
    std::string text = LocalizationManager::GetInstance().GetValue(key).value_or(std::string());
    if (label->text() != text) label->SetText(std::move(text));
}
