#pragma once

#include "playtest/script.hpp"

namespace kb::playtest {

class Session;

/// Carries out one line of a script in the running game. Throws a `Failure` if it doesn't hold.
void execute(Session& session, Words words);

} // namespace kb::playtest
