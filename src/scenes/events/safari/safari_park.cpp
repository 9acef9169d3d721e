/*
 * Reads the park's document into a `SafariPark` and holds the loaded park for the scenes. `read`
 * takes the roads and the bounds first, since what follows is looked up in the one or checked
 * against the other. A fault throws at once, so a caller gets a whole park or none.
 * `setSafariPark` then stores the result, `safariPark()` hands it out, and a counter tells users
 * of an older park that theirs is out of date.
 */
#include "scenes/events/safari/safari_park.hpp"

#include "scenes/open_world/open_world.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

// Null until a park is set. `setSafariPark` drops this hold on the park before, so a reference
// from `safariPark()` should not be kept across that call.
std::shared_ptr<const SafariPark> loadedPark;
int generation = 0;
/// Of each of the park's lists: its habitats, landmarks, bays, points and hidden animals.
constexpr int kMostOfEach = 64;

// The four numbers become two corners: [-200, -150, 300, 250] gives (-200, -150) and (300, 250).
Rect readRect(const Json& value) {
    if (!value.isArray() || value.size() != 4) value.fail("expected [west, south, east, north]");
    const Rect rect{{value[0].asFloat(), value[1].asFloat()}, {value[2].asFloat(), value[3].asFloat()}};
    if (rect.empty()) value.fail("expected west below east and south below north");
    return rect;
}

Habitat readHabitat(const Json& item, const Rect& bounds) {
    item.allowOnly({"name", "center", "halfSize", "water", "fenced"});
    Habitat habitat{.name = item["name"].asText(),
                    .center = item["center"].asVec2(),
                    .halfSize = item["halfSize"].asVec2(),
                    .water = item["water"].asBool(),
                    .fenced = item["fenced"].asBool(false)};
    // Checked before `area()` is used: a half size of 0 or less would make the box flat or turn it
    // inside out.
    if (habitat.halfSize.x <= 0 || habitat.halfSize.y <= 0) item["halfSize"].fail("expected two lengths above 0");
    const Rect area = habitat.area();
    // Clipping to the park leaves the box unchanged only if it lies wholly inside. With bounds
    // that end at x = 100, a centre at x = 90 and a half size of 20 reach 110; the clipped box
    // ends at 100, so the habitat is refused.
    if (area.intersection(bounds) != area) item.fail("the habitat reaches out of the park");
    return habitat;
}

// Gives the pose in one of two ways. With "behind", the lot's gate decides it, and "at" and
// "heading" are not read.
RoadPose readLandmarkPose(const SafariPark& park, const Json& item) {
    if (item.has("behind")) {
        const Lot* lot = park.roads.findLot(item["behind"].asText());
        if (!lot) item["behind"].fail("no lot has this name");
        // The lot's depth and 4 more, so a lot 20 deep moves the pose by 24 from its gate.
        return lot->gate.moved(0, lot->depth + 4);
    }
    const Vec2 at = item["at"].asVec2();
    return {{at.x, 0, at.y}, item["heading"].asFloat(0)};
}

/// The order of `ZooPassengerTypes`.
ZooPassengerTypes readMissionKind(const Json& value) {
    // The word's index becomes the enum's value, "bus_parking" being 2, so the words and the
    // enumerators must stay in step.
    return static_cast<ZooPassengerTypes>(value.asOneOf({"jobs", "tours", "bus_parking"}));
}

/// `{"missions", "eventId", "animals"}`: the animals, by name, that one mission hides.
void readHiddenAnimals(const Json& item, std::vector<AnimalsDisbaleHolder>& holders) {
    item.allowOnly({"missions", "eventId", "animals"});
    const ZooPassengerTypes type = readMissionKind(item["missions"]);
    // One holder serves each kind of mission; later items of that kind add their events to it.
    auto holder = std::ranges::find(holders, type, &AnimalsDisbaleHolder::type);
    // `insert` returns an iterator to the new holder, which is needed because growing the vector
    // can invalidate the old one.
    if (holder == holders.end()) holder = holders.insert(holders.end(), AnimalsDisbaleHolder{.type = type});
    AnimalHideData hidden{.eventID = item["eventId"].asInt()};
    // Event ids are unique within one kind of mission only: jobs and tours may both list an event
    // 3.
    if (std::ranges::find(holder->animalsToDisable, hidden.eventID, &AnimalHideData::eventID) !=
        holder->animalsToDisable.end())
        item["eventId"].fail("this mission's animals are already listed");
    for (const Json& name : item["animals"].items(kMostOfEach)) hidden.animalData.push_back(name.asText());
    if (hidden.animalData.empty()) item["animals"].fail("expected the names of the animals it hides");
    holder->animalsToDisable.push_back(std::move(hidden));
}

} // namespace

SafariPark SafariPark::read(const Json& document) {
    document.allowOnly({"roads", "bounds", "river", "water_hole", "ford", "habitats", "landmarks", "spawn_points",
                        "bus_bays", "hidden_animals"});
    SafariPark park;
    park.roads = RoadMap::read(document["roads"]);
    park.bounds = readRect(document["bounds"]);

    const Json river = document["river"];
    river.allowOnly({"width", "through"});
    park.riverWidth = river["width"].asFloat();
    for (const Json& point : river["through"].items(kMostOfEach)) {
        const Vec2 at = point.asVec2();
        park.river.add({at.x, 0, at.y});
    }
    // A single point has no stretch of river to measure a distance from, as `fromRiver` does.
    if (park.river.points().size() < 2) river["through"].fail("expected two points or more");

    const Json hole = document["water_hole"];
    hole.allowOnly({"center", "radius"});
    park.waterHole = hole["center"].asVec2();
    park.waterHoleRadius = hole["radius"].asVec2();

    park.ford = document["ford"].asText();
    if (!park.roads.findPlace(park.ford)) document["ford"].fail("no place has this name");

    for (const Json& item : document["habitats"].items(kMostOfEach)) {
        Habitat habitat = readHabitat(item, park.bounds);
        // Looked up before the habitat is added, so it cannot match itself. Unique names also mean
        // that `findHabitat` has one possible answer.
        if (park.findHabitat(habitat.name)) item["name"].fail("this name is already used");
        park.habitats.push_back(std::move(habitat));
    }
    if (park.habitats.empty()) document["habitats"].fail("expected the park's habitats");

    for (const Json& item : document["landmarks"].items(kMostOfEach)) {
        item.allowOnly({"model", "behind", "at", "heading"});
        park.landmarks.push_back({item["model"].asText(), readLandmarkPose(park, item)});
    }

    const std::vector<Json> points = document["spawn_points"].items(kMostOfEach);
    // The scene takes the new player's first spawn and its own car's place from index
    // `kLeastSpawnPoints` - 1, the sixth point, without checking the size again.
    if (points.size() < kLeastSpawnPoints)
        document["spawn_points"].fail(fmt::format("expected {} points or more", kLeastSpawnPoints));
    for (const Json& point : points) park.spawnPoints.push_back(spawnPose(park.roads, point));

    for (const Json& item : document["bus_bays"].items(kMostOfEach)) {
        item.allowOnly({"event", "place"});
        ParkBusBay bay{.event = item["event"].asInt(), .place = item["place"].asText()};
        if (bay.event < 1) item["event"].fail("events are numbered from 1");
        // `addBusBays` uses the place it finds without a null check, so an unknown name has to be
        // stopped here.
        if (!park.roads.findPlace(bay.place)) item["place"].fail("no place has this name");
        park.busBays.push_back(std::move(bay));
    }
    for (const Json& item : document["hidden_animals"].items(kMostOfEach)) readHiddenAnimals(item, park.hiddenAnimals);
    return park;
}

const Habitat* SafariPark::findHabitat(std::string_view name) const {
    const auto found = std::ranges::find(habitats, name, &Habitat::name);
    return found == habitats.end() ? nullptr : &*found;
}

const Habitat* SafariPark::habitatAt(Vec2 point) const {
    // Where habitats overlap, the one listed first in the document is returned.
    const auto found = std::ranges::find_if(habitats, [&](const Habitat& h) { return h.area().contains(point); });
    return found == habitats.end() ? nullptr : &*found;
}

// Measured to the middle line, not the bank: beside a straight river 20 wide, a point 12 from the
// middle is 2 from the water's edge.
float SafariPark::fromRiver(Vec2 point) const { return river.project({point.x, 0, point.y}).distance; }

const SafariPark& safariPark() {
    if (!loadedPark) throw std::logic_error("the safari pack is not loaded");
    return *loadedPark;
}

bool hasSafariPark() { return static_cast<bool>(loadedPark); }

void setSafariPark(std::shared_ptr<const SafariPark> park) {
    loadedPark = std::move(park);
    // Goes up for a null park too, so clearing the park also marks what was made from it as out of
    // date.
    ++generation;
}

int safariParkGeneration() { return generation; }

} // namespace kb::scenes
