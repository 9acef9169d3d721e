/*
 * Runs the home screen from arrival until a tap leads elsewhere. onAwake connects the screen to
 * the store, the upsells, the event menus and the back key; onStart then clears what the last
 * drive left in the shared game state, settles the current car and ends in either the open world
 * or the arrival popups. Those popups advance through PopCadenceHandler: closing the update popup
 * or coming back from the store calls CheckCadence so that the sequence can go on. A chapter
 * button first makes its chapter current through choose, then reports it as locked or opens it.
 * Buttons that give way to the daily reward hand their action to afterDailyReward.
 */
#include "game/home/chapter_select.hpp"

#include "game/events/core/menus/event_selection.hpp"
#include "game/home/home_state.hpp"

#include "engine/input/input.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/menus/drill_down_menu.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/core/menus/reward_menus.hpp"
#include "game/events/core/parking/special_event_intro.hpp"
#include "game/home/also_play.hpp"
#include "game/home/chapter_unlock_popup.hpp"
#include "game/home/chapters.hpp"
#include "game/home/pop_cadence.hpp"
#include "game/home/recommended_popup.hpp"
#include "game/home/whats_new.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/offers/store/iap_upsell.hpp"
#include "game/offers/store/store.hpp"
#include "game/rewards/crates/crate_flow.hpp"
#include "game/rewards/daily/daily_rewards.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/promotion_pictures.hpp"
#include "game/shell/audio/music_playlist.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/widgets/scroll_snap_rect.hpp"
#include "platform/device.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

namespace {

// Shared by the panel's shown, tap and close reports, which differ only in their action and
// button.
constexpr auto kOnboardingEvent = "display_ftue_chapter_select";
constexpr int kMostUpdateOffers = 3;
constexpr int kMoreGamesPage = 1;
// Only the presence of this entry is tested, so writing any value ends the hand-over for good.
constexpr Saved<int> kCarHandedOver{"playerCarUpdated"};

// These are globals that outlive the scene, so without this the next drive would start with the
// choices of the previous one.
void forgetLastRun() {
    specialEventState().christmasEventMarkerUpsellSchoosenBannerForFirebase = false;
    specialEventState().christmasEventMarkerUpsellSchoosenFeatureUpsellForFirebase = false;
    isInstantReplay = false;
    ShouldCalculatePauseUpsell = 0;
    isPlayingBonusLevel = false;
}

// Acts only while no current car has been saved, so a player's own choice is never overwritten.
// The starting level is one below the unlocked count: with 5 unlocked levels it becomes 4.
void pickDefaultCar() {
    if (store::has("CurrentCar")) return;
    for (const _DynamicCarProperties& car : CarDynamicData::carDynamicData->DynamicCars)
        if (car._CarNumbInGarage == 1) CurrentCar = car._CarName;
    Last_Current_Index = 0;
    currentLevelNo = ScoreManager::GetUnlockedLevels() - 1;
}

// Gives the player the car named in updatedCar, once. While that name is empty or "gr_spt_001"
// nothing is marked, so a later visit can still hand over another car. It has to follow
// pickDefaultCar, whose choice it replaces.
void handOverCar() {
    const std::string car = updatedCar;
    if (kCarHandedOver.exists() || car.empty() || car == "gr_spt_001") return;
    kCarHandedOver = 1;
    CurrentCar = car;
}

/// For the testers' switches.
void unlockForEveryCar(std::string_view kind, PriceList _DynamicCarProperties::*prices) {
    // Writes one key for each priced option, such as "<car>_DECALS_0" for the first. The writes
    // are deferred and saved together after the loop, rather than once per option.
    for (const _DynamicCarProperties& car : CarDynamicData::carDynamicData->SortedDynamicCars)
        for (std::size_t option = 0; option < (car.*prices).size(); ++option)
            store::write(fmt::format("{}_{}_{}", car._CarName, kind, option), true, Flush::Later);
    store::save();
}

/// Makes it the current chapter; when it can't be played, the unlock popup has said why.
bool choose(GameMode chapter) {
    // The mode has to be set before the question is put, because isCurrentChapterUnlocked takes no
    // argument and judges the current chapter. A locked chapter therefore stays current too, and
    // is still noted in LastChapterPlayed.
    gameState = GameStates::LEVEL_SELECT;
    gameMode = chapter;
    const bool playable = ChapterUnlockPopup::instance->isCurrentChapterUnlocked();
    LastChapterPlayed = GetCurrentChapterName();
    return playable;
}

// Common part of the two choice reports, so that "unlocked" and "locked" differ in the state
// alone.
AnalyticsEvent choiceEvent(const std::string& state) {
    return AnalyticsEvent("select_chapter").comboTag().chapter().source("home_screen").add("chapter_state", state);
}

void reportOpened() {
    AnalyticsEvent("chapter_select").comboTag().leavePending();
    choiceEvent("unlocked").send();
}

// What is sent depends on the chapter: School gets no "chapter_select" event here, and Field's
// popup event goes without the combo tag. The "shown" action refers to the unlock popup that
// choose has already brought up.
void reportLocked(GameMode chapter) {
    if (chapter != GameMode::School) AnalyticsEvent("chapter_select").comboTag().leavePending();
    choiceEvent("locked").leavePending();
    AnalyticsEvent popup("chapter_unlock_screen_popup");
    if (chapter != GameMode::Field) popup.comboTag();
    popup.chapter().action("shown").send();
}

// Marks the chapter as opened when its entry keeps such a mark; wasOpened is null for entries that
// don't.
void openChapter(GameMode chapter) {
    openLevelList();
    if (const Saved<bool>* wasOpened = ChapterEntry::find(chapter)->wasOpened) *wasOpened = true;
}

} // namespace

// Runs before onStart, so the hooks set here are in place by the time the arrival popups begin.
// The first instance to wake becomes _inst, and a later one leaves it alone as long as that one is
// still there.
void ChapterSelect::onAwake() {
    if (!_inst) _inst = this;
    Store::backTo.subscribe(this, &ChapterSelect::backFromStore);
    // Only the upsell shown on the home screen moves the arrival popups on; one closed elsewhere
    // is ignored.
    IAPUpsellManager::closedByPlayer.subscribe(this, [](const std::string& shownAt) {
        if (shownAt == nameOf(SpecialOfferShowPosition::IAPUpsell_HomeScreen)) PopCadenceHandler::CheckCadence();
    });
    // The request to reset is used up as it is read, so it takes effect on one arrival only.
    if (std::exchange(resetEventBothTypes, false)) {
        ResetSpecialEventType();
        ResetSpecialEventSubType();
    }
    // The flag is static and isn't saved, so the event goes out once per run of the game, however
    // often the home screen is loaded.
    if (!std::exchange(TesUserEventTriggered, true)) AnalyticsEvent("mark_test_user").add("is_tester", "no").send();
    OpenWorldUnlockMode = "home_screen";
    specialEventState().MarkerSource = "home_screen";
    startLevelSource = "home";

    registerScreen(GameScreen::Home, *this, {NoInternetPopup, NoVideoAvailablePopup});
    // The hooks below are shared and may be called when this screen is gone. They hold a Ref and
    // test it at the time of the call, so a late call does nothing instead of reaching a dead
    // object.
    const Ref<ChapterSelect> home = this;
    EventHosts::openOpenWorld = [home](const std::string& source) {
        if (home) home->OpenFreeDriveWithSource(source);
    };
    EventHosts::startFreeDrive = [home](FreeDriveModes light, const std::string& source) {
        if (home) home->StartFreeModeScene(light, source);
    };
    EventHosts::openSafari = [home](const std::string& source) {
        if (home) home->OpenSafari(source);
    };
    // OpenSeasonalEvent only reports the opening, so the intro has to be shown here as well.
    EventHosts::openSeasonalIntro = [home](const std::string& source) {
        if (!home) return;
        home->OpenSeasonalEvent(source);
        setActiveIfAny(home->SeasonalIntroPopup, true);
    };
    EventHosts::openGarage = [home] {
        if (home) home->OpenGarageFromChapterSelect();
    };
    EventHosts::openSchoolChapter = [home] {
        if (home) home->OpencShool();
    };
    // Starts the popup sequence afresh, then checks it at once. Unlike its neighbours this hook
    // needs nothing of the home screen itself, so it doesn't hold a Ref to it.
    EventHosts::restartArrivalPopups = [] {
        PopCadenceHandler::instance->initCaddenceSequence(false);
        if (IAPUpsellManager::instance) IAPUpsellManager::instance->canShowUpsell();
        PopCadenceHandler::CheckCadence();
    };
    EventHosts::openAcademy = [home] {
        if (home) home->LoadDrivingRulesLevelSelect();
    };
    EventHosts::openBusParkingMenu = [home](const std::string& source) {
        if (home) home->OpenDrillDownBusparkingMenu(source);
    };
    // The back key counts as "later" for the update popup and as "close" for the onboarding panel,
    // so both go through the same reports and state changes as their buttons.
    ZivBackButtonHelper::closes(
        BackLayer::ArrivalPopup, *this, [this] { return updateGamePopup->activeSelf(); }, [this] { UpdateLater(); });
    ZivBackButtonHelper::closes(
        BackLayer::ScreenPopup, *this, [this] { return modeSelectOnboardPanel->activeSelf(); },
        [this] { CloseFTUEPanel(); });
}

// Paired with onDisable, so the pages scroll only while the screen is enabled and enabling it
// again doesn't subscribe twice.
void ChapterSelect::onEnable() {
    PopCadenceHandler::NoPopupsPending.subscribe(this, &ChapterSelect::PlayTheChapterSelectScrollAnimation);
}

void ChapterSelect::onDisable() { PopCadenceHandler::NoPopupsPending.unsubscribe(this); }

// The order matters. Leftovers of the last drive are cleared first, the default car is chosen
// before a handed-over one can replace it, and the way into the open world or the popups comes
// last, when the state they start from is settled.
void ChapterSelect::onStart() {
    EndTestDrive();
    if (GameplayAudioLoopManager::instance) GameplayAudioLoopManager::instance->StartLoopMusic();
    ResetSpecialEventSubType();
    ResetSpecialEventType();
    // Stays false until ModeSelectOnboardCompleted sets it, so the panel comes back on each
    // arrival up to then.
    if (!OnetimeLevelSelect) {
        modeSelectOnboardPanel->setActive(true);
        AnalyticsEvent(kOnboardingEvent).action("shown").send();
    }
    forgetLastRun();
    pickDefaultCar();
    handOverCar();
    endLeftoverPause();
    // Started as a routine and not waited for: the rest of onStart goes on while the pictures
    // load.
    run(showDownloadedTiles());
    AnalyticsEvent("screen").source("chapter_select_screen").send();
    if (isAllDecalsUnlocked) unlockForEveryCar("DECALS", &_DynamicCarProperties::_DecalsPricing);
    if (isAllNeonsUnlocked) unlockForEveryCar("NEONS", &_DynamicCarProperties::_NeonPricing);
    handleUpdateScenarioForHalloweenUpdate();
    handleUpdateScenarioForChristmasUpdate();
    // The request is cleared as it is read. An arrival that goes straight to the open world skips
    // the arrival popups altogether.
    if (std::exchange(openWorldDoorOnArrival, false)) return OpenFreeDrive();
    openArrivalPopup();
}

void ChapterSelect::onUpdate() {
    // Any touch sets the flag; testing it first avoids writing it again on every later frame with
    // a finger down.
    if (Input::touchCount() > 0 && !ZivGDPRPopupShown) ZivGDPRPopupShown = true;
}

// Pictures are loaded one after another. Slots count from 1 and the list from 0, so slot 1 fills
// alsoPlayImages[0]. A slot without a picture keeps the sprite it has, and the tile is tested
// after the wait because it may have gone in the meantime.
Routine ChapterSelect::showDownloadedTiles() {
    for (int slot = 1; slot <= std::ssize(alsoPlayImages); ++slot) {
        Task<std::optional<Image>> loading = loadPromotionPicture(AlsoPlaySlot{slot}.picturePath());
        std::optional<Image> picture = co_await loading;
        if (picture && alsoPlayImages[slot - 1])
            alsoPlayImages[slot - 1]->sprite = makeTexture(std::move(*picture), {Wrap::Clamp, Filter::Trilinear});
    }
}

// Called whenever the store closes, so it first makes sure that the home screen is what was
// uncovered. It then closes the drill-down menu, unless an event intro is showing, and the unlock
// popup, so that the arrival popups don't open over them.
void ChapterSelect::backFromStore(const std::string& uncovered, bool storeHidEventSelection) {
    if (uncovered != "ChapterSelect") return;
    if (DrillDownMenu::isUiActive() && !EventIntros::isShowing()) DrillDownMenu::instance->BackButtonClicked(true);
    if (ChapterUnlockPopup::instance) setActiveIfAny(ChapterUnlockPopup::instance->PopUp, false);
    const bool crateViewUp = CrateSystemUIHandler::Instance() && CrateSystemUIHandler::Instance()->IsCrateViewActive();
    // Something else still has the player's attention in these cases, and restarting the sequence
    // would put a second popup on top of it.
    if (homeState().CadencePopUpShowing || storeHidEventSelection || crateViewUp) return;
    PopCadenceHandler::instance->initCaddenceSequence(false);
    PopCadenceHandler::CheckCadence();
}

// Takes the first route that applies. Both flags are cleared as they are read, so a return is
// honoured once; the first is used up even when there is no news popup to show.
void ChapterSelect::openArrivalPopup() {
    // Back from a drive that the news started: the news again, before anything else.
    if (std::exchange(seasonalEventState().ComingFromSeasonalWhatsNew, false) && whatsnewPopup)
        return whatsnewPopup->ShowAgain();
    // Back from the combo event's list, to the panel that led there rather than the arrival popups.
    if (std::exchange(specialEventState().isFromComboEventSelect, false)) return SpecialEventSelectionScreen::open();
    // The argument is true for as long as the onboarding panel hasn't been completed.
    PopCadenceHandler::instance->initCaddenceSequence(!OnetimeLevelSelect);
    PopCadenceHandler::CheckCadence();
}

// Runs once no arrival popup is pending. A visit that came from the settings' "more games" goes to
// page 1, any other to page 0; the request is cleared, so the next call goes back to page 0.
void ChapterSelect::PlayTheChapterSelectScrollAnimation() {
    const int page = std::exchange(isMoreGamesFromSettings, false) ? kMoreGamesPage : 0;
    chapteSelectScrollSnapper->startingPage = page;
    chapteSelectScrollSnapper->LerpToPage(page);
}

// The lock is checked before the daily reward, so a locked chapter shows its popup without
// offering the reward first. Opening is left to the action, which may run only after the reward
// has paid.
void ChapterSelect::OpencShool() {
    DailyRewardSource = "school_duty";
    if (ftue_chapter_name_school == 0) ftue_chapter_name_school = 1;
    seasonalEventState().spawnForSeasonalFtue = false;
    if (!choose(GameMode::School)) return reportLocked(GameMode::School);
    reportOpened();
    afterDailyReward([] { openChapter(GameMode::School); });
}

// If the chapters aren't on the device yet, the level manager takes over with the download, and
// neither the opened mark nor the "unlocked" report is made here.
void ChapterSelect::openPackedChapter(GameMode chapter) {
    if (!choose(chapter)) return reportLocked(chapter);
    if (!chaptersAreOnDevice()) return LevelDataManager::instance->LoadLevelPostChapterDownload("chapter_select");
    openChapter(chapter);
    reportOpened();
}

// Runs the action at once, or hands it to the reward's screen to run later. The action can
// therefore outlive the caller, and must capture by value whatever it uses, as the callers do with
// their source. Callers set DailyRewardSource first.
void ChapterSelect::afterDailyReward(const std::function<void()>& action) {
    if (DailyRewardManager::instance && DailyRewardManager::instance->CanClaimReward())
        return onButtonCLicked.raise(action);
    action();
}

// Clears the event type and subtype of an earlier choice before the intro picks its own event.
void ChapterSelect::ShowRandomBusParking(const std::string& source) {
    ResetSpecialEventType();
    ResetSpecialEventSubType();
    EventIntros::openOnHome("bus_parking", source);
}

// The menu is looked up inside the action, since it may have come or gone by the time the reward
// has paid.
void ChapterSelect::OpenDrillDownOpenWorldMenu(const std::string& source) {
    DailyRewardSource = "open_world";
    afterDailyReward([source] {
        if (DrillDownMenu::instance)
            DrillDownMenu::instance->SetDrillDownMenuType(DrillDownMenuType::OPEN_WORLD_CONTENT, source);
    });
}

void ChapterSelect::OpenDrillDownBusparkingMenu(const std::string& source) {
    DailyRewardSource = "bus_parking";
    afterDailyReward([source] {
        if (DrillDownMenu::instance)
            DrillDownMenu::instance->SetDrillDownMenuType(DrillDownMenuType::BUS_PARKING_CONTENT, source);
    });
}

void ChapterSelect::OpenWinBusesSelectMenu(const std::string& source) {
    if (WinBusSelectMenuPopup::instance) WinBusSelectMenuPopup::instance->Show(source);
}

void ChapterSelect::OpenSchoolLevelsEventSelectPopup(const std::string& source) {
    if (SchoolLevelsEventSelectMenuPopup::instance) SchoolLevelsEventSelectMenuPopup::instance->Show(source);
}

void ChapterSelect::OpenSchoolTripEventIntro() {
    DailyRewardSource = "school_trip_multiple_stops";
    afterDailyReward([] { EventIntros::open("school_trip", "home_screen"); });
}

// Where the academy was opened from is noted inside the action, so it changes only when the list
// really opens.
void ChapterSelect::LoadDrivingRulesLevelSelect() {
    DailyRewardSource = "school_bus_driving_academy";
    afterDailyReward([] {
        AcedemyOpenedFrom = GameStates::CHAPTER_SELECT;
        EventIntros::openOnHome("driving_rules", "chapter_select");
    });
}

void ChapterSelect::OpenCityBusParkingIntroFTUE(const std::string& source) {
    startLevelSource = source;
    EventIntros::openLevel("bus_parking", 1, 1, {.source = source});
}

// False tells the caller that nothing was shown, so it can move on to something else.
bool ChapterSelect::ShowRecommendedPopup() {
    if (!recommendedPopup) return false;
    recommendedPopup->Show();
    return true;
}

// Offline, the notice comes first, whatever the slot. With three links, slots 1 to 3 open entries
// 0 to 2, and any other slot does nothing.
void ChapterSelect::promoClick(int slot) {
    if (!isInternetAvailable()) return NoInternetPopup->setActive(true);
    if (slot >= 1 && slot <= std::ssize(localPromoUrls)) AlsoPlaySlot{slot}.open(localPromoUrls[slot - 1]);
}

void ChapterSelect::CloseFTUEPanel() {
    modeSelectOnboardPanel->setActive(false);
    ModeSelectOnboardCompleted();
    AnalyticsEvent(kOnboardingEvent).action("close").send();
}

// Saved at once, so the panel stays away even if the game is closed right after.
void ChapterSelect::ModeSelectOnboardCompleted() {
    OnetimeLevelSelect = true;
    store::save();
}

// Mode, level and event state are all set before RestartLevel, so the level doesn't start with
// what an earlier event left behind.
void ChapterSelect::OnboardSchoolLevel() {
    gameState = GameStates::GAME_PLAY;
    gameMode = GameMode::School;
    currentLevelNo = 1;
    ResetSpecialEventType();
    ResetSpecialEventSubType();
    seasonalEventState().spawnForSeasonalFtue = false;
    startLevelSource = "ftue_screen";
    LevelDataManager::instance->RestartLevel("1");
    AnalyticsEvent("select_chapter").comboTag().chapter().source("ftue").send();
}

void ChapterSelect::OnboardBusParking() {
    modeSelectOnboardPanel->setActive(false);
    ResetSpecialEventType();
    ResetSpecialEventSubType();
    OpenCityBusParkingIntroFTUE(kFirstTimeIntro);
}

// Translates the panel's button types into the names used in reports: "school" is sent as
// "schoolduty". A type that isn't in the table sends nothing.
void ChapterSelect::OnBoardEventTrigger(const std::string& typeOfMode) {
    constexpr std::pair<std::string_view, const char*> kButtonNames[] = {
        {"school", "schoolduty"}, {"free_drive", "freedrive"}, {"busparking", "busparking"},
        {"garage", "garage"},     {"fun_level", "fun_level"},  {"spl_event", "spl_event"},
    };
    for (const auto& [type, buttonName] : kButtonNames) {
        if (type != typeOfMode) continue;
        AnalyticsEvent event(kOnboardingEvent);
        event.action("tap");
        if (type == "spl_event") event.seasonalEventName();
        event.button(buttonName).send();
    }
}

// Offers the update at most three times: counts 0, 1 and 2 let it through and 3 stops it. While it
// is up, CadencePopUpShowing keeps backFromStore from restarting the popups.
bool ChapterSelect::ShowUpdatePopup() {
    if (ApplicationVersion() >= LatestAppVersion || TimesUpdatePopupShown >= kMostUpdateOffers) return false;
    updateGamePopup->setActive(true);
    homeState().CadencePopUpShowing = true;
    ++TimesUpdatePopupShown;
    AnalyticsEvent("update_popup").add("shown", "update_popup").leavePending();
    return true;
}

void ChapterSelect::UpdateNow() {
    ZivFirebaseEventsManager::UpdatePopup("tap", "now", UpdateReward);
    // The referrer is appended with "&", so RateUsLink has to carry a query already. %3D is an
    // escaped "=", which keeps "utm_source=update_popup" together as the value of that one
    // parameter.
    platform::device().openLink(fmt::format("{}&referrer=utm_source%3Dupdate_popup", RateUsLink));
    closeUpdatePopup();
}

void ChapterSelect::UpdateLater() {
    ZivFirebaseEventsManager::UpdatePopup("tap", "close", UpdateReward);
    closeUpdatePopup();
}

// The flag is lowered and the popup hidden before CheckCadence, so that the next arrival popup
// doesn't find this one still in the way.
void ChapterSelect::closeUpdatePopup() {
    homeState().CadencePopUpShowing = false;
    updateGamePopup->setActive(false);
    PopCadenceHandler::CheckCadence();
}

} // namespace kb
