#pragma once
// Keys of the keyboard and the pointer's buttons, as the input layer names them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine
{
/// A key or pointer button. Printable keys carry their ASCII code (letters lower case), so a key's
/// number stays stable in stored bindings; keys without a character are numbered from 256 on.
enum class KeyCode : int32_t
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 256,
    DownArrow,
    LeftArrow,
    RightArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadEnter,
    /// Pointer buttons: 0 primary (left), 1 secondary (right), 2 middle, then extra buttons.
    Mouse0 = 512,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    Mouse5,
    Mouse6,
};

/// Number of pointer buttons the input layer tracks (Mouse0..Mouse6).
inline constexpr int kMouseButtonCount = 7;

/// The key of pointer button pButton (0..6); KeyCode::None outside that range.
constexpr KeyCode MouseButtonKey(int pButton)
{
    return pButton >= 0 && pButton < kMouseButtonCount
               ? static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + pButton)
               : KeyCode::None;
}

/// The key's name as scripts and logs write it ("Escape", "A", "Mouse0"); "" for an unknown value.
std::string_view KeyCodeName(KeyCode pKey);

/// The key named pName (case-insensitive, as KeyCodeName writes it); empty when no key has that name.
std::optional<KeyCode> KeyCodeFromName(std::string_view pName);
} // namespace engine
