#pragma once

#include <functional>
#include <vector>

namespace kb::platform {

/// The answers that the local services owe the game. Like a real service, they never answer at once.
class Replies {
public:
    /// Runs `reply` on the first later frame by which `seconds` of real time have passed.
    void after(float seconds, std::function<void()> reply);
    /// Runs `reply` on the first later frame on which `ready` holds.
    void when(std::function<bool()> ready, std::function<void()> reply);

    void advance(float seconds);

private:
    struct Pending {
        std::function<bool()> ready;
        std::function<void()> reply;
    };

    double now_ = 0;
    std::vector<Pending> pending_;
};

} // namespace kb::platform
