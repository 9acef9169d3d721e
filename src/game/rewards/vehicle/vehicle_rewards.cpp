/*
 * Works out which reward car a kind of play earns, how many stars it has and needs, and hands it
 * over. The table is read from JSON; a lookup by criteria tries its entries first, then the
 * rewards that events registered, and returns a copy. Copies stay in step because their counts
 * live in the preferences under the car's name, or behind `ownStars`. A won lesson enters through
 * countLessonStars, which adds its gain to the matching reward. Reaching the target unlocks
 * nothing here: the car changes hands when GiveReward is called.
 */
#include "game/rewards/vehicle/vehicle_rewards.hpp"

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/named_enum.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_keys.hpp"

#include <algorithm>
#include <cmath>

namespace kb {
namespace {

constexpr int kStarsALesson = 3;
// A head start that counts in a fresh save's stars and in the highest target the School can reach.
constexpr int kStarsBeforeAnyLesson = 3;

// The car's name is part of the key, so renaming a car in the table starts its count afresh.
SavedAt<int> acquiredKey(const std::string& car) { return SavedAt<int>{car + "_STARS_ACQUIRED"}; }
SavedAt<int> requiredKey(const std::string& car, int whenAbsent) {
    return SavedAt<int>{car + "_STARS_REQUIRED", whenAbsent};
}

// Zero without a School chapter, which makes both the stars held and those on offer zero.
int schoolLessons() {
    const ChapterConfig* school = ChapterConfig::find(GameMode::School);
    return school ? school->ChapterLevelCount : 0;
}

SpecialEventRewardCriteria readCriteria(const Json& entry) {
    entry.allowOnly({"mode", "event"});
    const std::optional<GameMode> mode = parseEnum<GameMode>(entry["mode"].asText());
    if (!mode) entry["mode"].fail("expected a game mode");
    // The event is named by its kind's name, as the kind's folder registers it.
    std::string event = entry["event"].asText("");
    // Free-drive criteria are compared by event name, so an entry without one couldn't tell the
    // events apart.
    if (*mode == GameMode::FREE_DRIVE && event.empty())
        entry["event"].fail("free-drive stars come from one special event");
    return {.gameMode = *mode, .specialEventType = std::move(event)};
}

} // namespace

const SpecialEventRewardCriteria SpecialEventRewardCriteria::Default{GameMode::School, {}};
// Its empty vehicle name is what callers test for "no reward".
const SpecialEventVehicleReward SpecialEventVehicleReward::Invalid{};

bool operator==(const SpecialEventRewardCriteria& a, const SpecialEventRewardCriteria& b) {
    if (a.gameMode == GameMode::FREE_DRIVE && b.gameMode == GameMode::FREE_DRIVE)
        return a.specialEventType == b.specialEventType;
    return a.gameMode == GameMode::School && b.gameMode == GameMode::School;
}

bool SpecialEventVehicleReward::IsRewarded() const {
    if (vehicleName.empty()) return false;
    // A car unlocked in any other way counts as rewarded too, and so stops collecting stars.
    return ZivGameConstants::isCarUnlocked(vehicleName) || (ownStars && ownStars->given());
}

int SpecialEventVehicleReward::StarsAcquired() const {
    // An owned car reports its full target, whatever count was saved.
    if (IsRewarded()) return StarsRequired();
    if (ownStars) return ownStars->acquired();
    const SavedAt<int> saved = acquiredKey(vehicleName);
    // Worked out afresh until a first count is written: with 5 stars held it gives 8. Nothing is
    // saved by reading.
    if (!saved.exists()) return kStarsBeforeAnyLesson + schoolStarsHeld();
    return std::max(0, saved.get());
}

void SpecialEventVehicleReward::SetStarsAcquired(int stars) const {
    // An event counts its stars in its own progress, so for such a reward this does nothing.
    if (!ownStars) acquiredKey(vehicleName) = stars;
}

int SpecialEventVehicleReward::StarsRequired() const {
    // The shipped number stands in while no target has been saved for the car.
    return ownStars ? ownStars->required() : requiredKey(vehicleName, starsRequired).get();
}

void SpecialEventVehicleReward::SetStarsRequired(int stars) {
    starsRequired = stars;
    requiredKey(vehicleName, starsRequired) = stars;
}

float SpecialEventVehicleReward::RewardProgress() const {
    if (IsRewarded()) return 1;
    const int required = StarsRequired();
    // Keeps the division below from a zero target. Otherwise 4 of 16 gives 0.25, and 20 of 16 is
    // capped at 1.
    if (required <= 0) return 1;
    return std::min(1.0f, static_cast<float>(StarsAcquired()) / static_cast<float>(required));
}

bool SpecialEventVehicleReward::IsRewardValid(const SpecialEventRewardCriteria& criteria) const {
    return std::ranges::find(rewardCriterias, criteria) != rewardCriterias.end();
}

bool SpecialEventVehicleReward::IsRewardAvailable(const SpecialEventRewardCriteria& criteria) const {
    return !IsRewarded() && IsRewardValid(criteria);
}

void SpecialEventVehicleReward::UpdateRewardProgression(int stars, const SpecialEventRewardCriteria& criteria) const {
    // While no count is saved, StarsAcquired() sums the saved bests, so the gain must be added
    // before the new best is written. With 5 held and a gain of 2 that makes 3 + 5 + 2 = 10;
    // afterwards the 2 would count twice, giving 12.
    if (IsRewardAvailable(criteria)) SetStarsAcquired(StarsAcquired() + stars);
}

void SpecialEventVehicleReward::GiveReward() const {
    // A reward of its own may note that it is given, as well as give the car: both in one save.
    const store::Together givenOnce;
    // The event's own function unlocks the car as well, hence the return. Neither path checks the
    // stars; that is up to the caller.
    if (ownStars) return ownStars->give();
    ZivGameConstants::UnlockCar(vehicleName);
}

std::shared_ptr<SpecialEventVehicleRewardConfig> SpecialEventVehicleRewardConfig::Instance() {
    auto config = Resources::find<SpecialEventVehicleRewardConfig>(AssetName);
    if (!config) Log::error("SpecialEventVehicleRewardConfig Not Found");
    return config;
}

SpecialEventVehicleRewardConfig SpecialEventVehicleRewardConfig::read(const Json& document) {
    document.allowOnly({"rewards"});
    SpecialEventVehicleRewardConfig config;
    for (const Json& entry : document["rewards"].items()) {
        entry.allowOnly({"vehicle", "stars", "criteria"});
        // The reference holds for the whole pass, as the vector next grows at the following entry.
        SpecialEventVehicleReward& reward = config.specialEventVehicleRewards.emplace_back();
        reward.vehicleName = entry["vehicle"].asText();
        if (reward.vehicleName.empty()) entry["vehicle"].fail("expected a car's catalogue name");
        reward.rewardIcon = ZivGameConstants::GetCarSprite(reward.vehicleName);
        reward.rewardIconGray = reward.rewardIcon + "_gray";
        reward.starsRequired = entry["stars"].asInt();
        if (reward.starsRequired < 1) entry["stars"].fail("expected one star or more");
        for (const Json& criteria : entry["criteria"].items()) reward.rewardCriterias.push_back(readCriteria(criteria));
        if (reward.rewardCriterias.empty()) entry["criteria"].fail("expected the play whose stars count");
    }
    if (config.specialEventVehicleRewards.empty()) document["rewards"].fail("expected a reward or more");
    return config;
}

SpecialEventVehicleReward
SpecialEventVehicleRewardConfig::GetAvailableReward(const SpecialEventRewardCriteria& criteria) const {
    for (const SpecialEventVehicleReward& reward : specialEventVehicleRewards)
        if (reward.IsRewardValid(criteria)) return reward;
    // Events are asked in the order of their names, and each reward is built just to test its
    // criteria, so `make` should be cheap and free of side effects.
    for (const auto& [event, make] : eventRewards())
        if (SpecialEventVehicleReward reward = make(); reward.IsRewardValid(criteria)) return reward;
    return SpecialEventVehicleReward::Invalid;
}

void SpecialEventVehicleRewardConfig::addEventReward(const std::string& event,
                                                     std::function<SpecialEventVehicleReward()> make) {
    // Registering the same event again replaces its earlier function.
    eventRewards()[event] = std::move(make);
}

std::map<std::string, std::function<SpecialEventVehicleReward()>>& SpecialEventVehicleRewardConfig::eventRewards() {
    // Built on first use, so an event can register while other static objects are still being set
    // up.
    static std::map<std::string, std::function<SpecialEventVehicleReward()>> rewards;
    return rewards;
}

bool SpecialEventVehicleRewardConfig::IsRewardAvailable(const SpecialEventRewardCriteria& criteria) const {
    // Unlike the reward's method of the same name, this is also true for a car already owned.
    return !GetAvailableReward(criteria).vehicleName.empty();
}

void SpecialEventVehicleRewardConfig::SetStarsRequired(int stars, const SpecialEventRewardCriteria& criteria) const {
    SpecialEventVehicleReward reward = GetAvailableReward(criteria);
    if (reward.vehicleName.empty()) return;
    // Criteria other than School's differ from Default, so the ceiling binds School alone. With 10
    // lessons it is 3 + 30 = 33: a target of 33 is taken and 34 refused.
    const bool reachable =
        criteria != SpecialEventRewardCriteria::Default || stars <= kStarsBeforeAnyLesson + schoolStarsOnOffer();
    if (stars < 1 || !reachable) {
        Log::warn("A target of {} stars for {} can't be reached: it keeps the shipped {}", stars, reward.vehicleName,
                  reward.starsRequired);
        // The copy still holds the table's number, which is then saved over any earlier target.
        stars = reward.starsRequired;
    }
    // Changes a local copy; what lasts is the preference it writes.
    reward.SetStarsRequired(stars);
}

bool SpecialEventVehicleRewardConfig::IsReward(const std::string& vehicleName) const {
    const auto named = [&](const SpecialEventVehicleReward& reward) { return reward.vehicleName == vehicleName; };
    return std::ranges::any_of(specialEventVehicleRewards, named) ||
           std::ranges::any_of(eventRewards(), [&](const auto& each) { return named(each.second()); });
}

int schoolStarsOnOffer() { return kStarsALesson * schoolLessons(); }

int schoolStarsHeld() {
    int held = 0;
    for (int level = 1; level <= schoolLessons(); ++level)
        held += std::clamp(keys::levelStars(GameMode::School, level).get(), 0, kStarsALesson);
    return held;
}

void countLessonStars(GameMode mode, int gain) {
    // Set before the early return, so that a replay without gain clears the last win's stars.
    lastLessonStarGain = std::max(0, gain);
    if (gain <= 0) return;
    const std::shared_ptr<SpecialEventVehicleRewardConfig> config = SpecialEventVehicleRewardConfig::Instance();
    if (!config) return;
    const SpecialEventRewardCriteria criteria{.gameMode = mode};
    // With no matching reward this is `Invalid`, whose empty criteria make the update do nothing.
    config->GetAvailableReward(criteria).UpdateRewardProgression(gain, criteria);
}

int percentageOf(float progress) {
    // Rounds down, so 299 of 300 stars shows 99 and not 100. The small addend lifts a product that
    // float rounding left just short: 28.99999 shows 29.
    return static_cast<int>(std::floor(std::clamp(progress, 0.0f, 1.0f) * 100 + 1e-4f));
}

} // namespace kb
