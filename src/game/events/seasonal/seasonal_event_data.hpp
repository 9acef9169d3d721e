#pragma once

#include "engine/core/json.hpp"
#include "game/events/core/milestones.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kb {

/// Where the seasonal event's progression and its served rewards keep their milestones.
inline constexpr MilestoneEventKeys kSeasonalMilestoneKeys{.name = "seasonal",
                                                           .keyPrefix = "SeasonalEvent",
                                                           .requiredField = "CollecablesRequired",
                                                           .paymentTypeField = "RewardType",
                                                           .vehicleRecord = "vehicleData"};

/// The intro's and the reward popups' text keys.
struct SeasonalEventRewardLocalisationData {
    std::string SeasonalEventIntroDescriptionKey;
    std::string SeasonalEventIntroCollectableMsg;
    std::string goldenInfoCrateTittleKey;
    std::string silverInfoCrateTittleKey;
    std::string supremeInfoCrateTittleKey;
    std::string grandInfoCrateTitleKey;
    std::string infoPoupCTAButtonKey;
    std::string letsplay;
    std::string continuePlaying;
    std::string vehicleAlreadyOwnTittleKey;
    std::string vehicleInfoCratewinPhrase2Key;
    std::string vehicleInfoCratewinPhrase1Key;
    std::string vehicleInfoCrateTittleKey;
    std::string silverAndGoldAndVehicleOpen_claimCrateTittleKey;
    std::string silverOpenCrateWinmsgKey;
    std::string goldOpenCrateWinmsgKey;
    std::string supremeOpenCrateWinmsgKey;
    std::string letsDrive;
    std::string vehicleClaimCrateWinmsgKey;

    /// Every key, for the check that each has its texts.
    std::vector<const std::string*> keys() const;
};

/// The seasonal event: collectible milestones (the last names the mega reward), how many a pick-up credits and
/// the seconds between spawns. The served rewards document overwrites the id, the milestones, the intervals and
/// the credit.
struct SeasonalEventData {
    static constexpr const char* kAssetName = "events/SeasonalEventData.json";
    /// Seconds between spawns when the intervals are too few to give one.
    static constexpr int kFallbackInterval = 5;

    int eventId = 0;
    std::string eventName;
    std::string vehicleToRewardIcon;
    MilestoneList rewardData;
    SeasonalEventRewardLocalisationData localisationData;
    /// Collectibles credited a pick-up.
    int collectableSetCount = 1;
    /// Seconds: entry 0 before the first spawn, the rest in a cycle.
    std::vector<int> spawnTimer;
    /// What is left of the cycle, taken from the front; it lasts for the whole run of the game.
    std::vector<int> TempSpawnTimer;

    using IsCatalogueCar = std::function<bool(const std::string& car)>;

    /// Reads and checks the asset: milestones with a silver and a gold crate, a vehicle line with a catalogue car,
    /// a credit of 1 or more and at least two intervals. A wrong one throws a `DocumentError` naming the field.
    static SeasonalEventData read(const Json& asset, const IsCatalogueCar& isCar);

    /// Applies a served rewards document whole, or, logged, not at all: a text that is not an object, arrays
    /// longer than the asset's, a crate type outside the four, no silver or gold left, a vehicle line without a
    /// catalogue car, a credit below 1. Without "spawnTimer" the intervals are emptied. False when refused.
    bool SetRewardsJson(const std::string& text, const IsCatalogueCar& isCar);

    /// The next interval of the cycle, refilled from entry 1 when it runs out.
    int GetTimer();
    /// Entry 0 once the cycle has begun, and the fallback before.
    int getFtueSpawnTimer() const;
    void resetTimers() { TempSpawnTimer.clear(); }

    /// The document that `SetRewardsJson` reads, of the current values.
    std::string GetJson() const;
    /// For the event's author: that document on the device's clipboard, to start a served one from.
    void CopyJSONToClipBoard() const;
};

} // namespace kb
