#pragma once
// A previous/next option switch whose label is the translated text of the current option; it wraps both ways.
#include "framework/base/CExtendedComponent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace TolvarEngine
{
class CTranslation;

class CSwitchButtonBase : public CExtendedComponent
{
public:
    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> currentComponentText;
    /// One translation key per option, in order.
    std::vector<std::string> componentTextKeys;
    std::int32_t currentComponentIndex = 0;

    void Awake() override;
    void OnDestroy() override;
    void button_PreviousOption() { UpdateComponent(currentComponentIndex - 1); }
    void button_NextOption() { UpdateComponent(currentComponentIndex + 1); }
    /// Selects option pIndex modulo the number of options, relabels and applies it; nothing without options.
    void UpdateComponent(std::int32_t pIndex);
    /// The label shows the current option's translated text (empty when it has none).
    void RefreshComponentText(CTranslation& pTranslation);
    /// Applies the option currentComponentIndex.
    virtual void RefreshComponent() = 0;

protected:
    CSwitchButtonBase() = default;
    CSwitchButtonBase(const CSwitchButtonBase& pOther);

private:
    std::uint64_t m_languageToken = 0;
    std::uint64_t m_previousToken = 0;
    std::uint64_t m_nextToken = 0;
};
} // namespace TolvarEngine
