/*
 * Defines level scenes from lesson documents and builds them at each load. Defining a scene stores
 * a copy of its document in a builder, which ends in buildLevel(): that adds the game manager at
 * the first drive's start, then any cars of the level's own, then lays each drive's path, props,
 * stops and rules onto one shared route. A lesson goes on to get its passengers or companion,
 * while an event level skips them and runs its extras last. The starts of event levels are also
 * kept in a table by scene name, filled when they are defined.
 */
#include "scenes/level/lesson/lesson.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/strings.hpp"
#include "engine/physics/collider.hpp"
#include "game/data/constants.hpp"
#include "game/level/characters/papa_grumbold_manager.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/level/rules/time_trail.hpp"
#include "scenes/level/characters/characters.hpp"
#include "scenes/level/lesson/lesson_draft.hpp"
#include "scenes/level/lesson/lesson_markers.hpp"
#include "scenes/level/level_manager.hpp"
#include "scenes/level/pull_over.hpp"

#include <fmt/format.h>

#include <map>

namespace kb::scenes {
namespace {

// Made at the first call, so it is ready however early a level is defined. The transparent
// comparison lets eventLevelStart() search by string_view without building a string.
std::map<std::string, std::string, std::less<>>& eventLevelStarts() {
    static std::map<std::string, std::string, std::less<>> starts;
    return starts;
}

/// In a lot, the drive starts this far inside the gate unless it says where.
constexpr float kInsideGate = 26;

/// Gives the passengers to the last of a level's own cars, since that one makes the drop-off.
class PassengersInLastCar : public Component {
    void onStart() override {
        // Left to onStart() because this component is added before addOwnCars() has put a car in
        // the fleet. back() needs at least one, which buildLevel() ensures by refusing an empty
        // "cars".
        VehicleCharacterSettings::instance = object().require<TimeTrail>().cars.back()->get<VehicleCharacterSettings>();
        VehicleCharacterSettings::InstantiateCharacter();
    }
};

RoadPose startOf(const Course& course, const Json& drive) {
    // A drive without legs never leaves its lot, so there is no path to place the vehicle by and
    // "start_at" has to do it.
    if (drive.has("start_at") || course.route.legs.empty()) {
        if (!course.startLot) drive["start_at"].fail("this is for a start in a lot");
        return poseInLot(*course.startLot, drive["start_at"]);
    }
    // From a lot, the vehicle stands 26 m behind the path's first point, heading for it. On a
    // road, it stands beside that point, at the kerb.
    return course.startLot ? course.poseAt(0).moved(0, -kInsideGate) : course.poseAt(0).moved(course.toKerbside(0), 0);
}

// Lays one drive. The course, path and signs are its own, while the route and the scenery are
// shared with the level's other drives.
void addDrive(GameManager& level, LessonRoute& route, Object& scenery, const Json& drive, bool endsLesson) {
    constexpr float kPullOut = 18;
    const Course course(drive);
    PathLayer path(course, route.moves, startOf(course, drive));
    // Begins with the same shift to the kerb that startOf() gave the vehicle, and brings it back
    // to the lane's middle over 18 m.
    if (!course.startLot) path.add({0, 0, course.toKerbside(0), 0, kPullOut});
    std::vector<SignAt> signs;
    const LessonDraft draft{level, route, course, path, scenery, signs};
    addProps(draft, drive["props"]);
    addStops(draft, drive["stops"], endsLesson);
    addRules(draft, drive["rules"]);
    addStopApproaches(draft, drive["props"]);
}

/// The last car makes the drop-off, so it is the vehicle that the player has chosen; the default bus stands in
/// for one that is not shipped with the game, since a pack is not loaded while the lesson is built.
Template chosenVehicle() {
    const Template chosen = Template::find("CarsPrefab/" + GameManager::selectedVehicle());
    return chosen ? chosen : Template::load(fmt::format("CarsPrefab/{}", ZivGameConstants::defaultBus));
}

void addOwnCars(GameManager& level, const std::vector<Json>& drives) {
    level.multiParkingLevel = true;
    auto& fleet = level.object().add<TimeTrail>();
    level.object().add<PassengersInLastCar>();
    for (const Json& drive : drives) {
        // Told by address, so the loop has to run over the vector's own elements: a copy would
        // never match. buildLevel() finds the last drive in the same way.
        const bool isLast = &drive == &drives.back();
        drive.allowOnly({"vehicle", "start", "start_at", "route", "stops", "rules", "props"});
        if (drive["stops"].size() != 1) drive["stops"].fail("each of several cars has one stop");
        if (isLast && drive.has("vehicle")) drive["vehicle"].fail("the last car is the one the player has chosen");
        const Template car = isLast ? chosenVehicle() : Template::find("CarsPrefab/" + drive["vehicle"].asText());
        if (!car) drive["vehicle"].fail("there is no such vehicle");
        // The cars are added in the order of the drives, so the player's chosen one ends up at the
        // back, where PassengersInLastCar looks for it.
        fleet.cars.emplace_back(car.instantiate(startOf(Course(drive), drive).pose()));
    }
}

Boarding boardingOf(const Json& lesson) {
    if (lesson.has("cars")) return Boarding::AlreadyInside;
    if (lesson.has("passengers")) {
        constexpr Boarding kChoices[] = {Boarding::AtStart, Boarding::AlreadyInside, Boarding::NoPassengers};
        // asOneOf() gives the position in its list, so both lists must keep the same order:
        // "inside" is 1, which picks AlreadyInside.
        return kChoices[lesson["passengers"].asOneOf({"at_start", "inside", "companion"})];
    }
    const bool picksUp =
        std::ranges::any_of(lesson["stops"].items(), [](const Json& stop) { return stop.has("pick_up"); });
    return picksUp ? Boarding::AtFirstStop : Boarding::AtStart;
}

} // namespace

namespace {

/// The drive, its stops, rules and props; with `chapter`, the lesson's passengers or companion.
GameManager& buildLevel(Scene& scene, std::optional<GameMode> chapter, int number, const Json& document) {
    const bool hasOwnCars = document.has("cars");
    // Without "cars", the document itself is the only drive, so the rest can treat both kinds
    // alike.
    const std::vector<Json> drives = hasOwnCars ? document["cars"].items() : std::vector{document};
    if (drives.empty()) document["cars"].fail("expected at least one car");

    const Pose start = startOf(Course(drives.front()), drives.front()).pose();
    GameManager& level = addGameManager(scene, number, start);
    level.isTimetrial = document.has("time_limit");
    // Without a "time_limit", the manager keeps the limit it came with.
    level.maxTimeInSeconds = document["time_limit"].asInt(level.maxTimeInSeconds);
    if (hasOwnCars) addOwnCars(level, drives);

    auto& route = scene.add("Route").add<LessonRoute>();
    Object& scenery = scene.add("Lesson Scenery");
    for (const Json& drive : drives) addDrive(level, route, scenery, drive, &drive == &drives.back());
    addRouteArrows(scene);
    addRespawn(scene);

    if (!chapter) return level;
    addPullOver(scene);
    const Boarding boarding = boardingOf(document);
    addLessonCharacters(scene, *chapter, boarding);
    if (boarding == Boarding::NoPassengers) level.grumboldManager = addCompanion(scene, start);
    return level;
}

} // namespace

void buildLesson(Scene& scene, GameMode chapter, int number, const Json& document) {
    // With "cars", the fields of a drive belong to each car, where addOwnCars() checks them.
    if (document.has("cars"))
        document.allowOnly({"cars", "time_limit"});
    else
        document.allowOnly({"start", "start_at", "route", "stops", "rules", "props", "passengers", "time_limit"});
    buildLevel(scene, chapter, number, document);
}

void defineEventLevel(const std::string& sceneName, Json document, EventLevelExtras extras) {
    document.allowOnly({"start", "start_at", "route", "stops", "rules", "props", "event"});
    // Replaces the entry if the scene is defined again. A document without a start is listed with
    // an empty text, so it still counts as an event level.
    eventLevelStarts().insert_or_assign(sceneName, document["start"].asText(""));
    SceneManager::define(sceneName, [=](Scene& scene) {
        GameManager& level = buildLevel(scene, std::nullopt, 1, document);
        if (extras) extras(scene, level, document["event"]);
    });
}

const std::string* eventLevelStart(std::string_view sceneName) {
    const auto found = eventLevelStarts().find(sceneName);
    // Points into the table. A map doesn't move its entries, so the pointer outlasts later
    // definitions of other levels.
    return found == eventLevelStarts().end() ? nullptr : &found->second;
}

void defineEventLevels(std::string_view folder, const EventLevelExtras& extras) {
    for (const std::string& file : Assets::names(folder)) {
        // "events/winter.json" has its last '/' at 6 and its '.' at 13, so the name is the 6
        // characters from 7: "winter".
        const std::string name = file.substr(file.rfind('/') + 1, file.rfind('.') - file.rfind('/') - 1);
        defineEventLevel(name, Assets::json(file), extras);
    }
}

void defineLesson(const std::string& sceneName, Json document) {
    const std::vector<std::string> words = split(sceneName, '_');
    // The chapter is all that stands before the first '_', so its own name can't contain one. A
    // last word that is no number becomes 0 and is refused below.
    const std::optional<GameMode> chapter = parseEnum<GameMode>(words.front());
    const auto number = static_cast<int>(parseInteger(words.back()).value_or(0));
    if (!chapter || number < 1) document.fail("a lesson's name is <Chapter>_Level_<number>");
    SceneManager::define(sceneName, [=](Scene& scene) { buildLesson(scene, *chapter, number, document); });
}

void registerLessons() {
    constexpr std::string_view kFolder = "lessons/";
    // Cuts the folder off the front and the extension off the end: "lessons/" is 8 long, so a '.'
    // at 19 leaves a name of 11 characters.
    for (const std::string& file : Assets::names(kFolder))
        defineLesson(file.substr(kFolder.size(), file.rfind('.') - kFolder.size()), Assets::json(file));
}

} // namespace kb::scenes
