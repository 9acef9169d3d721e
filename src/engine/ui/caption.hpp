#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kb::ui {

/// What a widget says: a text key with the values of its placeholders, or, made by `plain`, the words themselves.
struct Caption {
    Caption() = default;
    Caption(const char* key) : value(key) {}
    Caption(std::string key, std::vector<std::string> placeholders = {})
        : value(std::move(key)), arguments(std::move(placeholders)) {}

    std::string value;
    std::vector<std::string> arguments;
    bool isKey = true;

    bool empty() const { return value.empty(); }
    /// In the current language.
    std::string words() const;
    bool operator==(const Caption&) const = default;
};

/// Words that are not translated: numbers and names.
Caption plain(std::string words);

using Translator = std::function<std::string(std::string_view key, const std::vector<std::string>& arguments)>;

/// Sets how keys become words, and has every text on every screen look its key up again. Until then a key shows itself.
void setTranslator(Translator translator);
/// Goes up with every `setTranslator`.
int translationVersion();

} // namespace kb::ui
