#pragma once

#include "engine/core/json.hpp"
#include "game/data/event_parameter.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/named_enum.hpp"
#include "game/data/saved.hpp"
#include "game/data/tuned_ranges.hpp"
#include "game/events/core/event_base.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kb {

/// What a kind of fun level collects. The numbers only name the kinds: a kind's record is found by the id that
/// the intro gives it, which the data carries.
KB_NAMED_ENUM(StuntLevelType, NONE, BALLOON, BUN, POPCORN, MEDALS, SANDWITCH, HOTDOG, PIZZA, RAMP, PARTY, SPORTS)

KB_NAMED_ENUM(StuntRewardCrateType, SILVER, GOLD, GRAND, SUPREME_PRIZE)
KB_NAMED_ENUM(StuntRewardType, COINS, RBP, VEHICLE)

/// A milestone of the stars collected in the fun levels, and what it hands out.
struct StuntEventReward {
    using RewardCrateType = StuntRewardCrateType;
    using StuntRewardType = kb::StuntRewardType;
    struct StuntEventRewardData {
        StuntRewardType comboRewardType = StuntRewardType::COINS;
        std::string carToReward;
    };

    RewardCrateType crateType = RewardCrateType::SILVER;
    std::vector<StuntEventRewardData> rewards;

    /// The tuned goal, whatever the data says.
    static int StarsRequired();
    /// The car of the last vehicle entry that names one; the shipped win car when none does.
    std::string GetGrandRewardCarName() const;
};

/// One kind of fun level and its levels.
struct StuntSpecialEventData : EventData {
    using Type = StuntLevelType;

    struct SpecialStundEventLevelData {
        std::string collectibleSound;
        int levelNo = 1;
        /// Holds the kind's fragment ("Burgers", "Chicken"...): the best-count key, the play counter's prefix and
        /// analytics' "bonus_name".
        std::string specialEventLevelName;
        /// The stem of the item's text key, "<stem>.text".
        std::string collectibleName;
        /// The items that the level holds.
        int maximumPointsToEarn = 0;
        int tokenCoinsIfNothingCollected = 0;
        /// The item's picture on the end panels, the level-end panel and in the intro, and the car's.
        std::string graphicToDisplayInGameOverRightPanel, graphicToDisplayInInterim, graphicToDisplayInLevelEnd;
        std::string carIcon;
        MapConfig mapConfig = MapConfig::City1;
        /// The level's scene, added over the map.
        std::string levelToLoad;
        std::string carNameToLoad;
        std::string levelendUpsellLocalisationKey, levelNameLocalisarionKey, introTextLocalisationKey;
        /// The car's place in the garage, "item_no".
        int carNo = 0;
    };

    Type levelType = Type::NONE;
    int noOfLevelsInThisLevelType = 0;
    std::vector<SpecialStundEventLevelData> specialStundEventLevelDatas;

    /// `considerNew` false: the first level with that number, or null. True: the number is ignored, and the next
    /// draw of a bag that holds every level once before any repeats.
    const SpecialStundEventLevelData* GetSpecialEventIndex(int levelNo, bool considerNew) const;

private:
    /// The levels still to be drawn; refilled when empty.
    mutable std::vector<int> levelIDs;
};

/// The stars collected towards the grand reward, read from the preference store at each ask: a generation that
/// the store has not seen yet reads as a fresh progression until stars are added to it.
struct StuntEventData {
    /// The progression's generation: raising it in the data starts the stars again.
    int eventID = 0;
    int defaultStars = 3;
    std::vector<StuntEventReward> rewards;

    /// A new generation forgets that the grand reward was handed out.
    void LoadProgression() const;
    void SaveProgression(int collectedStars) const;
    void AddCurrentStars(int starCount) const;
    /// As saved, or the default stars of a new generation.
    int collectedStars() const;
    /// Never more than the goal.
    int GetCollectedStars() const;
    const StuntEventReward* GetGrandReward() const;
    std::string GetGrandRewardCarName() const;
    bool isRewardPopupShown() const;
    static void RewardPopupShown();

private:
    bool isNewGeneration() const;
};

/// A level of items to collect, in a kind's document: the kind's own fields are its levels' defaults (what they
/// collect, its pictures and texts). A wrong field throws, naming the file and the field.
StuntSpecialEventData::SpecialStundEventLevelData readCollectibleLevel(const Json& kind, const Json& level);

/// The kinds of a document of collectible levels, "_levelsData", each with its `levelType` of `Data::Type` (never
/// `NONE`) and its levels in `Data::*levels`.
template <class Data, class Levels> std::vector<Data> readCollectibleKinds(const Json& kinds, Levels Data::*levels);

/// The fun levels, as shipped in "StundSpecialEventData", and their star progression.
class StuntSpecialEventlDataCollection {
public:
    static constexpr auto kAssetName = "events/StundSpecialEventData.json";

    /// Reads and checks a document; a wrong one throws an error that names the file and the field.
    static StuntSpecialEventlDataCollection read(const Json& document);
    /// The shipped collection, read once.
    static const StuntSpecialEventlDataCollection& shipped();

    StuntEventData stuntEventData;

    const std::vector<StuntSpecialEventData>& LevelsData() const { return levels_; }
    /// The kind with that id; null, and logged, when there is none.
    const StuntSpecialEventData* GetData(int id) const;
    /// The id of the kind of that type.
    std::optional<int> GetEventId(StuntLevelType type) const;

private:
    std::vector<StuntSpecialEventData> levels_;
};

template <class Data, class Levels> std::vector<Data> readCollectibleKinds(const Json& kinds, Levels Data::*levels) {
    std::vector<Data> read;
    for (const Json& kind : kinds.items()) {
        kind.allowOnly({"eventId", "levelType", "collectibleName", "collectibleSound", "picture",
                        "levelendUpsellLocalisationKey", "levelNameLocalisarionKey", "introTextLocalisationKey",
                        "levels"});
        Data data;
        data.eventId = kind["eventId"].asInt();
        if (data.eventId < 1) kind["eventId"].fail("ids start at 1");
        if (std::ranges::find(read, data.eventId, &Data::eventId) != read.end())
            kind["eventId"].fail("another kind has this id");
        const std::optional<typename Data::Type> type = parseEnum<typename Data::Type>(kind["levelType"].asText());
        if (!type) kind["levelType"].fail("is not one of the names it may be");
        if (*type == Data::Type::NONE) kind["levelType"].fail("a kind collects something");
        data.levelType = *type;
        for (const Json& level : kind["levels"].items()) (data.*levels).push_back(readCollectibleLevel(kind, level));
        if ((data.*levels).empty()) kind["levels"].fail("every kind has a level");
        data.noOfLevelsInThisLevelType = static_cast<int>((data.*levels).size());
        read.push_back(std::move(data));
    }
    return read;
}

/// "bonus_name" of the fun levels' reports: the stunt's name, in snake case.
inline constexpr EventParameter BonusName = kindEventParameter(4);
/// "level_no" of the fun levels' ad reports: the stunt's level.
inline constexpr EventParameter StuntLevel = kindEventParameter(5);

/// Adds the fun levels' remote keys to the shared tuning where they were always read: their items' most points before
/// the markers' time, and their most stars last of the keys applied until the first unreadable one.
void registerStuntTuning();

namespace ZivGameConstants {

/// The car that the fun levels' stars win when no grand reward names another.
inline constexpr auto StuntLevelWinCarName = "hm_bus_005";

// What a level of each kind of item pays at most: an amount, which may be nothing.
inline constexpr Saved<int> FriedChickenEventMaxPoints{"FriedChickenEventMaxPoints", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> BurgersMaxPoints{"BurgersMaxPoints", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> DonutsMaxPoints{"DonutsMaxPoints", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> PizzaSliceMaxPoints{"PizzaSliceMaxPoints", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> FriesMaxPoints{"FriesMaxPoints", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> MedalMaxPoints{"MedalMaxPoints", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> IceCreamMaxPoints{"IceCreamMaxPoints", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> TacosMaxPoints{"TacosMaxPoints", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> HotDogMaxPoints{"HotDogMaxPoints", 500, tuned::kAmount, Flush::Later};
inline constexpr Saved<int> CookiesMaxPoints{"CookiesMaxPoints", 500, tuned::kAmount, Flush::Later};
/// Stars that the fun levels give at most.
inline constexpr Saved<int> StuntLevelMaxStars{"StuntLevelMaxStars", 150, tuned::kPoints, Flush::Later};

// The fun levels' ad placements: in the drive, on their end and revive screens, the results' multiplier, the loss's
// repair and the revive's test drive.
inline constexpr auto PlacementId_int_ow_fun_level_ingame = "int_ow_funlevel_ingame";
inline constexpr auto PlacementId_int_ow_fun_level_endscrn = "int_ow_funlevel_endscrn";
inline constexpr auto PlacementId_int_ow_fun_level_revive = "int_ow_funlevel_revive";
inline constexpr auto PlacementId_fun_level_multiplier = "ow_fun_level_rwd_mltpr_endscr";
inline constexpr auto PlacementId_fun_lose_Fix_now = "ow_funlevel_revive_fixnow";
inline constexpr auto OW_FUNLEVEL_REVIVE_TESTDRIVE = "ow_funlevel_revive_testdrive";

} // namespace ZivGameConstants

} // namespace kb
