/*
 * Leads from the home screen to the open world, the safari, the garage, the store and the smaller
 * menus. A door typically settles the shared event state, records the source for later reports and
 * then starts a scene or a menu. The ways into the open world meet in StartFreeModeScene, which
 * checks again that online content may be played and runs the drive. The Christmas route sets its
 * flags before that call because the call reads them. Safari bus parking has two routes: an intro
 * on the home screen when the pack can be read, or the park itself.
 */
#include "game/home/chapter_select.hpp"

#include "engine/core/scene.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/home/chapters.hpp"
#include "game/home/free_drive_sample_popup.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/rewards/crates/crate_popups.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/device/games_services.hpp"
#include "game/shell/menus/language_selection.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kChristmasBanner = "chapter_select_sreen_christams_banner";
// Counts as "day" until first written, so the first entry into the open world stores "night".
constexpr Saved<std::string> kLastSeasonalLight{"lastSeasonalLigtmode", "day"};
constexpr Saved<std::string> kEventToOffer{"upsellLoad"};
constexpr Saved<bool> kGarageSeen{"newGarageTag"};

// Sends two events, one for the tap on the banner and one for the resulting choice of free drive,
// each with its own source. withState adds the chapter state to the tap only; the choice carries
// it regardless. The level is one below the unlocked count, so 8 unlocked levels report 7.
void reportBanner(const LevelKind::Banner& banner, bool withState = false) {
    AnalyticsEvent(banner.tapEvent)
        .comboTag()
        .chapter()
        .shownOrTapped("drive")
        .add("count_session", SessionCounter.get())
        .add("level", ScoreManager::GetUnlockedLevels() - 1)
        .source(banner.tapSource)
        .addIf(withState, "chapter_state", "unlocked")
        .send();
    AnalyticsEvent("select_chapter")
        .comboTag()
        .add("content_name", "free_drive")
        .source(banner.choiceSource)
        .add("chapter_state", "unlocked")
        .send();
}

/// No event, and no first-use drive of the seasonal event, follows.
void forgetSpecialEvent() {
    ResetSpecialEventType();
    ResetSpecialEventSubType();
    seasonalEventState().spawnForSeasonalFtue = false;
}

/// Gives the source that it reported.
std::string reportGarageOpened() {
    // Read before the flag is set below; afterwards a first visit could no longer be told from
    // later ones. It selects the source, which the caller keeps as garageFromSource.
    const bool isFirstVisit = ftue_open_garage == 0;
    const std::string source = isFirstVisit ? "chapter_select_ftue_garage" : "chapter_select";
    if (isFirstVisit) {
        ftue_open_garage = 1;
        AnalyticsEvent("ftue_open_garage").add("tap", "tap").send();
    }
    AnalyticsEvent("open_garage").addIf(isFirstVisit, "ftue", "tap").source(source).send();
    AnalyticsEvent("tap_screen_button").comboTag().chapter().levelOrOne().source(source).button("garage").send();
    return source;
}

} // namespace

// The offer appears only when the open world is locked and the sample popup exists; in other cases
// the drive is started.
void ChapterSelect::OpenFreeDrive() {
    if (IsOpenWorldUnlocked() || !FreeDriveSamplePopup::instance)
        enterOpenWorld("home_screen");
    else
        FreeDriveSamplePopup::instance->OpenPopup();
}

// Returns whether the drive was asked for. Offline it shows the notice and changes nothing else,
// so the day and night turn isn't used up by a failed attempt.
bool ChapterSelect::enterOpenWorld(const std::string& source) {
    if (!mayPlayOnlineContent()) {
        NoInternetPopup->setActive(true);
        return false;
    }
    // Alternates between the two on successive entries: night, day, night and so on.
    kLastSeasonalLight = kLastSeasonalLight == "day" ? "night" : "day";
    StartFreeModeScene(FreeDriveStart::lightMode(), source);
    LastChapterPlayed = GetCurrentChapterName();
    return true;
}

// The mark for the way back is set only when the drive was really started, so a refusal for want
// of a connection leaves it as it was.
void ChapterSelect::OpenFreeDriveWithSource(const std::string& source) {
    if (enterOpenWorld(source)) specialEventState().IsBackToOpenWEorld = true;
}

// Also called directly through the event hooks, without enterOpenWorld, which is why it makes its
// own connection check. The sources and the light are stored before that check and so stay changed
// even when the drive is refused.
void ChapterSelect::StartFreeModeScene(FreeDriveModes lightMode, const std::string& source) {
    startLevelSource = source;
    OpenWorldUnlockMode = source;
    mode = static_cast<int>(lightMode);
    if (!mayPlayOnlineContent()) return NoInternetPopup->setActive(true);
    AnalyticsEvent("chapter_select").comboTag().leavePending();
    // A drive from the Christmas banner isn't reported here, because
    // DriveToOpenWorldForChristmasEvent sends its own report. The origin below names the banner
    // for the same case instead of the passed source.
    if (!specialEventState().christmasEventMarkerUpsellSchoosen) FreeDriveStart::reportChoice(lightMode, source);
    const FreeDriveStart::Origin origin{
        "home_screen", specialEventState().christmasEventMarkerUpsellSchoosen ? kChristmasBanner : source};
    run(FreeDriveStart::drive({.light = lightMode, .origin = origin}));
}

// The old event is forgotten first, and only then is the drive marked as coming from the seasonal
// intro.
void ChapterSelect::SeasonalEventLetsGo() {
    forgetSpecialEvent();
    specialEventState().startedFromSeasonEventIntro = true;
    enterOpenWorld("home_screen");
}

void ChapterSelect::OpenSeasonalEvent(const std::string& source) { EventProgrammes::seasonalIntroOpened(source); }

void ChapterSelect::DriveToOpenWorldForChristmasEvent() {
    // Both flags must be up before StartFreeModeScene, which reads the first to choose the origin
    // and to leave out its usual report.
    specialEventState().christmasEventMarkerUpsellSchoosen =
        specialEventState().christmasEventMarkerUpsellSchoosenBannerForFirebase = true;
    specialEventState().MarkerSource = kChristmasBanner;
    if (mayPlayOnlineContent()) {
        StartFreeModeScene(FreeDriveStart::lightMode(), "home_screen");
        isFreeDriveSampling = true;
    } else {
        ShowNoInternetPopup();
    }
    // The banner is a copy, so the source set on it below doesn't alter the row in the table. The
    // report is sent whether or not there was a connection.
    const EventKinds::Entry* hunts = EventKinds::find("christmas");
    LevelKind::Banner banner = hunts ? hunts->row().banner : LevelKind::Banner{};
    banner.choiceSource = kChristmasBanner;
    reportBanner(banner);
}

// Matches the event type against the offer of each level kind. Kinds without an offer are skipped
// before the comparison, and a type that matches none changes nothing and reports nothing.
void ChapterSelect::DriveNowInUpsell(const std::string& eventType) {
    for (const LevelKind& kind : levelKinds()) {
        const LevelKind::Banner& banner = kind.banner;
        if (!banner.offer || banner.offer != eventType) continue;
        kEventToOffer = eventType;
        if (banner.unlockMode) OpenWorldUnlockMode = banner.unlockMode;
        reportBanner(banner, banner.withState);
    }
}

// Forgets the previous event before loading. The source is kept in three places: the event state,
// the confirmation popup when the UI exists, and the load itself.
void ChapterSelect::OpenSafari(const std::string& source) {
    forgetSpecialEvent();
    AnalyticsEvent("select_chapter").comboTag().add("content_name", "safari").source(source).send();
    specialEventState().zoosafarisource = source;
    if (UIManager::ui) UIManager::ui->zoosafariConfirmationPopupSource = source;
    if (LevelDataManager::instance) LevelDataManager::instance->LoadSafari(source, LightMode::Day);
}

// Prefers the intro on the home screen, which needs the pack's list of events. The fallback
// inThePark notes the event to offer after the map has loaded and then opens the safari; it serves
// when the pack isn't cached, when no event could be offered, and as LoadScenes' last callback.
void ChapterSelect::loadSafariBusParking(const std::string& source) {
    const auto inThePark = [self = Ref<ChapterSelect>(this), source] {
        specialEventState().SAFARI_EVENT_LOADED_FROM = GameMode::GAME_MODE_NONE;
        specialEventState().EVENT_TO_LOAD_AFTER_MAP_LOAD = EventKinds::event("safari_bus_parking");
        if (self) self->OpenSafari(source);
    };
    if (!AssetBundleDownloadManager::IsSafariCached) return inThePark();
    // Reading the pack gives its list of events; the park itself is loaded only once one is played.
    AssetBundleDownloadManager::LoadScenes(
        SafariMapLoader::GetScenes(),
        [self = Ref<ChapterSelect>(this), source, inThePark] {
            // Reading the pack takes time, and the home screen may have been left by then; in that
            // case nothing more is done.
            if (!self) return;
            ResetSpecialEventSubType();
            // The safari type is set before the intro is asked for, and taken back when nothing
            // was offered, so that the park isn't entered with it still set.
            specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::SAFARI_EVENT;
            if (!self->ShowRandomSafariBusParkingLevel(source)) {
                specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE;
                inThePark();
            }
        },
        inThePark);
}

bool ChapterSelect::ShowRandomSafariBusParkingLevel(const std::string& source) {
    return EventIntros::openOnHome("safari_bus_parking", source);
}

// The garage is opened only from inside the action, so its flags and reports wait until a
// claimable daily reward has been seen to.
void ChapterSelect::OpenGarageFromChapterSelect() {
    DailyRewardSource = "garage";
    afterDailyReward([self = Ref<ChapterSelect>(this)] { self->run(self->OpenGarage()); });
}

// Waits for the end of the frame before it marks the origin and loads the scene.
// GarageFromChapterSelect is set on every route, while the four flags after it depend on
// GarageFrom: with its default, CHAPTER_SELECT, all four are false.
Routine ChapterSelect::OpenGarage() {
    forgetSpecialEvent();
    co_await endOfFrame();
    DailyRewardSource = "garage";
    GarageFromChapterSelect = true;
    GarageFromAcademyLevelSelect = GarageFrom == GameStates::ACADEMY_LEVEL_SELECT;
    GarageFromLevelSelect = GarageFrom == GameStates::LEVEL_SELECT;
    GarageFromStore = GarageFrom == GameStates::STORE;
    GarageFromLevelEnd = GarageFrom == GameStates::GAME_END;
    kGarageSeen = true;
    SourceForGA = "Chapter Select";
    garageFromSource = reportGarageOpened();
    gameState = GameStates::GARAGE;
    // Sets the flag when the bonus level was chosen and uses up that choice; it never clears the
    // flag here.
    if (std::exchange(isBonusLevelSelectedFromChapterUI, false)) GarageFromBonusLevelChapterSelect = true;
    SceneManager::load("Garage");
}

// The two events belong to the first opening only. Later openings go straight to the store and
// report nothing from here.
void ChapterSelect::OpenStore() {
    if (ftue_open_store == 0) {
        ftue_open_store = 1;
        AnalyticsEvent("ftue_open_store").comboTag().add("tap", "tap").leavePending();
        AnalyticsEvent("open_store")
            .comboTag()
            .chapter()
            .levelOrOne()
            .add("ftue", "tap")
            .source("chapter_select")
            .send();
    }
    openStore(StorePreference::SPECIAL_ACCESS, "chapter_select");
}

void ChapterSelect::OpenSettings() { openSettings("home", "chapter_select"); }

void ChapterSelect::OpenAchievement() {
    if (isInternetAvailable())
        GooglePlus::AchievementDashboard();
    else
        NoInternetPopup->setActive(true);
}

// The cast gives null when there is no current popup or when it is of another type, and the intro
// is then loaded as usual.
void ChapterSelect::BacktoIntro() {
    // While the crates are up, the back key misses the coins won instead.
    if (CrateSystemPopupManager::Exists())
        if (auto* coins = dynamic_cast<CoinRewardWonPopup*>(CrateSystemPopupManager::currentPopup.get()))
            return coins->OnClosePressed();
    gameState = GameStates::INTRO;
    SceneManager::load("Intro");
}

} // namespace kb
