#pragma once

#include "platform/review.hpp"

namespace kb::platform {

class Device;
class Replies;

/// Shows a prompt whose answer goes nowhere; a store's own prompt does not tell the game its answer either.
class LocalReview final : public Review {
public:
    LocalReview(const Device& device, Replies& replies) : device_(device), replies_(replies) {}

    void request(std::function<void(bool granted)> done) override;
    void launch() override;

private:
    const Device& device_;
    Replies& replies_;
    bool granted_ = false;
};

} // namespace kb::platform
