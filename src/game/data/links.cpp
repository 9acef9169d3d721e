#include "game/data/links.hpp"

namespace kb {

void Latch::open() {
    open_ = true;
    std::exchange(opened_, {}).raise();
}

void Latch::whenOpen(const Referable* owner, std::function<void()> action) {
    if (open_)
        action();
    else if (owner)
        opened_.subscribe(owner, std::move(action));
    else
        opened_.subscribeUnowned(std::move(action));
}

namespace links {

decltype(analyticsReady) analyticsReady;
decltype(logEventParameter) logEventParameter;
decltype(setUserProperty) setUserProperty;
decltype(addComboEventName) addComboEventName;
decltype(logLegacyEvent) logLegacyEvent;
decltype(destroyBanner) destroyBanner;
decltype(isAdSearchFailed) isAdSearchFailed;
decltype(closeVideoSearch) closeVideoSearch;
decltype(reportAchievement) reportAchievement;
decltype(loadLevel) loadLevel;
decltype(nextLevelNumber) nextLevelNumber;
decltype(runningCar) runningCar;
decltype(isPlayerCarDamaged) isPlayerCarDamaged;
decltype(initBonusLevelData) initBonusLevelData;
decltype(initRouteNavigation) initRouteNavigation;
decltype(fetchAlsoPlay) fetchAlsoPlay;
decltype(isCarDownloaded) isCarDownloaded;
decltype(liveCarOptions) liveCarOptions;
decltype(garageVehicleSelected) garageVehicleSelected;
decltype(garageCategoryChanged) garageCategoryChanged;
decltype(isOwnCarsIntroDue) isOwnCarsIntroDue;
decltype(wasSuspectBusted) wasSuspectBusted;
decltype(payUnclaimedWin) payUnclaimedWin;
decltype(isEventClockToastShowing) isEventClockToastShowing;
decltype(isSeasonalEventOpen) isSeasonalEventOpen;
decltype(isEventRewardCar) isEventRewardCar;
decltype(seatCount) seatCount;
decltype(maxSeatCount) maxSeatCount;
decltype(isSeatUpgradePopupUp) isSeatUpgradePopupUp;
decltype(seatsBackFromStore) seatsBackFromStore;
decltype(academyListTapped) academyListTapped;
decltype(seatsShortfallTapped) seatsShortfallTapped;
decltype(seatsChanged) seatsChanged;
decltype(showTripClock) showTripClock;
decltype(resumeTripClock) resumeTripClock;
decltype(holdsDroppedGroups) holdsDroppedGroups;
decltype(hideKeepDrivingToast) hideKeepDrivingToast;
decltype(isTripIntroUp) isTripIntroUp;
decltype(applyComboRewards) applyComboRewards;
decltype(comboRewardCar) comboRewardCar;
decltype(seasonalRewardCar) seasonalRewardCar;
decltype(applySeasonalRewards) applySeasonalRewards;
decltype(setRewardVehicleStars) setRewardVehicleStars;
decltype(lessonStarsRaised) lessonStarsRaised;
decltype(openGarageOnLastCar) openGarageOnLastCar;
decltype(initialiseCrates) initialiseCrates;
decltype(applyOfferDiscounts) applyOfferDiscounts;
decltype(applyBlueprintPacks) applyBlueprintPacks;

void sendEvent(const std::string& event, const Parameters& parameters) {
    for (const auto& parameter : parameters)
        logEventParameter(event, parameter.first, parameter.second, &parameter == &parameters.back());
}

} // namespace links
} // namespace kb
