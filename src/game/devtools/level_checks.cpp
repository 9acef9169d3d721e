/*
 * Gives the automated walks their building blocks: measuring an objective, dropping a catalogue
 * car at the start slot, ending a level as won and pressing Next. The functions look up the
 * running level, the car catalogue and the end screen afresh on each call, and answer with null,
 * zero, false or an empty list when what they need is not there. Every line a walk writes goes to
 * the log and, stamped with the place in play, into one bounded list that lines() hands out.
 */
#include "game/devtools/level_checks.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/vehicle/car_containers.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb::LevelChecks {
namespace {

/// A depth well below anything a level holds, from which the box's lowest point is found.
constexpr float kProbe = 100;

// Null while there is no level or its car has no body yet, which leaves the ray in groundBelow
// with no body to pass over.
const RigidBody* playerBody() {
    const GameManager* level = GameManager::gameManager.get();
    return level && level->myCarRigidbody ? level->myCarRigidbody.get() : nullptr;
}

} // namespace

std::optional<float> groundBelow(Vec3 from) {
    // The ray has no length limit, so a miss means that nothing solid lies below at any depth. A
    // car standing on the spot would be taken for the ground if its body were not ignored.
    const auto hit = Physics::raycast({from, -kUp}, kInfinity, {.triggers = false, .ignore = playerBody()});
    if (!hit) return std::nullopt;
    return hit->distance;
}

Objective measure(MainParker& spot) {
    // The objective is left active afterwards; nothing here switches it back.
    spot.object().setActive(true);
    Objective found;
    // A ParkCheck that is itself inactive is still found. Without one the result goes back with a
    // null parkCheck, which callers test before the other fields.
    ParkCheck* check = spot.object().getInChildren<ParkCheck>(Search::IncludeInactive);
    if (!check) return found;
    found.parkCheck = check->object();
    if (const auto* box = check->object().get<BoxCollider>()) {
        found.hasBox = true;
        const Bounds bounds = box->bounds();
        const Vec3 deep = check->object().position() - kProbe * kUp;
        // Clamping the deep point to the box gives the box's nearest point to it. For a box that
        // spans the centre line and ends 1.5 below the centre, that point is 98.5 above the deep
        // one, so the reach is 100 - 98.5 = 1.5. This holds only while the box ends less than
        // kProbe below the centre.
        found.reach = kProbe - glm::distance(glm::clamp(deep, bounds.min, bounds.max), deep);
    }
    // Taken from the same position as the reach, so the two distances can be compared directly.
    found.ground = groundBelow(check->object().position());
    return found;
}

Object* startSlot() {
    const GameManager* level = GameManager::gameManager.get();
    // The level's own container wins; the shared instance serves when there is no level or its
    // container is unset.
    const AllCarsContainer* container =
        level && level->carsContainer ? level->carsContainer.get() : AllCarsContainer::instance.get();
    if (!container || container->allCars.empty() || !container->allCars.front()) return nullptr;
    return container->allCars.front().get();
}

Object* dropCar(const std::string& name, const Object& slot, void (*error)(const std::string&)) {
    // A catalogue name is only ever a resource's name.
    const Template car = Template::find("CarsPrefab/" + name);
    if (!car) {
        error("can't find the car " + name);
        return nullptr;
    }
    Pose pose = slot.pose();
    // Only the copied pose is raised; the slot itself stays where it is for the next drop.
    pose.position.y += kDropLift;
    Object& made = car.instantiate(pose, slot.parent());
    made.setActive(true);
    // Without a level the car is still made and returned, but it is not handed over and its camera
    // is left alone.
    if (GameManager* level = GameManager::gameManager.get()) {
        level->chagecarfortimetrial(made);
        if (Cars* cars = made.get<Cars>()) {
            cars->currentCamPosmain = Cars::allCamPos::normal;
            cars->ChangeCamera();
        }
    }
    return &made;
}

// Speed counts in any direction, not only downwards, and a car without a body never counts as
// falling.
bool isFalling(const Object& car) {
    const RigidBody* body = car.get<RigidBody>();
    return body && glm::length(body->velocity()) > kFallingSpeed;
}

void endLevelAsWon() {
    if (GameManager* level = GameManager::gameManager.get())
        level->currentGameState = GameManager::AllGameStates::GAMEWIN;
    ZivGameConstants::Level_win_lose = true;
    SceneManager::load(GameOver::kSceneName);
}

bool pressNext() {
    if (!GameOver::_inst) return false;
    // Where there is no next level to open, Next would play this one again: the walk ends there instead.
    if (ZivGameConstants::isNextButtonDisabledInThisGameOver) {
        // The walks raise the global time scale, so it is put back before leaving for a screen
        // where no walk is running.
        Time::setScale(1);
        SceneManager::load("ChapterSelect");
        return true;
    }
    GameOver::_inst->OpenNextLevel();
    return true;
}

int levelNumber() { return GameManager::gameManager ? GameManager::gameManager->thisLevelNumber : 0; }

std::vector<std::string> catalogueCars() {
    // The names are copied, so a walk that waits between cars holds no reference into the
    // catalogue.
    std::vector<std::string> names;
    if (!CarDynamicData::carDynamicData) return names;
    for (const _DynamicCarProperties& car : CarDynamicData::carDynamicData->SortedDynamicCars)
        names.push_back(car._CarName);
    return names;
}

void hideTraffic() {
    if (Object* traffic = findObject("TrafficCarsContainer")) traffic->setActive(false);
}

namespace {

constexpr std::size_t kLinesKept = 5000;
std::deque<Line> lines_;

std::string whereNow() {
    using namespace ZivGameConstants;
    // Where a walk stands is named by the running kind's row: an event by its name and id, else the chapter's level.
    if (const LevelKind& kind = runningKind(); kind.isEvent())
        return fmt::format("{} event {}", kind.name, specialEventState().CurrentSpecialEventId);
    return fmt::format("{} level {}", nameOf(gameMode.get()), levelNumber());
}

void keep(bool isRed, const std::string& line) {
    // The place is worked out as the line is written, so older lines keep theirs when the level
    // changes.
    lines_.push_back({isRed, whereNow(), line});
    // One line in, at most one out: the 5001st pushes out the first.
    if (lines_.size() > kLinesKept) lines_.pop_front();
}

} // namespace

void red(const std::string& line) {
    Log::warn("{}", line);
    keep(true, line);
}

void green(const std::string& line) {
    Log::info("{}", line);
    keep(false, line);
}

void print(const std::string& line) {
    Log::info("{}", line);
    // Kept with the same mark as a green line; the list tells only red from the rest.
    keep(false, line);
}

// This is the live list, so writing or clearing a line invalidates iterators a reader holds into
// it.
const std::deque<Line>& lines() { return lines_; }
void clearLines() { lines_.clear(); }

} // namespace kb::LevelChecks
