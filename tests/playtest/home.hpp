#pragma once

namespace kb::playtest {

class Session;

/// From start-up, answers the popups by tapping until the home screen is bare.
void reachHome(Session& session);

} // namespace kb::playtest
