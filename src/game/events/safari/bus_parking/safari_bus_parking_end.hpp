#pragma once

#include <string>

namespace kb {

class SpecialEventInterimScreen;

/// How a safari bus-parking level ends, on the park's own win panel and revive: the fare, the penalty for the
/// lives lost and the time bonus kept; every life back at the last save point, by video or with the pass.
namespace SafariBusParkingEnd {

void showWin(SpecialEventInterimScreen& screen);
/// For a level whose lives are all lost: the clock stops behind it, and the panel says how long it had left.
void showRevive();

void ReviveByVideo();
void ReviveWithPass();

/// "display_level_win_screen" of the win panel, or "display_revive_popup" of the revive, shown or a button tapped.
void reportWinScreen(const std::string& buttonName);
void reportRevive(const std::string& buttonName);

} // namespace SafariBusParkingEnd
} // namespace kb
