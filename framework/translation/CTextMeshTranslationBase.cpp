/*
 * Keeps a component's text in step with the current language. While enabled it is subscribed to
 * language changes; disabling unsubscribes, and the refresh in OnEnable catches up on changes
 * missed meanwhile.
 */
#include "framework/translation/CTextMeshTranslationBase.h"

#include "framework/translation/CTranslation.h"

namespace TolvarEngine
{
void CTextMeshTranslationBase::Awake() { translation = CTranslation::Instance(); }

void CTextMeshTranslationBase::Start()
{
    if (translation)
        OnLanguageChanged(*translation);
}

void CTextMeshTranslationBase::OnEnable()
{
    if (!translation)
        translation = CTranslation::Instance();
    if (!translation)
        return;
    // Zero means not subscribed, so enabling twice in a row does not register the handler twice.
    if (m_subscription == 0)
        m_subscription = translation->SubscribeLanguageChanged([this](CTranslation& pTranslation) { OnLanguageChanged(pTranslation); });
    OnLanguageChanged(*translation);
}

void CTextMeshTranslationBase::OnDisable()
{
    if (translation && m_subscription != 0)
        translation->UnsubscribeLanguageChanged(m_subscription);
    m_subscription = 0;
}

void CTextMeshTranslationBase::OnDestroy() { translation = nullptr; }

void CTextMeshTranslationBase::OnLanguageChanged(CTranslation& pTranslation)
{
    m_showModifier = ShowModifier{};
    const std::string text = pTranslation.GetText(key);
    // An empty translation leaves the previous text showing, though the modifier has already been
    // reset.
    if (text.empty())
        return;
    if (pTranslation.hasCurrentTable())
        pTranslation.GetTextShowModifier(key, m_showModifier);
    SetText(text);
}
} // namespace TolvarEngine
