#pragma once

namespace kb {

/// Passes what the window has heard since the last call on to `Input` and `Application`.
void pumpWindowEvents();

} // namespace kb
