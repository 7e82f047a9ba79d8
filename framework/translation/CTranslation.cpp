/*
 * Looks texts up in two tables, the current language's first and the default one behind it, and
 * tells subscribers when the current table has been loaded. Init fills the default table,
 * SetLanguage and ChangeLanguage the current one; until one of those has run, the default table
 * alone answers. Both store the language code, load, and raise the event last, so handlers run
 * after the load.
 */
#include "framework/translation/CTranslation.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace TolvarEngine
{
void CTranslation::Init()
{
    if (inited)
        return;
    inited = true;
    AssignLanguageFromSystem();
    defaultTranslationData = std::make_unique<CTranslationData>();
    defaultTranslationData->Load(systemLanguage);
}

void CTranslation::SetLanguage(std::optional<std::string> pLang)
{
    currentLanguage = pLang ? *pLang : systemLanguage;
    // A new table starts empty, so when the language has no resource nothing of the previous
    // language remains and lookups fall through to the default table.
    translationData = std::make_unique<CTranslationData>();
    translationData->Load(currentLanguage);
    RaiseLanguageChanged();
}

void CTranslation::ChangeLanguage(const std::string& pLang)
{
    currentLanguage = pLang;
    if (!translationData)
        translationData = std::make_unique<CTranslationData>();
    translationData->Load(pLang);
    RaiseLanguageChanged();
}

std::string CTranslation::GetText(std::string_view pKey) const
{
    // An entry still marked as new comes back empty from the table, so it falls through to the
    // default text just like a missing key.
    if (translationData)
        if (std::string text = translationData->GetText(pKey); !text.empty())
            return text;
    return defaultTranslationData ? defaultTranslationData->GetText(pKey) : std::string();
}

std::string CTranslation::GetText(std::string_view pKey, std::span<const engine::FormatArg> pArgs) const
{
    if (pKey.empty() || !KeyExists(pKey))
        return {};
    const std::string text = GetText(pKey);
    try
    {
        return engine::FormatArgs(text, pArgs);
    }
    catch (const engine::FormatError& e)
    {
        // A broken placeholder in a table must not take the label with it.
        engine::log::Error("Text klíče " + std::string(pKey) + " nelze naformátovat: " + e.what(), "CTranslation");
        return text;
    }
}

bool CTranslation::GetTextShowModifier(std::string_view pKey, ShowModifier& pModifier) const
{
    pModifier = ShowModifier{};
    return translationData && translationData->GetTextShowModififer(pKey, pModifier);
}

bool CTranslation::KeyExists(std::string_view pKey) const
{
    return defaultTranslationData && defaultTranslationData->KeyExists(pKey);
}

std::optional<std::vector<std::string>> CTranslation::GetSuppotedLanguages() const
{
    const auto asset = engine::Resources::Load<engine::TextAsset>("Localizations/build");
    if (!asset)
        return std::nullopt;
    std::vector<std::string> lines;
    const std::string& text = asset->text();
    std::size_t start = 0;
    // CR LF counts as one break: "zh\r\nen" gives zh and en, while "zh\n\nen" keeps a blank line
    // between them. A final break adds no extra line.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || text[i] == '\r')
        {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::string CTranslation::FontName() const { return translationData ? translationData->CurrentFont() : std::string(); }

std::string CTranslation::DefaultFontName() const
{
    return defaultTranslationData ? defaultTranslationData->CurrentFont() : std::string();
}

CTranslation::Token CTranslation::SubscribeLanguageChanged(Handler pHandler)
{
    // The list is copied, extended and swapped in, not changed in place, so a raise walking the
    // old list keeps valid iterators. The counter goes up before use, so the first token is 1 and
    // 0 can stand for no subscription.
    auto list = std::make_shared<List>(subscribers ? *subscribers : List());
    list->emplace_back(++lastToken, std::move(pHandler));
    subscribers = std::move(list);
    return lastToken;
}

void CTranslation::UnsubscribeLanguageChanged(Token pToken)
{
    if (!subscribers)
        return;
    auto list = std::make_shared<List>(*subscribers);
    std::erase_if(*list, [pToken](const auto& pEntry) { return pEntry.first == pToken; });
    subscribers = std::move(list);
}

void CTranslation::RaiseLanguageChanged()
{
    // Holding the shared pointer keeps this list alive while handlers subscribe or unsubscribe. A
    // handler removed during the loop is still called if its turn had not yet come.
    const std::shared_ptr<const List> snapshot = subscribers;
    if (!snapshot)
        return;
    for (const auto& [token, handler] : *snapshot)
        if (handler)
            handler(*this);
}

void CTranslation::OnDestroy()
{
    subscribers.reset();
    if (defaultTranslationData)
        defaultTranslationData->Clear();
    if (translationData)
        translationData->Clear();
    defaultTranslationData.reset();
    translationData.reset();
    CSingleton<CTranslation>::OnDestroy();
}
} // namespace TolvarEngine
