#pragma once

#include <optional>
#include <string_view>

namespace kb {

/// Letters and digits are places on the keyboard, whatever its layout.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Up, Down, Left, Right, Escape, Space, Enter, Tab, Backspace, Delete, Home, End,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    MouseRight, ///< the mouse's right button, which no finger stands for
    Count
};
// clang-format on

/// "A", "7", "Up", "Escape".
std::string_view keyName(Key key);
/// Ignores case.
std::optional<Key> keyNamed(std::string_view name);

} // namespace kb
