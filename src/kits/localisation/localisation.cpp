/*
 * Finds words by key in one table per language, trying the current language, then English, and at
 * last giving the key itself. A table is filled from its files on the first lookup and kept until
 * `forgetAddedTexts` replaces them all. `start` and `trySetLanguage` choose the language that
 * lookups use and hand `text` to the widgets as their translator.
 */
#include "kits/localisation/localisation.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/caption.hpp"

#include <map>

namespace kb::Localisation {
namespace {

constexpr std::string_view kFolder = "texts/";

using Table = std::map<std::string, std::string, std::less<>>;

std::string currentLanguage(kEnglish);
Storage currentStorage;

// The first words for a key stay. A repeat with the same words passes silently, and one with other
// words is only logged.
void merge(Table& table, const Json& topic) {
    for (const auto& [key, words] : topic.fields()) {
        const auto [entry, isNew] = table.try_emplace(key, words.asText());
        if (!isNew && entry->second != words.asText()) Log::warn("the text {} is defined twice, differently", key);
    }
}

/// Every language that has texts. Its files are read when it is first used.
using Tables = std::map<std::string, std::optional<Table>, std::less<>>;

Tables shippedLanguages() {
    Tables found{{std::string(kEnglish), std::nullopt}};
    // "texts/French/menu.json" splits into three parts, of which the second is the language. A
    // file lying directly in the folder has only two and is passed over.
    for (const std::string& file : Assets::names(kFolder))
        if (const std::vector<std::string> folders = split(file, '/'); folders.size() > 2) found[folders[1]];
    return found;
}

Tables& tables() {
    static Tables known = shippedLanguages();
    return known;
}

Table& tableOf(std::string_view language) {
    // A name not yet known gets an entry here, which is how `addTexts` makes a language.
    // `isSupported` is true of it from then on.
    std::optional<Table>& table = tables()[std::string(language)];
    if (table) return *table;
    // Filled in before the files are read, so that a language whose files fail or are absent is
    // not read again at each lookup.
    table.emplace();
    for (const std::string& file : Assets::names(fmt::format("{}{}/", kFolder, language)))
        guarded(nullptr, [&] { merge(*table, Assets::json(file)); });
    return *table;
}

// The pointer leads into the table, so it must not be kept across `forgetAddedTexts`.
const std::string* find(std::string_view language, std::string_view key) {
    const Table& table = tableOf(language);
    const auto entry = table.find(key);
    return entry == table.end() ? nullptr : &entry->second;
}

const std::string* find(std::string_view key) {
    const std::string* own = find(currentLanguage, key);
    return own ? own : find(kEnglish, key);
}

/// In one pass, so that an argument which looks like a placeholder stays as it is.
std::string filledIn(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string words;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only one character fits between the braces: "{1}" is a placeholder, "{10}" is plain
        // text. A character below '0' wraps round to a huge index, and is copied as it stands,
        // like a number with no argument.
        const bool braced = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}';
        const auto index = braced ? static_cast<std::size_t>(pattern[i + 1] - '0') : arguments.size();
        if (index >= arguments.size()) {
            words += pattern[i];
            continue;
        }
        words += arguments[index];
        // The loop's own step then passes the closing brace.
        i += 2;
    }
    return words;
}

bool isSupported(std::string_view name) { return tables().contains(name); }

} // namespace

void start(Storage storage) {
    currentStorage = std::move(storage);
    const std::string stored = currentStorage.load ? currentStorage.load() : "";
    currentLanguage = isSupported(stored) ? stored : kEnglish;
    ui::setTranslator(text);
}

const std::string& language() { return currentLanguage; }

std::vector<std::string> languages() {
    std::vector<std::string> names;
    for (const auto& entry : tables()) names.push_back(entry.first);
    return names;
}

// `tableOf` reads the shipped files first, so their words win over added ones.
void addTexts(const std::string& language, const Json& topic) { merge(tableOf(language), topic); }

void forgetAddedTexts() {
    tables() = shippedLanguages();
    // The current language may have existed only through `addTexts`. English is in every fresh
    // table, so this switch succeeds, and it saves and raises `changed` as usual.
    if (!isSupported(currentLanguage)) trySetLanguage(kEnglish);
}

bool trySetLanguage(std::string_view name) {
    if (!isSupported(name)) return false;
    const std::string before = std::exchange(currentLanguage, std::string(name));
    if (currentStorage.save) currentStorage.save(currentLanguage);
    ui::setTranslator(text);
    changed.raise(before, currentLanguage);
    return true;
}

bool has(std::string_view key) { return find(key) != nullptr; }

std::string text(std::string_view key, const std::vector<std::string>& arguments) {
    if (const std::string* pattern = find(key)) return filledIn(*pattern, arguments);
    Faults::report(Fault::Kind::MissingText, fmt::format("there is no text for the key \"{}\"", key));
    return std::string(key);
}

std::string english(std::string_view key) {
    const std::string* words = find(kEnglish, key);
    return words ? *words : std::string(key);
}

} // namespace kb::Localisation
