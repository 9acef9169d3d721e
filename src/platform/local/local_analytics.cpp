/*
 * Keeps events and user properties in memory for the accessors, and also as lines of JSON in a
 * file that outlives the run. Both go through append(), which moves a full file aside. openFile()
 * measures what it opens, so the byte count covers lines from earlier runs too. Crash keys stay in
 * memory.
 */
#include "platform/local/local_analytics.hpp"

#include "platform/local/replies.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace kb::platform {
namespace {

using OrderedJson = nlohmann::ordered_json;

constexpr float kCheckSeconds = 0.1f;
constexpr std::size_t kMaxRememberedEvents = 20'000;

std::string oneLine(const OrderedJson& record) {
    // Invalid UTF-8 is replaced, because the library's default is to throw on it.
    return record.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

} // namespace

std::string LoggedEvent::toJson() const {
    OrderedJson pairs = OrderedJson::array();
    for (const AnalyticsParameter& parameter : parameters) {
        std::visit(
            [&](const auto& value) {
                pairs.push_back(OrderedJson::array({parameter.name, value}));
            },
            parameter.value);
    }
    return oneLine({{"name", name}, {"parameters", pairs}});
}

LocalAnalytics::LocalAnalytics(std::string folder, Replies& replies) : folder_(std::move(folder)), replies_(replies) {
    openFile();
}

void LocalAnalytics::checkDependencies(std::function<void(bool)> done) {
    replies_.after(kCheckSeconds, [this, done = std::move(done)] { done(available_); });
}

void LocalAnalytics::logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    if (events_.size() == kMaxRememberedEvents) events_.pop_front();
    events_.push_back({std::string(name), parameters});
    append(events_.back().toJson());
}

void LocalAnalytics::setUserProperty(std::string_view name, std::string_view value) {
    userProperties_[std::string(name)] = value;
    append(oneLine({{"user_property", name}, {"value", value}}));
}

void LocalAnalytics::setCrashKey(std::string_view key, std::string_view value) { crashKeys_[std::string(key)] = value; }

void LocalAnalytics::append(const std::string& line) {
    // The newline counts too: at 1,048,570 bytes a line of 5 still fits and fills the file
    // exactly, while one of 6 starts a new file.
    if (fileBytes_ + line.size() >= kMaxFileBytes) {
        file_.close();
        std::error_code ignored;
        // If this fails, openFile() goes on appending to the same file.
        std::filesystem::rename(folder_ + "/" + kFileName, folder_ + "/" + kOlderFileName, ignored);
        openFile();
    }
    file_.clear(); // the disk may have been full a moment ago
    // endl flushes, so the lines already logged survive a crash of the game.
    file_ << line << std::endl;
    fileBytes_ += line.size() + 1;
}

void LocalAnalytics::openFile() {
    const std::string path = folder_ + "/" + kFileName;
    file_.open(path, std::ios::app);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    fileBytes_ = error ? 0 : size;
}

} // namespace kb::platform
