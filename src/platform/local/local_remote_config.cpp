#include "platform/local/local_remote_config.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "platform/http.hpp"
#include "platform/local/replies.hpp"

#include <nlohmann/json.hpp>

#include <sstream>

namespace kb::platform {
namespace {

/// Writing a value back out recurses, so a hostile document must not nest without limit.
constexpr int kMaxDepth = 64;

std::int64_t unixSecondsNow() { return std::chrono::system_clock::to_time_t(Clock::utcNow()); }

} // namespace

LocalRemoteConfig::LocalRemoteConfig(const std::string& folder, Http& http, Replies& replies)
    : cachePath_(folder + "/remote_config.cache"), http_(http), replies_(replies) {}

void LocalRemoteConfig::fetch(double maxAgeSeconds, std::function<void(bool)> done) {
    if (loadCache(maxAgeSeconds)) {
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
    for (const Values* values : {&overrides_, &active_}) {
        if (const auto entry = values->find(key); entry != values->end()) return entry->second;
    }
    return {};
}

bool LocalRemoteConfig::has(std::string_view key) const { return overrides_.contains(key) || active_.contains(key); }

std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::parse(std::string_view document) {
    using Document = nlohmann::ordered_json;
    const auto shallow = [](int depth, Document::parse_event_t, Document&) { return depth < kMaxDepth; };
    const Document root = Document::parse(document, shallow, false);
    if (!root.is_object() || root.empty()) return std::nullopt;

    Values values;
    for (const auto& [key, value] : root.items()) {
        if (!value.is_null()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return values;
}

// The cache is the time of the fetch on its first line, and then the document.
bool LocalRemoteConfig::loadCache(double maxAgeSeconds) {
    std::istringstream cache(readFile(cachePath_).value_or(""));
    std::int64_t fetchedAt = 0;
    if (!(cache >> fetchedAt)) return false;
    const double age = static_cast<double>(unixSecondsNow()) - static_cast<double>(fetchedAt);
    if (age < 0 || age >= maxAgeSeconds) return false;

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
    if (!writeFileAtomically(cachePath_, std::to_string(unixSecondsNow()) + '\n' + document))
        Log::warn("Cannot keep the remote configuration in {}", cachePath_);
    return true;
}

} // namespace kb::platform
