/*
 * Supplies the bus-parking content: how a level is read from the event document, the timer, reward
 * and order lists, and the remote keys that tune them. The shared event collection reads the
 * document through kDocument, and lookups such as busParkingLevelLook go to the shipped data. The
 * player's place in the order is a saved value that moves with each request for the next event.
 */
#include "game/events/bus_parking/bus_parking_data.hpp"

#include "engine/core/json.hpp"
#include "game/data/remote_keys.hpp"
#include "game/data/text_values.hpp"

namespace kb {
namespace {

BusParkingEventData::Level readLevel(const Json& level) {
    level.allowOnly({"levelNo", "carIcon", "mapConfig", "lightMode", "levelToLoad", "carNameToLoad",
                     "levelNameLocalisarionKey", "introTextLocalisationKey", "levelendUpsellLocalisationKey", "carNo"});
    const auto mapConfig = namedField<MapConfig>(level["mapConfig"]);
    if (mapConfig == MapConfig::OpenWorld) level["mapConfig"].fail("a bus-parking level is played in one town");
    // carIcon, levelendUpsellLocalisationKey and carNo are read with a fallback value; the other
    // fields have none.
    return {.levelNo = level["levelNo"].asInt(),
            .carIcon = level["carIcon"].asText(""),
            .mapConfig = mapConfig,
            .lightMode = namedField<LightMode>(level["lightMode"]),
            .levelToLoad = level["levelToLoad"].asText(),
            .carNameToLoad = level["carNameToLoad"].asText(),
            .levelNameLocalisarionKey = level["levelNameLocalisarionKey"].asText(),
            .introTextLocalisationKey = level["introTextLocalisationKey"].asText(),
            .levelendUpsellLocalisationKey = level["levelendUpsellLocalisationKey"].asText(""),
            .carNo = level["carNo"].asInt(0)};
}

} // namespace

const EventDocumentFormat<BusParkingEventData> BusParkingEventData::kDocument{
    .assetName = "events/BusParking_Data.json",
    .kindName = "bus-parking",
    .levels = &BusParkingEventData::busParkingEventLevelDatas,
    .readLevel = readLevel,
    .levelTypePrefix = "Bus_Parkg_lvl_"};

// An unknown event or level gives no look rather than a default one, so callers must test the
// result.
std::optional<LevelKind::LevelLook> busParkingLevelLook(int eventId, int levelNo) {
    const BusParkingEventData::Level* level = BusParkingEventDataCollection::shipped().levelOf(eventId, levelNo);
    if (!level) return std::nullopt;
    return LevelKind::LevelLook{level->levelToLoad, level->carNameToLoad, level->lightMode};
}

namespace ZivGameConstants {

IntList busParkingLevelTimerValues = {70, 80, 80, 80, 80, 80, 80, 70, 90, 100, 85, 100, 80,
                                      80, 80, 80, 80, 80, 80, 80, 80, 80, 80,  80, 80};
const IntList Bus_Parking_Reward = {100, 175, 250};
// Holds each id from 1 to 25 once: 1 to 12 alternate with 13 to 24, and 25 closes the round.
const IntList busParkingLevelsOrder = {1,  13, 2,  14, 3,  15, 4,  16, 5,  17, 6,  18, 7,
                                       19, 8,  20, 9,  21, 10, 22, 11, 23, 12, 24, 25};

} // namespace ZivGameConstants

void registerBusParkingData() {
    using namespace ZivGameConstants;
    remoteKeys::addToGeneral("SpecialEventMaxDamage",
                             {{"BusParkingEventMaxDamage", parseWideInt, BusParkingEventMaxDamage}});
    // The timer list names its range here because a plain IntList carries none; the Saved values
    // are declared with theirs. "Bus_Parkg_lvl_Time" has a letter l where its constant has the
    // digit 1, and is also the key that constant is saved under.
    remoteKeys::addToGeneral(
        remoteKeys::Place::before(""),
        {
            {"busParkingLevelTimerValues", parseIntList, busParkingLevelTimerValues, tuned::kTimeLimit},
            {"Bus_Parkg_Timer_Bonus", parseWideInt, Bus_Parkg_Timer_Bonus},
            {"Bus_Parkg_lvl_Time", parseWideInt, Bus_Parkg_lv1_Time},
            {"Bus_Parkg_lv2_Time", parseWideInt, Bus_Parkg_lv2_Time},
            {"Bus_Parkg_lv3_Time", parseWideInt, Bus_Parkg_lv3_Time},
            {"Bus_Parkg_lv4_Time", parseWideInt, Bus_Parkg_lv4_Time},
            {"Bus_Parkg_lv5_Time", parseWideInt, Bus_Parkg_lv5_Time},
            {"Bus_Parkg_lv6_Time", parseWideInt, Bus_Parkg_lv6_Time},
            {"Bus_Parkg_lv7_Time", parseWideInt, Bus_Parkg_lv7_Time},
            {"Bus_Parkg_lv8_Time", parseWideInt, Bus_Parkg_lv8_Time},
            {"Bus_Parkg_lv9_Time", parseWideInt, Bus_Parkg_lv9_Time},
            {"Bus_Parkg_lv10_Time", parseWideInt, Bus_Parkg_lv10_Time},
            {"Bus_Parkg_lv11_Time", parseWideInt, Bus_Parkg_lv11_Time},
            {"Bus_Parkg_lv12_Time", parseWideInt, Bus_Parkg_lv12_Time},
            {"BusParkingDamagePenalty", parseWideInt, BusParkingDamagePenalty},
        });
}

// Each call moves the saved place, so call it once per event offered.
int GetNextSchoolBusParkingEventId() {
    using namespace ZivGameConstants;
    // The saved place starts at -1, so the first call gives index 0, id 1. After index 24 comes
    // 25, which is past the end and wraps to 0; a saved place that no longer fits the list wraps
    // the same way.
    int index = busParkingLevelsOrderIndex + 1;
    if (index < 0 || index >= std::ssize(busParkingLevelsOrder)) index = 0;
    busParkingLevelsOrderIndex = index;
    return busParkingLevelsOrder[index];
}

} // namespace kb
