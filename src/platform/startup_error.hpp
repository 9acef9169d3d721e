#pragma once

#include <stdexcept>

namespace kb::platform {

/// The game cannot run here. The message is one line, written for the player.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kb::platform
