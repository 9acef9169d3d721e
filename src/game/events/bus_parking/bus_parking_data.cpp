#include "game/events/bus_parking/bus_parking_data.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "game/data/named_enum.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

template <class E> E enumField(const Json& field) {
    const std::optional<E> value = parseEnum<E>(field.asText());
    if (!value) field.fail("is not one of the names it may be");
    return *value;
}

BusParkingEventData::BusParkingEventLevelData readLevel(const Json& level) {
    level.allowOnly({"levelNo", "carIcon", "mapConfig", "lightMode", "levelToLoad", "carNameToLoad",
                     "levelNameLocalisarionKey", "introTextLocalisationKey", "levelendUpsellLocalisationKey", "carNo"});
    const auto mapConfig = enumField<MapConfig>(level["mapConfig"]);
    if (mapConfig == MapConfig::OpenWorld) level["mapConfig"].fail("a bus-parking level is played in one town");
    return {.levelNo = level["levelNo"].asInt(),
            .carIcon = level["carIcon"].asText(""),
            .mapConfig = mapConfig,
            .lightMode = enumField<LightMode>(level["lightMode"]),
            .levelToLoad = level["levelToLoad"].asText(),
            .carNameToLoad = level["carNameToLoad"].asText(),
            .levelNameLocalisarionKey = level["levelNameLocalisarionKey"].asText(),
            .introTextLocalisationKey = level["introTextLocalisationKey"].asText(),
            .levelendUpsellLocalisationKey = level["levelendUpsellLocalisationKey"].asText(""),
            .carNo = level["carNo"].asInt(0)};
}

} // namespace

const BusParkingEventData::BusParkingEventLevelData* BusParkingEventData::GetSpecialEventIndex(int levelNo) const {
    const auto found = std::ranges::find(busParkingEventLevelDatas, levelNo, &BusParkingEventLevelData::levelNo);
    return found == busParkingEventLevelDatas.end() ? nullptr : &*found;
}

BusParkingEventDataCollection BusParkingEventDataCollection::read(const Json& document) {
    document.allowOnly({"_levelsData"});
    BusParkingEventDataCollection collection;
    for (const Json& event : document["_levelsData"].items()) {
        event.allowOnly({"eventId", "levelType", "levels"});
        BusParkingEventData data;
        data.eventId = event["eventId"].asInt();
        if (data.eventId < 1) event["eventId"].fail("ids start at 1");
        if (collection.GetData(data.eventId)) event["eventId"].fail("another event has this id");
        data.levelType = event["levelType"].asText();
        if (data.levelType != fmt::format("Bus_Parkg_lvl_{}", data.eventId))
            event["levelType"].fail("an event's level type is Bus_Parkg_lvl_<its id>");
        for (const Json& level : event["levels"].items()) data.busParkingEventLevelDatas.push_back(readLevel(level));
        if (!data.GetSpecialEventIndex(1)) event["levels"].fail("every event has a level 1");
        data.noOfLevelsInThisLevelType = static_cast<int>(data.busParkingEventLevelDatas.size());
        collection.levels_.push_back(std::move(data));
    }
    return collection;
}

const BusParkingEventDataCollection& BusParkingEventDataCollection::shipped() {
    static const BusParkingEventDataCollection collection = read(Assets::json(kAssetName));
    return collection;
}

const BusParkingEventData* BusParkingEventDataCollection::GetData(int id) const {
    const auto found = std::ranges::find(levels_, id, &BusParkingEventData::eventId);
    return found == levels_.end() ? nullptr : &*found;
}

std::optional<int> BusParkingEventDataCollection::GetLevelEventId(std::string_view levelType) const {
    const auto found = std::ranges::find(levels_, levelType, &BusParkingEventData::levelType);
    if (found == levels_.end()) return std::nullopt;
    return found->eventId;
}

} // namespace kb
