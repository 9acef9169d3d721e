#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kb::playtest {

/// A line that is wrong, or that did not hold.
class Failure : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Word {
    std::string text;
    bool quoted = false;
};

/// One line's words, taken from the left. Every misuse throws a `Failure`.
class Words {
public:
    explicit Words(std::string_view line);

    bool empty() const { return next_ == words_.size(); }
    /// `what` names the word in the message if it is missing.
    const Word& takeWord(std::string_view what);
    const std::string& take(std::string_view what) { return takeWord(what).text; }
    double takeNumber(std::string_view what);
    /// Takes the next word only if it is this keyword, unquoted.
    bool accept(std::string_view keyword);
    bool nextIs(std::string_view keyword) const;
    void expectEnd() const;
    /// The rest of the line as it was written, taking all of it.
    std::string takeRest();

private:
    std::string line_;
    std::vector<Word> words_;
    /// Where each word begins in the line.
    std::vector<std::size_t> starts_;
    std::size_t next_ = 0;
};

/// Reads a script's commands one at a time, following `include`.
class Script {
public:
    /// "-" is standard input.
    explicit Script(const std::string& path) { open(path); }

    std::optional<std::string> nextCommand();
    /// "file:line: text" of the line read last.
    const std::string& place() const { return place_; }

private:
    struct Source {
        std::string path;
        std::unique_ptr<std::istream> stream;
        int line = 0;
    };

    void open(const std::string& path);
    std::string resolve(const std::string& included) const;

    std::vector<Source> sources_;
    std::string place_;
};

} // namespace kb::playtest
