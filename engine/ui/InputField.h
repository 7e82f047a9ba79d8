#pragma once
// A one-line (or multi-line) text entry: focused by a click, it takes typed characters, Backspace and Return.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace engine
{
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler
{
public:
    enum class ContentType
    {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name
    };
    enum class LineType
    {
        SingleLine,
        MultiLineNewline
    };

    /// Where the text shows, and what shows while it is empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    /// Most characters (code points) the field holds; 0 is no limit.
    int characterLimit = 0;
    bool readOnly = false;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    /// Replaces the text (filtered and cut to the limit) and tells the listeners when it changed.
    void SetText(std::string pText);
    void SetTextWithoutNotify(std::string pText);
    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();
    /// Types characters as if they came from the keyboard (filtered by the content type).
    void AppendText(std::string_view pCharacters);

    void OnPointerClick(PointerEventData& pData) override;
    void OnSubmit(BaseEventData& pData) override;
    void OnDeselect(BaseEventData& pData) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Accepts(char32_t pCharacter, const std::u32string& pSoFar) const;
    std::string Filter(std::string_view pText) const;
    void Apply(std::string pText, bool pNotify);
    void UpdateLabel();
    std::string m_text;
    bool m_focused = false;
};
} // namespace engine
