/*
 * Supplies the default steps of a level, which are a lesson's, and picks the flow for each run.
 * `forCurrentRun` looks up the running kind's name in a registry that `define` fills, and falls
 * back to the plain `LevelFlow`. The steps hold no state of their own beyond `level_`: they act on
 * that level, the HUD and the shared character settings. The free functions lead callers to the
 * running level's flow, so that overrides apply, and give the lesson's answer when no level is
 * running.
 */
#include "game/level/level_flow.hpp"

#include "engine/core/scene.hpp"

#include "game/data/car_rules.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <map>
#include <string>

namespace kb {

using namespace ZivGameConstants;

namespace {

// Null when there are no character settings or they hold no manager, so callers test it before
// use.
InGameCharacterSettings* passengers() {
    return VehicleCharacterSettings::instance ? VehicleCharacterSettings::instance->_characterManager.get() : nullptr;
}

// A local static is built on first use, so `define` works even from another file's static
// initialisers. `std::less<>` lets a `string_view` be looked up without making a string.
std::map<std::string, LevelFlow::Factory, std::less<>>& factories() {
    static std::map<std::string, LevelFlow::Factory, std::less<>> byKind;
    return byKind;
}

/// What the running kind's row adds to that report of its results.
void addRowResultsPairs(AnalyticsEvent& event, LevelFlow::ResultsReport report, int reward,
                        std::string_view placement) {
    using Report = LevelFlow::ResultsReport;
    const LevelKind::Analytics& kind = runningKind().analytics;
    const LevelKind::Analytics::Multiplier& multiplier = kind.multiplier;
    // The order must match the enumerators of `ResultsReport`, since the report's value is the
    // index: `MultiplierClaim` is 2 and picks `claimed`. A new report needs its row at the same
    // place.
    const EventParameterList rows[] = {multiplier.shown, multiplier.tapped, multiplier.claimed, multiplier.watched,
                                       kind.driveNow};
    const EventParameterList own = rows[static_cast<int>(report)];
    event.add(runningEventParameters(own, placement, reward));
    // The coins go in by this name only for a kind whose row asks for it, and only on the claim.
    if (report == Report::MultiplierClaim) event.addIf(multiplier.claimCountsEarned, "count_earn_coins", reward);
    // Without a report of its own, the video's unlock names its placement.
    if (report == Report::MultiplierUnlocked && own.empty()) event.add("type", std::string(placement));
}

} // namespace

std::unique_ptr<LevelFlow> LevelFlow::forCurrentRun(GameManager& level) {
    const auto factory = factories().find(std::string_view(runningKind().name));
    return factory != factories().end() ? factory->second(level) : std::make_unique<LevelFlow>(level);
}

// A second definition for a name replaces the first. Only the registry changes, so a flow that has
// already been made runs on as it was.
void LevelFlow::define(std::string_view kind, Factory factory) {
    if (factory)
        factories().insert_or_assign(std::string(kind), std::move(factory));
    else if (const auto defined = factories().find(kind); defined != factories().end())
        factories().erase(defined);
}

void LevelFlow::addRunningResultsPairs(AnalyticsEvent& event, ResultsReport report, int reward,
                                       std::string_view placement) {
    // Going through the virtual call lets a subclass add pairs from its level's state; without a
    // level, only the kind's row is left to read.
    if (const GameManager* level = GameManager::gameManager.get())
        return level->flow().addResultsPairs(event, report, reward, placement);
    addRowResultsPairs(event, report, reward, placement);
}

void LevelFlow::addResultsPairs(AnalyticsEvent& event, ResultsReport report, int reward,
                                std::string_view placement) const {
    addRowResultsPairs(event, report, reward, placement);
}

void LevelFlow::prepare() {
    if (LevelDataManager::instance) LevelDataManager::instance->LoadTrafficLightScene();
}

void LevelFlow::spawnCar() { level_.InstantiateCurrentSelectedVehicle(); }

// In school mode every car has the same full health, whatever its own properties say.
// `fallbackHealthOf` makes no such exception.
int LevelFlow::healthOf(const _DynamicCarProperties& car) const {
    return gameMode == GameMode::School ? SchoolDutyMaxDamage.get() : car._Health();
}

int LevelFlow::fallbackHealthOf(const _DynamicCarProperties& car) const { return car._Health(); }

void LevelFlow::onCarSpawned() { VehicleCharacterSettings::InstantiateCharacter(); }

void LevelFlow::begin() {
    level_.InitCheckpoints();
    startRoutes();
    level_.LoadHUDScene();
    MapLoader::LoadMiniMap();
    ZivFireBaseHelper::UserProperty(nameOf(gameMode.get()), std::to_string(level_.thisLevelNumber));
}

void LevelFlow::startRoutes() {
    constexpr float kAfterStart = 2;
    // A kind without routes schedules nothing. The delayed call captures nothing, so it does not
    // depend on this flow still existing.
    if (!runningKind().own().routes()) return;
    level_.invoke("SetupDynamicArrow", kAfterStart, [] { links::initRouteNavigation(); });
}

void LevelFlow::start() {
    HudLink::showDrivingPanel(true);
    if (level_.myCar) level_.myCar->activeControl = true;
}

namespace {
constexpr auto kLessonResults = "InterimScreen";
}

void LevelFlow::showResults() { SceneManager::load(kLessonResults); }

void showLevelResults() {
    if (GameManager::gameManager)
        GameManager::gameManager->flow().showResults();
    else
        SceneManager::load(kLessonResults);
}

// The way asked for makes no difference here: replay, next and level list all get the same answer,
// decided by whether the game mode has a chapter.
LevelFlow::OnwardBy LevelFlow::goOnward(Onward /*way*/) {
    return ChapterConfig::find(gameMode) ? OnwardBy::Lesson : OnwardBy::Stay;
}

bool runOfLevelsTakes(LevelFlow::Onward way) { return LevelFlow::runTakesWayOn(way); }

bool isRunOfLevelsLevel() { return LevelFlow::isRunsLevel(); }

LevelFlow::OnwardBy goOnwardFromLevel(LevelFlow::Onward way) {
    // A run of levels is asked first, but never about a replay, which stays with the level's own
    // kind. The link may already have moved the player by the time it returns true, so nothing
    // more is done then.
    if (way != LevelFlow::Onward::Replay && runOfLevelsTakes(way)) return LevelFlow::OnwardBy::Taken;
    return GameManager::gameManager ? GameManager::gameManager->flow().goOnward(way) : LevelFlow::OnwardBy::Lesson;
}

void LevelFlow::reportRespawn() {}

void LevelFlow::whileWon() { level_.bookLessonWin(); }

void LevelFlow::bookEventStars(int stars) {
    // Stored before the event is raised, so that a listener reading `currentStarCount` finds the
    // new stars.
    currentStarCount = stars;
    eventWon.raise(stars);
}

void LevelFlow::whileLost() { level_.offerRevive(); }

void LevelFlow::openRevive() { HudLink::showRevivePanel(); }

void LevelFlow::sendPassengersTo(PSCharacterAnimationSettings& stop) {
    InGameCharacterSettings* group = passengers();
    if (!group) return;
    // At a second entry spot the group goes back to its initial positions before it is given the
    // new entry position.
    if (stop.isSecondEntrySpot) group->returnToInitialPositions();
    group->setEntryPositionFromParking(stop.EntryExitPos());
}

void LevelFlow::pickUpPassengers() {
    if (VehicleCharacterSettings::instance) VehicleCharacterSettings::instance->StartCharacterParkingEntryAnim();
}

void LevelFlow::dropOffPassengers() {
    if (VehicleCharacterSettings::instance) VehicleCharacterSettings::instance->StartCharacterExitAnim();
}

bool LevelFlow::isWonAtLastSpot() const {
    // The sound check on the car's name serves as the test for a bus.
    const bool isBus = level_.curCar && IsNewSoundChangesEnabledForCurrentCar(level_.curCar->carName);
    // Only a bus with passengers can delay the win: it waits until `exitCompleted` is set. Any
    // other car, or a bus with no passenger group, wins at once.
    return !isBus || !passengers() || passengers()->exitCompleted;
}

void LevelFlow::showHit() { HudLink::playDamageAnimation(); }

void LevelFlow::quickWin() {
    // For an event only the state is set, and `Winthegame` is not called.
    if (runningKind().isEvent())
        level_.currentGameState = GameManager::AllGameStates::GAMEWIN;
    else
        level_.Winthegame();
}

} // namespace kb
