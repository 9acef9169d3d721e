#include "game/events/bus_parking/bus_parking_data.hpp"

#include "engine/core/json.hpp"

namespace kb {
namespace {

BusParkingEventData::Level readLevel(const Json& level) {
    level.allowOnly({"levelNo", "carIcon", "mapConfig", "lightMode", "levelToLoad", "carNameToLoad",
                     "levelNameLocalisarionKey", "introTextLocalisationKey", "levelendUpsellLocalisationKey", "carNo"});
    const auto mapConfig = namedField<MapConfig>(level["mapConfig"]);
    if (mapConfig == MapConfig::OpenWorld) level["mapConfig"].fail("a bus-parking level is played in one town");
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

std::optional<LevelKind::LevelLook> busParkingLevelLook(int eventId, int levelNo) {
    const BusParkingEventData::Level* level = BusParkingEventDataCollection::shipped().levelOf(eventId, levelNo);
    if (!level) return std::nullopt;
    return LevelKind::LevelLook{level->levelToLoad, level->carNameToLoad, level->lightMode};
}

} // namespace kb
