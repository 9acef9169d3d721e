// The game keeps the state of a run in plain variables that last as long as the process: the screen it came
// from, what has been loaded, the running event, the ads' timers, the static events' subscribers. The tests
// share one process, so before each of them every such variable is given back the value that it had when the
// process started, and each test starts as a new launch of the game would.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/ui/pointer.hpp"
#include "game/content/dialogs/download_popups.hpp"
#include "game/data/ad_placements.hpp"
#include "game/data/ad_state.hpp"
#include "game/data/entry_pass.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/light_mode.hpp"
#include "game/data/links.hpp"
#include "game/data/remote_config.hpp"
#include "game/data/run_state.hpp"
#include "game/data/run_states.hpp"
#include "game/data/saved.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/devtools/paint_panel.hpp"
#include "game/events/bus_parking/bus_parking_loader.hpp"
#include "game/events/bus_parking/bus_parking_state.hpp"
#include "game/events/combo/combo_event_manager.hpp"
#include "game/events/combo/combo_level_select.hpp"
#include "game/events/cop_bust/cop_bust_data.hpp"
#include "game/events/cop_bust/cop_bust_event.hpp"
#include "game/events/cop_bust/cop_bust_level.hpp"
#include "game/events/cop_bust/cop_bust_screens.hpp"
#include "game/events/cop_bust/cop_bust_state.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/core/menus/drill_down_menu.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/core/menus/event_panels.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/events/core/parking/bus_parking_timer.hpp"
#include "game/events/core/parking/parking_state.hpp"
#include "game/events/driving_rules/driving_rules_loader.hpp"
#include "game/events/driving_rules/driving_rules_state.hpp"
#include "game/events/safari/animals/animal_settings.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"
#include "game/events/safari/park_mission_kind.hpp"
#include "game/events/safari/zoo_mission_flow.hpp"
#include "game/events/safari/zoo_missions.hpp"
#include "game/events/safari/zoo_safari_marker.hpp"
#include "game/events/seasonal/seasonal_collectible.hpp"
#include "game/events/seasonal/seasonal_milestones.hpp"
#include "game/events/seasonal/seasonal_progress_bar.hpp"
#include "game/events/stunt/christmas_event.hpp"
#include "game/events/stunt/christmas_marker.hpp"
#include "game/events/stunt/christmas_state.hpp"
#include "game/events/stunt/stunt_event.hpp"
#include "game/events/stunt/stunt_flow.hpp"
#include "game/events/stunt/stunt_state.hpp"
#include "game/events/trips/long_trip_manager.hpp"
#include "game/events/trips/premium_trip_loader.hpp"
#include "game/events/trips/premium_trip_marker.hpp"
#include "game/events/trips/premium_trip_state.hpp"
#include "game/events/trips/school_trip_loader.hpp"
#include "game/events/trips/school_trip_state.hpp"
#include "game/garage/cameras/framing_cameras.hpp"
#include "game/garage/customisation/customisation_ui.hpp"
#include "game/garage/customisation/spectrum.hpp"
#include "game/garage/garage_links.hpp"
#include "game/garage/refund/removed_cars_refund.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/home/chapter_select.hpp"
#include "game/home/chapter_unlock_popup.hpp"
#include "game/home/pop_cadence.hpp"
#include "game/home/recommended_popup.hpp"
#include "game/hud/pause.hpp"
#include "game/hud/settings.hpp"
#include "game/level/characters/character_states.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level/loading/map_music.hpp"
#include "game/level/loading/render_settings.hpp"
#include "game/level/loading/seasons.hpp"
#include "game/level/map_link.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/offers/offer_links.hpp"
#include "game/offers/shortfall/not_enough_coins_popup.hpp"
#include "game/offers/special_offers/special_offer.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/offers/special_offers/ziv_special_offer_manager.hpp"
#include "game/offers/store/iap_upsell.hpp"
#include "game/offers/store/pause_upsell.hpp"
#include "game/offers/store/store.hpp"
#include "game/offers/store/ziv_iap_helper.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/open_world/free_drive/drive_and_earn.hpp"
#include "game/open_world/free_drive/free_drive_preview_timer.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "game/open_world/minimap/minimap_variables.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/results/interim_upsell.hpp"
#include "game/results/revive_upsell/revive_panel_upsell.hpp"
#include "game/results/upsells/vehicle_upsell.hpp"
#include "game/rewards/crates/crate_car.hpp"
#include "game/rewards/crates/crate_events.hpp"
#include "game/rewards/crates/crate_flow.hpp"
#include "game/rewards/crates/crate_popups.hpp"
#include "game/rewards/daily/daily_rewards.hpp"
#include "game/rewards/free_gift/reward_system.hpp"
#include "game/rewards/scratch/scratch_cards.hpp"
#include "game/rewards/vehicle/vehicle_rewards.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/analytics/ziv_quillo_caching.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/audio/audio_hooks.hpp"
#include "game/shell/consent/consent_handler.hpp"
#include "game/shell/device/device_size.hpp"
#include "game/shell/logger.hpp"
#include "game/shell/menus/language_selection.hpp"
#include "game/shell/rewards/balance_widgets.hpp"
#include "game/shell/shell_links.hpp"
#include "game/shell/theme/theme_controller.hpp"
#include "game/shell/toolkit_links.hpp"
#include "game/shell/widgets/small_widgets.hpp"
#include "game/vehicle/cameras/camera_switcher.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/car_profile.hpp"
#include "game/vehicle/level_link.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {
namespace {

// Holds a list of restoring functions, filled once when the test program starts and run in full
// before each test. As a googletest listener it works apart from the fixtures, so a test that has
// no fixture is covered too. The other events keep the empty bodies of EmptyTestEventListener.
// Values are put back at the start of a test, not at its end: what a test leaves behind is still
// in place during its teardown, and what the last test leaves is there when the process ends.
class FreshRun : public ::testing::EmptyTestEventListener {
    // googletest sends this once per RUN_ALL_TESTS, before global environments are set up and
    // before the first test, even if the tests are repeated. Static initialisers have run by then,
    // so what they put in a variable is part of the copy. keepAll must not run again after a test:
    // the new copies would hold that test's values and, being later in the list, would win over
    // the first ones.
    void OnTestProgramStart(const ::testing::UnitTest&) override { keepAll(); }
    // Sent before the fixture is constructed, so its constructor and SetUp already see the
    // restored values and may change them for their test. SetUpTestSuite and global environments
    // run earlier: what they write to a kept variable is gone when the first test begins, so such
    // preparation belongs in the fixture.
    void OnTestStart(const ::testing::TestInfo&) override {
        // Runs in the order of the keep calls. An entry writes its own variable from its own copy,
        // so the order matters only for a type whose assignment does more than store a value, or
        // for a slot whose object does some work as it is destroyed.
        for (const auto& restore : restores_) restore();
        // From here on, state that isn't in the list is put back by calls of its own. They come
        // after the copies, so if one of them reads a kept variable it finds the starting value,
        // and if it writes one, what it writes stays for the test.
        runStates::reset();
        // The empty braces make a fresh value to assign, so this goes back to defaults and not to
        // a copy taken at the start. Static members of BonusLevelHandler aren't part of that value
        // and have a keep call of their own.
        BonusLevelHandler::Instance() = {};
        // What the park's pack last provided.
        SafariBusParkingEventlDataCollection::provide(nullptr);
        // Missions are provided per kind, so each kind has to be named to be given an empty set. A
        // further kind that tests provide would have to join this list, or its missions would
        // still be there in the next test.
        for (const auto kind : {SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB, SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS})
            provideZooMissions(kind, {});
    }

    // The fold calls keepOne for one variable after another, from left to right. Each type is
    // deduced by itself, so numbers, strings and events can stand in one call. The parameters are
    // references because keepOne goes on to store a reference to the variable; taken by value, it
    // would store one to a parameter that is gone after the call.
    template <class... T> void keep(T&... variables) { (keepOne(variables), ...); }
    // T has to be copyable, both when constructed and when assigned. A const variable doesn't
    // compile here, nor does an array, as the captured copy would be a pointer to its first
    // element. A type that can't be copied, such as std::atomic, needs an overload of its own, as
    // std::unique_ptr has.
    template <class T> void keepOne(T& variable) {
        // The entry holds a reference to the variable and a copy of its value. If a counter starts
        // at 3 and a test leaves it at 7, the next test begins with 3 again. The copy is const
        // inside the lambda, so it is never moved from and serves each later test as well. The
        // variable has to last until the last test has started, so statics and namespace variables
        // belong here, not members of an object that may go earlier.
        restores_.push_back([&variable, value = variable] { variable = value; });
    }
    /// A slot that owns what it holds starts empty.
    template <class T> void keepOne(std::unique_ptr<T>& slot) {
        // A unique_ptr can't be copied, so no value is kept and the slot is emptied, whatever it
        // held when the program started. As the more specialised template, this overload is chosen
        // for a unique_ptr with the default deleter. The object it holds is destroyed at the start
        // of the next test, after the fixture that used it, so its destructor must not reach for
        // anything which that fixture owned.
        restores_.push_back([&slot] { slot.reset(); });
    }

    /// A line for each header that holds such variables, and a variable added to one of them belongs in its line.
    /// Saved values need none, as each test has a profile of its own; nor do `instance` handles, which empty
    /// themselves as their objects go.
    void keepAll() {
        // Nothing checks that the list is complete. A variable left out still compiles, and its
        // value passes into the next test, so the usual sign is a test that passes alone and fails
        // after another. Engine variables are listed as well as the game's, since they last just
        // as long. A variable listed twice does no harm: both copies are taken before any test has
        // run and hold the same value.
        keep(SceneManager::sceneLoaded, SceneManager::sceneUnloaded, SceneManager::activeSceneChanged,
             ui::dragThreshold, ui::controlTapped);
        keep(ShowDownloadWallPopup::currentProgress, ShowDownloadWallPopup::showNewTextIndex);
        keep(ZivGameConstants::PlacementId_Rewards_Video);
        // ZivGameConstants is spread over six of these calls, so look through them all before
        // adding one of its variables. GameConstants is a scope of its own with its own call, and
        // a variable put under the wrong one of the two doesn't compile unless both have that
        // name.
        keep(ZivGameConstants::adFreeTimerOn, ZivGameConstants::isInterstitialLoaded,
             ZivGameConstants::isInterstitialRequested, ZivGameConstants::dontShowInterstitial,
             ZivGameConstants::isFromZooTourForGetAdStatus, ZivGameConstants::isFromZooJobForGetAdStatus,
             ZivGameConstants::isFromZooBusparkingForGetAdStatus, ZivGameConstants::isFromZooTourForGetAdValue,
             ZivGameConstants::isFromZooJobForGetAdValue, ZivGameConstants::isFromZooBusparkingForGetAdValue,
             ZivGameConstants::FreeDriveAdBreakVideoCounter, ZivGameConstants::NoOFAdsWatchedPerLevel,
             ZivGameConstants::RvCount, ZivGameConstants::InterstiatialRvCount,
             ZivGameConstants::FreeDriveAdBreakCurrentInterval, ZivGameConstants::advertising_ID,
             ZivGameConstants::interestitialAdSource, ZivGameConstants::intPlacementIDForGetAdStatus);
        keep(EntryPass::canSetTimer);
        // A copy goes as deep as the type's own copying does. A string or a standard container
        // brings its contents back, but a raw pointer brings back the address alone, and what a
        // test changed in the object behind it stays changed. State behind a pointer needs a reset
        // of its own.
        keep(GameConstants::gamesPlayed, GameConstants::gameplayCount, GameConstants::InterstitFreq,
             GameConstants::money, GameConstants::themeNumber, GameConstants::totalStars,
             GameConstants::carCounterOverride, GameConstants::dynamic_ads, GameConstants::dynamicRateUs,
             GameConstants::citydamage, GameConstants::signaldemage, GameConstants::popupNumber,
             GameConstants::restartCount, GameConstants::maxRestartForNextEnable, GameConstants::starRespawnTime,
             GameConstants::starSelfDestructTime, GameConstants::rewardedStars, GameConstants::tiltSensitivity,
             GameConstants::isIntroStarted, GameConstants::isURLOpened, GameConstants::isBadgeClcked,
             GameConstants::isAndroidPhone, GameConstants::showtick, GameConstants::comingFromCarUnlockPopUp,
             GameConstants::isRestoring, GameConstants::homeFromLevelEnd, GameConstants::isReviveOn,
             GameConstants::lowEnd, GameConstants::highEnd, GameConstants::fromScreen, GameConstants::curentmode,
             GameConstants::feedback_string, GameConstants::currentNotificationText, GameConstants::screenWidth,
             GameConstants::screenHeight, GameConstants::androidDevSize);
        // Where a kept variable is an event, its subscribers go back to those it had at the start.
        // Without that, a handler subscribed in one test could be called in a later one, when the
        // objects it captured are gone.
        keep(LevelLighting::Mode, LevelLighting::onPreLightSwitch, LevelLighting::onLightingChanged);
        // Variables of links stand in nine of these calls. One that holds a callable goes back to
        // the callable it had at the start, or to empty if it had none. They are copied and not
        // simply cleared, so a callable assigned by a static initialiser is there for each test.
        // What a callable captured by value is copied along with it; what it captured by reference
        // is shared with the copy.
        keep(links::analyticsReady, links::logEventParameter, links::setUserProperty, links::addComboEventName,
             links::logLegacyEvent, links::destroyBanner, links::isAdSearchFailed, links::closeVideoSearch,
             links::reportAchievement, links::loadLevel, links::nextLevelNumber, links::runningCar,
             links::isPlayerCarDamaged, links::initBonusLevelData, links::initRouteNavigation, links::fetchAlsoPlay,
             links::isCarDownloaded, links::academyListTapped, links::liveCarOptions, links::garageVehicleSelected,
             links::garageCategoryChanged, links::openGarageOnLastCar, links::isOwnCarsIntroDue, links::payUnclaimedWin,
             links::isEventClockToastShowing, links::seatCount, links::maxSeatCount, links::isSeatUpgradePopupUp,
             links::seatsBackFromStore, links::seatsShortfallTapped, links::seatsChanged, links::showTripClock,
             links::resumeTripClock, links::holdsDroppedGroups, links::hideKeepDrivingToast, links::isTripIntroUp,
             links::isSeasonalEventOpen, links::applyComboRewards, links::comboRewardCar, links::applySeasonalRewards,
             links::seasonalRewardCar, links::isEventRewardCar, links::setRewardVehicleStars, links::lessonStarsRaised,
             links::initialiseCrates, links::payWhatIsOwed, links::applyOfferDiscounts, links::applyBlueprintPacks);
        keep(ZivFirebaseRemoteConfig::OnFirebaseRemoteDataFetched,
             ZivFirebaseRemoteConfig::OnFirebaseRemoteDataFetchedCompleted);
        // Values that have to agree with one another are restored one by one, and nothing is
        // worked out afresh. They agree because all the copies are taken together, before the
        // first test. If one of such a group were left out, the next test would begin with a mix
        // of starting values and a leftover.
        keep(ZivGameConstants::gameState, ZivGameConstants::AcedemyOpenedFrom, ZivGameConstants::currentLevelNo,
             ZivGameConstants::lastModePlayedLocal, ZivGameConstants::_prevgameMode,
             ZivGameConstants::LastChapterPlayed, ZivGameConstants::_storepreference,
             ZivGameConstants::startedFirstTime, ZivGameConstants::resetOnFreshLaunchOnce,
             ZivGameConstants::isRemoteConfigDataReady, ZivGameConstants::isCarsDynamicDataLoaded,
             ZivGameConstants::isLevelDynamicDataLoaded, ZivGameConstants::isAssetBundleCars,
             ZivGameConstants::tempCancelledCars, ZivGameConstants::isDebugInfoEnabled, ZivGameConstants::isStoreLoaded,
             ZivGameConstants::ifCustomATTPopUpShown, ZivGameConstants::isSettingsFromStore,
             ZivGameConstants::SettingsOpen, ZivGameConstants::ChapterSelectFromFDPopup,
             ZivGameConstants::isMoreGamesFromSettings, ZivGameConstants::openWorldDoorOnArrival,
             ZivGameConstants::resetEventBothTypes, ZivGameConstants::ShowingDailyRewardsFromFreeGift,
             ZivGameConstants::isRewardedScreenOpen, ZivGameConstants::isNextButtonDisabledInThisGameOver,
             ZivGameConstants::isExitGamePopupActive, ZivGameConstants::isGracePlayPopUpShown,
             ZivGameConstants::cameFromGiveUp, ZivGameConstants::systemLanguage, ZivGameConstants::storeComingFrom,
             ZivGameConstants::replayComingFrom, ZivGameConstants::levelPlayFrom,
             ZivGameConstants::lastChapterPlayedForFirebase, ZivGameConstants::startLevelSource,
             ZivGameConstants::rewardsystemClickedFrom, ZivGameConstants::ChapterUnlockByVideoSource,
             ZivGameConstants::ChapterUnlockByVideoPlacementType, ZivGameConstants::LastCameraSelected,
             ZivGameConstants::specialAccessPopupSource, ZivGameConstants::maxVehicleSpeed,
             ZivGameConstants::ABSMinSpeed, ZivGameConstants::buttonSensitivity, ZivGameConstants::bonusCoinsEarned,
             ZivGameConstants::rewardedCoinsEarned, ZivGameConstants::XPMultiplier,
             ZivGameConstants::gameOverByPedestrian, ZivGameConstants::Level_win_lose,
             ZivGameConstants::isInstantReplay, ZivGameConstants::isReplay, ZivGameConstants::levelOverByTimeOver,
             ZivGameConstants::isPlayAgainForFirebase, ZivGameConstants::isAlreadyClaimed,
             ZivGameConstants::totalObjectsBroken, ZivGameConstants::currentStarCount, ZivGameConstants::reviveCounter,
             ZivGameConstants::nextLevelNo, ZivGameConstants::rewardSystemCoinsEarned, ZivGameConstants::levelStartTime,
             ZivGameConstants::isRaceWon, ZivGameConstants::autoDisplayBonusLevelList,
             ZivGameConstants::GarageFromBonusLevelChapterSelect, ZivGameConstants::isBonusLevelSelectedFromChapterUI,
             ZivGameConstants::isReplayingBonusLevel, ZivGameConstants::cameFromBonusLevel,
             ZivGameConstants::totalScoreInBonusLevel, ZivGameConstants::totalCollectibleCollectedInBonusLevel,
             ZivGameConstants::isCacheingFromLevelEnd, ZivGameConstants::isTestDriving,
             ZivGameConstants::GarageFromLevelEndVideoUnlockButton, ZivGameConstants::isTestDriveCarFromGarage,
             ZivGameConstants::GarageFromLevelSelect, ZivGameConstants::GarageFromAcademyLevelSelect,
             ZivGameConstants::GarageFromGameLose, ZivGameConstants::GaragefromActualGameplay,
             ZivGameConstants::GarageFromLevelEnd, ZivGameConstants::GarageFromPause,
             ZivGameConstants::GarageFromChapterSelect, ZivGameConstants::GarageFromStore,
             ZivGameConstants::isCacheingFromGarage, ZivGameConstants::isSchoolTripLevelEndTestDRive,
             ZivGameConstants::currentCarPositionInThatCategory, ZivGameConstants::currentCustomisationNumber,
             ZivGameConstants::currentCarColorNumber, ZivGameConstants::currentCarDecalNumber,
             ZivGameConstants::currentCarNeonNumber, ZivGameConstants::currentCarRimNumber,
             ZivGameConstants::currentCarSpoilerNumber, ZivGameConstants::currentCarPoliceDecalNumber,
             ZivGameConstants::oldCarName, ZivGameConstants::garageFromSource, ZivGameConstants::vehicleName,
             ZivGameConstants::currentCarVisibleInGarage, ZivGameConstants::currentCustomisationType,
             ZivGameConstants::displayBusList, ZivGameConstants::displayCarsList, ZivGameConstants::isItsToBeDelayed,
             ZivGameConstants::isWatchingInterstialAdOpenWorld, ZivGameConstants::isFreeDriveRestart,
             ZivGameConstants::isFreeDriveSampling, ZivGameConstants::showFreeDriveSamplingUIOnStart,
             ZivGameConstants::isOpenWorldLoadedFromLevelEnd, ZivGameConstants::isOpenWorldLoadedFromLevelEndWin,
             ZivGameConstants::isRedirectedFromOpenworldShortCuts, ZivGameConstants::hasenterdOpenWorld,
             ZivGameConstants::isOpenWorldEntryFromPause, ZivGameConstants::isRbPCollectible,
             ZivGameConstants::isOpenWorldFromSafariRevive, ZivGameConstants::mode, ZivGameConstants::RotateTarget,
             ZivGameConstants::freeDrive_mode);
        keep(store::failingChanged);
        keep(SeasonalEvent::GetCollectableSceneToLoad, SeasonalEvent::GetFtueStarSpawner, SeasonalEvent::GetSpawnTimer,
             SeasonalEvent::markIntroOpened);
        keep(ZivGameConstants::runningEvent, ZivGameConstants::previousEvent);
        // A test may overwrite these for its own case without putting them back. Where an entry is
        // a container, assignment replaces the whole content: what a test added goes and what it
        // erased returns, with no merging. The content is copied again before each test, even one
        // that doesn't use it, so a very large table here would add to the time of every test.
        keep(ZivGameConstants::busUpsellOrder, ZivGameConstants::safariVehicleUpsellOrder,
             ZivGameConstants::PopularCars, ZivGameConstants::WinCars, ZivGameConstants::NewCars,
             ZivGameConstants::Rewards, ZivGameConstants::DoubleCoinsIncrement,
             ZivGameConstants::busParkingLevelTimerValues, ZivGameConstants::game_over_user_Onboard_Flow,
             ZivGameConstants::game_over_user_general_Flow, ZivGameConstants::game_over_promotion_Flow,
             ZivGameConstants::InterimScreenAnalyticsUpsellOrder, ZivGameConstants::store_coin_order,
             ZivGameConstants::pause_upsell_order, ZivGameConstants::home_special_offer_order_list,
             ZivGameConstants::garage_special_offer_order_list, ZivGameConstants::NotEnoughCoinSpecialOfferList,
             ZivGameConstants::NotEnoughCoinIAPList, ZivGameConstants::NotEnoughCoinIAPListOffline,
             ZivGameConstants::UnlockFreeDrive_Coins, ZivGameConstants::UnlockFreeDrive_Levels,
             ZivGameConstants::TrafficSignalActivateTime, ZivGameConstants::CopBustAdsCountForContinue,
             ZivGameConstants::spectrumUpsellLevelEndDiscountAmount, ZivGameConstants::spectrumUpsellLevelEndOfferTime,
             ZivGameConstants::unlimitedHealthCost, ZivGameConstants::freeDriveSamplingTime,
             ZivGameConstants::safariSamplingTime, ZivGameConstants::freeDrivePreviewBonusCoins,
             ZivGameConstants::safariPreviewBonusCoins, ZivGameConstants::garage_iap_counter,
             ZivGameConstants::special_offer_counter, ZivGameConstants::Asset_Bundle,
             ZivGameConstants::Ingame_multi_promo, ZivGameConstants::More_games, ZivGameConstants::Special_Offer_Data,
             ZivGameConstants::ScratchCardRewardData);
        keep(ChangeColorsCheatPanelIngame::carSpawned);
        // Calls follow the headers and not the scopes, so CopBust appears both in this call and in
        // the next. The scope is written out each time, as FreshRun itself is in kb and not in
        // CopBust.
        keep(CopBust::AIController::OnAIDeath, CopBust::AIController::onReachedAtEnd,
             CopBust::CopBustLevelManager::coPBustEndType);
        keep(CopBust::CopBustAudioHandler::bustedQueue, CopBust::CopBustAudioHandler::escapedQueue);
        // Named without a scope, so the lookup starts in FreshRun and goes outward from there. A
        // member of this class with the same name would be found first and kept instead, with no
        // error if it can be copied, and the intended variable would go unrestored. The same holds
        // for lastLessonStarGain further down.
        keep(academyRuleIcon);
        keep(ChristmasEventMarker::ChristmasEventMarkerHit);
        keep(PremiumTripMarkerCharacterManager::makeWaitingPassenger);
        keep(ZooSafariMarker::MarkerHit);
        keep(DrillDownMenu::source, DrillDownMenu::menuType);
        keep(EventHosts::openOpenWorld, EventHosts::openGarage, EventHosts::openSafari, EventHosts::openSchoolChapter,
             EventHosts::restartArrivalPopups, EventHosts::openAcademy, EventHosts::openSeasonalIntro,
             EventHosts::openBusParkingMenu);
        // SpecialEventSelectionScreen has variables in this call and in the one after it, so check
        // both before adding another.
        keep(SpecialEventSelectionScreen::openSeasonalEvent, SpecialEventSelectionScreen::openComboEvent,
             ToastManager::parkRoundSkipsFirst);
        keep(SpecialEventSelectionScreen::isUiActive, SpecialEventSelectionScreen::isDownloadingMap);
        // If code fills a map like these only when it finds it empty, going back to the starting
        // content makes it fill the map again in the next test. A test then can't pass merely
        // because an earlier one had already done the filling.
        keep(AnimalManager::stateConfig, AnimalAIFactory::idleStateMaps, AnimalAIFactory::restStateMaps);
        keep(ZooMissionFlow::running);
        keep(LongTripManager::UpdateSeatsCount);
        // An index that is counted up goes back too. If renderIndex started at 0 and a test raised
        // it to 5, the next test would count from 0 again and get the same results alone as in the
        // full run.
        keep(SeasonalEventCollectiblePickup::SeasonalCollectibleHit, SeasonalEventCollectiblePickup::renderIndex);
        keep(SeasonalMilestones::ClaimRewardUI);
        keep(SeasonalEventProgressBar::UpdateUI);
        keep(StuntSpecialEventLoader::timeOfThdayLoadingInt, StuntSpecialEventLoader::specialEventSource,
             FunLevelHud::handPointerDue);
        // The same last name can stand under several classes: curVehicleType is listed here for
        // GarageLikeCameraManager and further down for BaseGarage. Finding the last name somewhere
        // in the list therefore doesn't show that a variable is covered; compare the full name.
        keep(links::levelEndFraming, links::isReviveUpsellUp, GarageLikeCameraManager::curVehicleType);
        keep(CarCustomisationUI::OnDonerButtonPressed, CarCustomisationUI::OnCLearButtonPressed);
        keep(SpectrumSlider::updateUIForPurcahse);
        keep(links::isLevelEndScreenUp, links::isDecalUpsellUp, links::isNeonUpsellUp);
        keep(RemovedCarsRefund::countOfRefundedCars);
        // Restoring from a listener also undoes what TearDown and the fixture's destructor write.
        // Code at the end of a test body would come too early for those writes, and wouldn't run
        // at all after a failed ASSERT, which returns from the body.
        keep(BaseGarage::OnSetCategoryForFirstTime, BaseGarage::isGettingDestroyed, BaseGarage::curVehicleType,
             BaseGarage::SwitchToLastVisitedCar, BaseGarage::CarToView);
        keep(ChapterSelect::onButtonCLicked, ChapterSelect::DailyRewardSource);
        keep(ChapterUnlockPopup::chapterUnlocked);
        keep(PopCadenceHandler::NoPopupsPending, PopCadenceHandler::isWhatsNePopupEnabled);
        keep(RecommondedPopupHandler::isUIActive, RecommondedPopupHandler::ClosePopup);
        keep(Pause::inPause);
        keep(Settings::closedOver);
        keep(CharacterIntroSmb::animCounter);
        keep(VehicleCharacterSettings::bodyMeasured);
        keep(GameManager::levelEnd, GameManager::totalCoinsEarnedInThisLevel);
        // Some of these names return under other scopes: showDrivingPanel in LevelLink,
        // isIntroPageUp in UIManager, isRevivePanelActive in links. Each has its own entry, and a
        // test that replaces one has to choose the scope that the code it tests reads.
        keep(HudLink::steeringWheel, HudLink::showDrivingPanel, HudLink::showBrakeButton, HudLink::layOutControls,
             HudLink::releaseThrottle, HudLink::releaseBrake, HudLink::resetReverse, HudLink::pauseByBackKey,
             HudLink::isLevelStarted, HudLink::isAnyIntroVisibleOnScreen, HudLink::isEventListUp,
             HudLink::isIntroPageUp, HudLink::isPlayerNotDriving, HudLink::showSpeed, HudLink::showTimeLeft,
             HudLink::showHealth, HudLink::playDamageAnimation, HudLink::showCarCount, HudLink::updateHorn,
             HudLink::leaveCabinView, HudLink::resetOrbitalMode, HudLink::notice, HudLink::praise, HudLink::showVerdict,
             HudLink::hideNotice, HudLink::isNoticeUp, HudLink::isRevivePanelActive, HudLink::showRevivePanel,
             HudLink::showWin, HudLink::welcomeToSafari, HudLink::setLevelStarted);
        keep(GameData::levelWon, GameData::canPark);
        keep(LevelFlow::eventWon, LevelFlow::runTakesWayOn, LevelFlow::isRunsLevel);
        keep(LoadingScene::IsActive, LoadingScene::isLoadingSceneAdditive);
        keep(MapLoader::IsMiniMapEnabled);
        keep(MapMusic::DisableMusic, MapMusic::HandleAmbientMusic);
        keep(ShadowManager::OnNewShadowSettings);
        keep(SeasonsChanger::OnSeasonChanged);
        keep(MapLink::followCar, MapLink::showSmallMap, MapLink::isFullScreen, MapLink::openFullScreenMap,
             MapLink::closeFullScreenMap, MapLink::showSecondAnimalHint);
        keep(MainParker::EnablePointer);
        keep(AutomaticRespawn::CarIsNotStable, SpawnPointsHolder::onPlayerCarSpawned);
        keep(SafariMapLoader::onMiniMapLoaded, SafariMapLoader::onLoadFailed);
        // Static members can be named here without an object, but they have to be accessible: if
        // one is made private, this call stops compiling. Dropping the entry would make it build
        // again, but the value would then pass from test to test, so the class needs another way
        // to reset it.
        keep(UIManager::IsEscapePause, UIManager::IsWatchingVideoAd, UIManager::SeatBeltRuleEnabled,
             UIManager::isIntroPageUp, UIManager::isEventEndScreenUp, UIManager::isEventLossUp,
             UIManager::isEventIntroUp, UIManager::openSafariMissions, UIManager::markerRearmed,
             UIManager::exploreTheCitySource, UIManager::exploreSafariFromOpenWorldSource,
             UIManager::exploreOpenWorldFromSafariSource, UIManager::eventSelectSource);
        keep(links::openEventSelection, links::reinitGarage, links::garageCarAt, links::shownEventSelection,
             links::levelEndShownCar, links::reviveShownCar, links::levelEndCarUnlocked,
             links::levelEndShortfallClosed);
        keep(NotEnoughCoinUIHandlerPopup::itemNameForRbpFromStore);
        keep(SpecialOffer::IgnoreOfferEndTime, SpecialOffer::UseIapUpsellPopups, SpecialOffer::OnSpecialOfferDataReady);
        // One call may mix scopes, as here, where two variables come from ZivGameConstants and one
        // from SpecialOfferUIHandlerPopup.
        keep(ZivGameConstants::currentSpecialOfferCounter, ZivGameConstants::currentgarageIAPUpsellCount,
             SpecialOfferUIHandlerPopup::neighbours);
        keep(ZivSpecialOfferManager::specialOfferLoaded);
        keep(IAPUpsellManager::DisableUpsellUI, IAPUpsellManager::closedByPlayer, IAPUpsellManager::source,
             IAPUpsellManager::currentPack);
        keep(PauseStoreIAPUpsell::OnInitialised);
        keep(Store::backTo);
        keep(ZivIAPHelper::packsChanged, ZivIAPHelper::offerTerms);
        // These are static members, so assigning to Instance() in OnTestStart doesn't put them
        // back and they need this call. The copies are written first and the instance is replaced
        // after them.
        keep(BonusLevelHandler::autoDisplayChapterUI, BonusLevelHandler::currChapterName,
             BonusLevelHandler::currBonusLvlIndex);
        // Where an entry is a plain flag, writing it back runs none of the code that normally goes
        // with the change, so nothing is shown or hidden by it. Flag and objects agree again only
        // if the objects of the test before are gone by then.
        keep(DriveAndEarnChannels::OptInEvent, DriveAndEarnChannels::OptOutEvent,
             DriveAndEarnChannels::ContinueDrivingEvent, DriveAndEarnChannels::CloseDriveAndEarn,
             DriveAndEarnChannels::OpenDriveAndEarnPopup, DriveAndEarnChannels::SetPopupInteraction,
             DriveAndEarnPopup::Visible, DriveAndEarnReward::Visible);
        keep(FreeDrivePreviewTimer::RewardRBPCOunt);
        keep(MinimapUIHandler::hideEventHints);
        keep(HudFullScreenUiManager::reportOffTheCity);
        keep(MiniMapVariables::CanSetmarker, MiniMapVariables::isFullScreen, MiniMapVariables::isMarkerPresent,
             MiniMapVariables::isIconPressed, MiniMapVariables::Destination, MiniMapVariables::DrawNavigationOnStart,
             MiniMapVariables::lastMarkedPoint);
        keep(GameOver::CarToShow, GameOver::upsellBus, GameOver::openCarUpsellPopup);
        keep(InterimUpsell::useUpsellList);
        keep(RevivePanelUpsell::CarToShow);
        keep(GameOverVehicleUpsellManager::displaGameOveryUpsellVehicleList);
        keep(links::enableVipCarCamera, links::driveCrateCarOnLevelEnd);
        keep(CrateEvents::EventSource);
        keep(CrateSystemUIHandler::CheckCadence, CrateSystemUIHandler::autDailyRewards);
        keep(CrateOpenPopup::CrateTypeToReturn, CoinRewardWonPopup::RewardCollecting);
        keep(DailyRewardsUI::isDailyRewardClaimed, DailyRewardsUI::Buttonname);
        keep(RewardSystem::onInitialize);
        keep(links::scratchCardShortfall);
        keep(lastLessonStarGain);
        // A timer kept as a number goes back to its starting value, which need not be zero: one
        // that stood at 30 when the program started is at 30 again, however much time an earlier
        // test let pass.
        keep(ZivAdHelper::HasAskedForPermission, ZivAdHelper::OnRewardedVideoWatchedAction,
             ZivAdHelper::OnRewardedVideoWatched_Closed, ZivAdHelper::OnRewardedVideoClosed,
             ZivAdHelper::OnRewardedVideoWatchFailed, ZivAdHelper::OnRewardedVideo_NoAds,
             ZivAdHelper::OnRewardedVideo_NoInternet, ZivAdHelper::OnRewardedVideoEnded, ZivAdHelper::isAdSearchFailed,
             ZivAdHelper::isRewardedInterstitial, ZivAdHelper::isWatchedRVToClaimDailyReward,
             ZivAdHelper::OnInterstialAdClosed, ZivAdHelper::isInterstitalAdShowing, ZivAdHelper::interstitialTimer,
             ZivAdHelper::interstitialTimerFreeRewards, ZivAdHelper::RewardedVideoTypeForEvents,
             ZivAdHelper::InterestitialVideoTypeForEvents, ZivAdHelper::buttonNameForTHisInterestitial,
             ZivAdHelper::SetAutoSourceForGetAdsStatus, ZivAdHelper::AutoScourceDailyRewardVideo,
             ZivAdHelper::TimerType, ZivAdHelper::TimerValue, ZivAdHelper::ShownTime);
        keep(GAHelper::currentEvent, GAHelper::dictionaryOfParams);
        keep(ZivQuillocaching::quilloLoaded);
        // If an entry is a std::function that was empty at the start, it is empty again in each
        // test, and calling it throws std::bad_function_call unless the caller checks first. A
        // test that needs such a hook has to assign it itself and can't lean on one that an
        // earlier test left behind.
        keep(links::hasAdConsent, links::themeName, links::runningLevel, links::isRevivePanelActive,
             links::isEventWinShowing, links::resumeFromPause, links::dropGameOverBlocker,
             links::logFreeDriveVideoCount, links::dailyRewardSource, links::pendingMapDownload,
             links::pendingChapterDownloadSource, links::downloadedSizeText, links::carShownInGarage,
             links::policeDecalName, links::rearmAdBreakTimer, links::pauseAdBreakTimer, links::pauseAndResetAdBreak,
             links::isAdBreakShowing, links::minimapChoice, links::currentBonusLevel, links::playOpenedBonusLevel,
             links::runningEventName, links::comboStarsCollected, links::eventMenus, links::eventLevel,
             links::schoolTrip, links::endRefuelling, links::dailyRewardButton, links::forgetDailyRewardClaim,
             links::showFreeGiftAfterVideo);
        keep(AudioHooks::isLoadingScreenActive, AudioHooks::isEventMenuOpen, AudioHooks::isEventPopupOpen,
             AudioHooks::switchCarSounds, AudioHooks::switchAmbientMusic, AudioHooks::stopMapMusic);
        keep(GoogleCMPHandler::cmpConsent, GoogleCMPHandler::OnConsentInfoUpdateCallbackEvent);
        // GameConstants has a screenWidth too, kept in its own call. Restoring writes both
        // starting values and doesn't derive one from the other, so a test that changes one has to
        // change the other itself if they are meant to match.
        keep(DeviceSize::screenWidth, DeviceSize::devSize, DeviceSize::m_curAspectRatio);
        keep(Logger::logEnabled);
        keep(LanguageSelection::languageChangedScreen, LanguageSelection::finalised);
        // CoinBalance and RbpBalance are listed side by side, with HighlightTextValueAction and
        // HighlightIcon under both and an animation entry for each. When one class gains a
        // variable, look whether the other has it too.
        keep(CoinBalance::HighlightTextValueAction, CoinBalance::EnableCoinAddAnimation, CoinBalance::HighlightIcon,
             RbpBalance::HighlightTextValueAction, RbpBalance::EnableRbpAddAnimation, RbpBalance::HighlightIcon);
        keep(links::restartLevel, links::enableLevelAudio, links::setDriveSide, links::startContentUpdate);
        keep(ThemeController::OnThemeChanged);
        keep(links::playerCar, links::playerCarCamera, links::addCarPanelShown, links::hideGarageCarArrows,
             links::categoryOfButton, links::customisedCarDisplayName, links::setGarageFreeCamera,
             links::isComboLevelSelectUp, links::seasonalCollectiblesCollected, links::seasonalCrateLabel,
             links::crateEventSource, links::dismissNotEnoughPopup);
        keep(Timer::timeString);
        keep(CameraSwitcher::resetCamera, CameraSwitcher::SwitchbackToLAstCamera);
        keep(MyCarCamera::OnCameraChanged);
        keep(Orv::CarProfileSystem::CarProfileHandler::OnProfileChanged);
        keep(LevelLink::inLevel, LevelLink::isWaitingOrDriving, LevelLink::isRevivingOrWon, LevelLink::steersByWheel,
             LevelLink::noteCarContact, LevelLink::beginDriving, LevelLink::isParkingBox,
             LevelLink::hasCharacterSettings, LevelLink::carDoorOpened, LevelLink::boardingSide,
             LevelLink::eventHeadlights, LevelLink::levelCar, LevelLink::levelVehicle, LevelLink::engineStarted,
             LevelLink::showDrivingPanel, LevelLink::showCarName, LevelLink::toggleCustomCameraEditor,
             LevelLink::hideCustomCameraEditor, LevelLink::showCustomCameraHint, LevelLink::isOpenWorldGameOverShown);
        // A new call can go anywhere in this function, before or after this one, since all the
        // copies are taken in one go before any test has run.
        keep(Localisation::changed);
    }

    // Filled by keepAll and left unchanged afterwards. std::function hides the type of the
    // variable, so a single vector can hold entries for all of them. It also demands that the
    // lambdas be copyable, which rules out capturing a value that can only be moved.
    std::vector<std::function<void()>> restores_;
};

// Initialising this constant does the registering, before main and with no call from the test
// program; its value isn't read. GetInstance creates the UnitTest on first use, so the order of
// static initialisers among files doesn't matter. The object file must end up in the test program:
// taken from a static library, it may be dropped by the linker because nothing refers to it, and
// the tests would then share their state without any message.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRun);
    // Append has taken ownership of the listener, so googletest deletes it and no pointer to it is
    // kept here.
    return true;
}();

} // namespace
} // namespace kb
