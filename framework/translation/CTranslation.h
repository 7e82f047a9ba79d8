#pragma once
// The translation service: a default table (loaded once) and the current language's table; a lookup asks
// the current table first and falls back to the default one. The language is fixed to "zh".
#include "framework/base/CSingleton.h"
#include "framework/translation/CTranslationData.h"

#include "engine/core/Format.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TolvarEngine
{
class CTranslation : public CSingleton<CTranslation>
{
public:
    static CSingletonAttribute SingletonAttribute() { return CSingletonAttribute(true); }

    using Handler = std::function<void(CTranslation&)>;
    using Token = std::uint64_t;

    /// Once per creation: the system language ("zh") and the default table.
    void Init() override;
    /// A fresh current table for pLang (the system language when none), then the language-changed event.
    void SetLanguage(std::optional<std::string> pLang = std::nullopt);
    /// Reloads the existing current table for pLang, then the language-changed event. SetLanguage ran before.
    void ChangeLanguage(const std::string& pLang);

    /// The current table's text, else the default table's; empty when neither has a translated entry.
    std::string GetText(std::string_view pKey) const;
    /// GetText with "{0}", "{1}", ... replaced by the arguments; empty when the default table lacks the key.
    /// A text whose placeholders do not fit the arguments is logged and shown as it is.
    std::string GetText(std::string_view pKey, std::span<const engine::FormatArg> pArgs) const;
    template <class... Args>
        requires(sizeof...(Args) > 0)
    std::string GetTextArgs(std::string_view pKey, const Args&... pArgs) const
    {
        const engine::FormatArg args[] = {engine::FormatArg(pArgs)...};
        return GetText(pKey, std::span<const engine::FormatArg>(args));
    }
    /// The current table's hint for the key; false (and (0, 0)) without a current table.
    bool GetTextShowModifier(std::string_view pKey, ShowModifier& pModifier) const;
    /// Whether the default table holds the key.
    bool KeyExists(std::string_view pKey) const;
    /// The lines of "Localizations/build" as they are (blank ones too); nullopt when it is missing.
    std::optional<std::vector<std::string>> GetSuppotedLanguages() const;

    const std::string& CurrentLanguage() const { return currentLanguage; }
    void SetCurrentLanguage(std::string pLang) { currentLanguage = std::move(pLang); }
    /// Font of the current table (empty without one) and of the default table.
    std::string FontName() const;
    std::string DefaultFontName() const;
    const std::string& systemLanguageCode() const { return systemLanguage; }
    bool hasCurrentTable() const { return translationData != nullptr; }
    const CTranslationData* defaultTable() const { return defaultTranslationData.get(); }
    const CTranslationData* currentTable() const { return translationData.get(); }

    /// The language-changed event: raised after a table was (re)loaded. A handler added or removed while
    /// it is raised takes effect from the next raise.
    Token SubscribeLanguageChanged(Handler pHandler);
    void UnsubscribeLanguageChanged(Token pToken);
    std::size_t languageChangedSubscribers() const { return subscribers ? subscribers->size() : 0; }

    void OnDestroy() override;

private:
    void AssignLanguageFromSystem() { systemLanguage = "zh"; }
    void RaiseLanguageChanged();

    using List = std::vector<std::pair<Token, Handler>>;
    std::shared_ptr<const List> subscribers;
    Token lastToken = 0;
    std::string currentLanguage;
    std::string systemLanguage = "zh";
    std::unique_ptr<CTranslationData> defaultTranslationData;
    std::unique_ptr<CTranslationData> translationData;
    bool inited = false;
};
} // namespace TolvarEngine
