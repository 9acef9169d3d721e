/*
 * Works out the stars and pay of an academy drive, keeps the academy's record, and opens its level
 * list and its levels. Results are computed from the running level and the shared event state, so
 * they must be asked for while that level still stands. LoadEvent first checks that a start is
 * allowed, then fills the shared state that the flow reads later, puts the player in a permitted
 * bus and starts the load.
 */
#include "game/events/driving_rules/driving_rules_loader.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/screens.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/core/event_loading.hpp"
#include "game/events/core/parking/parking_state.hpp"
#include "game/events/driving_rules/driving_rules_data.hpp"
#include "game/events/driving_rules/driving_rules_kind.hpp"
#include "game/events/driving_rules/driving_rules_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <algorithm>

namespace kb {

using namespace ZivGameConstants;

// mCurrentDamage holds the lives left, not those lost: 3 with a maxDamage of 5 means two lost.
// Without a level both are 0, so no life counts as lost, while broken rules still come from the
// event state.
DrivingRulesEventResult::Outcome DrivingRulesEventResult::outcome() {
    const GameManager* level = GameManager::gameManager.get();
    return {level ? level->mCurrentDamage : 0, level ? level->maxDamage : 0, specialEventState().noOfRulesNotFollowed};
}

// Three stars need nothing lost and nothing broken. A count equal to its limit still gives two:
// with both limits at 2, two lives and two rules make 2 stars, and a third of either makes 1.
int DrivingRulesEventResult::stars(const Outcome& drive) {
    const int lost = std::abs(drive.health - drive.fullHealth);
    if (lost == 0 && drive.rulesBroken == 0) return 3;
    return lost > drivingRulesState().DamageCountForStarInAcademy ||
                   drive.rulesBroken > drivingRulesState().RulesCountForStarInAcademy
               ? 1
               : 2;
}

// The penalties come off the base for the stars, and the result stops at 0. Were the base 100, a
// life 20 and a rule 30, two lives and one rule would leave 100 - 40 - 30 = 30, and two lives and
// three rules would pay 0.
int DrivingRulesEventResult::total(int starCount, const Outcome& drive) {
    const int damage = DrivingRulesDamagePenalty * std::max(drive.fullHealth - drive.health, 0);
    const int rules = Driving_Rules_Penalty * std::max(drive.rulesBroken, 0);
    return std::max(CalculateBaseReward(starCount) - damage - rules, 0);
}

int DrivingRulesEventResult::CalculateStars() { return keepCountedStars(stars(outcome())); }

int DrivingRulesEventResult::CalculateBaseReward(int starCount) {
    if (Driving_Rules_Reward.empty()) return 0;
    // Stars count from 1 and the table from 0. With three entries, 0 stars read index 0, 2 read
    // index 1 and 5 read index 2. The empty table must be ruled out first, as clamp needs an upper
    // bound of at least 1.
    return Driving_Rules_Reward[std::clamp(starCount, 1, static_cast<int>(Driving_Rules_Reward.size())) - 1];
}

int DrivingRulesEventResult::LostRewardBecauseOfDamage() {
    const Outcome drive = outcome();
    return DrivingRulesDamagePenalty * std::max(drive.fullHealth - drive.health, 0);
}

int DrivingRulesEventResult::LostRewardBecauseOfRules() {
    return Driving_Rules_Penalty * std::max(outcome().rulesBroken, 0);
}

int DrivingRulesEventResult::CalculateTotalReward(int starCount) {
    // Overwrites the stored sum instead of adding to it, so asking twice about the same drive does
    // not double the coins.
    specialEventState().OpenWorldEventsCoinEarned = total(starCount, outcome());
    return specialEventState().OpenWorldEventsCoinEarned;
}

DrivingRulesEventRegisterManager& DrivingRulesEventRegisterManager::Instance() {
    static DrivingRulesEventRegisterManager manager;
    return manager;
}

DrivingRulesEventRegisterManager::DrivingRulesEventRegisterManager()
    : collection_(DrivingRulesEventDataCollection::shipped()), progression_("Academy", "welcomPopupShown") {
    reload();
}

void DrivingRulesEventRegisterManager::reload() { progression_.TryLoadingProgression(GetMaxLevels()); }

void DrivingRulesEventRegisterManager::migrateStuntKeys() {
    constexpr const char* kOldKeys[] = {"PreviousSportsLevel", "PreviousMedalLevel",   "PreviousBalloonLevel",
                                        "PreviousBunLevel",    "PreviousHotDogLevel",  "PreviousPartyLevel",
                                        "PreviousPizzaLevel",  "PreviousPopCornLevel", "PreviousSandwitchLevel",
                                        "PreviousRampLevel"};
    constexpr Saved<int> kMigrated{"NewRefactoredStundSpecialEvent", 0};
    // The marker's existence counts, not its value, so the old keys are erased once although this
    // runs each time the list is opened.
    if (kMigrated.exists()) return;
    kMigrated = 1;
    for (const char* key : kOldKeys) store::erase(key);
}

void DrivingRulesEventLoader::ResetVehicleToBus() {
    const std::string car = CurrentCar;
    const auto allowed = [](const std::string& name) {
        return isAacademyAllowedBus(CarDynamicData::find(name)._CarCategory, name);
    };
    if (allowed(car)) return;
    // The tried car is about to be replaced, so its test drive ends: its played count returns to 0
    // and its videos to the catalogue's number.
    if (isTestDriving) {
        keys::testDriveLevelsPlayed(car) = 0;
        keys::testDriveVideosLeft(car) = CarDynamicData::find(car)._TestDriveAdsValue;
        keys::testDriveCarSelected = false;
        isTestDriving = false;
    }
    // Reached only when the car must be swapped, so that DrivingRulesFlow::start shows the bus
    // hint again.
    isDrivingBusFtueShown = false;
    const std::string kept = LastupdatedAcademyBus;
    const CarDynamicData* catalogue = CarDynamicData::carDynamicData.get();
    // The tests stop at the first failure, so an empty name or a missing catalogue leads to no
    // lookup, and defaultBus is used instead.
    const bool keptUsable = !kept.empty() && catalogue && catalogue->IsCarUnlocked(kept) && allowed(kept);
    SetCurrentVehicle(keptUsable ? kept : std::string(defaultBus));
}

void LoadDrivingRulesScene(const std::string& source) {
    DrivingRulesEventRegisterManager::migrateStuntKeys();
    drivingRulesState().drivingRulesLevelSelectSource = startLevelSource = source;
    gameState = GameStates::ACADEMY_LEVEL_SELECT;
    SceneManager::load(kDrivingRulesLevelSelect);
}

void ShowDrivingRulesLevelSelect(const std::string& source) {
    // A run of levels offers its own list instead.
    if (runOfLevelsTakes(LevelFlow::Onward::LevelList)) return;
    std::string from = source;
    const GameManager* level = GameManager::gameManager.get();
    if (level && level->currentGameState == GameManager::AllGameStates::INGAME) {
        // The school levels' menu in town leads back to the drive as the town's own ways in do, whichever way in
        // was taken last.
        const bool inTown = source == "school_level_lists" && gameMode == GameMode::FREE_DRIVE;
        if (source == "ow_eventlist" || source == "ow_marker" || inTown) AcedemyOpenedFrom = GameStates::GAME_PLAY;
        if (source == "ow_eventlist" || source == "safari_eventlist")
            from = startLevelSource = ZivFirebaseEventsManager::EventIconSource();
        const bool fromList = specialEventState().MarkerSource == "special_event_in_game_button" ||
                              specialEventState().MarkerSource == "ingame_special_event_list_popup";
        // These reports must go out before LoadDrivingRulesScene, which overwrites the
        // startLevelSource given to EndLevel. For a MarkerSource of "auto" the reason is "auto"
        // while Pause is loaded and "event_icon_academy" otherwise.
        if (fromList || specialEventState().MarkerSource == "auto") {
            if (fromList) startLevelSource = ZivFirebaseEventsManager::EventIconSource();
            const std::string reason =
                SceneManager::isLoaded("Pause") ? specialEventState().MarkerSource : std::string("event_icon_academy");
            ZivFirebaseEventsManager::LogBreakableEvent();
            ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(reason);
            ZivFirebaseEventsManager::EndLevel(startLevelSource, {}, reason);
        }
    }
    LoadDrivingRulesScene(from);
    Log::info("Show level select for the Driving Rules");
}

// Both refusals come before the first write here, so false leaves this state as it was. True means
// the load was started, not that the level is ready.
bool DrivingRulesEventLoader::LoadEvent(int eventId, int levelNo, const std::string& source) {
    if (!mayStartEvent()) return false;
    const auto& collection = DrivingRulesEventRegisterManager::Instance().DrivingRuleEventData();
    const DrivingRulesEventData::Level* level = collection.levelToStart(eventId, levelNo);
    if (!level) return false;
    const DrivingRulesEventData* event = collection.GetData(eventId);
    // Only now that the load goes ahead, so that a refused one leaves the stars of the level played where they were.
    specialEventState().eventIdToLoadForDrivingRulesEventId = eventId;
    parkingState().busParkingTimeUp = isSchoolTripLevelEndTestDRive = false;
    specialEventState().CurrentSessionFirstPlay = 1;
    // These totals live in shared state that outlasts a level, so without the reset they would
    // carry over.
    specialEventState().TotalCollectibleCollected = 0;
    specialEventState().DamageCountToFirebase = 0;
    drivingRulesState().drivingRulesEventId = eventId;
    drivingRulesState().specialEventSource = source;
    gameMode = GameMode::FREE_DRIVE;
    specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT;
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    ResetSpecialEventSubType();
    StartSpecialEventKind(DrivingRulesKind::name);
    DrivingRulesEventControlData = event;

    drivingRulesState().DriveingRuleslevelToLoad = level->levelToLoad;
    specialEventState().SpecialEventType = event->levelType;
    specialEventState().MaximumLevelInTheSpecialEventType = event->noOfLevelsInThisLevelType;
    specialEventState().SpecialEventIntroLocalisation = level->introTextLocalisationKey;
    specialEventState().CitySceneToLoad = level->mapConfig;
    specialEventState().SpecialEventIndex = level->levelNo;
    specialEventState().destinationForSpecialPassengerLevel = specialEventState().passengerType =
        specialEventState().passengerId = "";
    specialEventState().sceneToLoadForSpecialPassengerLevel = event->levelType;
    drivingRulesState().lightMode = static_cast<LightMode>(FreeDriveStart::lightMode());
    drivingRulesState().TotalNumberOfRules = level->totalRulesInLevel;

    // Must come before the load starts, so that a permitted bus is already the current car by
    // then.
    ResetVehicleToBus();
    startEventLevelLoad({.map = level->mapConfig, .light = drivingRulesState().lightMode, .level = level->levelToLoad});
    if (UIManager* hud = UIManager::ui.get()) setActiveIfAny(hud->specialEventDirectAcessPopup, false);
    if (GameManager* running = GameManager::gameManager.get(); running && running->myCar)
        running->myCar->StartVehicle();
    return true;
}

} // namespace kb
