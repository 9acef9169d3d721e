/*
 * Answers the shared event screens for a hunt, passing restarts, taps and the way back to the
 * hunt's own status, reports and reward popup.
 */
#include "game/events/stunt/christmas_kind.hpp"

#include "game/events/stunt/christmas_event.hpp"
#include "game/events/stunt/christmas_flow.hpp"
#include "game/events/stunt/stunt_flow.hpp"

namespace kb {

std::optional<std::string> ChristmasKind::restartStatus() const { return ChristmasHunt::levelStatus(); }

void ChristmasKind::reportGarageTap(const std::string& buttonName) const {
    FunLevels::DisplayLevelWinScreenFirebaseEventForFunLevels(buttonName);
}

void ChristmasKind::reportWayBack(const std::string&) const { FunLevels::reportChristmasContinue(); }

// The lorry of the hunts, just won, is offered once on the way.
bool ChristmasKind::beforeWayBack(const std::function<void()>& leave) const {
    // On true the popup holds leave and calls it when put off, or at once if it cannot open.
    if (!SpecialEventRewardPopup::IsRewardUnlocked() || SpecialEventRewardPopup::IsRewardPopupShown()) return false;
    ChristmasRewardPopup::show(leave);
    return true;
}

} // namespace kb
