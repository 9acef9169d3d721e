#pragma once

#include "game/data/game_enums.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kb {

class Json;

/// The kind of play whose stars count towards a reward car.
struct SpecialEventRewardCriteria {
    GameMode gameMode = GameMode::School;
    /// The name of the special event's kind, for free-drive criteria; empty for none.
    std::string specialEventType;

    /// The School chapter's lessons.
    static const SpecialEventRewardCriteria Default;

    /// Free-drive criteria match by event; School criteria match whatever the event; any other mode matches nothing.
    friend bool operator==(const SpecialEventRewardCriteria& a, const SpecialEventRewardCriteria& b);
};

/// The stars of a reward car that an event counts in its own saved progress rather than the car's.
struct EventRewardStars {
    std::function<int()> acquired;
    std::function<int()> required;
    /// Whether the car has been handed out already.
    std::function<bool()> given;
    /// Hands it out: marks it given, and unlocks the car.
    std::function<void()> give;
};

/// A car earned with stars. A copy of the shipped entry; the stars acquired and required live in the preferences,
/// or in the event's progress that `ownStars` reads.
struct SpecialEventVehicleReward {
    int starsRequired = 0;
    std::string rewardIcon;
    std::string rewardIconGray;
    std::string vehicleName;
    std::vector<SpecialEventRewardCriteria> rewardCriterias;
    std::shared_ptr<const EventRewardStars> ownStars;
    /// The text key of the info popup's line on where the stars are won.
    std::string earnKey = "VehicleReward.Earn";

    static const SpecialEventVehicleReward Invalid;

    bool IsRewarded() const;
    /// The saved count; a save that never wrote it starts at 3 plus the School chapter's saved bests.
    int StarsAcquired() const;
    void SetStarsAcquired(int stars) const;
    int StarsRequired() const;
    void SetStarsRequired(int stars);
    /// 0 to 1; 1 once the car is owned.
    float RewardProgress() const;

    bool IsRewardValid(const SpecialEventRewardCriteria& criteria) const;
    bool IsRewardAvailable(const SpecialEventRewardCriteria& criteria) const;
    void UpdateRewardProgression(int stars, const SpecialEventRewardCriteria& criteria) const;
    void GiveReward() const;

    friend bool operator==(const SpecialEventVehicleReward& a, const SpecialEventVehicleReward& b) {
        return a.vehicleName == b.vehicleName;
    }
};

/// The shipped table of reward cars, first match first.
class SpecialEventVehicleRewardConfig {
public:
    static constexpr auto AssetName = "SpecialEventVehicleRewardConfig";

    std::vector<SpecialEventVehicleReward> specialEventVehicleRewards;

    /// Null, with an error logged, when the asset is missing.
    static std::shared_ptr<SpecialEventVehicleRewardConfig> Instance();
    /// Reads the document, refusing an entry without a car, stars or criteria.
    static SpecialEventVehicleRewardConfig read(const Json& document);

    /// The first entry for the criteria, owned or not; `Invalid` when none.
    SpecialEventVehicleReward GetAvailableReward(const SpecialEventRewardCriteria& criteria) const;
    bool IsRewardAvailable(const SpecialEventRewardCriteria& criteria) const;
    /// A target below 1, or above what the School lessons can give, is the shipped one.
    void SetStarsRequired(int stars, const SpecialEventRewardCriteria& criteria) const;
    bool IsReward(const std::string& vehicleName) const;

    /// A reward that an event defines in its own data, consulted after the shipped ones; `make` is asked each time,
    /// so that it follows the event's tuning. The event's name keeps one per event.
    static void addEventReward(const std::string& event, std::function<SpecialEventVehicleReward()> make);

private:
    static std::map<std::string, std::function<SpecialEventVehicleReward()>>& eventRewards();
};

/// The most stars that the School chapter's lessons hold, three a lesson.
int schoolStarsOnOffer();
/// The sum of the School chapter's saved bests.
int schoolStarsHeld();

/// Counts the stars by which a lesson raised its saved best towards the reward that applies; `gain` is 0 for a
/// replay that didn't beat it.
void countLessonStars(GameMode mode, int gain);
/// The gain of the last level won, which its results fly into the reward bar.
inline int lastLessonStarGain = 0;

/// The fill of the reward bar's picture for a progress: the bar never looks quite empty.
inline float MappedFillValue(float progress, float startingValue) {
    return (1 - startingValue) * progress + startingValue;
}

/// The whole percentage a bar shows for a progress.
int percentageOf(float progress);

} // namespace kb
