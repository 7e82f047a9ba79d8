#pragma once
// A component that shows the translated text of its key and follows language changes while enabled.
#include "framework/translation/CShowModifier.h"

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>

namespace TolvarEngine
{
class CTranslation;

class CTextMeshTranslationBase : public engine::Behaviour
{
public:
    /// The text key (set by the scene, or by game code before the component is enabled).
    std::string key;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Writes a translated text into the widget.
    virtual void SetText(const std::string& pText) = 0;
    /// Re-reads the key's text; an empty answer leaves the shown text as it was.
    virtual void OnLanguageChanged(CTranslation& pTranslation);

    const ShowModifier& showModifier() const { return m_showModifier; }

protected:
    CTextMeshTranslationBase() = default;
    CTextMeshTranslationBase(const CTextMeshTranslationBase& pOther) : engine::Behaviour(pOther), key(pOther.key) {}

private:
    engine::Ref<CTranslation> translation;
    ShowModifier m_showModifier;
    std::uint64_t m_subscription = 0;
};
} // namespace TolvarEngine
