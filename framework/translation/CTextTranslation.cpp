/*
 * Writes translated text into a label that is looked up on first use; an empty text returns early,
 * so the label keeps what it shows.
 */
#include "framework/translation/CTextTranslation.h"

namespace TolvarEngine
{
const engine::Ref<engine::Text>& CTextTranslation::textComponent()
{
    if (!_textComponent)
        _textComponent = GetComponent<engine::Text>();
    return _textComponent;
}

void CTextTranslation::SetText(const std::string& pText)
{
    if (pText.empty())
        return;
    if (const auto& label = textComponent())
        label->SetText(pText);
}
} // namespace TolvarEngine
