/*
 * Holds callbacks with their conditions and polls them once per advance().
 */
#include "platform/local/replies.hpp"

#include "engine/core/faults.hpp"

#include <utility>

namespace kb::platform {

void Replies::after(float seconds, std::function<void()> reply) {
    // Even a delay of 0 waits for the next advance().
    when([this, due = now_ + seconds] { return now_ >= due; }, std::move(reply));
}

void Replies::when(std::function<bool()> ready, std::function<void()> reply) {
    pending_.push_back({std::move(ready), std::move(reply)});
}

void Replies::advance(float seconds) {
    now_ += seconds;
    // Empties the queue first, so a reply can queue others without disturbing this loop; they wait
    // for the next call.
    for (Pending& pending : std::exchange(pending_, {})) {
        if (pending.ready())
            guarded(nullptr, pending.reply);
        else
            pending_.push_back(std::move(pending));
    }
}

} // namespace kb::platform
