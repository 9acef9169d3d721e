#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/roads/polyline.hpp"

// A town's roads, for right-hand traffic. Records point at one another by their index in the
// RoadMap's lists. Lengths are in metres.
namespace kb {

class Json;

inline constexpr int kNoIndex = -1;
inline constexpr float kLaneWidth = 4.4f;
inline constexpr float kPavementWidth = 3.6f;
inline constexpr float kKerbHeight = 0.12f;
inline constexpr float kZebraWidth = 3.6f;

enum class RoadKind {
    Street,  // one lane each way
    Parking, // the same, with a parking strip along both kerbs
    OneWay,  // two lanes, from `from` to `to`
    Dual,    // two lanes each way and a raised median
    Access,  // the drive into a lot, which traffic does not use
};

/// What a road is made of: a park's tracks are dirt, with no kerbs or paint.
enum class RoadSurface { Tarmac, Dirt };

/// What a driver must do at the end of a lane.
enum class RightOfWay { Priority, GiveWay, Stop, Lights };

enum class Turn { Straight, Left, Right };

/// One stretch of a street, between two junctions.
struct Road {
    std::string street;
    RoadKind kind = RoadKind::Street;
    RoadSurface surface = RoadSurface::Tarmac;
    int region = 0;
    int from = kNoIndex;
    int to = kNoIndex;
    int speedLimit = 50; // as posted, km/h
    float rise = 0;      // the height of a bridge's middle; 0 on the flat
    Polyline centre;     // from one junction's mouth to the other's
    std::vector<int> lanes;

    /// From the centre line to either kerb.
    float halfWidth() const;
    float medianHalfWidth() const;
};

/// A lane from the exit of one junction to the stop line of the next.
struct Lane {
    int road = kNoIndex;
    int from = kNoIndex;
    int to = kNoIndex;
    int fromKerb = 0; // 0 for the lane by the right-hand kerb, 1 for the next
    float toKerb = 0; // from the lane's middle to the right-hand kerb
    RightOfWay rightOfWay = RightOfWay::Priority;
    Polyline path;
    std::vector<int> exits; // connectors; empty only where the lane enters a lot

    RoadPose stopLine() const { return path.poseAt(path.length()); }
};

/// The way through a junction from one lane's stop line to the start of another lane.
struct Connector {
    int junction = kNoIndex;
    int from = kNoIndex;
    int to = kNoIndex;
    Turn turn = Turn::Straight;
    bool changesLane = false; // ends in another lane than the natural one, which also has a connector
    Polyline path;
};

/// Where a road meets a junction.
struct JunctionArm {
    int road = kNoIndex;
    RoadPose mouth; // on the centre line where the kerbs begin to curve, facing away from the junction
    RightOfWay rightOfWay = RightOfWay::Priority;
    std::vector<int> incoming; // lanes, the one by the kerb first
    std::vector<int> outgoing;
    RoadPose stopLine; // the middle of the line across the incoming lanes, facing as they run
    RoadPose signPost; // on the pavement beside the stop line, facing the traffic that comes
    Polyline kerb;     // from this arm round to the next on the right; the pavement is on its right
};

enum class JunctionControl { GiveWay, Stop, AllStop, Lights, Roundabout, LotGate };

struct Junction {
    std::string name;
    int region = 0;
    Vec3 position{};
    JunctionControl control = JunctionControl::GiveWay;
    std::string majorStreet; // the street with priority, if the map names one
    bool hasZebras = false;
    float radius = 0;              // a roundabout's outer kerb
    std::vector<JunctionArm> arms; // clockwise
    std::vector<int> connectors;

    float islandRadius() const;
};

/// A named spot by the right-hand kerb where a bus can stop; always clear of parked cars and posts.
struct Place {
    std::string name;
    int lane = kNoIndex;
    float along = 0; // on that lane
    bool hasShelter = false;
    RoadPose kerbside; // the middle of a vehicle parked there
    RoadPose pavement; // where people wait, facing the road
};

/// A car park or yard. Its gate is a junction of the same name, at the end of an access road.
struct Lot {
    std::string name;
    int junction = kNoIndex;
    RoadPose gate; // the middle of the near edge, facing in
    float width = 0;
    float depth = 0;

    /// Scenery keeps within this distance of the two side edges; the rest is clear.
    static constexpr float kParkedMargin = 6;
};

/// A zebra crossing or a level crossing.
struct Crossing {
    std::string name; // empty for the zebras of a junction
    bool isRailway = false;
    int road = kNoIndex;
    int junction = kNoIndex; // set for the zebras of a junction
    RoadPose pose;           // on the centre line, facing along the road
    Vec3 leftEnd{};          // on the pavements' walking lines
    Vec3 rightEnd{};
};

struct LanePosition {
    int lane = kNoIndex;
    Polyline::Projection at;
};

/// A drive through named junctions, places and lots.
struct Route {
    /// One lane, and the connector that leaves it unless it is the last.
    struct Leg {
        int lane = kNoIndex;
        int connector = kNoIndex;
        float start = 0; // along `path`
        float end = 0;   // along `path`: the stop line, or the end of the route
    };

    Polyline path;
    std::vector<Leg> legs;
    /// For each name asked for, how far along `path` it is: a junction's stop line, a lot's gate.
    std::vector<float> waypoints;
};

/// The road graph that meshes, traffic, walkers and lessons are all made from.
struct RoadMap {
    std::vector<std::string> regions;
    std::vector<Junction> junctions;
    std::vector<Road> roads;
    std::vector<Lane> lanes;
    std::vector<Connector> connectors;
    std::vector<Place> places;
    std::vector<Lot> lots;
    std::vector<Crossing> crossings;
    /// The walking line round each block: closed, at kerb height, with the road on its left.
    std::vector<Polyline> pavements;
    Polyline railway;

    /// Throws `DocumentError` if the document is wrong.
    static RoadMap read(const Json& document);
    /// The shipped map assets/maps/<name>.json, read once, or the one provided under that name.
    static const RoadMap& named(const std::string& name = "city_1");
    /// Makes a map that doesn't ship with the game, such as a downloaded one, known by name. A map already known
    /// under the name stays, so that what was made from it holds.
    static void provide(const std::string& name, const RoadMap& map);

    /// Null when nothing of the kind has that name.
    const Junction* findJunction(std::string_view name) const;
    const Place* findPlace(std::string_view name) const;
    const Lot* findLot(std::string_view name) const;
    const Crossing* findCrossing(std::string_view name) const;

    /// The lane by the kerb that leads straight from one junction to the next, or kNoIndex.
    int laneBetween(std::string_view from, std::string_view to) const;
    /// The arm on which a lane reaches its junction.
    const JunctionArm& arrivalArm(int lane) const;

    LanePosition nearestLane(Vec3 position) const;
    /// Among the lanes that run within 90 degrees of `direction` there.
    LanePosition nearestLane(Vec3 position, Vec3 direction) const;

    /// The middle of a vehicle parked by the right-hand kerb, so far along a lane.
    RoadPose kerbside(int lane, float along) const;
    /// How fast the lane bends right from a point so far along it to the point `ahead` m further on (behind where
    /// negative), in radians a metre: the curvature of the bow that leaves the second point as far to the right of
    /// the first's heading as the lane does. Negative where it bends left.
    float bendAt(int lane, float along, float ahead) const;
    /// A spot on the right-hand pavement, facing as the lane runs.
    RoadPose roadside(int lane, float along, float fromKerb = 0.7f) const;

    /// The shortest lawful drive through the named junctions, places and lots, in order, without
    /// U-turns; a lot can only be first or last. Empty for an unknown name or when there is no way.
    /// It uses a region's roads only if one of the names lies in it, or if they lie in several.
    std::optional<Route> route(const std::vector<std::string>& names) const;
};

} // namespace kb
