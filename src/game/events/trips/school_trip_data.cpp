/*
 * Checks the school trips' levels as they are read from the shipped document, and looks up how one
 * of them is to be shown. `kDocument` hands `readLevel` to the code that loads the document, so a
 * value out of range is reported against its own JSON field. `schoolTripLevelLook` then asks the
 * shipped collection for a level and takes its scene and bus.
 */
#include "game/events/trips/school_trip_data.hpp"

#include "engine/core/json.hpp"

namespace kb {
namespace {

SchoolTripSpecialEventData::Level readLevel(const Json& level) {
    // A new field has to be named here as well as in the struct below, since the level allows
    // these keys and no others.
    level.allowOnly({"levelNo", "passengerType", "distance", "destination", "sceneToLoad",
                     "eventDescriptionLocalisation", "stopsCount", "passengersCount", "destinationLocalisation",
                     "carToLoad", "passengers"});
    SchoolTripSpecialEventData::Level read{.levelNo = level["levelNo"].asInt(),
                                           .passengerType = namedField<PassengerType>(level["passengerType"]),
                                           .distance = namedField<Distance>(level["distance"]),
                                           .destination = level["destination"].asText(),
                                           .sceneToLoad = level["sceneToLoad"].asText(),
                                           .eventDescriptionLocalisation =
                                               level["eventDescriptionLocalisation"].asText(),
                                           .stopsCount = level["stopsCount"].asInt(),
                                           .passengersCount = level["passengersCount"].asInt(),
                                           .destinationLocalisation = level["destinationLocalisation"].asText(),
                                           .carToLoad = level["carToLoad"].asText("hm_bus_001"),
                                           .passengers = level["passengers"].asText()};
    if (read.stopsCount < 1) level["stopsCount"].fail("a trip has a stop at least");
    // The stops have been checked first, so this also keeps the passengers at 1 or more: 3 stops
    // with 3 passengers pass, 3 stops with 2 fail.
    if (read.passengersCount < read.stopsCount) level["passengersCount"].fail("every stop has someone waiting");
    // A missing field has become hm_bus_001 by now, so this catches one that is there but empty.
    if (read.carToLoad.empty()) level["carToLoad"].fail("a trip has a bus");
    if (read.passengers != "Passengers/Pupils" && read.passengers != "Passengers/Teachers")
        level["passengers"].fail("the groups are Passengers/Pupils or Passengers/Teachers");
    return read;
}

} // namespace

const EventDocumentFormat<SchoolTripSpecialEventData> SchoolTripSpecialEventData::kDocument{
    .assetName = "events/SchoolTripSpecialEventData.json",
    .kindName = "school-trip",
    .levels = &SchoolTripSpecialEventData::schoolTripSpecialEventLevelDatas,
    .readLevel = readLevel};

std::optional<LevelKind::LevelLook> schoolTripLevelLook(int eventId, int levelNo) {
    const SchoolTripSpecialEventData::Level* level =
        SchoolTripSpecialEventlDataCollection::shipped().levelOf(eventId, levelNo);
    // An unknown event or level gives no look rather than a default one, so the caller has to test
    // the result.
    if (!level) return std::nullopt;
    // A trip is driven in the light the open world has; it is shown by day, as the menus show the trips.
    return LevelKind::LevelLook{level->sceneToLoad, level->carToLoad, LightMode::Day};
}

} // namespace kb
