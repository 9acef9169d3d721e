#pragma once

#include "game/data/event_parameter.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"
#include "game/data/tuned_ranges.hpp"
#include "game/events/core/event_document.hpp"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

/// One level of the academy: a short drive in the town that teaches one road rule.
struct DrivingRulesEventData : EventData {
    struct DrivingRulesEventLevelData {
        int levelNo = 1;
        /// The rules that the level counts, the belt among them.
        int totalRulesInLevel = 1;
        MapConfig mapConfig = MapConfig::City1;
        /// Not read: the academy is driven in the open world's light.
        LightMode lightMode = LightMode::Day;
        std::string levelToLoad;
        std::string introTextLocalisationKey;
        std::string rulesInfoIntroTitle;
        /// The rule's sign, by its name ("stop", "limit_30", "no_u_turn"), or "seat_belt".
        std::string ruleIcon;
        /// The pupils who ride along.
        std::string passengers;
    };
    using Level = DrivingRulesEventLevelData;

    /// "Driving_Rules_lvl_<id>".
    std::string levelType;
    int noOfLevelsInThisLevelType = 0;
    std::vector<DrivingRulesEventLevelData> drivingRulesEventLevelDatas;

    const DrivingRulesEventLevelData* GetSpecialEventIndex(int levelNo) const {
        return levelNumbered(drivingRulesEventLevelDatas, levelNo);
    }

    /// "Driving_Rules_Event_Data": each level has a known icon and its pupils, and is played in one town.
    static const EventDocumentFormat<DrivingRulesEventData> kDocument;
};

/// The academy's levels, as shipped in "Driving_Rules_Event_Data": academy level n is the event with id n.
using DrivingRulesEventDataCollection = EventDataCollection<DrivingRulesEventData>;

/// "level_no" of the academy's reports: the event that the report speaks of.
inline constexpr EventParameter AcademyLevel = kindEventParameter(6);

/// The icons of the rules that the academy counts: the signs' names, and the seat belt.
inline constexpr std::string_view kRuleIcons[] = {"seat_belt",    "stop",          "give_way",  "traffic_lights",
                                                  "limit_20",     "limit_30",      "limit_40",  "no_entry",
                                                  "no_left_turn", "no_right_turn", "no_u_turn", "no_overtaking"};
bool isRuleIcon(std::string_view name);

namespace ZivGameConstants {

/// Hits that the academy's bus survives, kept as tuned.
inline constexpr Saved<int> SchoolBusDrivingAcademyMaxDamage{"driving_rules_max_damage", 4, tuned::kHits, Flush::Later};
// Coins for one, two and three stars.
inline const IntList Driving_Rules_Reward = {100, 175, 250};
// Coins that its results deduct for each hit and each broken rule.
inline constexpr Saved<int> DrivingRulesDamagePenalty{"DrivingRulesDamagePenalty", 25, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> Driving_Rules_Penalty{"Driving_Rules_Penalty", 10, tuned::kAmount, Flush::Later};

// The academy's ad placements: its end and revive screens, the revive's repair, the results' multiplier, the skip, the
// test drives and the revive's test drive.
inline constexpr auto PlacementId_int_academy_endscr = "int_academy_endscrn";
inline constexpr auto PlacementId_int_academy_revive = "int_academy_revive";
inline constexpr auto PlacementId_ow_drving_academy_fixnow_revive = "rv_academy_fixnow_lose";
inline constexpr auto PlacementId_Driving_academy_rwdmltpr = "rv_academy_mltpr_endscr";
inline constexpr auto PlacementId_ow_academy_skip_lose = "rv_academy_skip_lose";
inline constexpr auto PlacementId_academy_test_drive_loose = "rv_academy_testdrive_lose";
inline constexpr auto PlacementId_academy_test_drive_win = "rv_academy_testdrive_win";
inline constexpr auto ACADEMY_REVIVE_TESTDRIVE = "academy_revive_testdrive";

} // namespace ZivGameConstants

} // namespace kb
