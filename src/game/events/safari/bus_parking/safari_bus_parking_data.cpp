/*
 * Reads the safari bus-parking events from a JSON document into typed levels and keeps them, along
 * with the saved position in the level list and the remote tuning keys. kDocument hands readLevel
 * to the shared event reader, and provide puts the finished collection into one shared slot, which
 * loaded returns. Until the first provide that slot is null, so callers of loaded must check it.
 */
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"

#include "engine/core/json.hpp"
#include "game/data/remote_keys.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/text_values.hpp"

#include <array>
#include <fmt/format.h>

namespace kb {
namespace {

using Level = SafariBusParkingEventData::Level;

// The order must match the PassengerType enumerators: readLevel casts an index into this list to
// the enum, and PassengerTypeString uses the enum as an index. "TEACHER" is at 1 and so becomes
// the enumerator with the value 1.
constexpr std::array<std::string_view, 3> kPassengerTypes = {"STUDENT", "TEACHER", "GUEST"};

std::vector<std::string> texts(const Json& list) {
    std::vector<std::string> read;
    for (const Json& item : list.items()) read.push_back(item.asText());
    return read;
}

// Builds one level from its JSON object. A new field needs its name in the allowOnly list as well
// as a read below.
Level readLevel(const Json& level) {
    level.allowOnly({"levelName", "destinationIconName", "levelNo", "hasExitAnimation", "carToLoad", "startPoint",
                     "destinations", "destinationlocalisation", "carToLoadImage", "passengers", "lightMode",
                     "passengerType"});
    Level read;
    read.levelName = level["levelName"].asText();
    read.destinationIconName = level["destinationIconName"].asText("");
    read.levelNo = level["levelNo"].asInt();
    read.hasExitAnimation = level["hasExitAnimation"].asBool(false);
    read.carToLoad = level["carToLoad"].asText();
    read.startPoint = level["startPoint"].asText();
    read.destinations = texts(level["destinations"]);
    if (read.destinations.empty()) level["destinations"].fail("a level parks in one bay at least");
    read.destinationlocalisation = texts(level["destinationlocalisation"]);
    // Names pair with destinations by position, so both lists must be equally long: two
    // destinations with one name fail here.
    if (read.destinationlocalisation.size() != read.destinations.size())
        level["destinationlocalisation"].fail("expected a name for each destination");
    read.carToLoadImage = level["carToLoadImage"].asText("");
    read.passengers = texts(level["passengers"]);
    read.lightMode = namedField<LightMode>(level["lightMode"]);
    read.passengerType = static_cast<Level::PassengerType>(
        level["passengerType"].asOneOf({kPassengerTypes[0], kPassengerTypes[1], kPassengerTypes[2]}));
    return read;
}

// The slot is a function-local static, created on first use, so it does not depend on the order in
// which globals are initialised.
std::shared_ptr<const SafariBusParkingEventlDataCollection>& current() {
    static std::shared_ptr<const SafariBusParkingEventlDataCollection> collection;
    return collection;
}

} // namespace

std::string Level::PassengerTypeString() const {
    return std::string(kPassengerTypes[static_cast<size_t>(passengerType)]);
}

const EventDocumentFormat<SafariBusParkingEventData> SafariBusParkingEventData::kDocument{
    .assetName = "SafariBusParking_Data.json",
    .kindName = "safari bus-parking",
    .levels = &SafariBusParkingEventData::zooSafariEventDatas,
    .readLevel = readLevel};

// The pointer leads into this collection. A caller must hold the shared pointer from loaded for as
// long as it uses the event.
const SafariBusParkingEventData* SafariBusParkingEventlDataCollection::GetData(int id) const {
    if (const SafariBusParkingEventData* event = EventDataCollection::GetData(id)) return event;
    return LevelsData().empty() ? nullptr : &LevelsData().front();
}

std::shared_ptr<const SafariBusParkingEventlDataCollection> SafariBusParkingEventlDataCollection::loaded() {
    return current();
}

void SafariBusParkingEventlDataCollection::provide(const Json& document) {
    // The document is read in full before the slot changes, so a read that throws leaves the
    // previous collection in place.
    provide(std::make_shared<const SafariBusParkingEventlDataCollection>(read(document)));
}

void SafariBusParkingEventlDataCollection::provide(
    std::shared_ptr<const SafariBusParkingEventlDataCollection> collection) {
    // Whoever holds the old shared pointer keeps the old collection alive; later calls of loaded
    // return the new one.
    current() = std::move(collection);
}

namespace ZivGameConstants {
namespace {
constexpr Saved<int> kLastPlayed{"last_played_sfbp", 0, Flush::Later};
} // namespace

const IntList Safari_Bus_Parking_Reward = {100, 175, 250};

// Setting compares with the current size of the list, so the list must be filled first. With ten
// levels 9 is kept and 10 becomes 0. Negative numbers pass unchanged, and
// moveOnToTheNextSafariBusParkingLevel checks the lower end itself.
constinit const Property<int> LastPlayedSafariBusParkingIndex{
    [] { return kLastPlayed.get(); },
    [](int index) { kLastPlayed = index < std::ssize(specialEventState().SafariBusParkingLevels) ? index : 0; }};

} // namespace ZivGameConstants

// The remote key of the damage limit has an underscore after "Safari" while its saved name has
// none, so the two spellings must be kept apart.
void registerSafariBusParkingData() {
    using namespace ZivGameConstants;
    // Around the shared time bonus, which the park's missions report too.
    remoteKeys::addToChained("", {{"Safari_BusParkingEventMaxDamage", parseWideInt, SafariBusParkingEventMaxDamage}});
    remoteKeys::addToChained("Safari_Bus_Parkg_Timer_Bonus",
                             {
                                 {"Safari_Bus_Parkg_lv1_Time", parseWideInt, Safari_Bus_Parkg_lv1_Time},
                                 {"Safari_Bus_Parkg_lv2_Time", parseWideInt, Safari_Bus_Parkg_lv2_Time},
                                 {"Safari_Bus_Parkg_lv3_Time", parseWideInt, Safari_Bus_Parkg_lv3_Time},
                                 {"Safari_Bus_Parkg_lv4_Time", parseWideInt, Safari_Bus_Parkg_lv4_Time},
                                 {"Safari_Bus_Parkg_lv5_Time", parseWideInt, Safari_Bus_Parkg_lv5_Time},
                                 {"Safari_Bus_Parkg_lv6_Time", parseWideInt, Safari_Bus_Parkg_lv6_Time},
                                 {"Safari_Bus_Parkg_lv7_Time", parseWideInt, Safari_Bus_Parkg_lv7_Time},
                                 {"Safari_Bus_Parkg_lv8_Time", parseWideInt, Safari_Bus_Parkg_lv8_Time},
                                 {"Safari_Bus_Parkg_lv9_Time", parseWideInt, Safari_Bus_Parkg_lv9_Time},
                                 {"Safari_Bus_Parkg_lv10_Time", parseWideInt, Safari_Bus_Parkg_lv10_Time},
                                 {"Safari_BusParkingDamagePenalty", parseWideInt, Safari_BusParkingDamagePenalty},
                             });
}

} // namespace kb
