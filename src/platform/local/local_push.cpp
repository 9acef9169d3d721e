/*
 * Passes a fixed token and any delivered messages to the game's handlers by way of the reply
 * queue.
 */
#include "platform/local/local_push.hpp"

#include "platform/local/replies.hpp"

namespace kb::platform {

void LocalPush::listen(Handlers handlers) {
    handlers_ = std::move(handlers);
    replies_.after(0, [this] {
        // The handler is looked up when the reply runs, so stopListening() before then silences
        // it.
        if (const auto onToken = handlers_.onToken) onToken("local-push-token");
    });
}

void LocalPush::deliver(PushMessage message) {
    // A message that arrives while nobody listens stays queued until a handler is set.
    replies_.when([this] { return handlers_.onMessage != nullptr; },
                  [this, message = std::move(message)] {
                      const auto onMessage = handlers_.onMessage; // a copy: it may stop listening
                      onMessage(message);
                  });
}

} // namespace kb::platform
