/*
 * Reads a map document into a RoadMap and keeps the maps known by name. The reader makes one pass
 * over all regions for each kind of record, in the order in which they depend on one another:
 * streets need junctions, and places and crossings need the lanes that layOutRoads makes. Faults
 * are reported against the piece of the document they came from, which is kept beside the map
 * until the layout has been checked.
 */
#include <map>
#include <set>

#include "engine/core/assets.hpp"
#include "kits/roads/road_layout.hpp"

namespace kb {
namespace {

constexpr float kDefaultBend = 50; // m, the radius of a road's curves
constexpr float kShortestRoad = 8; // m between two junctions' mouths
constexpr float kWaitingFromKerb = 1.6f;
constexpr int kLotSpeedLimit = 20;

Vec3 readPoint(const Json& value) {
    const Vec2 point = value.asVec2();
    return {point.x, 0, point.y};
}

// A map is laid out in time that grows faster than its size; no shipped or packed one has a fifth of these.
constexpr int kMostRegions = 16;
constexpr int kMostOfEachInARegion = 128;
// Counts the corner points of a street as well as its junctions.
constexpr int kMostStopsOfARoad = 64;

class MapReader {
public:
    explicit MapReader(const Json& document) : document_(document) {}

    RoadMap read() {
        document_.allowOnly({"regions", "railway"});
        for (const Json& region : document_["regions"].items(kMostRegions)) {
            region.allowOnly({"name", "junctions", "roads", "lots", "places", "crossings"});
            map_.regions.push_back(region["name"].asText());
        }
        for (const Json& point : document_["railway"].items()) map_.railway.add(readPoint(point));
        // Junctions of all regions are read before any street, so a street can lead into another
        // region. Lots come after the streets and add gate junctions of their own, which streets
        // therefore can't name.
        readEach("junctions", &MapReader::readJunction);
        readEach("roads", &MapReader::readStreet);
        readEach("lots", &MapReader::readLot);
        layOutRoads(map_);
        checkLayout();
        readEach("places", &MapReader::readPlace);
        readEach("crossings", &MapReader::readCrossing);
        // A member isn't moved from by itself on return, so the move saves copying the whole map.
        // It also empties the reader, which serves for one read.
        return std::move(map_);
    }

private:
    // Runs one kind of record through every region. The current region is left in region_, where
    // addJunction and addRoad pick it up.
    void readEach(std::string_view list, void (MapReader::*readItem)(const Json&)) {
        for (region_ = 0; region_ < std::ssize(map_.regions); ++region_) {
            for (const Json& item : document_["regions"][region_][list].items(kMostOfEachInARegion))
                (this->*readItem)(item);
        }
    }

    std::string claimName(const Json& item) {
        const std::string name = item["name"].asText();
        // Junctions, lots, places and crossings share one set of names, so a name in a route means
        // one thing.
        if (!names_.insert(name).second) item["name"].fail("this name is already used");
        return name;
    }

    int junctionNamed(const Json& name) const {
        const Junction* junction = map_.findJunction(name.asText());
        if (!junction) name.fail("no junction has this name");
        // The list is contiguous, so the distance from its first element is the index. This counts
        // on fail() not returning, as the pointer would be null.
        return static_cast<int>(junction - map_.junctions.data());
    }

    // The reference returned holds until another junction is added.
    Junction& addJunction(const Json& item, std::string_view positionField) {
        Junction& junction = map_.junctions.emplace_back();
        junction.name = claimName(item);
        junction.region = region_;
        junction.position = readPoint(item[positionField]);
        junctionSources_.push_back(item);
        return junction;
    }

    void readJunction(const Json& item) {
        item.allowOnly({"name", "at", "control", "major", "zebras", "roundabout"});
        Junction& junction = addJunction(item, "at");
        junction.radius = item["roundabout"].asFloat(0);
        if (item.has("control")) {
            junction.control =
                static_cast<JunctionControl>(item["control"].asOneOf({"give_way", "stop", "all_stop", "lights"}));
        }
        // A radius overrides any control given. It must do so before the zebras are read, whose
        // default depends on the final control.
        if (junction.radius > 0) junction.control = JunctionControl::Roundabout;
        junction.majorStreet = item["major"].asText("");
        junction.hasZebras = item["zebras"].asBool(junction.control == JunctionControl::Lights);
    }

    void addRoad(Road road, const std::vector<Vec3>& corners, const Json& source) {
        // The layout tells a road's ends apart by their junctions, and a loop would have two arms
        // with the same road.
        if (road.from == road.to) source.fail("a road can't come back to the junction that it leaves");
        road.region = region_;
        road.centre = roundCorners(corners, source["bend"].asFloat(kDefaultBend));
        map_.roads.push_back(std::move(road));
        roadSources_.push_back(source);
    }

    /// A street runs through junctions, with the corners of its curves between them.
    void readStreet(const Json& item) {
        item.allowOnly({"street", "through", "kind", "speed_limit", "bend", "rise", "surface"});
        Road road;
        road.street = item["street"].asText();
        if (item.has("kind"))
            road.kind = static_cast<RoadKind>(item["kind"].asOneOf({"street", "parking", "one_way", "dual"}));
        if (item.has("surface")) road.surface = static_cast<RoadSurface>(item["surface"].asOneOf({"tarmac", "dirt"}));
        road.speedLimit = item["speed_limit"].asInt(road.speedLimit);
        road.rise = item["rise"].asFloat(0);

        const std::vector<Json> stops = item["through"].items(kMostStopsOfARoad);
        // Points after the last junction would belong to no road, so the list must end with a
        // name.
        if (stops.size() < 2 || !stops.back().isText()) item["through"].fail("expected a junction at each end");
        road.from = junctionNamed(stops.front());
        std::vector<Vec3> corners{map_.junctions[road.from].position};
        for (size_t i = 1; i < stops.size(); ++i) {
            if (!stops[i].isText()) {
                corners.push_back(readPoint(stops[i]));
                continue;
            }
            road.to = junctionNamed(stops[i]);
            corners.push_back(map_.junctions[road.to].position);
            addRoad(road, corners, item);
            road.from = road.to;
            // The next stretch starts at the junction just reached. The braces copy that point
            // before the list is overwritten.
            corners = {corners.back()};
        }
    }

    void readLot(const Json& item) {
        item.allowOnly({"name", "from", "gate", "width", "depth"});
        Road drive;
        drive.kind = RoadKind::Access;
        drive.speedLimit = kLotSpeedLimit;
        drive.from = junctionNamed(item["from"]);
        // Taken before addJunction appends the gate, so the size is the index that the gate will
        // have.
        drive.to = static_cast<int>(map_.junctions.size());
        Junction& gate = addJunction(item, "gate");
        gate.control = JunctionControl::LotGate;
        const Vec3 start = map_.junctions[drive.from].position;
        addRoad(drive, {start, gate.position}, item);
        // The drive runs straight from its junction, so carrying on in that direction faces into
        // the lot.
        map_.lots.push_back({gate.name, drive.to, RoadPose::facing(gate.position, gate.position - start),
                             item["width"].asFloat(), item["depth"].asFloat()});
    }

    // Runs after the layout because arms, trimmed lengths and exits aren't known before it. Lot
    // gates are excused from two of the checks: a drive ends there, with one arm and no way on.
    void checkLayout() const {
        for (size_t j = 0; j < map_.junctions.size(); ++j) {
            const Junction& junction = map_.junctions[j];
            if (junction.arms.size() < 3 && junction.control != JunctionControl::LotGate) {
                junctionSources_[j].fail("a junction needs at least three roads");
            }
        }
        for (size_t r = 0; r < map_.roads.size(); ++r) {
            // The centre line has been cut back by now, so this is the length left between the
            // mouths and not between the junctions' middles.
            if (map_.roads[r].centre.length() < kShortestRoad)
                roadSources_[r].fail("its junctions are too close together");
        }
        for (const Lane& lane : map_.lanes) {
            // This happens where every other road at the junction is one-way towards it.
            if (lane.exits.empty() && map_.junctions[lane.to].control != JunctionControl::LotGate) {
                junctionSources_[lane.to].fail("a lane that comes here has no way out");
            }
        }
    }

    int laneOf(const Json& item) const {
        // The order of the two names picks the direction, and so the side of the road. They must
        // be neighbours, since a lane spans a single road.
        const int lane = map_.laneBetween(item["road"][0].asText(), item["road"][1].asText());
        if (lane == kNoIndex) item["road"].fail("no lane leads straight from the first junction to the second");
        return lane;
    }

    float alongOf(const Json& item, int lane) const {
        const float share = item["at"].asFloat();
        if (share < 0 || share > 1) item["at"].fail("expected a share of the road's length, from 0 to 1");
        // The share is of the lane, which ends at the stop line. On a lane of 80 m, 0.25 is 20 m
        // from its start.
        return share * map_.lanes[lane].path.length();
    }

    void readPlace(const Json& item) {
        item.allowOnly({"name", "road", "at", "shelter"});
        const int lane = laneOf(item);
        const float along = alongOf(item, lane);
        map_.places.push_back({claimName(item), lane, along, item["shelter"].asBool(false), map_.kerbside(lane, along),
                               map_.roadside(lane, along, kWaitingFromKerb).turned(-90)});
    }

    // Walks the road in steps of about a metre to the first point within a metre of the track,
    // then projects that spot on the track back on to the centre line for a closer answer. The
    // steps are small enough not to pass over a crossing. If the two meet more than once, the one
    // nearest the road's start counts.
    float whereRailwayCrosses(const Road& road, const Json& item) const {
        const Polyline fine = road.centre.subdivided(1);
        for (size_t i = 0; i < fine.points().size(); ++i) {
            const Polyline::Projection track = map_.railway.project(fine.points()[i]);
            if (track.distance > 1) continue;
            return road.centre.project(map_.railway.pointAt(track.along)).along;
        }
        item["railway"].fail("the railway doesn't cross this road");
    }

    void readCrossing(const Json& item) {
        item.allowOnly({"name", "road", "at", "railway"});
        const int lane = laneOf(item);
        const int r = map_.lanes[lane].road;
        const bool isRailway = item["railway"].asBool(false);
        const float along =
            isRailway ? whereRailwayCrosses(map_.roads[r], item)
                      : map_.roads[r].centre.project(map_.lanes[lane].path.pointAt(alongOf(item, lane))).along;
        Crossing crossing = crossingOver(map_, r, along);
        crossing.name = claimName(item);
        crossing.isRailway = isRailway;
        map_.crossings.push_back(std::move(crossing));
    }

    Json document_;
    RoadMap map_;
    int region_ = 0;
    std::set<std::string> names_;
    // These two lists run in step with the map's junctions and roads, entry for entry, so that
    // checkLayout can fail at the right item by index.
    std::vector<Json> junctionSources_;
    std::vector<Json> roadSources_;
};

} // namespace

RoadMap RoadMap::read(const Json& document) { return MapReader(document).read(); }

namespace {
std::map<std::string, RoadMap>& knownMaps() {
    // Made on first use. Adding to a std::map doesn't move its entries, so references handed out
    // by named() hold as more maps come in.
    static std::map<std::string, RoadMap> maps;
    return maps;
}
} // namespace

void RoadMap::provide(const std::string& name, const RoadMap& map) { knownMaps().try_emplace(name, map); }

const RoadMap& RoadMap::named(const std::string& name) {
    std::map<std::string, RoadMap>& maps = knownMaps();
    const auto found = maps.find(name);
    // The file is read before anything is stored, so a map that fails to load leaves no entry and
    // a later call tries again.
    return found != maps.end() ? found->second
                               : maps.emplace(name, read(Assets::json("maps/" + name + ".json"))).first->second;
}

} // namespace kb
