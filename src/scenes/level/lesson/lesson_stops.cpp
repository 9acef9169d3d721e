// A lesson's "stops": its bays and checkpoints, and the path from each to the next.
#include "game/level/auto_parking.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/lesson/route_guides.hpp"
#include "game/level/parking/main_parker.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/level/characters/characters.hpp"
#include "scenes/level/city/street_furniture.hpp"
#include "scenes/level/lesson/lesson_draft.hpp"
#include "scenes/level/lesson/lesson_markers.hpp"

namespace kb::scenes {
namespace {

// The order must match the list of words in add(), because what asOneOf() returns there is cast
// straight to this type.
enum class Approach { Ahead, Parallel, Reverse };

// Metres. The longest vehicle is 10.4.
constexpr Vec2 kBaySize{3.7f, 14};
// With the longest vehicle in the middle, this leaves 0.6 m at each end, against 1.8 m in the
// normal bay.
constexpr Vec2 kTightBaySize{3.3f, 11.6f};
constexpr float kSlack = 0.5f;
constexpr float kAssistedSlack = 2.5f;
constexpr float kCheckpointWidth = 8;
/// From a parallel bay's middle to those of the cars on either side of it.
constexpr float kCarAhead = 13.5f, kCarBehind = -11;

/// Lays the path through one vehicle's stops, and adds their spots to the level.
class StopLayer {
public:
    explicit StopLayer(const LessonDraft& draft)
        : draft_(draft), course_(draft.course), path_(draft.path), lot_(course_.startLot) {}

    /// `isAfterRoad` tells the two visits of a round trip's lot apart.
    void add(const Json& stop, bool isAfterRoad) {
        stop.allowOnly(
            {"pick_up", "drop_off", "park", "checkpoint", "via", "at", "bay", "swing", "tight", "assist", "say"});
        const auto [kind, where] = headOf(stop);
        const bool isBay = kind == "pick_up" || kind == "drop_off" || kind == "park";
        if (!isBay && kind != "checkpoint" && kind != "via")
            stop.fail("expected pick_up, drop_off, park, checkpoint or via to come first");
        const auto approach =
            stop.has("bay") ? Approach(stop["bay"].asOneOf({"ahead", "parallel", "reverse"})) : Approach::Ahead;

        // A name that belongs to no lot is looked up as a place on the road. Either branch leaves
        // the path's pose at the stop, and the bay or checkpoint is then put at that pose.
        if (const Lot* lot = course_.map.findLot(where.asText())) {
            enter(*lot, where, isAfterRoad);
            driveInLot(stop, approach);
        } else {
            leaveLot(where);
            driveOnRoad(stop, course_.locate(where), isBay, approach);
        }
        if (isBay) return addBayHere(stop, kind, approach);
        // A checkpoint is listed without ending the move, so the drive runs on through it. A via
        // adds no spot and only shapes the path.
        if (kind == "checkpoint") enlist(addCheckpoint(scene(), path_.pose(), kCheckpointWidth), stop);
    }

private:
    Scene& scene() const { return draft_.scenery.scene(); }

    // Does nothing when the path is already on the road. Otherwise it drives to the start of the
    // road, at 0 along it. That can happen only once: a lot entered later is the route's end, and
    // a route with no legs never leaves its lot.
    void leaveLot(const Json& where) {
        if (!lot_) return;
        if (hasLeftStart_ || course_.route.legs.empty()) where.fail("the route has ended in " + lot_->name);
        if (!path_.crossLotTo(*lot_, course_.poseAt(0))) where.fail("there is no room to turn for the gate");
        lot_ = nullptr;
        hasLeftStart_ = true;
    }

    // Stays put if the path is in this lot already, unless the lot is both start and end and no
    // road stops remain. With stops in the lot, on the road and in the lot again, the first has a
    // road stop ahead and stays. If all the stops of such a route are in the lot, the first one
    // already drives the whole round.
    void enter(const Lot& lot, const Json& where, bool isAfterRoad) {
        const bool staysInLot = hasLeftStart_ || course_.route.legs.empty() || !isAfterRoad || &lot != course_.endLot;
        if (&lot == lot_ && staysInLot) return;
        if (&lot != course_.endLot) where.fail("the route doesn't end in this lot");
        leaveLot(where);
        path_.followRoadTo(course_.route.path.length());
        lot_ = &lot;
        hasLeftStart_ = true;
    }

    // enter() must have set lot_ first. The swing is used only for a reverse bay; without one the
    // path layer chooses the side.
    void driveInLot(const Json& stop, Approach approach) {
        const RoadPose goal = poseInLot(*lot_, stop["at"]);
        const auto swing = stop.has("swing") ? std::optional(stop["swing"].asFloat()) : std::nullopt;
        const bool fits = approach == Approach::Reverse    ? path_.reverseAcrossLot(*lot_, goal, swing)
                          : approach == Approach::Parallel ? path_.parallelInLot(*lot_, goal)
                                                           : path_.crossLotTo(*lot_, goal);
        if (!fits) stop["at"].fail("there is no room in " + lot_->name + " to drive here");
    }

    void driveOnRoad(const Json& stop, float along, bool isBay, Approach approach) {
        constexpr float kStraightBefore = 6, kPullIn = 20, kPullOut = 18;
        // A stop level with the last one fails too, so each must lie further along than the one
        // before.
        if (along <= path_.alongRoad()) stop.fail("the route has already passed this");
        if (approach == Approach::Reverse) stop["bay"].fail("only a lot has room for a reverse bay");
        if (isBay && course_.laneAt(along).fromKerb > 0) stop.fail("the route is not in the kerb's lane here");
        if (approach == Approach::Parallel) return path_.parallelByKerb(along);
        // The swerve has to be added before the road is followed, since followRoadTo() reads it.
        // For a bay at 100 the path starts to move over at 74, runs straight along the kerbside
        // from 94 to 100, and is back in its lane at 118.
        if (isBay) path_.add({along - kStraightBefore, along, course_.toKerbside(along), kPullIn, kPullOut});
        path_.followRoadTo(along);
    }

    void addBayHere(const Json& stop, const std::string& kind, Approach approach) {
        const bool isAssisted = stop["assist"].asBool(false);
        if (isAssisted && approach != Approach::Ahead)
            stop["assist"].fail("the assist is for a bay that is driven into forwards");
        const Vec2 size = stop["tight"].asBool(false) ? kTightBaySize : kBaySize;
        // The pose is the bay's own even after a reverse, as backIn() leaves it there rather than
        // where the backing began.
        MainParker& spot = addBay(scene(), path_.pose(), size, isAssisted ? kAssistedSlack : kSlack);
        spot.CheckDirection = true;
        spot.showReversePointer = approach != Approach::Ahead;
        // Short of the drop-off the drive goes on, so the assist hands the car back once it has brought it home.
        if (isAssisted) spot.object().add<AutoParking>().isStopHere = kind != "drop_off";
        if (kind != "park") addPassengerStop(spot.object(), kind == "pick_up" ? ParkingType::ENTER : ParkingType::EXIT);
        // enlist() falls back on this text when the stop has no "say", so it has to be set before
        // that call.
        spot.notificationText = kind == "park" ? "Lesson.Parked" : "";
        path_.endInBay(enlist(spot, stop));

        if (approach == Approach::Parallel) addNeighbours();
        if (approach == Approach::Reverse) addCones(size);
    }

    // Returns the spot's index in allParkings, which endInBay() stores in the move. It must run
    // once the path has reached the spot and before it goes on, because the last move's end is
    // taken as the spot's distance.
    int enlist(MainParker& spot, const Json& stop) {
        spot.notificationText = stop["say"].asText(spot.notificationText);
        if (stop.has("say") && !Localisation::has(spot.notificationText)) stop["say"].fail("there is no such text");
        spot.object().getInChildren<CompassLead>()->spotDistance = draft_.route.moves.back().end();
        draft_.level.allParkings.emplace_back(spot);
        return static_cast<int>(draft_.level.allParkings.size()) - 1;
    }

    void addNeighbours() {
        constexpr float kNearerKerb = 0.5f;
        // The level's number picks the pair: level 7 passes 7 for the car ahead and 8 for the one
        // behind.
        int variant = draft_.level.thisLevelNumber;
        for (const float ahead : {kCarAhead, kCarBehind})
            addParkedCar(draft_.scenery, path_.pose().moved(kNearerKerb, ahead), variant++);
    }

    /// They close the bay's far end, so that it is seen to be one to back into.
    void addCones(Vec2 size) {
        constexpr float kBeyondLines = 1;
        // Behind the bay's middle, as its pose faces the way out. For a tight bay that is 6.8 m
        // back, with the outer cones 1.65 m to either side.
        for (const float side : {-1.0f, -0.33f, 0.33f, 1.0f})
            addCone(draft_.scenery, path_.pose().toWorld({side * size.x / 2, 0, -size.y / 2 - kBeyondLines}));
    }

    const LessonDraft& draft_;
    const Course& course_;
    PathLayer& path_;
    /// The one that the path is in at present.
    const Lot* lot_;
    // This reads lot_, so it must stay declared after it. A lesson that starts on the road has no
    // lot to leave and counts as having left.
    bool hasLeftStart_ = !lot_;
};

} // namespace

void addStops(const LessonDraft& draft, const Json& stops, bool endsLesson) {
    const std::vector<Json> list = stops.items();
    const auto isOnRoad = [&](const Json& stop) { return !draft.course.map.findLot(headOf(stop).second.asText()); };
    StopLayer layer(draft);
    for (auto stop = list.begin(); stop != list.end(); ++stop) {
        const bool isLast = endsLesson && stop + 1 == list.end();
        // When these stops don't end the lesson, isLast is false throughout and any drop_off
        // fails.
        if (stop->has("drop_off") != isLast) stop->fail("a lesson has one drop_off, which is its last stop");
        // True when neither this stop nor a later one is on the road.
        layer.add(*stop, std::none_of(stop, list.end(), isOnRoad));
    }
}

} // namespace kb::scenes
