/*
 * Turns the school trips' JSON document into a collection of events, each with its levels, and
 * looks them up by number. Reading goes from the collection down to each level and checks as it
 * goes, so a bad field is reported at its own place in the document. The shipped document is read
 * on first use and kept; lookups give pointers into the collection, or null for an unknown number.
 */
#include "game/events/school_trip/school_trip_data.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"

#include <algorithm>

namespace kb {
namespace {

template <class E> E enumField(const Json& field) {
    const std::optional<E> value = parseEnum<E>(field.asText());
    if (!value) field.fail("is not one of the names it may be");
    // Relies on fail() not returning, since the value is empty when the name is unknown.
    return *value;
}

SchoolTripSpecialEventData::SchoolTripSpecialEventLevelData readLevel(const Json& level) {
    // A new field has to be added to this list as well as to the initializer below, or documents
    // that carry it are refused.
    level.allowOnly({"levelNo", "passengerType", "distance", "destination", "sceneToLoad",
                     "eventDescriptionLocalisation", "stopsCount", "passengersCount", "destinationLocalisation",
                     "carToLoad", "passengers"});
    // Designated initializers must follow the order in which the struct declares its members.
    SchoolTripSpecialEventData::SchoolTripSpecialEventLevelData read{
        .levelNo = level["levelNo"].asInt(),
        .passengerType = enumField<PassengerType>(level["passengerType"]),
        .distance = enumField<Distance>(level["distance"]),
        .destination = level["destination"].asText(),
        .sceneToLoad = level["sceneToLoad"].asText(),
        .eventDescriptionLocalisation = level["eventDescriptionLocalisation"].asText(),
        .stopsCount = level["stopsCount"].asInt(),
        .passengersCount = level["passengersCount"].asInt(),
        .destinationLocalisation = level["destinationLocalisation"].asText(),
        .carToLoad = level["carToLoad"].asText("hm_bus_001"),
        .passengers = level["passengers"].asText()};
    if (read.stopsCount < 1) level["stopsCount"].fail("a trip has a stop at least");
    // Three stops with two passengers are refused, three with three pass. As stopsCount is at
    // least 1 by now, this also rules out a trip without passengers.
    if (read.passengersCount < read.stopsCount) level["passengersCount"].fail("every stop has someone waiting");
    // The fallback name is not empty, so only a text given as empty ends up here.
    if (read.carToLoad.empty()) level["carToLoad"].fail("a trip has a bus");
    if (read.passengers != "Passengers/Pupils" && read.passengers != "Passengers/Teachers")
        level["passengers"].fail("the groups are Passengers/Pupils or Passengers/Teachers");
    return read;
}

} // namespace

const SchoolTripSpecialEventData::SchoolTripSpecialEventLevelData*
SchoolTripSpecialEventData::GetSpecialEventIndex(int levelNo) const {
    const auto found =
        std::ranges::find(schoolTripSpecialEventLevelDatas, levelNo, &SchoolTripSpecialEventLevelData::levelNo);
    // The pointer leads into the vector, so adding levels may invalidate it. If a number occurs
    // twice, the first level wins.
    return found == schoolTripSpecialEventLevelDatas.end() ? nullptr : &*found;
}

SchoolTripSpecialEventlDataCollection SchoolTripSpecialEventlDataCollection::read(const Json& document) {
    document.allowOnly({"_levelsData"});
    SchoolTripSpecialEventlDataCollection collection;
    for (const Json& event : document["_levelsData"].items()) {
        event.allowOnly({"eventId", "levels"});
        SchoolTripSpecialEventData data;
        data.eventId = event["eventId"].asInt();
        // The saved stars are a list in the order of the ids.
        if (data.eventId != std::ssize(collection.levels_) + 1) event["eventId"].fail("ids run from 1 without gaps");
        for (const Json& level : event["levels"].items())
            data.schoolTripSpecialEventLevelDatas.push_back(readLevel(level));
        if (!data.GetSpecialEventIndex(1)) event["levels"].fail("every trip has a level 1");
        // Counted from the levels read; the document cannot give the number itself, as allowOnly
        // above refuses the field.
        data.noOfLevelsInThisLevelType = static_cast<int>(data.schoolTripSpecialEventLevelDatas.size());
        collection.levels_.push_back(std::move(data));
    }
    return collection;
}

const SchoolTripSpecialEventlDataCollection& SchoolTripSpecialEventlDataCollection::shipped() {
    // Initialized once and kept until the program ends, so pointers from its GetData stay good. If
    // reading throws, the next call tries again.
    static const SchoolTripSpecialEventlDataCollection collection = read(Assets::json(kAssetName));
    return collection;
}

const SchoolTripSpecialEventData* SchoolTripSpecialEventlDataCollection::GetData(int id) const {
    const auto found = std::ranges::find(levels_, id, &SchoolTripSpecialEventData::eventId);
    return found == levels_.end() ? nullptr : &*found;
}

} // namespace kb
