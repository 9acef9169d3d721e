/*
 * Lays out the ways that the autopilot can drive when no lesson supplies one: navigation's shown
 * route, a park level's way to its bay, and a chase. Each becomes a single Move, and progress is
 * the car's position projected onto its path. ArrowCourse has no moves until refresh first finds a
 * route, and rebuilds them when that route changes. The other two are laid once, in their
 * constructors, which use the level's objects unchecked; isRunning must therefore be true before
 * one is made.
 */
#include "playtest/course.hpp"

#include "engine/core/resources.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/cop_bust/cop_bust_level.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/open_world/minimap/minimap_variables.hpp"
#include "game/open_world/navigation/navigation_models.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/roads/road_map.hpp"
#include "kits/vehicle_ai/ai_driver.hpp"
#include "playtest/script.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace kb::playtest {
namespace {

using Cue = RoadCue::Kind;

// Metres.
constexpr float kStep = 2;
/// Farther from a lane than this, the route is crossing a junction.
constexpr float kOnLane = 1.5f;
/// How far either way of where the route has got to a junction's line is looked for: a route may cross itself.
constexpr float kLookAround = 80;

const NavigatorModel& shownRoute() {
    return *Resources::load<DynamicArrowModel_Minimap>(DynamicArrowModel_Minimap::ResourcePath);
}

/// The kind of cue that a lane's end asks for; none at a junction where it has the right of way.
std::optional<Cue> cueAtEnd(const Lane& lane) {
    switch (lane.rightOfWay) {
    case RightOfWay::Stop: return Cue::Stop;
    case RightOfWay::GiveWay: return Cue::GiveWay;
    case RightOfWay::Lights: return Cue::Lights;
    default: return std::nullopt;
    }
}

// Appends cues to the caller's list, measured in metres along the caller's path. It holds both by
// reference, so it must not outlive them.
class CueDraft {
public:
    CueDraft(const Polyline& path, std::vector<RoadCue>& cues) : path_(path), cues_(cues) {}

    /// From one lane, through a junction, into the next.
    void addJunction(int from, int to, float near) {
        // Adds up to two cues over the same stretch, from the old lane's stop line to the next
        // lane's start: one for the right of way, one for the turn.
        const Lane& lane = map_.lanes[static_cast<size_t>(from)];
        const float line = along(lane.stopLine().position, near);
        const float next = along(map_.lanes[static_cast<size_t>(to)].path.pointAt(0), near);
        if (const std::optional<Cue> kind = cueAtEnd(lane)) cues_.push_back({*kind, line, next});
        for (const int exit : lane.exits) {
            const Connector& connector = map_.connectors[static_cast<size_t>(exit)];
            // Looks for the connector that joins just these two lanes. Going straight on adds no
            // turn cue, and neither does a pair of lanes that no exit links directly.
            if (connector.to != to || connector.turn == Turn::Straight) continue;
            cues_.push_back({connector.turn == Turn::Left ? Cue::TurnLeft : Cue::TurnRight, line, next});
            break;
        }
    }

    void addLimit(int lane, float from, float to) {
        const Road& road = map_.roads[static_cast<size_t>(map_.lanes[static_cast<size_t>(lane)].road)];
        cues_.push_back({Cue::SpeedLimit, from, to, static_cast<float>(road.speedLimit)});
    }

private:
    float along(Vec3 point, float near) const {
        // With near at 200, only the path from 120 to 280 m is searched.
        return path_.project(point, near - kLookAround, near + kLookAround).along;
    }

    const RoadMap& map_ = RoadMap::named();
    const Polyline& path_;
    std::vector<RoadCue>& cues_;
};

// Samples the path every 2 m and acts only where it arrives on a different lane. If one lane is
// left and the next is found at 116 m, the first one's limit runs up to 116, so it covers the
// junction between them, and the new lane counts from there.
std::vector<RoadCue> cuesAlong(const Polyline& path) {
    const RoadMap& map = RoadMap::named();
    std::vector<RoadCue> cues;
    CueDraft draft(path, cues);
    int lane = kNoIndex;
    float laneFrom = 0;
    for (float along = 0; along <= path.length(); along += kStep) {
        const RoadPose pose = path.poseAt(along);
        const LanePosition on = map.nearestLane(pose.position, pose.forward());
        // In a junction no lane is near enough, so those samples are passed over and lane still
        // names the one before it. That is how both ends of the crossing are known when the next
        // lane is reached.
        if (on.lane == kNoIndex || on.at.distance > kOnLane || on.lane == lane) continue;
        if (lane != kNoIndex) {
            draft.addLimit(lane, laneFrom, along);
            draft.addJunction(lane, on.lane, along);
        }
        lane = on.lane;
        laneFrom = along;
    }
    // The last lane has no successor to close its limit, so it is closed at the path's end. A path
    // that never touched a lane yields no cues.
    if (lane != kNoIndex) draft.addLimit(lane, laneFrom, path.length());
    return cues;
}

} // namespace

bool ArrowCourse::isShown() { return MiniMapVariables::isMarkerPresent && !shownRoute().navigationPath.empty(); }

bool ArrowCourse::refresh() {
    const std::vector<Vec3>& route = shownRoute().navigationPath;
    // An empty route leaves the former moves and cues in place, and an unchanged one isn't worked
    // out again. Either way the caller is told that nothing is new.
    if (route.empty() || route == route_) return false;
    route_ = route;
    Polyline path(route);
    cues_ = cuesAlong(path);
    // The path is moved away here, so the cues have to be drawn from it first.
    moves_ = {Move{.path = std::move(path)}};
    return true;
}

float ArrowCourse::progress() const {
    // Also 0 while there is no route or no car, which a caller can't tell from standing at the
    // start.
    if (moves_.empty() || !GameManager::gameManager || !GameManager::gameManager->myCar) return 0;
    return moves_.front().path.project(GameManager::gameManager->myCar->object().position()).along;
}

namespace {

// Returns a spawner only if its car and its route exist as well, so callers may use those two
// without testing them again.
const CopBust::AISpawner* chaseSpawner() {
    const CopBust::CopBustLevelManager* chase = CopBust::CopBustLevelManager::instance.get();
    return chase && chase->aiSpawner && chase->aiSpawner->SpawnedAICar() && chase->aiSpawner->aiRoute
               ? chase->aiSpawner.get()
               : nullptr;
}

} // namespace

namespace {

constexpr auto kParkRoads = "safari";

} // namespace

// A running lesson rules this out, as it has a route of its own.
bool BayCourse::isRunning() {
    const GameManager* level = GameManager::gameManager.get();
    return ZivGameConstants::isZooSafariBusParking() && level && level->myCar && level->currentParkingspot &&
           !LessonRoute::instance;
}

/// Along the lanes to a little short of the bay, then into its middle along the kerb.
BayCourse::BayCourse() {
    constexpr float kIntoBay = 20;
    using namespace ZivGameConstants;
    // The start comes first and then the destinations in their order, as the route is to pass
    // through them.
    std::vector<std::string> names{safariState().ZooPassengerMissionStartPoint};
    names.insert(names.end(), safariState().zooPassengerMissionDestinations.begin(),
                 safariState().zooPassengerMissionDestinations.end());
    const std::optional<Route> route = RoadMap::named(kParkRoads).route(names);
    if (!route) throw Failure("the park's roads have no way through " + fmt::format("{}", fmt::join(names, ", ")));
    const Vec3 bay = GameManager::gameManager->currentParkingspot->position();
    const Vec3 car = GameManager::gameManager->myCar->object().position();
    std::vector<Vec3> points{car};
    // From where the car is on the way, so that a drive taken up again goes on rather than back to the start.
    const float shortOfBay = route->path.project(bay).along - kIntoBay;
    for (float along = route->path.project(car).along + kStep; along < shortOfBay; along += kStep)
        points.push_back(route->path.pointAt(along));
    points.push_back(bay);
    moves_ = {Move{.path = Polyline(points), .bay = 0}};
}

float BayCourse::progress() const {
    if (moves_.empty() || !GameManager::gameManager || !GameManager::gameManager->myCar) return 0;
    return moves_.front().path.project(GameManager::gameManager->myCar->object().position()).along;
}

bool ChaseCourse::isRunning() { return chaseSpawner() && GameManager::gameManager && GameManager::gameManager->myCar; }

/// From the police car along the suspect's route; a police car in a chase heeds no lights or signs.
ChaseCourse::ChaseCourse() {
    const CopBust::AISpawner& spawner = *chaseSpawner();
    // The car's position comes first, then the spawner's, so the path reaches from the car to
    // where the suspect's route begins.
    std::vector<Vec3> points{GameManager::gameManager->myCar->object().position(), spawner.object().position()};
    points.insert(points.end(), spawner.aiRoute->begin(), spawner.aiRoute->end());
    moves_ = {Move{.path = Polyline(points)}};
    // Counted back from the path's end, where the route's points lie: 52 points with a route of 50
    // give 2.
    routeStart_ = moves_.front().path.points().size() - spawner.aiRoute->size();
}

float ChaseCourse::progress() const {
    if (!GameManager::gameManager || !GameManager::gameManager->myCar) return 0;
    return moves_.front().path.project(GameManager::gameManager->myCar->object().position()).along;
}

float ChaseCourse::quarryProgress() const {
    constexpr float kMargin = 10;
    const CopBust::AISpawner* spawner = chaseSpawner();
    const AIDriver* driver = spawner ? spawner->SpawnedAICar()->object().get<AIDriver>() : nullptr;
    if (!driver) return 0;
    const Polyline& path = moves_.front().path;
    const std::vector<float>& distances = path.distances();
    // The path's index of the point that the suspect is heading for. The clamp to at least 1 keeps
    // next - 1 valid, and the upper bound covers a driver that has run past its last point.
    const std::size_t next = std::clamp<std::size_t>(routeStart_ + driver->nextPoint(), 1, distances.size() - 1);
    // Searches only the stretch that the suspect is driving, with 10 m to spare at either end.
    // With the route starting at 2 and its driver heading for point 5, that is from path point 6
    // to point 7.
    return path.project(driver->object().position(), distances[next - 1] - kMargin, distances[next] + kMargin).along;
}

// Looked up on each call rather than stored, so it turns null as soon as the suspect's car or the
// chase is gone.
const Object* ChaseCourse::quarry() const {
    const CopBust::AISpawner* spawner = chaseSpawner();
    return spawner ? &spawner->SpawnedAICar()->object() : nullptr;
}

} // namespace kb::playtest
