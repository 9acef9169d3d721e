/*
 * Reads the academy's event document, checking each level as it is turned from JSON into data. The
 * document format at the end ties the asset, the list to fill and the level reader together for
 * the shared event loader.
 */
#include "game/events/driving_rules/driving_rules_data.hpp"

#include "engine/core/json.hpp"
#include "game/data/named_enum.hpp"

#include <algorithm>

namespace kb {
namespace {

DrivingRulesEventData::Level readLevel(const Json& level) {
    // A new field must be added to this list as well as to the initialiser below, or levels that
    // carry it are refused.
    level.allowOnly({"levelNo", "totalRulesInLevel", "mapConfig", "lightMode", "levelToLoad",
                     "introTextLocalisationKey", "rulesInfoIntroTitle", "ruleIcon", "passengers"});
    const auto mapConfig = namedField<MapConfig>(level["mapConfig"]);
    // The map must be a single town, so the open-world value is refused although it is a valid
    // MapConfig.
    if (mapConfig == MapConfig::OpenWorld) level["mapConfig"].fail("an academy level is played in one town");
    DrivingRulesEventData::Level data{.levelNo = level["levelNo"].asInt(),
                                      .totalRulesInLevel = level["totalRulesInLevel"].asInt(),
                                      .mapConfig = mapConfig,
                                      .lightMode = namedField<LightMode>(level["lightMode"]),
                                      .levelToLoad = level["levelToLoad"].asText(),
                                      .introTextLocalisationKey = level["introTextLocalisationKey"].asText(),
                                      .rulesInfoIntroTitle = level["rulesInfoIntroTitle"].asText(),
                                      .ruleIcon = level["ruleIcon"].asText(),
                                      .passengers = level["passengers"].asText()};
    // Checked after the fields are read, with each failure raised on its own field, so that the
    // message points at the entry to mend.
    if (data.totalRulesInLevel < 1) level["totalRulesInLevel"].fail("a level counts one rule or more");
    if (!isRuleIcon(data.ruleIcon)) level["ruleIcon"].fail("is neither a sign nor the seat belt");
    if (data.passengers.empty()) level["passengers"].fail("every level has its pupils");
    return data;
}

} // namespace

// Matches the whole name, case included: "stop" is found, "Stop" is not.
bool isRuleIcon(std::string_view name) { return std::ranges::find(kRuleIcons, name) != std::end(kRuleIcons); }

const EventDocumentFormat<DrivingRulesEventData> DrivingRulesEventData::kDocument{
    .assetName = "events/Driving_Rules_Event_Data.json",
    .kindName = "academy",
    .levels = &DrivingRulesEventData::drivingRulesEventLevelDatas,
    .readLevel = readLevel,
    .levelTypePrefix = "Driving_Rules_lvl_"};

} // namespace kb
