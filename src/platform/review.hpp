#pragma once

#include <functional>

namespace kb::platform {

/// The store's prompt to rate the game without leaving it.
class Review {
public:
    virtual ~Review() = default;

    /// Answers on a later frame whether the prompt can be launched.
    virtual void request(std::function<void(bool granted)> done) = 0;
    /// Shows the prompt, once for each granted request.
    virtual void launch() = 0;
};

Review& review();

} // namespace kb::platform
