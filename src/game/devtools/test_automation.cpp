/*
 * Walks through levels unattended. A runner starts by key or on loading the town map, runs its
 * check as a routine and ends the level as won; the load of the end screen then makes it press
 * Next, and the next map can start the following check. CarLevelTest measures each objective and
 * places the car on it, while CarFallTest drops one catalogue car and looks at its speed.
 * isTestRunning stays set from the start of a check until a cancellation or the end screen, which
 * keeps a second one from starting. Waits count real seconds, while the game itself runs at a
 * raised time scale.
 */
#include "game/devtools/test_automation.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/devtools/level_checks.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <fmt/format.h>

#include <memory>

namespace kb::TestAutomation::Tests {
namespace {

namespace checks = LevelChecks;

// Real seconds between two looks at something being waited for.
constexpr double kLookEvery = 0.1;
// One limit used both ways: a checkpoint must be at least this far above the ground, a parking
// spot at most this far.
constexpr float kHighEnough = 2;
/// Real seconds that an objective has to take the car placed on it.
constexpr double kTakesTheCar = 5;

std::string levelLine(const char* colour, const std::string& message) {
    return fmt::format("<color={}> AUTOMATED TEST: Car Level Test: Level: {} -{} </color>", colour,
                       checks::levelNumber(), message);
}

} // namespace

// The car-level check

void CarLevelTest::error(const std::string& message) { checks::red(levelLine("red", message)); }
void CarLevelTest::success(const std::string& message) { checks::green(levelLine("green", message)); }

void CarLevelTest::Prepare() {
    // Both flags start as passed and a run only ever clears them, so one bad objective fails the
    // whole level.
    colliderPlacementStatus = vehicleParkingStatus = true;
    if (GameManager::gameManager) GameManager::gameManager->currentGameState = GameManager::AllGameStates::INGAME;
    status = TestStatus::PREPARING;
}

// Judges by the flags as they stand, so a check that is stopped early is judged on the objectives
// it got through.
TestStatus CarLevelTest::result() const {
    return colliderPlacementStatus && vehicleParkingStatus ? TestStatus::SUCCESS : TestStatus::FAILURE;
}

Routine CarLevelTest::Run() {
    status = TestStatus::RUNNING;
    // The loop runs over its own copy, so a change to the member during a wait cannot disturb it.
    const std::vector<Ref<MainParker>> spots = allParkings;
    for (int i = 0; i < std::ssize(spots); ++i) {
        if (!spots[i]) {
            error("checkpoint not assigned");
            colliderPlacementStatus = false;
            continue;
        }
        spots[i]->object().setActive(true);
        co_await realSeconds(0.1);
        // The wait lets frames pass in which the objective may be destroyed; it is then passed
        // over without touching the flags.
        if (!spots[i]) continue;
        if (spots[i]->_checkpoint)
            checkpointCheck(*spots[i], i);
        else
            parkingSpotCheck(*spots[i], i);
        co_await realSeconds(0.1);
        co_await CheckIfVehicleCanbeParked(spots[i], i);
    }
    status = result();
}

// A good checkpoint hangs well above the ground and its box still reaches down to it. With the
// centre 2.5 above the ground, a reach of 3 passes both tests and a reach of 2.4 fails the second.
// A missing ParkCheck or box ends the check early, as there is nothing to measure.
void CarLevelTest::checkpointCheck(MainParker& spot, int i) {
    const checks::Objective found = checks::measure(spot);
    if (!found.parkCheck) {
        error(fmt::format("checkpoint not proper at {}", i));
        colliderPlacementStatus = false;
        return;
    }
    if (!found.hasBox) {
        error(fmt::format("collider not assigned to checkpoint at {}", i));
        colliderPlacementStatus = false;
        return;
    }
    // No ground at all counts as not high enough.
    if (!found.ground || *found.ground < kHighEnough) {
        error(fmt::format("Checkpoint Collider is not placed high enough at {}", i));
        colliderPlacementStatus = false;
    } else {
        success(fmt::format("Checkpoint Collider is placed sufficiently high at {}", i));
    }
    // With no ground below there is nothing for the box to reach.
    if (found.ground && found.reach > *found.ground) {
        success(fmt::format("Checkpoint Collider is bigger than distance from ground at {}", i));
    } else {
        error(fmt::format("Checkpoint Collider is smaller than distance from ground at {}", i));
        colliderPlacementStatus = false;
    }
}

void CarLevelTest::parkingSpotCheck(MainParker& spot, int i) {
    const std::optional<float> ground = checks::groundBelow(spot.object().position());
    // Here the distance is taken from the spot itself, not from its ParkCheck, and no ground
    // counts as too high.
    if (!ground || *ground > kHighEnough) {
        error(fmt::format("parking spot is way above the ground at {}", i));
        colliderPlacementStatus = false;
    } else {
        success(fmt::format("parking spot is placed properly at {}", i));
    }
}

void CarLevelTest::MoveandPlacePlayerCarAtParking(MainParker& spot) {
    Object& car = *playerCar;
    // Has to be measured before the car is moved: it is how high the car's origin sits over the
    // ground it stands on now.
    const float underCar = checks::groundBelow(car.position()).value_or(0);
    const std::optional<float> underSpot = checks::groundBelow(spot.object().position());
    // The spot's height less its distance to the ground is the ground's own height, and the car
    // keeps its clearance over that. A spot at 5 with ground 2 below it and a car sitting 0.5 high
    // give 0.5 + 3 + 0.1 = 3.6.
    const float height = underSpot ? underCar + (spot.object().position().y - *underSpot) + 0.1f : 0.1f;
    if (auto* control = car.get<VehicleControl>()) control->StopVehicle();
    const Vec3 at = spot.object().position();
    // A quarter turn about the vertical, one way for a checkpoint and the other way for a parking
    // spot.
    const float turn = spot._checkpoint ? 90.0f : -90.0f;
    car.setPose({{at.x, height, at.z}, angleAxis(turn, kUp) * spot.object().rotation()});
}

// An objective counts as taken once it has switched off or been destroyed; one still active at the
// deadline fails. The deadline is in real time, so at the walk's time scale of 6 its five seconds
// give the game about thirty. The reference is tested again after each wait, because the objective
// may go in between.
Routine CarLevelTest::CheckIfVehicleCanbeParked(Ref<MainParker> spot, int i) {
    // A level of several cars hands the next one over as each parks.
    if (const GameManager* level = GameManager::gameManager.get(); level && level->myCar)
        playerCar = level->myCar->object();
    if (!playerCar) {
        error("Player car not found");
        co_return;
    }
    MoveandPlacePlayerCarAtParking(*spot);
    // A stop that waits for its passengers takes longer than a bay or a gate to take the car.
    const double until = Time::realTime() + kTakesTheCar;
    co_await realSeconds(0.5);
    while (spot && spot->object().activeSelf() && Time::realTime() < until) co_await realSeconds(kLookEvery);
    if (spot && spot->object().activeSelf()) {
        error(fmt::format("Something wrong, Vehicle can't be parked on {} at {}",
                          spot->_checkpoint ? "checkPoint" : "parking point", i));
        vehicleParkingStatus = false;
    } else {
        success(fmt::format("Vehicle can  be parked at {}", i));
    }
}

// The car-fall check

void CarFallTest::error(const std::string& message) {
    checks::red("<color=red> AUTOMATED TEST: Car Fall Test: " + message + " </color>");
}
void CarFallTest::success(const std::string& message) {
    checks::green("<color=green> AUTOMATED TEST: Car Fall Test: " + message + " </color>");
}

void CarFallTest::Prepare() {
    // The callback lets dropCar report a missing template under this check's own heading.
    if (carSpawnTransform) spawnedCar = checks::dropCar(car, *carSpawnTransform, &CarFallTest::error);
    if (carSpawnTransform && !spawnedCar) error("Could not spawn Car " + car + " - no template of that name");
    status = TestStatus::PREPARING;
}

Routine CarFallTest::Run() {
    status = TestStatus::RUNNING;
    if (!spawnedCar) co_return;
    // The speed is looked at once. The runner has waited half a real second since the drop, about
    // three game seconds at a scale of 6, so a car with nothing under it has had time to gather
    // speed while one on the ground has settled.
    if (checks::isFalling(*spawnedCar)) {
        error("car has problem : " + car);
        error(fmt::format("level number : {} car has problem {}", checks::levelNumber(), car));
        status = TestStatus::FAILURE;
    } else {
        success("car is ok : " + car);
        status = TestStatus::SUCCESS;
    }
}

void CarFallTest::Stop() {
    // Clears the slot, so the next car is not dropped onto this one.
    if (spawnedCar) spawnedCar->destroy();
}

// The runners

void LevelTestRunner::onStart() {
    // A second runner, such as one that comes with a reloaded scene, removes itself and leaves the
    // first in charge.
    if (instance && instance.get() != this) {
        object().destroy();
        return;
    }
    instance = this;
    // The runner has to outlive the level it ends, or nothing would answer the end screen's load.
    // Only a root object is kept here; a child is left to its parent.
    if (!object().parent()) SceneManager::keepAcrossLoads(object());
}

void LevelTestRunner::onEnable() { SceneManager::sceneLoaded.subscribe(this, &LevelTestRunner::onSceneLoaded); }
void LevelTestRunner::onDisable() { SceneManager::sceneLoaded.unsubscribe(this); }

void LevelTestRunner::onUpdate() {
    // One key both starts and cancels, and only while keyPressStart is on.
    if (!keyPressStart || !Input::keyDown(keyToStartTesting)) return;
    if (isTestRunning)
        CancelLevelTest();
    else
        StartLevelTest();
}

void LevelTestRunner::onSceneLoaded(Scene& scene, LoadMode) {
    // A duplicate may be subscribed before it is destroyed; without this test it would answer the
    // load as well.
    if (instance.get() != this) return;
    if (scene.name() == "City_1") {
        if (autoStart) StartLevelTest();
    } else if (scene.name().find("GameOver") != std::string::npos) {
        // This does not depend on autoStart, nor on whether a check is what ended the level.
        LoadNextLevel();
    }
}

void LevelTestRunner::CancelLevelTest() {
    isTestRunning = false;
    check_.stop();
}

void LevelTestRunner::EndLevelTest() { checks::endLevelAsWon(); }

void LevelTestRunner::LoadNextLevel() { run(nextLevel()); }

Routine LevelTestRunner::nextLevel() {
    // Leaves the end screen time to come up, as pressNext does nothing without its instance.
    co_await realSeconds(1);
    // Cleared before Next is pressed, because StartLevelTest turns back while it is set and the
    // coming level would go unchecked.
    isTestRunning = false;
    checks::pressNext();
}

void LevelTestRunner::SpeedUpTime() { Time::setScale(checks::kWalkTimeScale); }

bool LevelTestRunner::CheckForLevelTestRunner() {
    const auto runners = findAllOfType<LevelTestRunner>(Search::IncludeInactive);
    return runners.size() >= 2 && std::ranges::count_if(runners, [](auto* r) { return r->enabled(); }) > 1;
}

// Waits without a limit, unlike the wait for the car, which gives up after kPatience.
Routine LevelTestRunner::WaitForLevelToGetReady() {
    while (!GameManager::gameManager) co_await realSeconds(kLookEvery);
}

Task<bool> LevelTestRunner::WaitForPlayerCar() {
    const double until = Time::realTime() + checks::kPatience;
    // The manager is tested again at each look, so a level that goes away during the wait is
    // waited for rather than read.
    while (!GameManager::gameManager || !GameManager::gameManager->myCar) {
        if (Time::realTime() > until) co_return false;
        co_await realSeconds(kLookEvery);
    }
    co_return true;
}

void LevelTestRunner::giveUp(const std::string& missing) {
    checks::red(fmt::format("<color=red> AUTOMATED TEST: Level: {} - no {} after {} s </color>", checks::levelNumber(),
                            missing, checks::kPatience));
    // The call is virtual, so the running kind of runner also does its own clean-up. The end
    // screen then leads on, and one incomplete level does not halt the walk.
    EndLevelTest();
}

void CarLevelTestRunner::StartLevelTest() {
    if (isTestRunning) return;
    isTestRunning = true;
    // The handle is kept so that CancelLevelTest can stop the routine at whichever wait it has
    // reached.
    check_ = run(RunCarLevelTest());
}

Routine CarLevelTestRunner::RunCarLevelTest() {
    co_await WaitForLevelToGetReady();
    if (!co_await WaitForPlayerCar()) {
        giveUp("player car");
        co_return;
    }
    GameManager& level = *GameManager::gameManager;
    // The routine's frame owns the check, which keeps it alive across every wait inside its Run.
    auto test = std::make_shared<CarLevelTest>(level.myCar->object(), level.allParkings);
    test->Prepare();
    Time::setScale(checks::kWalkTimeScale);
    co_await test->Run();
    co_await realSeconds(0.2);
    EndLevelTest();
}

void CarLevelTestRunner::EndLevelTest() {
    if (GameManager::gameManager) GameManager::gameManager->myCar = nullptr;
    check_.stop();
    LevelTestRunner::EndLevelTest();
}

void CarFallLevelTestRunner::StartLevelTest() {
    if (isTestRunning) return;
    isTestRunning = true;
    check_ = run(walk());
}

Routine CarFallLevelTestRunner::walk() {
    co_await WaitForLevelToGetReady();
    while (!CarDynamicData::carDynamicData) co_await realSeconds(kLookEvery);
    if (!co_await WaitForPlayerCar()) {
        giveUp("player car");
        co_return;
    }
    // The level's own car goes first, so that it does not stand in the way of the cars dropped at
    // the slot.
    if (GameManager::gameManager && GameManager::gameManager->myCar)
        GameManager::gameManager->myCar->object().destroy();
    for (const std::string& car : checks::catalogueCars()) {
        // Set again for each car, so a change of scale during one drop does not carry over to the
        // next.
        Time::setScale(checks::kWalkTimeScale);
        // False means only that no start slot turned up. A car that falls is written as a red line
        // and the walk goes on to the next.
        if (!co_await RunCarFallTest(car)) {
            giveUp("car container");
            co_return;
        }
    }
    co_await realSeconds(0.5);
    EndLevelTest();
}

// The slot is looked up for the first car and then reused for the rest of the level. The name is
// taken by value because the routine needs it after its waits, when a caller's string might be
// gone.
Task<bool> CarFallLevelTestRunner::RunCarFallTest(std::string car) {
    const double until = Time::realTime() + checks::kPatience;
    while (!carSpawnTransform) {
        if (const Object* slot = checks::startSlot()) carSpawnTransform = const_cast<Object*>(slot);
        if (carSpawnTransform) break;
        if (Time::realTime() > until) co_return false;
        co_await realSeconds(kLookEvery);
    }
    auto test = std::make_shared<CarFallTest>(car, carSpawnTransform);
    test->Prepare();
    co_await realSeconds(0.5);
    co_await test->Run();
    co_await realSeconds(0.1);
    test->Stop();
    co_return true;
}

void CarFallLevelTestRunner::EndLevelTest() {
    // Forgotten at the end of each level, so that the next one looks up its own slot.
    carSpawnTransform = nullptr;
    LevelTestRunner::EndLevelTest();
}

} // namespace kb::TestAutomation::Tests
