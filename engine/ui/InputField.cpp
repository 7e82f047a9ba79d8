/*
 * Keeps an editable string, filters what goes into it and reports changes and the end of editing.
 * While focused, Update gathers the frame's typed characters and passes them to AppendText, which
 * edits code points and hands the result to Apply. Apply is the one place that stores the text: it
 * filters, refreshes the label, then notifies. Focus starts with a click or submit and ends with
 * Return in a single-line field, deselection or disabling.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/Font.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace engine
{
namespace
{
// Reverses Font::DecodeUtf8, since the text is stored as UTF-8 but edited by code point. U+20AC,
// for instance, becomes E2 82 AC.
std::string Encode(const std::u32string& pText)
{
    std::string out;
    for (char32_t c : pText)
    {
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else if (c < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Everything from 0x80 up counts as a letter, so Chinese names pass, as do non-ASCII symbols.
bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c >= 0x80; }
} // namespace

bool InputField::Accepts(char32_t pC, const std::u32string& pSoFar) const
{
    // The line type alone decides about newlines, before the content type is considered.
    if (pC == U'\n')
        return lineType == LineType::MultiLineNewline;
    if (pC < 0x20 || pC == 0x7F)
        return false;
    switch (contentType)
    {
    case ContentType::IntegerNumber:
        // A minus sign fits only at the very start, so the answer depends on the characters
        // already kept.
        return IsDigit(pC) || (pC == U'-' && pSoFar.empty());
    case ContentType::DecimalNumber:
        return IsDigit(pC) || (pC == U'-' && pSoFar.empty()) ||
               (pC == U'.' && pSoFar.find(U'.') == std::u32string::npos);
    case ContentType::Alphanumeric:
        return IsDigit(pC) || IsLetter(pC);
    case ContentType::Name:
        return IsLetter(pC) || pC == U' ' || pC == U'\'' || pC == U'-';
    default:
        return true;
    }
}

std::string InputField::Filter(std::string_view pText) const
{
    std::u32string kept;
    for (char32_t c : Font::DecodeUtf8(pText))
    {
        // The limit counts kept characters, so rejected ones use up no room: "12-3.4" as
        // IntegerNumber with limit 3 gives "123".
        if (characterLimit > 0 && kept.size() >= static_cast<std::size_t>(characterLimit))
            break;
        if (Accepts(c, kept))
            kept.push_back(c);
    }
    return Encode(kept);
}

void InputField::Apply(std::string pText, bool pNotify)
{
    std::string filtered = Filter(pText);
    const bool changed = filtered != m_text;
    m_text = std::move(filtered);
    // The text and label are updated before the listeners run, so they see the new state. The
    // label is refreshed even when the text did not change.
    UpdateLabel();
    if (changed && pNotify)
        onValueChanged.Invoke(m_text);
}

void InputField::SetText(std::string pText) { Apply(std::move(pText), true); }
void InputField::SetTextWithoutNotify(std::string pText) { Apply(std::move(pText), false); }

void InputField::AppendText(std::string_view pCharacters)
{
    if (readOnly)
        return;
    std::u32string current = Font::DecodeUtf8(m_text);
    for (char32_t c : Font::DecodeUtf8(pCharacters))
    {
        if (c == U'\b')
        {
            // Removes a whole code point, however many bytes it takes in m_text; on an empty field
            // it does nothing.
            if (!current.empty())
                current.pop_back();
            continue;
        }
        if ((c == U'\n' || c == U'\r') && lineType == LineType::SingleLine)
        {
            // Text typed before Return is stored first so that onEndEdit reports it; characters
            // after Return are dropped.
            Apply(Encode(current), true);
            DeactivateInputField();
            return;
        }
        if (c == U'\r')
            c = U'\n';
        // Skips rather than stops, so a Backspace or Return later in the same batch still works on
        // a full field.
        if (characterLimit > 0 && current.size() >= static_cast<std::size_t>(characterLimit))
            continue;
        if (Accepts(c, current))
            current.push_back(c);
    }
    // The batch is applied in one go, so listeners hear at most one change for it.
    Apply(Encode(current), true);
}

void InputField::UpdateLabel()
{
    if (textComponent)
        textComponent->SetText(m_text);
    if (placeholder)
        placeholder->SetEnabled(m_text.empty());
}

void InputField::ActivateInputField()
{
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    m_focused = true;
}

void InputField::DeactivateInputField()
{
    if (!m_focused)
        return;
    // Cleared before the listeners run, so a listener that deactivates the field again does not
    // set off a second onEndEdit.
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData& pData)
{
    if (pData.button == PointerEventData::InputButton::Left)
        ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) { ActivateInputField(); }

void InputField::OnDeselect(BaseEventData& pData)
{
    Selectable::OnDeselect(pData);
    DeactivateInputField();
}

void InputField::OnEnable() { UpdateLabel(); }

void InputField::OnDisable()
{
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update()
{
    if (!m_focused)
        return;
    std::string typed = Input::inputString();
    // Adds the key when the input string lacks it; the search prevents one press from deleting
    // twice. Backspace goes in ahead of Return, so it still takes effect if both arrive in one
    // frame.
    if (Input::GetKeyDown(KeyCode::Backspace) && typed.find('\b') == std::string::npos)
        typed.push_back('\b');
    if ((Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) &&
        typed.find('\n') == std::string::npos && typed.find('\r') == std::string::npos)
        typed.push_back('\n');
    if (!typed.empty())
        AppendText(typed);
}
} // namespace engine
