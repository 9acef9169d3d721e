#pragma once

#include "engine/core/event.hpp"
#include "engine/core/json.hpp"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

/// Texts by key, from assets/texts/<Language>/<topic>.json: flat objects of "Key": "words {0}". A key
/// that a language lacks is taken from English. Needs no engine.
namespace kb::Localisation {

inline constexpr std::string_view kEnglish = "English";

/// Where the chosen language is kept between runs. `load` gives "" if there is none.
struct Storage {
    std::function<std::string()> load;
    std::function<void(const std::string&)> save;
};

/// Takes up the stored language, and from now on translates the keys of widgets.
void start(Storage storage = {});

/// Merges one topic into a language, as is done with each shipped file. A key that it has already is kept.
void addTexts(const std::string& language, const Json& topic);
/// Takes back what `addTexts` merged and the languages that it made; the shipped files are read again as needed.
void forgetAddedTexts();

const std::string& language();
/// The languages that have texts, sorted.
std::vector<std::string> languages();
/// Switches, saves and raises `changed`; false, and no change, for a language that has no texts.
bool trySetLanguage(std::string_view name);

bool has(std::string_view key);
/// A key that English lacks too is a fault, and gives itself.
std::string text(std::string_view key, const std::vector<std::string>& arguments = {});
/// The words in English, whatever the language: the names that reports use. A key that English lacks gives itself.
std::string english(std::string_view key);
/// The text with {0}, {1} and so on replaced.
template <class... Args> std::string format(std::string_view key, const Args&... arguments) {
    return text(key, {fmt::to_string(arguments)...});
}

/// With the language before and the language now.
inline Event<const std::string&, const std::string&> changed;

} // namespace kb::Localisation
