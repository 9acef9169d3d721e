/*
 * Takes settings through two stages: fetch() fills fetched_ from the cache file or the server, and
 * activate() copies that to active_, where text() and has() look. Until activate() has run, a
 * fetch changes nothing that the game reads. Local overrides take precedence over both stages.
 */
#include "platform/local/local_remote_config.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "platform/http.hpp"
#include "platform/local/replies.hpp"

#include <sstream>

namespace kb::platform {
namespace {

std::int64_t unixSecondsNow() { return std::chrono::system_clock::to_time_t(Clock::utcNow()); }

} // namespace

LocalRemoteConfig::LocalRemoteConfig(const std::string& folder, Http& http, Replies& replies)
    : cachePath_(folder + "/remote_config.cache"), http_(http), replies_(replies) {}

void LocalRemoteConfig::fetch(double maxAgeSeconds, std::function<void(bool)> done) {
    // With a limit of 3600, a cache 3599 seconds old is used and one of 3600 is fetched anew; a
    // limit of 0 always asks the server.
    if (loadCache(maxAgeSeconds)) {
        // Even a cached result goes through the queue, so `done` never runs inside fetch().
        replies_.after(0, [done = std::move(done)] { done(true); });
        return;
    }
    const HttpRequest request = http_.get(kDocumentPath);
    replies_.when([request] { return request.done(); },
                  [this, request, done = std::move(done)] { done(request.ok() && accept(request.body())); });
}

void LocalRemoteConfig::activate(std::function<void()> done) {
    replies_.after(0, [this, done = std::move(done)] {
        active_ = fetched_;
        done();
    });
}

std::string LocalRemoteConfig::text(std::string_view key) const {
    // The order of this list is what lets an override win. An unknown key reads as an empty
    // string, just like a key whose value is empty; has() tells them apart.
    for (const Values* values : {&overrides_, &active_}) {
        if (const auto entry = values->find(key); entry != values->end()) return entry->second;
    }
    return {};
}

bool LocalRemoteConfig::has(std::string_view key) const {
    // Only has() informs the watcher; text() does not.
    if (watcher_) watcher_(key);
    return overrides_.contains(key) || active_.contains(key);
}

// Json refuses a document that is too large or too deep, and reads the rest in time that grows with its length.
std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::parse(std::string_view document) {
    Json root;
    try {
        root = Json::parse(document, "remote configuration");
    } catch (const DocumentError& error) {
        Log::warn("{}", error.what());
        return std::nullopt;
    }
    // An object without fields counts as a failure, so it cannot wipe out values fetched earlier.
    if (!root.isObject() || root.size() == 0) return std::nullopt;

    Values values;
    for (const auto& [key, value] : root.fields()) {
        if (value) values[key] = value.isText() ? value.asText() : value.dump();
    }
    return values;
}

// The cache is the time of the fetch on its first line, and then the document.
bool LocalRemoteConfig::loadCache(double maxAgeSeconds) {
    std::istringstream cache(readFile(cachePath_).value_or(""));
    std::int64_t fetchedAt = 0;
    // A missing file, or one that does not begin with a number, ends here.
    if (!(cache >> fetchedAt)) return false;
    const double age = static_cast<double>(unixSecondsNow()) - static_cast<double>(fetchedAt);
    // A negative age means that the clock now stands before the time of the fetch, so the age says
    // nothing about freshness.
    if (age < 0 || age >= maxAgeSeconds) return false;

    // Reads on from just after the number. The line break left in front is white space, which JSON
    // permits.
    std::optional<Values> values = parse(std::string(std::istreambuf_iterator<char>(cache), {}));
    if (values) fetched_ = std::move(*values);
    return values.has_value();
}

bool LocalRemoteConfig::accept(const std::string& document) {
    std::optional<Values> values = parse(document);
    if (!values) {
        Log::warn("The server's remote configuration is not a JSON object with values");
        return false;
    }
    fetched_ = std::move(*values);
    // Written only once the document has parsed, so a bad answer never replaces a good cache. A
    // failed write costs just the cache: the values still count as fetched.
    if (!writeFileAtomically(cachePath_, std::to_string(unixSecondsNow()) + '\n' + document))
        Log::warn("Cannot keep the remote configuration in {}", cachePath_);
    return true;
}

} // namespace kb::platform
