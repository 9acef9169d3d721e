/*
 * Translates between keys and their names. Two tables in the order of `Key` make a key's value its
 * index: 36 single characters first, then the longer names.
 */
#include "engine/input/key.hpp"

#include "engine/core/strings.hpp"

namespace kb {
namespace {

constexpr std::string_view kCharacterKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kNamedKeys[] = {"Up",           "Down",    "Left",      "Right",      "Escape",
                                           "Space",        "Enter",   "Tab",       "Backspace",  "Delete",
                                           "Home",         "End",     "LeftShift", "RightShift", "LeftControl",
                                           "RightControl", "LeftAlt", "RightAlt",  "MouseRight"};
// Catches a key added without a name, but not names in the wrong order.
static_assert(kCharacterKeys.size() + std::size(kNamedKeys) == static_cast<std::size_t>(Key::Count));

} // namespace

std::string_view keyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // `Key::Up` is 36, which gives entry 0 of the named keys. `key` must be below `Key::Count`.
    return index < kCharacterKeys.size() ? kCharacterKeys.substr(index, 1) : kNamedKeys[index - kCharacterKeys.size()];
}

std::optional<Key> keyNamed(std::string_view name) {
    // Tries the keys in order by their own names, so what `keyName` returns is found again.
    for (int index = 0; index < static_cast<int>(Key::Count); ++index)
        if (equalsIgnoringCase(keyName(static_cast<Key>(index)), name)) return static_cast<Key>(index);
    return std::nullopt;
}

} // namespace kb
