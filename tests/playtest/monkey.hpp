#pragma once

namespace kb::playtest {

class Session;

/// Seeded random taps, drags and keys on whatever is on screen. Fails on a screen with no way out.
void runMonkey(Session& session, int actions);

} // namespace kb::playtest
