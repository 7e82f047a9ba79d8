/*
 * Translates between KeyCode values and their text names, in both directions, through one constant
 * table. Both lookups scan that table from the front and stop at the first match, so a single row
 * per key keeps the two directions in agreement. Nothing is built at run time and nothing is
 * modified, so there is no order of calls to respect.
 */
#include "engine/input/KeyCode.h"

#include "engine/core/Strings.h"

#include <array>
#include <utility>

namespace engine
{
namespace
{
using Entry = std::pair<KeyCode, std::string_view>;

// A key added to the enum needs a row here too: without one KeyCodeName returns an empty name for
// it and KeyCodeFromName cannot find it. The array's length is deduced from the rows, which works
// only while each one is spelled as an Entry.
constexpr std::array kNames = {
    Entry{KeyCode::None, "None"},
    Entry{KeyCode::Backspace, "Backspace"},
    Entry{KeyCode::Tab, "Tab"},
    Entry{KeyCode::Return, "Return"},
    Entry{KeyCode::Escape, "Escape"},
    Entry{KeyCode::Space, "Space"},
    Entry{KeyCode::Quote, "Quote"},
    Entry{KeyCode::Comma, "Comma"},
    Entry{KeyCode::Minus, "Minus"},
    Entry{KeyCode::Period, "Period"},
    Entry{KeyCode::Slash, "Slash"},
    Entry{KeyCode::Alpha0, "Alpha0"},
    Entry{KeyCode::Alpha1, "Alpha1"},
    Entry{KeyCode::Alpha2, "Alpha2"},
    Entry{KeyCode::Alpha3, "Alpha3"},
    Entry{KeyCode::Alpha4, "Alpha4"},
    Entry{KeyCode::Alpha5, "Alpha5"},
    Entry{KeyCode::Alpha6, "Alpha6"},
    Entry{KeyCode::Alpha7, "Alpha7"},
    Entry{KeyCode::Alpha8, "Alpha8"},
    Entry{KeyCode::Alpha9, "Alpha9"},
    Entry{KeyCode::Semicolon, "Semicolon"},
    Entry{KeyCode::Equals, "Equals"},
    Entry{KeyCode::LeftBracket, "LeftBracket"},
    Entry{KeyCode::Backslash, "Backslash"},
    Entry{KeyCode::RightBracket, "RightBracket"},
    Entry{KeyCode::BackQuote, "BackQuote"},
    Entry{KeyCode::A, "A"},
    Entry{KeyCode::B, "B"},
    Entry{KeyCode::C, "C"},
    Entry{KeyCode::D, "D"},
    Entry{KeyCode::E, "E"},
    Entry{KeyCode::F, "F"},
    Entry{KeyCode::G, "G"},
    Entry{KeyCode::H, "H"},
    Entry{KeyCode::I, "I"},
    Entry{KeyCode::J, "J"},
    Entry{KeyCode::K, "K"},
    Entry{KeyCode::L, "L"},
    Entry{KeyCode::M, "M"},
    Entry{KeyCode::N, "N"},
    Entry{KeyCode::O, "O"},
    Entry{KeyCode::P, "P"},
    Entry{KeyCode::Q, "Q"},
    Entry{KeyCode::R, "R"},
    Entry{KeyCode::S, "S"},
    Entry{KeyCode::T, "T"},
    Entry{KeyCode::U, "U"},
    Entry{KeyCode::V, "V"},
    Entry{KeyCode::W, "W"},
    Entry{KeyCode::X, "X"},
    Entry{KeyCode::Y, "Y"},
    Entry{KeyCode::Z, "Z"},
    Entry{KeyCode::Delete, "Delete"},
    Entry{KeyCode::UpArrow, "UpArrow"},
    Entry{KeyCode::DownArrow, "DownArrow"},
    Entry{KeyCode::LeftArrow, "LeftArrow"},
    Entry{KeyCode::RightArrow, "RightArrow"},
    Entry{KeyCode::Insert, "Insert"},
    Entry{KeyCode::Home, "Home"},
    Entry{KeyCode::End, "End"},
    Entry{KeyCode::PageUp, "PageUp"},
    Entry{KeyCode::PageDown, "PageDown"},
    Entry{KeyCode::F1, "F1"},
    Entry{KeyCode::F2, "F2"},
    Entry{KeyCode::F3, "F3"},
    Entry{KeyCode::F4, "F4"},
    Entry{KeyCode::F5, "F5"},
    Entry{KeyCode::F6, "F6"},
    Entry{KeyCode::F7, "F7"},
    Entry{KeyCode::F8, "F8"},
    Entry{KeyCode::F9, "F9"},
    Entry{KeyCode::F10, "F10"},
    Entry{KeyCode::F11, "F11"},
    Entry{KeyCode::F12, "F12"},
    Entry{KeyCode::LeftShift, "LeftShift"},
    Entry{KeyCode::RightShift, "RightShift"},
    Entry{KeyCode::LeftControl, "LeftControl"},
    Entry{KeyCode::RightControl, "RightControl"},
    Entry{KeyCode::LeftAlt, "LeftAlt"},
    Entry{KeyCode::RightAlt, "RightAlt"},
    Entry{KeyCode::Keypad0, "Keypad0"},
    Entry{KeyCode::Keypad1, "Keypad1"},
    Entry{KeyCode::Keypad2, "Keypad2"},
    Entry{KeyCode::Keypad3, "Keypad3"},
    Entry{KeyCode::Keypad4, "Keypad4"},
    Entry{KeyCode::Keypad5, "Keypad5"},
    Entry{KeyCode::Keypad6, "Keypad6"},
    Entry{KeyCode::Keypad7, "Keypad7"},
    Entry{KeyCode::Keypad8, "Keypad8"},
    Entry{KeyCode::Keypad9, "Keypad9"},
    Entry{KeyCode::KeypadEnter, "KeypadEnter"},
    Entry{KeyCode::Mouse0, "Mouse0"},
    Entry{KeyCode::Mouse1, "Mouse1"},
    Entry{KeyCode::Mouse2, "Mouse2"},
    Entry{KeyCode::Mouse3, "Mouse3"},
    Entry{KeyCode::Mouse4, "Mouse4"},
    Entry{KeyCode::Mouse5, "Mouse5"},
    Entry{KeyCode::Mouse6, "Mouse6"},
};

} // namespace

// The returned view points into a string literal of the table, so it stays valid for the whole run
// and callers need not copy it.
std::string_view KeyCodeName(KeyCode pKey)
{
    for (const auto& [key, name] : kNames)
        if (key == pKey)
            return name;
    // Reached for numbers between the named keys, such as 60, which lies between Semicolon (59)
    // and Equals (61).
    return {};
}

// The text "None" is a successful match and yields KeyCode::None, not an empty optional. A caller
// that needs a real key must reject both results, as the script reader's Key does.
std::optional<KeyCode> KeyCodeFromName(std::string_view pName)
{
    // The scan compares against full names, so "F1" does not stop at the rows for F10 to F12.
    for (const auto& [key, name] : kNames)
        if (strings::EqualsIgnoreCase(name, pName))
            return key;
    return std::nullopt;
}
} // namespace engine
