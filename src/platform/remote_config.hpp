#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kb::platform {

/// Tuning values that the operator can change without an update. Fetched values are not read until they
/// are activated. Callbacks run on the main thread, on a later frame.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    /// Asks the server, unless the values of an earlier fetch are no older than `maxAgeSeconds`.
    virtual void fetch(double maxAgeSeconds, std::function<void(bool succeeded)> done) = 0;
    virtual void activate(std::function<void()> done) = 0;

    /// The activated value, or the empty text for a key that the service does not hold.
    virtual std::string text(std::string_view key) const = 0;
    /// The service holds the key, even if its value is empty.
    virtual bool has(std::string_view key) const = 0;
};

RemoteConfig& remoteConfig();

} // namespace kb::platform
