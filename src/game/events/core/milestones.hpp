#pragma once

#include "engine/core/json.hpp"
#include "game/data/named_enum.hpp"
#include "game/data/saved.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kb {

/// The crate of a milestone, and its key: claims and shown popups are kept by it.
KB_NAMED_ENUM(RewardCrateType, SILVER, GOLD, GRAND, SUPREME_PRIZE)
/// What one line of a milestone pays.
KB_NAMED_ENUM(MilestoneRewardType, COINS, RBP, VEHICLE)

struct MilestonePayment {
    MilestoneRewardType type = MilestoneRewardType::COINS;
    /// The catalogue name of a vehicle payment.
    std::string carToReward;
    /// -1 for none.
    int decalNo = -1;
    int colorNo = -1;
    /// Coins or rare blueprints.
    int rewardCount = 0;
    /// The car's name in its scene, which the seasonal event's documents carry beside the catalogue's.
    std::string carToRewardActualName = "Big_Bus";
};

/// One milestone: what it takes (stars, or collectibles), its crate and what it pays.
struct Milestone {
    int required = 0;
    std::string rewardIcon;
    RewardCrateType crateType = RewardCrateType::SILVER;
    std::vector<MilestonePayment> rewards;
};

/// The car of the mega reward: its first vehicle payment. Empty, with colour and decal 0, when there is none.
struct MegaRewardCar {
    std::string car;
    int colorNo = 0;
    int decalNo = 0;
    std::string actualCar;
};

/// The milestones of an event in order. The last one's crate type names the mega reward, which is the first
/// milestone of that type; lookups by type take the first match, lookups of an index the last.
class MilestoneList {
public:
    MilestoneList() = default;
    explicit MilestoneList(std::vector<Milestone> milestones) : milestones_(std::move(milestones)) {}

    const std::vector<Milestone>& all() const { return milestones_; }
    std::vector<Milestone>& all() { return milestones_; }

    const Milestone* GetReward(RewardCrateType type) const;
    /// -1 when no milestone has that type.
    int GetRewardIndex(RewardCrateType type) const;
    RewardCrateType getMegaRewardCrateType() const;
    const Milestone* GetMegaReward() const;
    int GetMegaRewardIndex() const { return GetRewardIndex(getMegaRewardCrateType()); }
    /// What the mega reward takes: the event's whole.
    int GetMaxRequired() const;
    MegaRewardCar megaRewardCar() const;

    /// The last coins, or blueprints, line of the milestone; 0 when none.
    int GetCoinsCount(RewardCrateType type) const;
    int GetRbpsCount(RewardCrateType type) const;
    /// The kinds it pays, lower-cased and joined by "_": "coins_rbp".
    std::string GetRewardString(RewardCrateType type) const;
    /// Where the progress bar stands for a count: thirds up to the silver, gold and mega milestones.
    float progressFraction(int count) const;

private:
    std::vector<Milestone> milestones_;
};

/// The crate's name in reports: "elite", "premium", "grand", and "supreme" for anything else.
std::string GetRewardType(int crateType);

/// What the combo event's and the seasonal event's milestones differ in: their saved keys and their documents'
/// field names.
struct MilestoneEventKeys {
    /// For messages: "combo".
    const char* name;
    /// "ComboEvent": the progression's keys are this and "eventId", "rewardsClaimed", ...
    const char* keyPrefix;
    /// The document's field of a milestone's need: "starsRequired".
    const char* requiredField;
    /// The document's field of a payment's kind: "comboRewardType".
    const char* paymentTypeField;
    /// The payment's own object that holds its car, "vehicleData"; null where the car's fields sit on the payment.
    const char* vehicleRecord = nullptr;
};

/// Overwrites milestones and their payments by position from a document's "rewards", as the served rewards do.
/// Throws a `DocumentError` for an array longer than the list it overwrites or a crate type outside the four,
/// and for a vehicle that `isCar` refuses; the caller applies the result only when it is whole.
MilestoneList overwriteMilestones(const MilestoneList& milestones, const Json& rewards, const MilestoneEventKeys& keys,
                                  const std::function<bool(const std::string&)>& isCar);

/// Fails the document unless the milestones still have a silver and a gold one.
void requireSilverAndGold(const MilestoneList& milestones, const Json& where);

/// A comma list of decimal numbers, as the progressions save their lists: "3,0,2"; "" for none.
std::string joinNumbers(const std::vector<int>& numbers);
/// The crate types of a saved list; empty pieces, unreadable ones and those outside the four are skipped.
std::vector<RewardCrateType> readCrateList(const std::string& text);

/// What every milestone event keeps of its player: the event the progress belongs to, the milestones claimed
/// (in claim order) and those whose popup was shown, the first visit, and the mega reward's car as of the last
/// load. Saved under `keys.keyPrefix`.
class MilestoneProgress {
public:
    explicit MilestoneProgress(const MilestoneEventKeys& keys) : keys_(&keys) {}

    int eventId = 0;
    std::vector<RewardCrateType> rewardsClaimedForRewardType;
    std::vector<RewardCrateType> rewardsPopupShownForRewardType;
    bool isFtueShown = false;
    MegaRewardCar car;

    /// The saved id, or the current one when none is saved.
    int savedEventId() const;
    /// Reads the lists and the first visit, and takes the car from the data.
    void load(const MegaRewardCar& megaCar);
    /// Writes what `load` reads, and the car, without saving the store.
    void write() const;
    /// Starts the event again under a new id: re-locks the paint given in advance with the old car, empties the
    /// lists and unlocks the new car's colour or decal in advance, so that it wears it once won.
    void reset(int newEventId, const MegaRewardCar& megaCar);

    bool isClaimed(RewardCrateType type) const;
    bool isShown(RewardCrateType type) const;

    std::string key(const char* field) const;

private:
    void relockHeldCar() const;

    const MilestoneEventKeys* keys_;
};

/// The served rewards document of an event as last applied. A refused one is not kept in place of that copy: the next
/// start would fail on it and begin the run again.
class AppliedRewards {
public:
    explicit AppliedRewards(const Saved<std::string>& saved) : saved_(&saved) {}

    /// At start-up: the saved copy, remembered if it applies.
    void applySaved(const std::function<bool(const std::string&)>& apply);
    /// A served document: remembered if it applies, else the saved copy goes back to the one last applied.
    bool applyServed(const std::string& json, const std::function<bool(const std::string&)>& apply);

private:
    const Saved<std::string>* saved_;
    std::string applied_;
};

} // namespace kb
