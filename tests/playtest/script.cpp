/*
 * Splits a script into commands, and a command into words. Script keeps a stack of open files and
 * reads from the top one, so an include is played to its end before its includer goes on. It hands
 * out whole lines as written; Words cuts such a line up once, and its calls then move one cursor
 * over the result.
 */
#include "playtest/script.hpp"

#include "engine/core/strings.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace kb::playtest {
namespace {

// Counts the files open at once, the first script among them, which also stops a file that
// includes itself.
constexpr std::size_t kDeepestInclude = 16;

/// Takes one word off the front. Quotes may open anywhere in it, as in `name="two words"`.
Word takeFirstWord(std::string_view& rest) {
    Word word;
    bool inQuotes = false;
    for (; !rest.empty() && (inQuotes || (rest[0] != ' ' && rest[0] != '\t')); rest.remove_prefix(1)) {
        if (rest[0] == '"') {
            inQuotes = !inQuotes;
            // Set even for "", so that an empty word counts as a word, and a quoted keyword is
            // taken as plain text.
            word.quoted = true;
            continue;
        }
        // Drops the backslash and lets the next line take the character after it, so \" doesn't
        // end the quotes.
        if (inQuotes && (rest.starts_with("\\\"") || rest.starts_with("\\\\"))) rest.remove_prefix(1);
        word.text += rest[0];
    }
    if (inQuotes) throw Failure("a quote is not closed");
    return word;
}

} // namespace

Words::Words(std::string_view line) : line_(line) {
    for (std::string_view rest = line_; !(rest = trimmed(rest)).empty() && !rest.starts_with('#');) {
        // An offset into line_, so rest must be a view of that copy and not of the parameter.
        starts_.push_back(static_cast<std::size_t>(rest.data() - line_.data()));
        words_.push_back(takeFirstWord(rest));
    }
}

const Word& Words::takeWord(std::string_view what) {
    if (empty()) throw Failure(fmt::format("expected {}", what));
    return words_[next_++];
}

double Words::takeNumber(std::string_view what) {
    const std::string& text = take(what);
    const std::optional<double> number = parseNumber(text);
    if (!number) throw Failure(fmt::format("expected {}, not \"{}\"", what, text));
    return *number;
}

bool Words::nextIs(std::string_view keyword) const {
    return !empty() && !words_[next_].quoted && words_[next_].text == keyword;
}

bool Words::accept(std::string_view keyword) {
    if (!nextIs(keyword)) return false;
    ++next_;
    return true;
}

std::string Words::takeRest() {
    // Quotes and escapes stay in, so the result can be parsed again as a command.
    const std::string rest = empty() ? std::string() : line_.substr(starts_[next_]);
    next_ = words_.size();
    return rest;
}

void Words::expectEnd() const {
    if (!empty()) throw Failure(fmt::format("unexpected \"{}\"", words_[next_].text));
}

void Script::open(const std::string& path) {
    if (sources_.size() == kDeepestInclude) throw Failure("includes are nested too deeply");
    std::unique_ptr<std::istream> stream =
        path == "-" ? std::make_unique<std::istream>(std::cin.rdbuf()) : std::make_unique<std::ifstream>(path);
    // On Linux a directory can be opened like a file and fails only when read, hence the second
    // test.
    if (!*stream || std::filesystem::is_directory(path)) throw Failure("can't read " + path);
    sources_.push_back({path, std::move(stream)});
}

/// Beside the including script if it is there, and otherwise from the working folder.
std::string Script::resolve(const std::string& included) const {
    const auto beside = std::filesystem::path(sources_.back().path).parent_path() / included;
    return std::filesystem::exists(beside) ? beside.string() : included;
}

std::optional<std::string> Script::nextCommand() {
    while (!sources_.empty()) {
        // Not to be used after open(), whose push_back may move the sources.
        Source& source = sources_.back();
        std::string line;
        if (!std::getline(*source.stream, line)) {
            sources_.pop_back();
            continue;
        }
        // Set before the line is parsed, so that a Failure from an unclosed quote is reported at
        // this line.
        place_ = fmt::format("{}:{}: {}", source.path, ++source.line, trimmed(line));
        Words words(line);
        if (words.accept("include")) {
            const std::string path = resolve(words.take("a file"));
            words.expectEnd();
            open(path);
        } else if (!words.empty()) {
            return line;
        }
    }
    return std::nullopt;
}

} // namespace kb::playtest
