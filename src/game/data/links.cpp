/*
 * Defines the slots and latches through which the game's data calls into higher folders, and the
 * registry behind the slots. Each `Link` built with a name adds itself to that registry and takes
 * itself out when destroyed, so `unassigned` can ask the live slots whether they hold a function
 * yet. A `Latch` instead keeps actions until it is opened and runs later ones immediately.
 * `sendEvent` is built on a slot as well, feeding it one parameter at a time.
 */
#include "game/data/links.hpp"

#include <algorithm>

namespace kb {

// The flag is set before the actions run, so one that calls `whenOpen` on this latch runs at once
// instead of joining a list that has already been taken. Moving the event out leaves `opened_`
// empty, so a second `open` raises nothing.
void Latch::open() {
    open_ = true;
    std::exchange(opened_, {}).raise();
}

// On an open latch the action runs inside this call, before it returns, so the caller must be
// ready for its effects. `owner` plays no part in that case.
void Latch::whenOpen(const Referable* owner, std::function<void()> action) {
    if (open_)
        action();
    else if (owner)
        opened_.subscribe(owner, std::move(action));
    else
        opened_.subscribeUnowned(std::move(action));
}

namespace linkSlots {
namespace {

// Built on first use, because the slots are globals that register while they are constructed, and
// a global vector in another source file might not exist by then.
std::vector<Slot>& slots() {
    // Never destroyed, so that slots that outlive it at exit can still take themselves out.
    static auto* const all = new std::vector<Slot>;
    return *all;
}

} // namespace

// The registry knows the links only as untyped pointers, so each slot brings the function that
// casts its own back to the right `Link` type.
std::vector<std::string> unassigned() {
    std::vector<std::string> names;
    for (const Slot& slot : slots())
        if (!slot.assigned(slot.link)) names.emplace_back(slot.name);
    // Registration follows the construction of globals, whose order across source files is not
    // fixed; sorting gives the same list regardless.
    std::ranges::sort(names);
    return names;
}

std::size_t count() { return slots().size(); }

// Stores the link's address rather than its state, so a function assigned later is seen by the
// next `unassigned`. The name is kept as a bare pointer too and must live as long as the slot.
void add(Slot slot) { slots().push_back(slot); }

void remove(const void* link) {
    std::erase_if(slots(), [link](const Slot& slot) { return slot.link == link; });
}

} // namespace linkSlots

namespace links {

// `decltype` takes the type from the `extern` declaration in the header, so a signature is changed
// there alone. The two latches take no name and are not in the registry.
decltype(analyticsReady) analyticsReady;
decltype(startedUp) startedUp;
// From here on the text is what `unassigned` reports, so it has to be kept in step with the
// variable's name by hand.
decltype(logEventParameter) logEventParameter{"links::logEventParameter"};
decltype(setUserProperty) setUserProperty{"links::setUserProperty"};
decltype(addComboEventName) addComboEventName{"links::addComboEventName"};
decltype(logLegacyEvent) logLegacyEvent{"links::logLegacyEvent"};
decltype(destroyBanner) destroyBanner{"links::destroyBanner"};
decltype(isAdSearchFailed) isAdSearchFailed{"links::isAdSearchFailed"};
decltype(closeVideoSearch) closeVideoSearch{"links::closeVideoSearch"};
decltype(reportAchievement) reportAchievement{"links::reportAchievement"};
decltype(loadLevel) loadLevel{"links::loadLevel"};
decltype(nextLevelNumber) nextLevelNumber{"links::nextLevelNumber"};
decltype(runningCar) runningCar{"links::runningCar"};
decltype(isPlayerCarDamaged) isPlayerCarDamaged{"links::isPlayerCarDamaged"};
decltype(initBonusLevelData) initBonusLevelData{"links::initBonusLevelData"};
decltype(initRouteNavigation) initRouteNavigation{"links::initRouteNavigation"};
decltype(fetchAlsoPlay) fetchAlsoPlay{"links::fetchAlsoPlay"};
decltype(isCarDownloaded) isCarDownloaded{"links::isCarDownloaded"};
decltype(liveCarOptions) liveCarOptions{"links::liveCarOptions"};
decltype(garageVehicleSelected) garageVehicleSelected{"links::garageVehicleSelected"};
decltype(garageCategoryChanged) garageCategoryChanged{"links::garageCategoryChanged"};
decltype(isOwnCarsIntroDue) isOwnCarsIntroDue{"links::isOwnCarsIntroDue"};
decltype(payUnclaimedWin) payUnclaimedWin{"links::payUnclaimedWin"};
decltype(isEventClockToastShowing) isEventClockToastShowing{"links::isEventClockToastShowing"};
decltype(parkingBayFilled) parkingBayFilled{"links::parkingBayFilled"};
decltype(isSeasonalEventOpen) isSeasonalEventOpen{"links::isSeasonalEventOpen"};
decltype(isEventRewardCar) isEventRewardCar{"links::isEventRewardCar"};
decltype(seatCount) seatCount{"links::seatCount"};
decltype(maxSeatCount) maxSeatCount{"links::maxSeatCount"};
decltype(isSeatUpgradePopupUp) isSeatUpgradePopupUp{"links::isSeatUpgradePopupUp"};
decltype(seatsBackFromStore) seatsBackFromStore{"links::seatsBackFromStore"};
decltype(academyListTapped) academyListTapped{"links::academyListTapped"};
decltype(seatsShortfallTapped) seatsShortfallTapped{"links::seatsShortfallTapped"};
decltype(seatsChanged) seatsChanged{"links::seatsChanged"};
decltype(showTripClock) showTripClock{"links::showTripClock"};
decltype(resumeTripClock) resumeTripClock{"links::resumeTripClock"};
decltype(holdsDroppedGroups) holdsDroppedGroups{"links::holdsDroppedGroups"};
decltype(hideKeepDrivingToast) hideKeepDrivingToast{"links::hideKeepDrivingToast"};
decltype(isTripIntroUp) isTripIntroUp{"links::isTripIntroUp"};
decltype(applyComboRewards) applyComboRewards{"links::applyComboRewards"};
decltype(comboRewardCar) comboRewardCar{"links::comboRewardCar"};
decltype(seasonalRewardCar) seasonalRewardCar{"links::seasonalRewardCar"};
decltype(applySeasonalRewards) applySeasonalRewards{"links::applySeasonalRewards"};
decltype(setRewardVehicleStars) setRewardVehicleStars{"links::setRewardVehicleStars"};
decltype(lessonStarsRaised) lessonStarsRaised{"links::lessonStarsRaised"};
decltype(openGarageOnLastCar) openGarageOnLastCar{"links::openGarageOnLastCar"};
decltype(initialiseCrates) initialiseCrates{"links::initialiseCrates"};
decltype(payWhatIsOwed) payWhatIsOwed{"links::payWhatIsOwed"};
decltype(applyOfferDiscounts) applyOfferDiscounts{"links::applyOfferDiscounts"};
decltype(applyBlueprintPacks) applyBlueprintPacks{"links::applyBlueprintPacks"};

// The last parameter is recognised by its address, not its value, so an equal pair earlier in the
// list doesn't send too soon; the loop must therefore go by reference. Three parameters pass
// false, false, true. An empty list makes no call, so nothing is sent.
void sendEvent(const std::string& event, const Parameters& parameters) {
    for (const auto& parameter : parameters)
        logEventParameter(event, parameter.first, parameter.second, &parameter == &parameters.back());
}

} // namespace links
} // namespace kb
