/*
 * Shows a won event's results over its level and sends the player on from there. The end reason
 * reaches a new screen through a static that show() sets and onEnable copies. Replay, level list
 * and next share one path through WaysOut, whose route asks the level's flow to move and gives the
 * buttons back if it does not. The row of offers adds two ways to the open world: in an offered
 * car that the player owns, or by the back button, which settles an unclaimed reward first.
 */
#include "game/events/core/screens/special_event_interim_screen.hpp"

#include "engine/core/strings.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/data/ad_placements.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/screens/special_event_loss.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/offers/store/iap_upsell.hpp"
#include "game/results/bottom_buttons_panel.hpp"
#include "game/results/coin_multiplier_panel.hpp"
#include "game/results/revive_popup.hpp"
#include "game/results/revive_upsell/revive_panel_upsell.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/special_event_parameters.hpp"

namespace kb {

using namespace ZivGameConstants;

void linkEventScreens() {
    // A trip's win popup is one of these screens too.
    UIManager::isEventEndScreenUp = [] { return SpecialEventInterimScreen::IsActive() || RevivePopup::IsActive(); };
    // Narrower than the link above: the revive popup counts as an end screen, but not as a win.
    links::isEventWinShowing = [] { return SpecialEventInterimScreen::IsActive(); };
    UIManager::isEventLossUp = [] { return SpecialEventLossPanel::isShowing(); };
}

// The minus is added as text, so the count is passed as a positive number: 25 gives "-25", while
// -25 would give "--25".
std::string penaltyLine(int coins) { return "-" + std::to_string(coins); }

SpecialEventInterimScreen* SpecialEventInterimScreen::show(const char* templateName, const char* endReason) {
    // One screen at a time: a call while it is up returns null and leaves the reported reason as
    // it was, so callers must accept null.
    if (isActive) return nullptr;
    // Set before the template is instantiated, because onEnable reads it to report the end.
    endReasonShown = endReason;
    Object& root = Template::load(templateName).instantiate();
    placeAmongHudScreens(root);
    return root.get<SpecialEventInterimScreen>();
}

void SpecialEventInterimScreen::onEnable() {
    isActive = true;
    endReason = endReasonShown;
    placementId = GetInterstitialPlacementIdEndScreen();
    if (bonusDescriptionText) bonusDescriptionText->setKey("BONUS");
    setActiveIfAny(levelSelectButton, runningKind().results.listsOwnLevels);
    ZivFirebaseEventsManager::LogBreakableEvent();
    reportEnd({});
}

void SpecialEventInterimScreen::goOn(Way way, LevelFlow::Onward onward) {
    ExitContext context = exitContext();
    // Stored in the context rather than run here. Any answer but Taken means that the player stays
    // on this screen, so its bottom buttons must work again.
    context.route = [this, onward] {
        if (goOnwardFromLevel(onward) != LevelFlow::OnwardBy::Taken) bottomButtonsPanel->Enable();
    };
    context.owner = this;
    WaysOut::take(WaysOut::row(ExitScreen::EventResults, way), context);
}

void SpecialEventInterimScreen::Replay() { goOn(Way::Replay, LevelFlow::Onward::Replay); }
void SpecialEventInterimScreen::LevelSelect() { goOn(Way::LevelList, LevelFlow::Onward::LevelList); }
void SpecialEventInterimScreen::NextLevel() { goOn(Way::Next, LevelFlow::Onward::Next); }

namespace {

/// A car that the player could be given for nothing is only offered, never driven, from here.
bool ownsOfferedCar() {
    const std::string& car = RevivePanelUpsell::CarToShow;
    return !car.empty() && isCarUnlocked(car);
}

} // namespace

void SpecialEventUpsellFlowManager::onUpdate() {
    // Checked on each update, but the object is touched only when its state differs from the
    // answer.
    if (driveNow && driveNow->activeSelf() != ownsOfferedCar()) driveNow->setActive(ownsOfferedCar());
}

void SpecialEventUpsellFlowManager::DriveNowInIapUpsell() {
    if (!ownsOfferedCar()) return;
    // A copy, so that all the steps below use one name even if CarToShow changes meanwhile.
    const std::string car = RevivePanelUpsell::CarToShow;
    SetCurrentVehicle(car);
    CachedCityVehicle = car;
    const _DynamicCarProperties& record = CarDynamicData::find(car);
    // A record without a name is not remembered as the chosen bus, though the car has already
    // become the current vehicle.
    if (!record._CarName.empty()) rememberChosenBus(record._CarCategory, record._CarName);
    AnalyticsEvent event("display_levelend_rightpanel");
    event.comboTag()
        .add("content_name", toLower(GetCurrentChapterName()))
        .add("level", currentLevelNo)
        .add("item_name", car)
        .add("item_no", currentCarPositionInThatCategory + 1)
        .source("win_interim")
        .add("car_category", nameOf(record._CarCategory))
        .action("tap")
        .add("button_name", "try_this_vehicle");
    LevelFlow::addRunningResultsPairs(event, LevelFlow::ResultsReport::OfferedCarDriven, 0, {});
    // The kind's own pairs are in by now. A kind whose driveNowWaits() is true leaves the event
    // pending; for the others it goes out at once.
    runningKind().own().driveNowWaits() ? event.leavePending() : event.send();
    if (UIManager* hud = UIManager::ui.get()) hud->BackToOPenWorld("splevent_win");
}

void SpecialEventUpsellFlowManager::InitFunctionalities() {
    const LevelKind& kind = runningKind();
    setActiveIfAny(GarageObject, kind.own().wayBackGarage());
    onUpdate();
    // This runs each time the row is enabled, so earlier subscriptions are dropped first;
    // otherwise one tap would go back several times.
    for (const Ref<ui::Button>& back : {backToOpenworld, backToSafari})
        if (back) back->onTap.unsubscribe(this);
    if (!kind.results.wayBackPackSource || !backToOpenworld) return;
    IAPUpsellManager::source = kind.results.wayBackPackSource;
    // The handlers below keep this reference after the function returns, so the kind must live as
    // long as the button's subscription.
    const EventKind& own = kind.own();
    const auto goBack = [&own] {
        UIManager* hud = UIManager::ui.get();
        if (!hud) return;
        hud->ButtonNameForThisIntrestitial("back_to_openworld");
        hud->ShowIntrestitialForBackToOpenWorld("win");
        own.reportWayBack("back_to_openworld");
        hud->BackToOPenWorld("splevent_win");
    };
    // The kind is handed goBack and may answer true to take over calling it; on false it is called
    // here straight away.
    const auto leave = [goBack, &own] {
        if (!own.beforeWayBack(goBack)) goBack();
    };
    // The fare is paid before the screen goes, as every other way off it pays it.
    backToOpenworld->onTap.subscribe(this, [this, leave] {
        // Disabled before anything else, so that a second tap cannot pay the reward or leave
        // twice.
        backToOpenworld->interactable = false;
        if (InterimScreen* screen = InterimScreen::instance.get(); screen && !isAlreadyClaimed)
            return screen->AddTheNonClaimedReward(leave, "back_to_openworld");
        leave();
    });
}

} // namespace kb
