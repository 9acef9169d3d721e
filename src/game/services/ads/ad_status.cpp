#include "game/services/ads/ad_status.hpp"

#include "engine/core/scene.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/special_event_parameters.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using enum SPECIAL_EVENT_SUB_TYPE;

std::string adsSource = "home";
SPECIAL_EVENT_SUB_TYPE cachedSubType = NONE;
int cachedDrivingRulesEventID = 0;

const char* sourceOfOpeningAd() {
    if (links::isEventWinShowing() || isScreenUp(GameScreen::Results)) return "levelend";
    if (SceneManager::isLoaded("Pause")) return "ingame";
    if (links::isRevivePanelActive()) return "revive";
    if (isScreenUp(GameScreen::Home)) return "home";
    if (SceneManager::isLoaded("HUD")) return "ingame";
    if (isScreenUp(GameScreen::GameOver)) return "levelend";
    if (isScreenUp(GameScreen::Garage)) return "garage";
    return ZivAdHelper::AutoScourceDailyRewardVideo == "home" ? "home" : "auto";
}

/// Describes the special event or map destination that an ad belongs to. The status event and the revenue event
/// do so almost alike, and their differences are kept because reports are built on them.
class EventContext {
public:
    enum class Form { Status, Value };

    EventContext(AnalyticsEvent& event, Form form)
        : event_(event), forStatus_(form == Form::Status),
          subType_(forStatus_ ? cachedSubType : specialEventSubTypeForAds) {}

    void add() {
        if (!forStatus_) addCopBust();
        const bool found = addTripOrStunt() || (forStatus_ && (addCopBust() || addBusParking())) || addAcademy() ||
                           addBusParking() || addSafariTour() || addSafariJob() || addSafariBusParking();
        if (!found) addMinimap();
    }

private:
    bool is(SPECIAL_EVENT_SUB_TYPE type) const { return sPECIAL_EVENT_SUB_TYPE == type || subType_ == type; }
    static bool onSafari() { return gameMode == GameMode::Safari; }
    static links::EventLevel levelOf(SPECIAL_EVENT_SUB_TYPE type) {
        return currentLevelOf(type).value_or(links::EventLevel{});
    }
    AnalyticsEvent& type(const char* name) { return event_.add("event_level_type", name); }

    bool addTripOrStunt() {
        if (is(PREMIUM_TRIP)) {
            type("ow_premium_trip")
                .add("level_no", passengerMissionLevelNo)
                .add("level_name", passengerMissionLevelName);
        } else if (is(SCHOOL_TRIP)) {
            event_.add("level_name", sceneToLoadForSpecialPassengerLevel);
            type("ow_school_trip")
                .add(forStatus_ ? "passenger_count" : "passengers_count", passengersCount)
                .add("stops", stopsCount)
                .add("parking_spot", links::schoolTrip().checkPointsVisited)
                .add("level_no", passengerMissionEventId);
        } else if (is(STUNT)) {
            type("ow_fun_level").add("level_no", SpecialEventIndex).add("bonus_name", snakeCase(SpecialEventName));
        } else {
            return false;
        }
        return true;
    }

    bool addCopBust() {
        if (!is(COPBUST)) return false;
        type("cop_bust").add("level_no", CopBustEventId);
        return true;
    }

    bool addBusParking() {
        if (!is(BUS_PARKING)) return false;
        type(forStatus_ ? "ow_bus_prkng" : "ow_bus_parking").add("level_name", levelOf(BUS_PARKING).name);
        return true;
    }

    bool addAcademy() {
        if (!is(DRIVING_RULES)) return false;
        const int eventId = forStatus_ ? cachedDrivingRulesEventID : eventIdToLoadForDrivingRulesEventId;
        const auto level = links::eventLevel(DRIVING_RULES, eventId, 0);
        type("academy").add("level_no", eventId).add("level_name", level ? level->name : "");
        return true;
    }

    bool addSafariTour() {
        bool& flag = forStatus_ ? isFromZooTourForGetAdStatus : isFromZooTourForGetAdValue;
        if (!onSafari() || !claim(SAFARI_TOURS, flag)) return false;
        addSafariRide(SAFARI_TOURS, "safari_tours");
        return true;
    }

    bool addSafariJob() {
        if (!claim(SAFARI_JOB, forStatus_ ? isFromZooJobForGetAdStatus : isFromZooJobForGetAdValue)) return false;
        addSafariRide(SAFARI_JOB, "safari_job");
        return true;
    }

    bool addSafariBusParking() {
        if (!claim(SAFARI_BUS_PARKING,
                   forStatus_ ? isFromZooBusparkingForGetAdStatus : isFromZooBusparkingForGetAdValue))
            return false;
        const links::EventLevel level = levelOf(SAFARI_BUS_PARKING);
        event_.addIf(forStatus_, "level_no", level.number);
        type("safari_bus_parking");
        if (forStatus_)
            event_.add("time_bonus", Bus_Parkg_Timer_Bonus.get()).add("time", level.seconds).add("gameplay", "event");
        event_.add("level_name", level.name);
        return true;
    }

    /// Whether the ad belongs to that safari event; if so its one-shot flag is used up.
    bool claim(SPECIAL_EVENT_SUB_TYPE event, bool& flag) const {
        const bool applies = onSafari() ? is(event) || flag : is(event) && !forStatus_;
        if (applies) flag = false;
        return applies;
    }

    void addSafariRide(SPECIAL_EVENT_SUB_TYPE event, const char* name) {
        const links::EventLevel level = levelOf(event);
        event_.add("level_no", level.number);
        type(name)
            .add("destination", level.firstDestination)
            .add("gameplay", "event")
            .add("level_name", level.name)
            .add("passenger_type", level.passengerType);
    }

    void addMinimap() {
        const bool inCity = gameMode == GameMode::FREE_DRIVE && (forStatus_ || !IsOpenOwrldEventRunning());
        const bool roaming = inCity || (onSafari() && !IsSafariEventRunning());
        const links::MinimapChoice choice = links::minimapChoice();
        if (roaming && choice.isIconPressed)
            event_.add("destination", choice.destination).add("event_level_type", "minimap");
    }

    AnalyticsEvent& event_;
    bool forStatus_;
    SPECIAL_EVENT_SUB_TYPE subType_;
};

void addRefuelling(AnalyticsEvent& event) {
    if (const auto drop = links::schoolTrip().refuellingAt) event.button("parking_spot").add("parking_spot", *drop);
}

void addInterstitialPlacement(AnalyticsEvent& event) {
    const bool callerKnows = interestitialAdSource == "ingame" || interestitialAdSource == "levelend";
    if (callerKnows && !intPlacementIDForGetAdStatus.empty()) adsSource = interestitialAdSource;
    event.addUnlessEmpty("type", intPlacementIDForGetAdStatus).button(ZivAdHelper::buttonNameForTHisInterestitial);
}

} // namespace

void get_ads_status(AdsType type, AdsStatus status) {
    if (type == AdsType::banner && status == AdsStatus::AdLoadFailed) return;
    if (type != AdsType::banner && status == AdsStatus::AdOpened) {
        cachedSubType = specialEventSubTypeForAds;
        cachedDrivingRulesEventID = eventIdToLoadForDrivingRulesEventId;
        adsSource = sourceOfOpeningAd();
    }

    AnalyticsEvent event("get_ads_status");
    event.comboTag(true).chapter().level().add("ads_type", nameOf(type));
    if (type == AdsType::rewarded_video) event.addUnlessEmpty("type", ZivAdHelper::RewardedVideoTypeForEvents);
    if (type == AdsType::intertitial_video) addInterstitialPlacement(event);
    EventContext(event, EventContext::Form::Status).add();
    if (const auto button = links::dailyRewardButton()) event.add("button_name", *button);
    addRefuelling(event);
    if (type == AdsType::intertitial_video)
        event.add("timer", ZivAdHelper::TimerType)
            .add("interstitials_timer", ZivAdHelper::TimerValue)
            .add("ads_shown_time", ZivAdHelper::ShownTime);
    event.source(adsSource).add("status", nameOf(status)).send();

    if (type != AdsType::banner && status == AdsStatus::AdClosed) {
        cachedSubType = specialEventSubTypeForAds = NONE;
        links::forgetDailyRewardClaim();
        links::endRefuelling();
    }
}

void addAdValueContext(AnalyticsEvent& event) {
    EventContext(event, EventContext::Form::Value).add();
    if (const auto button = links::dailyRewardButton())
        event.add("button_name", *button).source(links::dailyRewardSource());
    addRefuelling(event);
}

} // namespace kb
