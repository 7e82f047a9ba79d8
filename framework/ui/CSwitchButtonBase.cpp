/*
 * Steps through a list of translated options with two buttons and keeps the label in the current
 * language. Awake connects the clicks and the language event, and OnDestroy disconnects them with
 * the stored tokens. A selection goes through UpdateComponent, which wraps the index, writes the
 * label and then lets the subclass apply the option.
 */
#include "framework/ui/CSwitchButtonBase.h"

#include "framework/translation/CTranslation.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace TolvarEngine
{
// The three tokens are not copied: they identify the original's subscriptions, and a copy gets its
// own in Awake.
CSwitchButtonBase::CSwitchButtonBase(const CSwitchButtonBase& pOther)
    : CExtendedComponent(pOther), previousButton(pOther.previousButton), nextButton(pOther.nextButton),
      currentComponentText(pOther.currentComponentText), componentTextKeys(pOther.componentTextKeys),
      currentComponentIndex(pOther.currentComponentIndex)
{
}

void CSwitchButtonBase::Awake()
{
    engine::Ref<CSwitchButtonBase> self(this);
    if (previousButton)
        m_previousToken = previousButton->onClick.AddListener([self] {
            if (self)
                self->button_PreviousOption();
        });
    if (nextButton)
        m_nextToken = nextButton->onClick.AddListener([self] {
            if (self)
                self->button_NextOption();
        });
    if (const engine::Ref<CTranslation> translation = CTranslation::Instance())
        m_languageToken = translation->SubscribeLanguageChanged([self](CTranslation& pTranslation) {
            if (self)
                self->RefreshComponentText(pTranslation);
        });
}

void CSwitchButtonBase::OnDestroy()
{
    if (!CTranslation::IsNull() && m_languageToken != 0)
        CTranslation::Instance()->UnsubscribeLanguageChanged(m_languageToken);
    if (previousButton)
        previousButton->onClick.RemoveListener(m_previousToken);
    if (nextButton)
        nextButton->onClick.RemoveListener(m_nextToken);
}

void CSwitchButtonBase::UpdateComponent(std::int32_t pIndex)
{
    const auto n = static_cast<std::int32_t>(componentTextKeys.size());
    if (n == 0)
        return;
    // In C++ the remainder of a negative number is not positive, hence the added n: with 3 options
    // -1 becomes -1 + 3 = 2, the last one, and 3 becomes 0.
    currentComponentIndex = ((pIndex % n) + n) % n;
    if (const engine::Ref<CTranslation> translation = CTranslation::Instance())
        RefreshComponentText(*translation);
    RefreshComponent();
}

void CSwitchButtonBase::RefreshComponentText(CTranslation& pTranslation)
{
    if (!currentComponentText)
        return;
    const auto n = static_cast<std::int32_t>(componentTextKeys.size());
    // The index is a public field, and a language change can arrive before UpdateComponent has
    // wrapped it, so the range is checked here.
    const bool valid = currentComponentIndex >= 0 && currentComponentIndex < n;
    currentComponentText->SetText(valid ? pTranslation.GetText(componentTextKeys[static_cast<std::size_t>(currentComponentIndex)])
                                        : std::string());
}
} // namespace TolvarEngine
