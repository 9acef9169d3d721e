/*
 * Runs a bonus level from the choice of its vehicle to its results, and ties the bonus levels into
 * the rest of the game through function links. The level comes from the handler's current record.
 * Once the car is spawned, it is fitted with the camera rig and door sound that the win relies on:
 * the car stops, its door opens, the door cue starts the closing shot, and the results follow
 * after a delay. A loss goes to the results at once. registerBonusLevels has to run before the
 * links are called.
 */
#include "game/open_world/bonus_levels/bonus_level_flow.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/constants.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/score_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/bonus_levels/bonus_level_car.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/open_world/bonus_levels/bonus_level_hud.hpp"
#include "game/open_world/bonus_levels/bonus_level_start.hpp"
#include "game/open_world/bonus_levels/bonus_level_state.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/level_link.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

const std::optional<BonusLevelData>& current() { return BonusLevelHandler::Instance().CurrentBonusLeveData(); }

/// The closing shot plays for this long before the results.
constexpr float kClosingShotSeconds = 3;

} // namespace

void BonusLevelFlow::prepare() {
    LevelFlow::prepare();
    // A race's result belongs to that race alone: a wreck after an earlier win is a loss.
    isRaceWon = false;
    bonusLevelState().isBonusLevelDamage = false;
}

// An unnamed level gets the default bus silently, while a name that the catalogue lacks also logs
// a warning. A catalogue that isn't loaded yields an empty record, so it ends in the default bus
// too.
_DynamicCarProperties levelVehicleOrDefaultBus(const std::string& named) {
    const auto recordOf = [](const std::string& car) {
        return CarDynamicData::carDynamicData ? CarDynamicData::carDynamicData->GetCarProperties(car)
                                              : _DynamicCarProperties{};
    };
    _DynamicCarProperties record = named.empty() ? _DynamicCarProperties{} : recordOf(named);
    if (record._CarName.empty()) {
        // The default bus stands in, and the player's own choice of car is kept.
        if (!named.empty()) Log::warn("the level's car \"{}\" is not in the catalogue", named);
        record = recordOf(defaultBus);
        // The name is set by hand because the bus's own lookup may also come back empty, and the
        // spawn builds its template path from this name.
        record._CarName = defaultBus;
    }
    return record;
}

_DynamicCarProperties bonusLevelVehicle() {
    return levelVehicleOrDefaultBus(current() ? current()->carNameToLoad : "");
}

// The health goes with a car spawned from its template; the pack route is handed the name alone.
void spawnLevelVehicle(GameManager& level, const _DynamicCarProperties& record, int health) {
    if (record._IsAssetBundle) return level.spawnFromPack(record._CarName);
    level.spawn(Template::load("CarsPrefab/" + record._CarName), record, health);
}

void BonusLevelFlow::spawnCar() {
    const _DynamicCarProperties record = bonusLevelVehicle();
    spawnLevelVehicle(level_, record, healthOf(record));
}

// The car's own record plays no part: one fixed limit serves whichever vehicle the level names.
int BonusLevelFlow::healthOf(const _DynamicCarProperties& /*car*/) const { return SpecialEventMaxDamage; }

void fitBonusLevelRig(GameManager& level) {
    if (!level.myCar) return;
    Object& car = level.myCar->object();
    // A car that already carries a rig among its children isn't given a second one.
    if (!car.getInChildren<BonusLevelCar>()) Template::load(BonusLevelCar::kTemplate).instantiate(&car);
    // Every bonus car opens its door at the finish, which cues the closing shot.
    CarSounds& sounds = level.myCar->carSounds;
    // A door sound set on the car itself is kept. Otherwise the first audio source below the car
    // is taken, inactive ones included, and the rig goes on before this search so that its sources
    // can be found as well.
    if (!sounds.DoorOpenSound) sounds.DoorOpenSound = car.getInChildren<AudioSource>(Search::IncludeInactive);
}

void BonusLevelFlow::onCarSpawned() {
    LevelFlow::onCarSpawned();
    fitBonusLevelRig(level_);
}

void BonusLevelFlow::intro() {
    if (BonusLevelHud::instance) BonusLevelHud::instance->ShowIntro();
}

// The ended_ latch is shared with whileLost, so the first of the two to run settles the level and
// later calls of either do nothing.
void BonusLevelFlow::whileWon() {
    if (std::exchange(ended_, true)) return;
    // The two loss flags are cleared as the win is set, so no earlier loss stands beside it.
    gameOverByPedestrian = levelOverByTimeOver = false;
    Level_win_lose = true;
    HudLink::showWin();
    level_.stopCar();
    if (level_.myCar) {
        level_.myCar->UpdateDistance();
        level_.myCar->TirggerDoorOpen();
    }
    level_.currentGameState = GameManager::AllGameStates::OTHER;
    // The callback holds this flow by its bare pointer, so the flow must live until the closing
    // shot is over.
    level_.invoke("ShowBonusResults", kClosingShotSeconds, [this] { showResults(); });
}

void BonusLevelFlow::whileLost() {
    if (std::exchange(ended_, true)) return;
    // This flag outlasts the flow object; prepare clears it before the next bonus level.
    bonusLevelState().isBonusLevelDamage = true;
    showResults();
}

// Just a replay with a current level is handled here, by loading the same record again. Any other
// way onward answers Stay, and the test for a current level has to come before it is dereferenced.
LevelFlow::OnwardBy BonusLevelFlow::goOnward(Onward way) {
    if (way != Onward::Replay || !current()) return OnwardBy::Stay;
    loadBonusLevel(level_, *current());
    return OnwardBy::Taken;
}

void BonusLevelFlow::reportRespawn() {
    // Reads the level through the link that registerBonusLevels sets; with no current level it
    // yields an empty record instead of failing.
    const links::BonusLevel bonus = links::currentBonusLevel();
    reportFunLevelRespawn(currentLevelNo, bonus.index, bonus.name, CurrentCar.get());
}

namespace {

/// A bonus level's results are its own panels, and its wheel's reports name it. No instructor's notice shows.
class BonusLevelKind final : public EventKind {
public:
    static constexpr const char* name = "bonus_level";
    bool ownResultPanels() const override { return true; }
    bool notices() const override { return false; }
    const char* wheelReport() const override { return "display_interim_rightpanel_bonus"; }
};

// Registered by its address below, so it needs static storage to outlive the registration.
const BonusLevelKind kBonusLevelKind;

} // namespace

void registerBonusLevels() {
    defineEventKind(BonusLevelKind::name, &kBonusLevelKind);
    LevelFlow::define(BonusLevelKind::name, [](GameManager& level) { return std::make_unique<BonusLevelFlow>(level); });
    links::initBonusLevelData = [] { BonusLevelHandler::Instance().Init(); };
    links::currentBonusLevel = [] {
        const auto& level = current();
        if (!level) return links::BonusLevel{};
        return links::BonusLevel{.index = level->bonusLevelIndex,
                                 .name = level->bonusLevelName,
                                 .hasCollectible = level->isCollectibleAvailableInThisLevel,
                                 .totalCollectibles = level->totalCollectibles,
                                 .maximumPointsToEarn = level->maximumPointsToEarn,
                                 .carName = level->carNameToLoad};
    };
    // Starts the bonus level that the level just finished has opened, and tells the caller whether
    // it did. With level 5 played and level 6 unlocked, 6 is 5 + 1, so the handler is asked about
    // 6; a replay of level 3 at that point gives 6 against 4 and returns false.
    links::playOpenedBonusLevel = [](Component& host) {
        BonusLevelHandler& handler = BonusLevelHandler::Instance();
        const int unlocked = ScoreManager::GetUnlockedLevels();
        if (unlocked != currentLevelNo + 1 || !handler.IsBonusLevelAvailable(unlocked)) return false;
        // IsBonusLevelAvailable has just returned true, which it does only with a current level
        // set, so this dereference holds. Asking in the other order would read whatever level was
        // current before.
        const BonusLevelData& level = *handler.CurrentBonusLeveData();
        startLevelSource = "levelend";
        AnalyticsEvent("tap_levelend_bonus_next")
            .add("bonus_name", level.bonusLevelName)
            .add("bonus_level", level.bonusLevelIndex)
            .add("action", "next")
            .send();
        loadBonusLevel(host, level);
        return true;
    };
    LevelLink::carDoorOpened = [] {
        // The last step of the win's chain: the opened door starts the closing shot. A car without
        // the bonus rig has no shot to start.
        if (BonusLevelCar* car = BonusLevelCar::find()) car->StartBonusLevelEndCameraAnimation();
    };
}

} // namespace kb
