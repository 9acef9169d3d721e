/*
 * Starts, ends and reports a police chase. The usual path runs from an intro to LoadCopBustEvent,
 * which registers the chase's record and calls LoadEvent; that sets the run and the special
 * event's state, reports the start and leaves loadLevel to swap the old level for the map and the
 * chase's scene. CopBustFlow then steers the loaded level, and at its end shows results whose
 * stars and coins follow from the level manager's static end type. The steps share CopBustRun and
 * specialEventState(), so each must be filled before the step that reads it.
 */
#include "game/events/cop_bust/cop_bust_event.hpp"
#include "game/events/cop_bust/cop_bust_kind.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/core/event_kinds.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/links.hpp"
#include "game/data/named_enum.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/cop_bust/cop_bust_level.hpp"
#include "game/events/cop_bust/cop_bust_reports.hpp"
#include "game/events/cop_bust/cop_bust_screens.hpp"
#include "game/events/cop_bust/cop_bust_state.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/results/revive_popup.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/event_parameters.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;
using CopBust::CoPBustEndType;
using CopBust::CopBustLevelManager;

namespace {

// Only whether the key exists is tested, not its value; under another key text, players who have
// already started an event would be reported as first-timers again.
constexpr Saved<int> kFirstEventStart{"ftuestartlevelschooltrip", 0};
// Seconds of real time.
constexpr float kBeforeTheMap = 0.2f;

const CopBustEventDataCollection& collection() { return CopBustEventDataCollection::shipped(); }

/// The first start of a chase or a school trip reports it as the player's first.
void reportStart(const CopBustEventData& chase) {
    // Fills and sends either event with the same pairs. The first-time one leaves out the city and
    // the pause entry, so it cannot use up the pause flag before the ordinary start report reads
    // it.
    const auto report = [&chase](AnalyticsEvent& event, bool first) {
        event.comboTag()
            .add("content_name", "free_drive")
            .add("level", ScoreManager::GetUnlockedLevels() - 1)
            .add("opening_coin_balance", std::to_string(ScoreManager::GetCoinBalance()))
            .add("opening_bps_balance", ScoreManager::GetRBPBalance())
            .add("item_name", chase.playerCarName)
            .add("item_category", std::string(nameOf(CarDynamicData::find(chase.playerCarName)._CarCategory)))
            .add("event_level_type", "cop_bust")
            .add("gameplay", "event")
            .internet();
        if (!first && specialEventState().MarkerSource == "ingame_special_event_marker")
            event.add("city", specialEventState().eventCitySource);
        event.add("level_no", chase.eventId)
            .add("button_name", specialEventState().loadEventButtonName)
            .add("source_type", specialEventState().MarkerSource);
        const bool fromPause =
            !first && isOpenWorldEntryFromPause && !specialEventState().isFromSpecialEventDirectAcessPopup;
        // The entry from pause counts for one report: cleared here, it leaves the next start to
        // name startLevelSource.
        if (fromPause) isOpenWorldEntryFromPause = false;
        event.source(fromPause ? std::string("pause") : startLevelSource).send();
    };
    if (!kFirstEventStart.exists()) {
        // Saved before sending, so the first-start report goes out once; the ordinary start report
        // follows in either case.
        kFirstEventStart = 1;
        AnalyticsEvent first("ftue_start_level");
        report(first, true);
    }
    AnalyticsEvent start("start_level");
    report(start, false);
}

/// The map, then the chase over it.
Routine loadLevel(MapConfig map, std::string scene) {
    // The routine is detached and runs on after LoadEvent has returned, which is why it holds its
    // own copies of the map and the scene's name.
    co_await realSeconds(kBeforeTheMap);
    CurrentCarCategory = std::string("CAR");
    if (GameManager* level = GameManager::gameManager.get()) {
        // The car is reached through the level, so it has to go first.
        if (level->myCar) level->myCar->object().destroy();
        level->object().destroy();
    }
    // A chase is played in the free-drive mode; the special event kind that LoadEvent has started
    // is what marks it as a chase.
    gameMode = GameMode::FREE_DRIVE;
    // The map comes before the chase's scene, which is added over it.
    MapLoader::LoadMap(map, CopBustEventLoader::lightMode);
    SceneManager::loadAdditive(scene);
}

// Static, so it can be read without a level manager at hand. CopBustLevelEnd sets it before it
// triggers the end screen.
CoPBustEndType endType() { return CopBustLevelManager::coPBustEndType; }

/// Plays a chase in its police car against its suspect; it cannot be lost by damage, only by the suspect's escape.
class CopBustFlow : public LevelFlow {
public:
    explicit CopBustFlow(GameManager& level) : LevelFlow(level) {}

    void prepare() override {
        LevelFlow::prepare();
        // Set after the base's preparation, so that the chase's id is the number that stands.
        level_.thisLevelNumber = chaseUnderWay();
        // The first chase ever starts with the siren on; the HUD sounds it as it shows the controls.
        static constexpr Saved<int> kSirenFirstChase{"ftue_copbust_siren", 0};
        if (!kSirenFirstChase.exists()) {
            kSirenFirstChase = 1;
            isSirenOn = true;
        }
    }
    void spawnCar() override {
        // LoadEvent puts the chase's own car in CarToLoad; a chase that names none gets the kind's
        // default police car.
        level_.InstantiateVehicle(specialEventState().CarToLoad.empty() ? std::string(copbustCar)
                                                                        : specialEventState().CarToLoad);
    }
    /// No spots: the chase's own manager starts it once the countdown is over.
    void begin() override {
        level_.LoadHUDScene();
        MapLoader::LoadMiniMap();
    }
    /// The police car takes no damage: a ram only sounds.
    bool handleContact(Object& /*other*/) override {
        if (level_.myCar && level_.myCar->carSounds.CrashSound) level_.myCar->carSounds.CrashSound->play();
        return true;
    }
    void showResults() override {
        // Only a bust wins: NONE goes to the loss screen along with ESCAPED.
        if (endType() == CoPBustEndType::BUSTED)
            CopBustScreens::ShowCopBustEventWinInterim();
        else
            CopBustScreens::ShowCopBustEventLevelLoss();
    }
    // A chase offers no revive at this point and goes straight to its loss results.
    void openRevive() override { CopBustScreens::ShowCopBustEventLevelLoss(); }
    void addResultsPairs(AnalyticsEvent& event, ResultsReport report, int reward,
                         std::string_view placement) const override {
        // The report of an offered car being driven gets the base's pairs alone. The others lead
        // with the balances and the chase, and the multiplier's also says how the chase ended.
        if (report != ResultsReport::OfferedCarDriven) {
            addClosingBalances(event);
            event.chapter().add("event_level_type", "cop_bust").add("level_no", chaseUnderWay());
            if (report == ResultsReport::MultiplierShown)
                event.add("end_reason", endType() == CoPBustEndType::BUSTED ? "win" : "lose");
        }
        LevelFlow::addResultsPairs(event, report, reward, placement);
    }
    OnwardBy goOnward(Onward way) override {
        switch (way) {
        case Onward::LevelList: return listTheEvents();
        // Opens the intro of the next chase rather than loading it; the player may still turn it
        // down.
        case Onward::Next: CopBustScreens::LaunchCopBustLevel("interim_screen"); return OnwardBy::Taken;
        case Onward::Replay: break;
        }
        // A replay names the chase under way, because NextCopBustLevel has already moved on once a
        // chase has ended. It calls LoadEvent directly, so the level reads the record registered
        // at the earlier start.
        const bool fromPause = SceneManager::isLoaded("Pause");
        // Must precede LoadEvent, whose start report sends MarkerSource as its source type.
        if (fromPause) specialEventState().MarkerSource = "cop_bust_pause_replay";
        return CopBustEventLoader::LoadEvent(chaseUnderWay(), fromPause ? "restart_button" : "interim_screen")
                   ? OnwardBy::Taken
                   : OnwardBy::Stay;
    }

private:
    /// The level goes, and the chase with it, unless another chase has loaded since.
    LevelRun<CopBustRun>::Lease run_;
};

/// The results of a chase over its level, with its stars and coins.
void showResults(const char* endReason) {
    // Stars and coins are stored before the screen is made, so they stand even if no screen comes
    // up.
    const int stars = CopBustEventResult::CalculateStars();
    currentStarCount = stars;
    rewardedCoinsEarned = specialEventState().OpenWorldEventsCoinEarned =
        CopBustEventResult::CalculateTotalReward(stars);
    // True after an escape too; endType() is what tells the two ends apart.
    Level_win_lose = true;
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar)
        level->myCar->ToggleVehicleAudio(false);
    if (UIManager::ui) UIManager::ui->HideOnScreenUI();
    if (CopBustLevelManager::instance && CopBustLevelManager::instance->distanceInfo)
        CopBustLevelManager::instance->distanceInfo->Hide();
    SpecialEventInterimScreen* screen = SpecialEventInterimScreen::show(CopBust::CopBustWinUI::kTemplate, endReason);
    if (!screen) return;
    // One star for an escape is no praise.
    if (endType() != CoPBustEndType::BUSTED && screen->LevelStatusText)
        screen->LevelStatusText->setKey("CopBust.Escaped.Praise");
    // Both lines show the same sum, the coins stored above.
    if (const auto* lines = screen->object().get<CopBust::CopBustWinUI>())
        for (const Ref<ui::Text>& coins : {lines->challengeRewardText, lines->copBustFinalFareText})
            if (coins) coins->setNumber(specialEventState().OpenWorldEventsCoinEarned);
}

} // namespace

// Any end but a bust, NONE included, counts as 1 star.
int CopBustEventResult::CalculateStars() { return keepCountedStars(endType() == CoPBustEndType::BUSTED ? 3 : 1); }

int CopBustEventResult::CalculateTotalReward(int /*starCount*/) {
    // Stars less one is the index: a bust gives 3, so entry 2 pays 300; otherwise 1 star, so entry
    // 0 pays 150.
    return CopBustEventData::RewardCoins[static_cast<size_t>(CalculateStars() - 1)];
}

int CopBustEventResult::CalculateBaseReward(int starCount) {
    // Goes by the stars it is given, not by the chase's end. Counts outside 1 to 3 pay 0, and so
    // does 2, whose entry is 0.
    if (starCount < 1 || starCount > std::ssize(CopBustEventData::RewardCoins)) return 0;
    return CopBustEventData::RewardCoins[static_cast<size_t>(starCount - 1)];
}

bool CopBustEventLoader::LoadEvent(int eventId, const std::string& /*source*/) {
    const CopBustEventData* chase = collection().GetData(eventId);
    // Nothing has been changed yet, so an unknown id leaves the current level and run as they
    // were.
    if (!chase) return false;
    CopBustRun::start(eventId);
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    ResetSpecialEventSubType();
    StartSpecialEventKind(CopBustKind::name);
    specialEventState().CarToLoad = chase->playerCarName;
    reportStart(*chase);
    runDetached(loadLevel(chase->map, chase->sceneName));
    if (UIManager* hud = UIManager::ui.get()) setActiveIfAny(hud->specialEventDirectAcessPopup, false);
    // This is still the old level's car: loadLevel waits before it destroys anything.
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar) level->myCar->StartVehicle();
    return true;
}

namespace CopBustScreens {

void LoadCopBustLevel(const std::string& /*source*/) { CopBustIntro::COpBustIntro(NextCopBustLevel); }

void LaunchCopBustLevel(const std::string& source) {
    // Both sources are kept in the run, made here if there is none: LoadCopBustEvent reads
    // startSource, and RejectCopBustEvent reads introSource.
    CopBustRun& run = CopBustRun::ensure();
    run.introSource = run.startSource = source;
    CopBustIntro::COpBustIntro(NextCopBustLevel);
}

void LoadCopBustEvent(int eventId) {
    const CopBustEventData* chase = collection().GetData(eventId);
    if (!chase) return;
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar) level->myCar->StartVehicle();
    if (UIManager::ui) UIManager::ui->ToggleOnScreenUIPanel(true);
    auto result = std::make_shared<EventResultOf<CopBustEventResult>>();
    auto manager = std::make_shared<CopBustEventManager>(*chase, result);
    // Registered before loading, because the chase's level takes its suspect's car and health from
    // the registered record.
    CopBustEventRegisterManager::instance().RegisterEvent(manager);
    manager->Init();
    CopBustEventLoader::LoadEvent(eventId, CopBustRun::ensure().startSource);
}

void LoadNextCopBustEvent(int eventId) {
    // Takes the ids to run from 1 without gaps: with 5 chases, 4 leads to 5, and 5 gives 6, past
    // the count, so back to 1.
    const int next = eventId + 1 > std::ssize(collection().LevelsData()) ? 1 : eventId + 1;
    // Set first, since LoadCopBustEvent hands it on to LoadEvent.
    CopBustRun::ensure().startSource = "menu";
    LoadCopBustEvent(next);
}

/// From the end of a chase, back to free drive; from the intro, the car back on the road and the ad break going on.
void RejectCopBustEvent(int eventId) {
    UIManager* hud = UIManager::ui.get();
    // The results screen is tested first; the intro's panel is closed and the ad timer resumed
    // only when no results are showing.
    if (hud && SpecialEventInterimScreen::IsActive()) {
        hud->BackToOPenWorld(endType() == CoPBustEndType::ESCAPED ? "copbust_revive" : "copbust_end_screen");
    } else if (CopBustIntro::instance) {
        setActiveIfAny(CopBustIntro::instance->copBustIntroPanel, false);
        links::pauseAdBreakTimer(false);
    }
    Time::setScale(1);
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar)
        level->myCar->ToggleVehicleAudio(true, false);
    if (hud) hud->run(hud->RejectRestartVehicle());
    // Sent before the run may be ended, as the run holds introSource. ensure() also guarantees the
    // run that the test below dereferences.
    ZivFirebaseEventsManager::DisplayLevelIntroCopBust("tap", "later", eventId, CopBustRun::ensure().introSource);
    // Turned down before it loaded, the chase is over; one that was played ends with its level.
    if (CopBustRun::current()->eventId == 0) CopBustRun::end();
}

void ShowCopBustEventWinInterim() { showResults("win"); }
void ShowCopBustEventLevelLoss() { showResults("lose"); }

} // namespace CopBustScreens

void registerCopBust() {
    EventKinds::add<CopBustKind>();
    registerCopBustData();
    // The chase is looked up when a report asks for its value, not once at registration.
    defineEventParameter(ChaseLevel, "level_no", [](const EventReport&) -> AnalyticsValue { return chaseUnderWay(); });
    LevelFlow::define(CopBustKind::name, [](GameManager& level) { return std::make_unique<CopBustFlow>(level); });
    EventIntros::define(CopBustKind::name, [](const std::string& source, auto closed) {
        CopBustScreens::LaunchCopBustLevel(source);
        // Called at once, with whether the intro came up, and not when the player leaves it.
        if (closed) closed(CopBustIntro::isShowing());
    });
}

} // namespace kb
