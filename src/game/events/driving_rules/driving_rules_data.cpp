#include "game/events/driving_rules/driving_rules_data.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "game/data/named_enum.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace kb {
namespace {

template <class E> E enumField(const Json& field) {
    const std::optional<E> value = parseEnum<E>(field.asText());
    if (!value) field.fail("is not one of the names it may be");
    return *value;
}

DrivingRulesEventData::DrivingRulesEventLevelData readLevel(const Json& level) {
    level.allowOnly({"levelNo", "totalRulesInLevel", "mapConfig", "lightMode", "levelToLoad",
                     "introTextLocalisationKey", "rulesInfoIntroTitle", "ruleIcon", "passengers"});
    const auto mapConfig = enumField<MapConfig>(level["mapConfig"]);
    if (mapConfig == MapConfig::OpenWorld) level["mapConfig"].fail("an academy level is played in one town");
    DrivingRulesEventData::DrivingRulesEventLevelData data{.levelNo = level["levelNo"].asInt(),
                                                           .totalRulesInLevel = level["totalRulesInLevel"].asInt(),
                                                           .mapConfig = mapConfig,
                                                           .lightMode = enumField<LightMode>(level["lightMode"]),
                                                           .levelToLoad = level["levelToLoad"].asText(),
                                                           .introTextLocalisationKey =
                                                               level["introTextLocalisationKey"].asText(),
                                                           .rulesInfoIntroTitle = level["rulesInfoIntroTitle"].asText(),
                                                           .ruleIcon = level["ruleIcon"].asText(),
                                                           .passengers = level["passengers"].asText()};
    if (data.totalRulesInLevel < 1) level["totalRulesInLevel"].fail("a level counts one rule or more");
    if (!isRuleIcon(data.ruleIcon)) level["ruleIcon"].fail("is neither a sign nor the seat belt");
    if (data.passengers.empty()) level["passengers"].fail("every level has its pupils");
    return data;
}

} // namespace

bool isRuleIcon(std::string_view name) { return std::ranges::find(kRuleIcons, name) != std::end(kRuleIcons); }

const DrivingRulesEventData::DrivingRulesEventLevelData*
DrivingRulesEventData::GetSpecialEventIndex(int levelNo) const {
    const auto found = std::ranges::find(drivingRulesEventLevelDatas, levelNo, &DrivingRulesEventLevelData::levelNo);
    return found == drivingRulesEventLevelDatas.end() ? nullptr : &*found;
}

DrivingRulesEventDataCollection DrivingRulesEventDataCollection::read(const Json& document) {
    document.allowOnly({"_levelsData"});
    DrivingRulesEventDataCollection collection;
    for (const Json& event : document["_levelsData"].items()) {
        event.allowOnly({"eventId", "levelType", "levels"});
        DrivingRulesEventData data;
        data.eventId = event["eventId"].asInt();
        // The level select numbers its buttons by the ids, so a gap would leave a level that no button starts.
        if (data.eventId != std::ssize(collection.levels_) + 1)
            event["eventId"].fail(
                fmt::format("the ids run from 1 without gaps, so this one is {}", collection.levels_.size() + 1));
        data.levelType = event["levelType"].asText();
        if (data.levelType != fmt::format("Driving_Rules_lvl_{}", data.eventId))
            event["levelType"].fail("an event's level type is Driving_Rules_lvl_<its id>");
        for (const Json& level : event["levels"].items()) data.drivingRulesEventLevelDatas.push_back(readLevel(level));
        if (!data.GetSpecialEventIndex(1)) event["levels"].fail("every event has a level 1");
        data.noOfLevelsInThisLevelType = static_cast<int>(data.drivingRulesEventLevelDatas.size());
        collection.levels_.push_back(std::move(data));
    }
    return collection;
}

const DrivingRulesEventDataCollection& DrivingRulesEventDataCollection::shipped() {
    static const DrivingRulesEventDataCollection collection = read(Assets::json(kAssetName));
    return collection;
}

const DrivingRulesEventData* DrivingRulesEventDataCollection::GetData(int id) const {
    return id >= 1 && id <= std::ssize(levels_) ? &levels_[id - 1] : nullptr;
}

std::optional<int> DrivingRulesEventDataCollection::GetLevelEventId(std::string_view levelType) const {
    const auto found = std::ranges::find(levels_, levelType, &DrivingRulesEventData::levelType);
    if (found == levels_.end()) return std::nullopt;
    return found->eventId;
}

} // namespace kb
