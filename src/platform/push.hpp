#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kb::platform {

struct PushMessage {
    std::vector<std::pair<std::string, std::string>> data;
    /// The player tapped the notification, as against the message arriving during play.
    bool opened = false;
};

/// Push messaging. Messages wait until someone listens; handlers run on the main thread.
/// The permission to show notifications is the Device's.
class Push {
public:
    struct Handlers {
        std::function<void(const std::string& token)> onToken;
        std::function<void(const PushMessage&)> onMessage;
    };

    virtual ~Push() = default;

    /// Replaces the handlers of any earlier call.
    virtual void listen(Handlers handlers) = 0;
    virtual void stopListening() = 0;
};

Push& push();

} // namespace kb::platform
