/*
 * Turns a level's JSON document into a Scenery and answers what lies at a given point of it. Names
 * of lots, places and landmarks are resolved to pointers while reading, so an unknown one fails
 * there and later code needs no lookup. The queries ignore height and scan the rectangles in
 * document order. The lots belong to the road map, which must outlive the Scenery.
 */
#include "scenes/level/city/scenery.hpp"

#include "art/city/landmarks.hpp"
#include "engine/core/json.hpp"

namespace kb::scenes {
namespace {

constexpr float kBehindLot = 1.5f; // m, clear of its kerb

Rect readArea(const Json& area) {
    return {{area[0].asFloat(), area[1].asFloat()}, {area[2].asFloat(), area[3].asFloat()}};
}

// Relies on `fail` not returning, since the pointer is dereferenced straight after it. The result
// refers into `map`.
const Lot& lotNamed(const Json& name, const RoadMap& map) {
    const Lot* lot = map.findLot(name.asText());
    if (!lot) name.fail("the map has no lot of this name");
    return *lot;
}

/// By a place, behind a lot, in a roundabout, or anywhere.
RoadPose readPose(const Json& item, const RoadMap& map) {
    // The first key present decides: with both "place" and "behind", the latter is ignored, and
    // "height" and "heading" count only with "at".
    if (item.has("place")) {
        const Place* place = map.findPlace(item["place"].asText());
        if (!place) item["place"].fail("the map has no place of this name");
        const RoadPose edge = map.roadside(place->lane, place->along, kPavementWidth);
        return {flattened(edge.position), edge.turned(90).heading};
    }
    if (item.has("behind")) {
        const Lot& lot = lotNamed(item["behind"], map);
        // Measured from the gate: a lot 20 m deep gives an offset of 21.5.
        return lot.gate.moved(0, lot.depth + kBehindLot);
    }
    return {art::onGround(item["at"].asVec2(), item["height"].asFloat(0)), item["heading"].asFloat(0)};
}

} // namespace

Scenery Scenery::read(const Json& document, const RoadMap& map) {
    document.allowOnly({"season", "plain", "towns", "river", "districts", "paved", "landmarks", "yards"});
    Scenery scenery;
    scenery.isWinter = document["season"].asOneOf({"summer", "winter"}) == 1;
    scenery.plain = readArea(document["plain"]);
    scenery.riverBanks = document["river"].asVec2();
    for (const Json& area : document["towns"].items()) scenery.towns.push_back(readArea(area));
    for (const Json& area : document["paved"].items()) scenery.paved.push_back(readArea(area));
    for (const Json& item : document["districts"].items()) {
        item.allowOnly({"style", "area"});
        // The index of the name becomes the enum value, so this list must keep the order of
        // `DistrictStyle`: "shops" is 1, `Shops`. `Country` has no name here, being what `styleAt`
        // returns outside every district.
        const int style = item["style"].asOneOf(
            {"houses", "shops", "terraces", "city_shops", "flats", "offices", "works", "park", "promenade"});
        scenery.districts.push_back({static_cast<DistrictStyle>(style), readArea(item["area"])});
    }
    for (const Json& item : document["landmarks"].items()) {
        item.allowOnly({"model", "place", "behind", "at", "height", "heading"});
        const art::Model* model = art::landmark(item["model"].asText());
        if (!model) item["model"].fail("there is no landmark of this name");
        scenery.landmarks.push_back({model, readPose(item, map)});
    }
    for (const Json& item : document["yards"].items()) {
        item.allowOnly({"lot", "parked", "gate"});
        // These names follow the order of `Yard::Gate`; without the key, 0 means `None`.
        const int gate = item.has("gate") ? item["gate"].asOneOf({"none", "barrier", "swing"}) : 0;
        scenery.yards.push_back({&lotNamed(item["lot"], map), item["parked"].asText(), static_cast<Yard::Gate>(gate)});
    }
    return scenery;
}

DistrictStyle Scenery::styleAt(Vec3 position) const {
    // Where areas overlap, a park inside a housing district must be listed before it to be found.
    const auto found = std::ranges::find_if(
        districts, [&](const District& district) { return district.area.contains(fromAbove(position)); });
    return found == districts.end() ? DistrictStyle::Country : found->style;
}

int Scenery::regionAt(Vec3 position) const {
    // With three towns, a point in none gives end minus begin, 3.
    return static_cast<int>(
        std::ranges::find_if(towns, [&](const Rect& town) { return town.contains(fromAbove(position)); }) -
        towns.begin());
}

bool Scenery::isPaved(Vec3 position) const {
    return std::ranges::any_of(paved, [&](const Rect& area) { return area.contains(fromAbove(position)); });
}

} // namespace kb::scenes
