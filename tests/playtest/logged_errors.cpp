#include "playtest/logged_errors.hpp"

#include "engine/core/log.hpp"

#include <algorithm>
#include <string_view>

namespace kb::playtest {
namespace {

struct ExpectedError {
    /// The whole line or, ending in a space, how it begins.
    std::string_view text;
    bool onlyOffline;
    std::string_view reason;
};

// The one place where a line logged at error level is decided to be no fault.
constexpr ExpectedError kExpectedErrors[] = {
    {"[MUSIC] ", false, "the music's own trace of starting, stopping and switching, written at error level by design"},
    {"KB::CONTENT::ASSETPACKREQUEST:- NetworkError", true, "a chapter's pack asked for with the device offline"},
    {"KB::CONTENT::CONTENTDELIVERYBUNDLEREQUEST:- NetworkError", true, "the download of that pack, failing in turn"},
};

bool isExpected(std::string_view line, bool isOnline) {
    return std::ranges::any_of(kExpectedErrors, [&](const ExpectedError& expected) {
        const bool matches = expected.text.ends_with(' ') ? line.starts_with(expected.text) : line == expected.text;
        return matches && !(expected.onlyOffline && isOnline);
    });
}

} // namespace

LoggedErrors::LoggedErrors() {
    Log::setErrorListener([this](Log::Level, std::string_view line) {
        if (isExpected(line, isOnline_)) return;
        const std::scoped_lock lock(mutex_);
        if (std::ranges::find(lines_, line) == lines_.end()) lines_.emplace_back(line);
    });
}

LoggedErrors::~LoggedErrors() { Log::setErrorListener({}); }

std::vector<std::string> LoggedErrors::take() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(lines_, {});
}

} // namespace kb::playtest
