/*
 * Works out which screen, special event or map destination an ad belongs to, and adds it to the ad
 * reports. When an ad other than a banner opens, get_ads_status takes a snapshot of the event and
 * the source, and the later steps of that ad read the snapshot. EventContext serves both the
 * status event and the revenue event, but for the latter it reads the live specialEventState()
 * instead. Closing the ad clears the event, so the steps have to arrive in order.
 */
#include "game/services/ads/ad_status.hpp"

#include "engine/core/scene.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/event_parameters.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

std::string adsSource = "home";
/// The event that the ad on screen opened in.
const LevelKind* cachedEvent = nullptr;
int cachedDrivingRulesEventID = 0;

// The order of the checks is the priority, since several can hold at once: with both the Home
// screen and the HUD scene up the answer is "home", and a loaded Pause scene gives way only to a
// win or the results.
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
          adEvent_(forStatus_ ? cachedEvent : specialEventState().eventForAds) {}

    // In the Value form, each kind set aside that claims the ad is reported and the search goes
    // on; then the first claim among the other kinds ends it. The Status form makes one pass over
    // all kinds, and the first claim wins. The minimap is reached only if that last pass finds no
    // claim, even when a kind set aside has been reported.
    void add() {
        if (!forStatus_)
            for (const LevelKind& kind : levelKinds())
                if (kind.own().adValueAside() && claim(kind)) report(kind);
        for (const LevelKind& kind : levelKinds())
            if ((forStatus_ || !kind.own().adValueAside()) && claim(kind)) return report(kind);
        addMinimap();
    }

private:
    /// Whether the ad was shown in that kind's event: the one last started, or the one the ad was asked for in.
    bool is(const LevelKind& kind) const { return kind.isEvent() && (&kind == runningEvent || &kind == adEvent_); }
    static bool onSafari() { return gameMode == GameMode::Safari; }

    /// Whether the ad belongs to that kind's event, as the kind says.
    bool claim(const LevelKind& kind) const {
        // A kind without a statusType is left out of both forms, the revenue event included.
        if (!kind.ads.statusType) return false;
        return kind.own().claimsAd(forStatus_ ? AdReport::Status : AdReport::Value, is(kind), onSafari());
    }

    void report(const LevelKind& kind) {
        const LevelKind::Ads& ads = kind.ads;
        const int academyEvent =
            forStatus_ ? cachedDrivingRulesEventID : specialEventState().eventIdToLoadForDrivingRulesEventId;
        const EventReport context{kind, forStatus_ ? ads.statusType : ads.valueType, academyEvent};
        event_.add(eventParameters(context, forStatus_ ? ads.status : ads.value));
    }

    void addMinimap() {
        // For the status event the free-drive mode is enough; the revenue event also needs that no
        // open-world event is running.
        const bool inCity = gameMode == GameMode::FREE_DRIVE && (forStatus_ || !IsOpenOwrldEventRunning());
        const bool roaming = inCity || (onSafari() && runningKind().own().roams());
        const links::MinimapChoice choice = links::minimapChoice();
        if (roaming && choice.isIconPressed)
            event_.add("destination", choice.destination).add("event_level_type", "minimap");
    }

    AnalyticsEvent& event_;
    bool forStatus_;
    const LevelKind* adEvent_;
};

void addRefuelling(AnalyticsEvent& event) {
    if (const auto drop = links::schoolTrip().refuellingAt) event.button("parking_spot").add("parking_spot", *drop);
}

void addInterstitialPlacement(AnalyticsEvent& event) {
    // For these two sources the caller's word replaces the one worked out at opening, provided
    // that a placement is set. It is written to adsSource, so it has to happen before
    // get_ads_status adds the source, and it stands for later events too.
    const bool callerKnows = interestitialAdSource == "ingame" || interestitialAdSource == "levelend";
    if (callerKnows && !intPlacementIDForGetAdStatus.empty()) adsSource = interestitialAdSource;
    event.addUnlessEmpty("type", intPlacementIDForGetAdStatus).button(ZivAdHelper::buttonNameForTHisInterestitial);
}

} // namespace

void get_ads_status(AdsType type, AdsStatus status) {
    if (type == AdsType::banner && status == AdsStatus::AdLoadFailed) return;
    if (type != AdsType::banner && status == AdsStatus::AdOpened) {
        cachedEvent = specialEventState().eventForAds;
        cachedDrivingRulesEventID = specialEventState().eventIdToLoadForDrivingRulesEventId;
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

    // Clearing waits until the event is sent, because the event reads this state. The snapshot and
    // the live event go together, so neither form can tie a later ad to this one.
    if (type != AdsType::banner && status == AdsStatus::AdClosed) {
        cachedEvent = specialEventState().eventForAds = nullptr;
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
