#pragma once
// Shows the translated text of its key in the interface label on the same object.
#include "framework/translation/CTextMeshTranslationBase.h"

#include "engine/ui/Text.h"

namespace TolvarEngine
{
class CTextTranslation : public CTextMeshTranslationBase
{
public:
    CTextTranslation() = default;
    CTextTranslation(const CTextTranslation& pOther) : CTextMeshTranslationBase(pOther) {}

    void SetText(const std::string& pText) override;
    /// The label on this object (looked up again when the cached one is gone).
    const engine::Ref<engine::Text>& textComponent();

private:
    engine::Ref<engine::Text> _textComponent;
};
} // namespace TolvarEngine
