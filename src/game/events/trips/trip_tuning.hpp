#pragma once

namespace kb {

/// Adds the premium ride's and the school trip's remote keys to the shared tuning, where they have always been read:
/// their points and penalties among the shared events' ones, their damage after the lessons'. Either trip's
/// registration adds them; adding them again replaces them.
void registerTripTuning();

} // namespace kb
