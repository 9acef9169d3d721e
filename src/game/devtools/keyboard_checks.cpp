/*
 * Runs level checks from the keyboard or a timer and prints green or red lines through the shared
 * `LevelChecks` helpers. One walk drops catalogue cars at the start slot, two components measure
 * objectives against the ground below them, and one walk starts and ends levels without measuring.
 * The walks chain delayed calls and routines: end the level as won, press Next, wait, begin again.
 * Their delays overlap, so changing one affects the others.
 */
#include "game/devtools/keyboard_checks.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/devtools/level_checks.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/level/props/world_props.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/shell/widgets/scenery_effects.hpp"
#include "game/vehicle/car_containers.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

namespace checks = LevelChecks;

// Starting and cancelling the repeat must use the same name, or the cancel would miss it.
constexpr auto kStartTest = "StartTest";

GameManager* runningLevel() { return GameManager::gameManager.get(); }

std::vector<Ref<MainParker>> objectives() {
    return runningLevel() ? runningLevel()->allParkings : std::vector<Ref<MainParker>>{};
}

void destroyLevelCar() {
    if (auto* car = findOfType<VehicleControl>()) car->object().destroy();
}

void printLine(const std::string& line) { checks::print(line); }

/// Keeps one instance of a walk across loads; a later one removes itself.
template <class T> bool claim(Ref<T>& instance, T* self) {
    if (instance && instance.get() != self) {
        self->object().destroy();
        return false;
    }
    instance = self;
    if (!self->object().parent()) SceneManager::keepAcrossLoads(self->object());
    return true;
}

} // namespace

// CarFallTest

void CarFallTest::onAwake() { claim(instance, this); }

void CarFallTest::onStart() {
    // Polled every two seconds. It cancels the repeat of drops alone: a `DestroyCar` or routine
    // already under way still finishes.
    invokeRepeating("ForceStopCheck", 2, 2, [this] {
        if (forceStopBool) cancelInvoke(kStartTest);
    });
}

void CarFallTest::keyPress() {
    if (autoStart) invoke("KeyPress", 0, [this] { localKeyPressAgain = true; });
}

void CarFallTest::beginLevel() {
    Time::setScale(checks::kWalkTimeScale);
    holdScale_ = true;
    lastProblemCarIndex = -1;
    // Without the cancel, a second press of T would leave two repeats dropping cars.
    cancelInvoke(kStartTest);
    invokeRepeating(kStartTest, 5, 5, [this] { StartTest(); });
    printLine(fmt::format("Level Num : {}", checks::levelNumber()));
    destroyLevelCar();
}

void CarFallTest::onUpdate() {
    // Until the catalogue has 35 names, `carNames` and `totalNumOfCars` keep their old values, so
    // a partly filled catalogue does not replace them.
    if (const std::vector<std::string> names = checks::catalogueCars(); std::ssize(names) >= kFullCatalogue) {
        carNames = names;
        totalNumOfCars = static_cast<int>(names.size());
    }
    if (Input::keyDown(Key::T) || localKeyPressAgain) {
        localKeyPressAgain = false;
        checks::hideTraffic();
        carIndex = 0;
        beginLevel();
    }
    // `StartTest` has already advanced `carIndex`, so the car on show is `carIndex - 1`. For the
    // third car `carIndex` is 3 and the name is at 2; reporting it sets `lastProblemCarIndex` to
    // 2, and 3 != 2 + 1 then fails, so one falling car is reported once and not in every frame.
    if (tempCarToLoad && checks::isFalling(*tempCarToLoad) && carIndex != lastProblemCarIndex + 1 && carIndex > 0 &&
        carIndex <= std::ssize(carNames)) {
        const std::string& name = carNames[static_cast<std::size_t>(carIndex - 1)];
        checks::red("<color=red>--- car has problem : </color> " + name);
        loggedProblem = true;
        lastProblemCarIndex = carIndex - 1;
        checks::red(fmt::format("<color=red>--- level number : </color> {} car has problem  carNames [counter - 1]{}",
                                checks::levelNumber(), name));
    }
}

void CarFallTest::onLateUpdate() {
    // The level sets its own scale as it starts; the walk's holds.
    if (!holdScale_) return;
    Time::setScale(checks::kWalkTimeScale);
    holdScale_ = false;
}

void CarFallTest::StartTest() {
    if (!carsContainer) carsContainer = AllCarsContainer::instance;
    // Half a second before the next drop: a car dropped at 5 s goes at 9.5 s and the next comes at
    // 10 s, so between two drops `carIndex` still belongs to the car that `DestroyCar` judges.
    invoke("DestroyCar", 4.5f, [this] { DestroyCar(); });
    if (carIndex < std::ssize(carNames)) {
        if (const Object* slot = checks::startSlot())
            tempCarToLoad =
                checks::dropCar(carNames[static_cast<std::size_t>(carIndex)], *slot,
                                [](const std::string& why) { checks::red("<color=red>--- " + why + "</color>"); });
        else
            checks::red("<color=red>--- no car slot in level </color>" + std::to_string(checks::levelNumber()));
        // A car that cannot be made is its red line; the walk goes on to the next.
    }
    ++carIndex;
    printLine(fmt::format("counter {}", carIndex));
    printLine(fmt::format("totalNumOfCars {}", totalNumOfCars));
    // Cleared for the new car; `DestroyCar` calls it okay unless `onUpdate` sets this first.
    loggedProblem = false;
    // With 35 names, calls 1 to 34 return here and the 35th goes on to end the level. With no
    // names the first call does.
    if (carIndex < totalNumOfCars) return;
    carIndex = 0;
    cancelInvoke(kStartTest);
    checks::endLevelAsWon();
    run(nextLevel());
}

void CarFallTest::DestroyCar() {
    if (tempCarToLoad && carIndex < totalNumOfCars) tempCarToLoad->destroy();
    if (!loggedProblem && carIndex > 0 && carIndex <= std::ssize(carNames))
        checks::green("<color=green>--- car is Okay! : </color> " + carNames[static_cast<std::size_t>(carIndex - 1)]);
}

// If Next can be pressed, the walk goes on through `restart`. Otherwise it goes by way of the
// game-over scene, and after the long wait begins again by itself only with `autoStart` set.
Routine CarFallTest::nextLevel() {
    co_await seconds(2);
    if (checks::pressNext()) {
        run(restart());
        co_return;
    }
    SceneManager::load(GameOver::kSceneName);
    co_await seconds(2);
    checks::pressNext();
    co_await seconds(30);
    if (autoStart) localKeyPressAgain = true;
}

Routine CarFallTest::restart() {
    co_await seconds(5);
    beginLevel();
}

// CarLevelTest

void CarLevelTest::logHeights(int index, float reach, float ground, bool hit) {
    // Two separate judgements: the ground at least 1 below, and the reach greater than that
    // distance. Reach 2.5 over ground 1.2 gives two green lines and a difference of 1.3. Without a
    // hit both are red, whatever the numbers.
    if (hit && ground >= 1)
        checks::green(fmt::format("<color=green>--- Collider is placed sufficiently high : </color>{}", index));
    else
        checks::red(fmt::format("<color=red>--- Collider is not placed high enough : </color>{}", index));
    printLine(fmt::format("difference between height and collider : {}", reach - ground));
    if (hit && reach > ground)
        checks::green(fmt::format("<color=green>--- Collider is bigger than distance from ground : </color>{}", index));
    else
        checks::red(fmt::format("<color=red>--- Collider is smaller than distance from ground : </color>{}", index));
}

void CarLevelTest::onStart() {
    counter = 0;
    checks::hideTraffic();
}

void CarLevelTest::setKinematic(bool kinematic) const {
    if (!playerCar) return;
    if (auto* body = playerCar->get<RigidBody>()) body->setKinematic(kinematic);
}

void CarLevelTest::onUpdate() {
    if (!playerCar)
        if (auto* car = findOfType<VehicleControl>()) playerCar = car->object();
    allParkings = objectives();
    if (Input::keyDown(Key::Num0)) measureCar();
    if (Input::keyDown(Key::Num1)) measureAll();
    if (Input::keyDown(Key::L)) measureNext();
}

void CarLevelTest::measureCar() {
    counter = 0;
    if (!playerCar) return;
    setKinematic(true);
    const std::optional<float> ground = checks::groundBelow(playerCar->position());
    if (ground) printLine(fmt::format("Found an object - distance: {}", *ground));
    // `placeCar` adds this height, so key 0 has to come before key 1 for the car to stand at its
    // own clearance. No ground counts as 0.
    playerOffset = ground.value_or(0);
    checks::hideTraffic();
}

void CarLevelTest::measureAll() {
    for (int i = 0; i < std::ssize(allParkings); ++i) {
        if (!allParkings[i]) continue;
        const checks::Objective found = checks::measure(*allParkings[i]);
        logHeights(i, found.reach, found.ground.value_or(0), found.ground.has_value());
    }
    // Places the car at objective `counter` alone; `parkCheck` then advances the counter, so the
    // next press of 1 tries the next objective.
    placeCar();
}

void CarLevelTest::measureNext() {
    setKinematic(true);
    if (counter >= 0 && counter < std::ssize(allParkings) && allParkings[static_cast<std::size_t>(counter)]) {
        const checks::Objective found = checks::measure(*allParkings[static_cast<std::size_t>(counter)]);
        logHeights(counter, found.reach, found.ground.value_or(0), found.ground.has_value());
    }
    ++counter;
}

void CarLevelTest::placeCar() {
    if (!playerCar || counter < 0 || counter >= std::ssize(allParkings)) return;
    const Ref<MainParker>& spot = allParkings[static_cast<std::size_t>(counter)];
    if (!spot) return;
    setKinematic(true);
    Object& objective = spot->object();
    const std::optional<float> ground = checks::groundBelow(objective.position());
    Vec3 at = playerCar->position();
    // The ground's height plus the car's clearance: an objective at 12 with ground 2 below and an
    // offset of 0.5 gives 10.5.
    at.y = ground ? objective.position().y - *ground + playerOffset : 0;
    const auto* check = objective.getInChildren<ParkCheck>(Search::IncludeInactive);
    // A `PlayAnim` child decides the place ahead of the park check; with neither, the car keeps
    // its own x and z.
    if (const auto* anim = objective.getInChildren<PlayAnim>(Search::IncludeInactive)) {
        at.x = anim->object().position().x;
        at.z = anim->object().position().z;
    } else if (check) {
        at.x = check->object().position().x;
        at.z = check->object().position().z;
    }
    // A quarter turn about the up axis on top of the check's rotation, or of the objective's own
    // where it has no check.
    const Quat facing = angleAxis(90, kUp) * (check ? check->object().rotation() : objective.rotation());
    playerCar->setPose({at, facing});
    run(parkCheck());
}

Routine CarLevelTest::parkCheck() {
    co_await seconds(1);
    // An objective still active a second after the car arrives is reported as wrong. The last two
    // are not judged: with five objectives, indices 0 to 2 are. The signed size makes an empty
    // list give -2 rather than wrap.
    if (runningLevel() && counter < std::ssize(allParkings) - 2) {
        const Ref<MainParker>& spot = allParkings[static_cast<std::size_t>(counter)];
        if (spot && spot->object().activeSelf())
            checks::red(fmt::format("<color=red>--- Something wrong with checkpoint : </color>{}", counter));
        else
            checks::green(fmt::format("<color=green>--- checkpoint is okay! : </color>{}", counter));
    }
    ++counter;
    setKinematic(false);
}

// CarLevelTestAuto

void CarLevelTestAuto::onAwake() { claim(instance, this); }

// Two separate timers: one spaces the measurements of a running level, the other the presses of
// Next on the game-over screen.
void CarLevelTestAuto::onUpdate() {
    if (!runningLevel()) {
        testingStarted = false;
    } else {
        testingStarted = true;
        if (Time::time() > resetTime + kEvery) measureLevel();
    }
    if (GameOver::_inst && Time::time() > resetTime2 + kEvery) {
        resetTime2 = Time::time();
        checks::pressNext();
    }
}

void CarLevelTestAuto::measureLevel() {
    counter = 0;
    checks::green(fmt::format("<color=yellow>---AutoLevel level : </color>{}", checks::levelNumber()));
    allParkings = objectives();
    for (int i = 0; i < std::ssize(allParkings); ++i) {
        if (!allParkings[i]) {
            checks::red(fmt::format("<color=red>---AutoLevel objective not assigned : </color>{}", i));
            continue;
        }
        MainParker& spot = *allParkings[i];
        const checks::Objective found = checks::measure(spot);
        // A copy, since a marker's own height above ground replaces it below while the reach stays
        // the objective's.
        std::optional<float> ground = found.ground;
        if (ground) printLine(fmt::format("Checkpoint {} - distance: {}", i, *ground));
        // A `TowardsCam` child, active or not, makes the objective a parking, which must be low;
        // without one it is a checkpoint, which must be high.
        const auto* marker = spot.object().getInChildren<TowardsCam>(Search::IncludeInactive);
        parkObj = marker ? Ref<Object>(marker->object()) : Ref<Object>();
        const char* kind = marker ? " parking" : " checkpoint";
        const auto line = [&](bool ok, const char* good, const char* bad) {
            const std::string text = fmt::format("{}{}{}", ok ? good : bad, i, kind);
            ok ? checks::green(text) : checks::red(text);
        };
        if (marker) {
            // With the marker 1.1 above ground and a reach of 2, both lines are green; at 1.3 the
            // first turns red and the second stays green.
            ground = checks::groundBelow(parkObj->position());
            // A marker over no ground is as wrong as one too high.
            line(ground && *ground <= 1.18f,
                 "<color=green>---AutoLevel Parking Collider is placed sufficiently high : </color>",
                 "<color=red>---AutoLevel Parking Collider is not placed high enough : </color>");
            printLine(
                fmt::format("difference between Parking  Height and Collider : {}", found.reach - ground.value_or(0)));
            line(ground && found.reach > *ground,
                 "<color=green>---AutoLevel Parking Collider is bigger than distance from ground : </color>",
                 "<color=red>---AutoLevel Parking Collider is smaller than distance from ground : </color>");
        } else {
            // No ground fails both tests before the value is read, and the difference line then
            // shows the whole reach.
            line(ground && *ground >= 1,
                 "<color=green>---AutoLevel Checkpoint Collider is placed sufficiently high : </color>",
                 "<color=red>---AutoLevel Checkpoint Collider is not placed high enough : </color>");
            printLine(fmt::format("difference between Checkpoint Height and Collider : {}",
                                  found.reach - ground.value_or(0)));
            line(ground && found.reach > *ground,
                 "<color=green>---AutoLevel Checkpoint Collider is bigger than distance from ground : </color>",
                 "<color=red>---AutoLevel Checkpoint Collider is smaller than distance from ground : </color>");
        }
    }
    testingStarted = false;
    // Without this the next update would measure and end the level again.
    resetTime = Time::time();
    checks::endLevelAsWon();
}

// LevelStartCheckAutomation

void LevelStartCheckAutomation::onStart() {
    invokeRepeating("ForceStopCheck", 2, 2, [this] {
        if (forceStopBool) cancelInvoke(kStartTest);
    });
}

void LevelStartCheckAutomation::keyPress() {
    if (autoStart) invoke("KeyPress", 0, [this] { localKeyPressAgain = true; });
}

void LevelStartCheckAutomation::onUpdate() {
    if (!Input::keyDown(keyCodeToStart) && !localKeyPressAgain) return;
    localKeyPressAgain = false;
    repeatStart(5);
}

void LevelStartCheckAutomation::repeatStart(double first) {
    // Drops a start still pending, so a second key press begins the wait again.
    cancelInvoke(kStartTest);
    invokeRepeating(kStartTest, static_cast<float>(first), 5, [this] { StartTest(); });
}

void LevelStartCheckAutomation::StartTest() {
    // Ends the repeat at its first call, so it serves as a single delayed call; the five-second
    // interval is not reached.
    cancelInvoke(kStartTest);
    checks::endLevelAsWon();
    run(nextLevel());
}

Routine LevelStartCheckAutomation::nextLevel() {
    co_await seconds(2);
    if (checks::pressNext()) {
        run(restart());
        co_return;
    }
    SceneManager::load(GameOver::kSceneName);
    co_await seconds(2);
    checks::pressNext();
    co_await seconds(40);
    if (autoStart) localKeyPressAgain = true;
}

Routine LevelStartCheckAutomation::restart() {
    co_await seconds(5);
    Time::setScale(1);
    // With the 5 s above, the level ends 35 s after `nextLevel` pressed Next.
    repeatStart(30);
    printLine(fmt::format("<color=blue> Level Num : {}------------------------------------------------ </color>",
                          checks::levelNumber()));
}

} // namespace kb
