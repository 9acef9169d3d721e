#pragma once

#include "platform/remote_config.hpp"

#include <cstdint>
#include <map>
#include <optional>

namespace kb::platform {

class Http;
class Replies;

/// Fetches one flat JSON object from the server, and keeps the last good one in the profile.
/// A value that is not a text is read as its JSON form.
class LocalRemoteConfig final : public RemoteConfig {
public:
    static constexpr const char* kDocumentPath = "/remote_config.json";

    LocalRemoteConfig(const std::string& folder, Http& http, Replies& replies);

    void fetch(double maxAgeSeconds, std::function<void(bool succeeded)> done) override;
    void activate(std::function<void()> done) override;
    std::string text(std::string_view key) const override;
    bool has(std::string_view key) const override;

    /// What the key reads as from now on, whatever the server says.
    void setValue(std::string key, std::string value) { overrides_[std::move(key)] = std::move(value); }
    /// The key reads as the server says again.
    void resetValue(std::string_view key) {
        if (const auto found = overrides_.find(key); found != overrides_.end()) overrides_.erase(found);
    }
    /// Each key that the game asks about from now on is handed to `watcher`, in the order asked; none stops it.
    void watchQueries(std::function<void(std::string_view key)> watcher) { watcher_ = std::move(watcher); }

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    static std::optional<Values> parse(std::string_view document);
    bool loadCache(double maxAgeSeconds);
    bool accept(const std::string& document);

    std::string cachePath_;
    Http& http_;
    Replies& replies_;
    Values fetched_;
    Values active_;
    Values overrides_;
    std::function<void(std::string_view)> watcher_;
};

} // namespace kb::platform
