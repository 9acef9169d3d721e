#pragma once

#include "platform/push.hpp"

namespace kb::platform {

class Replies;

/// Push messaging with no sender: the only messages are those handed to deliver().
class LocalPush final : public Push {
public:
    explicit LocalPush(Replies& replies) : replies_(replies) {}

    void listen(Handlers handlers) override;
    void stopListening() override { handlers_ = {}; }

    void deliver(PushMessage message);

private:
    Replies& replies_;
    Handlers handlers_;
};

} // namespace kb::platform
