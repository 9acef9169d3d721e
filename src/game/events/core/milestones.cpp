/*
 * Answers questions about an event's ordered milestones, overlays a JSON document on their
 * built-in values, and keeps the player's progress in saved keys. The last milestone supplies the
 * grand prize, and its first vehicle payment becomes the car that progress holds. Starting a new
 * event relocks the old car's paint before the new state is written and the new car's paint
 * unlocked. Claimed and shown crates are stored as comma-separated numbers, so the writing and
 * reading helpers must agree. The last part remembers which rewards text was accepted, so that a
 * refused one can be replaced.
 */
#include "game/events/core/milestones.hpp"

#include "engine/core/strings.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/text_values.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ranges>

namespace kb {
namespace {

// Bounds crate numbers read from both documents and saved lists, so it must grow with the crate
// enum.
constexpr int kCrateTypes = 4;
constexpr int kNone = -1;

/// A document's number, cut toward zero; 0 when absent or not a number.
int wholeNumber(const Json& field) {
    // An absent number therefore reads as 0, not as the built-in value: 2.9 gives 2, -2.9 gives
    // -2, and "5" as text gives 0.
    if (!field || !field.isNumber()) return 0;
    return static_cast<int>(std::trunc(field.asDouble()));
}

// Searches backwards, so when a milestone has two lines of one kind the later one wins. The
// pointer refers into the milestone and lives only as long as its rewards stay unchanged.
const MilestonePayment* lastPaymentOf(const Milestone* milestone, MilestoneRewardType type) {
    if (!milestone) return nullptr;
    const auto found = std::ranges::find(milestone->rewards | std::views::reverse, type, &MilestonePayment::type);
    return found == (milestone->rewards | std::views::reverse).end() ? nullptr : &*found;
}

/// A payment's car from the fields of `car`: the payment's own, or its vehicle record's.
void overwriteCar(MilestonePayment& line, const Json& car) {
    // A missing car name is cleared, while a missing actual name below leaves the earlier one in
    // place. Missing colour and decal numbers become 0, which differs from kNone.
    line.carToReward = car["carToReward"] && car["carToReward"].isText() ? car["carToReward"].asText() : "";
    if (car["carToRewardActualName"] && car["carToRewardActualName"].isText())
        line.carToRewardActualName = car["carToRewardActualName"].asText();
    line.decalNo = wholeNumber(car["decalNo"]);
    line.colorNo = wholeNumber(car["colorNo"]);
}

// Saved lists hold the enumerators' numeric values, so renumbering the enum would change what
// existing saves mean.
std::vector<int> numbersOf(const std::vector<RewardCrateType>& types) {
    std::vector<int> numbers;
    for (const RewardCrateType type : types) numbers.push_back(static_cast<int>(type));
    return numbers;
}

} // namespace

const Milestone* MilestoneList::GetReward(RewardCrateType type) const {
    const auto found = std::ranges::find(milestones_, type, &Milestone::crateType);
    return found == milestones_.end() ? nullptr : &*found;
}

// Looks from the back, whereas GetReward looks from the front; the two agree only while each crate
// type occurs once. Gives -1 when the type is absent.
int MilestoneList::GetRewardIndex(RewardCrateType type) const {
    for (int i = static_cast<int>(milestones_.size()) - 1; i >= 0; --i)
        if (milestones_[static_cast<std::size_t>(i)].crateType == type) return i;
    return -1;
}

// An empty list also yields SILVER, which is why GetMegaReward tests for emptiness itself.
RewardCrateType MilestoneList::getMegaRewardCrateType() const {
    return milestones_.empty() ? RewardCrateType::SILVER : milestones_.back().crateType;
}

// Looks up by the last milestone's crate type, so an earlier milestone of the same type would be
// returned instead.
const Milestone* MilestoneList::GetMegaReward() const {
    return milestones_.empty() ? nullptr : GetReward(getMegaRewardCrateType());
}

int MilestoneList::GetMaxRequired() const {
    const Milestone* mega = GetMegaReward();
    return mega ? mega->required : 0;
}

// Uses the first vehicle line of the grand prize. Without one the car name is empty, which reset
// takes to mean there is no paint to unlock.
MegaRewardCar MilestoneList::megaRewardCar() const {
    const Milestone* mega = GetMegaReward();
    if (!mega) return {};
    const auto found = std::ranges::find(mega->rewards, MilestoneRewardType::VEHICLE, &MilestonePayment::type);
    if (found == mega->rewards.end()) return {};
    return {.car = found->carToReward,
            .colorNo = found->colorNo,
            .decalNo = found->decalNo,
            .actualCar = found->carToRewardActualName};
}

// Takes the last coins line rather than a sum; 0 means no such milestone or no coins line.
int MilestoneList::GetCoinsCount(RewardCrateType type) const {
    const MilestonePayment* line = lastPaymentOf(GetReward(type), MilestoneRewardType::COINS);
    return line ? line->rewardCount : 0;
}

int MilestoneList::GetRbpsCount(RewardCrateType type) const {
    const MilestonePayment* line = lastPaymentOf(GetReward(type), MilestoneRewardType::RBP);
    return line ? line->rewardCount : 0;
}

std::string MilestoneList::GetRewardString(RewardCrateType type) const {
    const Milestone* milestone = GetReward(type);
    if (!milestone) return "";
    std::string text;
    for (const MilestonePayment& line : milestone->rewards) {
        if (!text.empty()) text += '_';
        text += toLower(nameOf(line.type));
    }
    return text;
}

// Maps a count onto a bar of three segments ending at 0.33, 0.66 and 1, whatever the real
// distances. With thresholds 10, 30 and 60, a count of 20 gives 0.33 + 0.33 * 0.5 = 0.495, and 45
// gives 0.66 + 0.34 * 0.5 = 0.83.
float MilestoneList::progressFraction(int count) const {
    const Milestone* silver = GetReward(RewardCrateType::SILVER);
    const Milestone* gold = GetReward(RewardCrateType::GOLD);
    const int m1 = silver ? silver->required : 0;
    // Without a gold crate the middle segment has no length, so the bar goes from the first
    // segment straight to the third.
    const int m2 = gold ? gold->required : m1;
    const int m3 = GetMaxRequired();
    const auto part = [](int from, int to, int c) {
        // Avoids dividing by zero when a segment has no length, and counts it as full.
        return to > from ? static_cast<float>(c - from) / static_cast<float>(to - from) : 1.f;
    };
    if (count < m1) return 0.33f * part(0, m1, count);
    if (count < m2) return 0.33f + 0.33f * part(m1, m2, count);
    if (count < m3) return 0.66f + 0.34f * part(m2, m3, count);
    return 1.f;
}

std::string GetRewardType(int crateType) {
    switch (crateType) {
    case 0: return "elite";
    case 1: return "premium";
    case 2: return "grand";
    default: return "supreme";
    }
}

// Matches milestones and payments by position and edits a copy, leaving the caller's list
// untouched. A shorter document leaves the remaining entries as they were.
MilestoneList overwriteMilestones(const MilestoneList& milestones, const Json& rewards, const MilestoneEventKeys& keys,
                                  const std::function<bool(const std::string&)>& isCar) {
    MilestoneList result = milestones;
    if (!rewards) return result;
    std::vector<Milestone>& list = result.all();
    const std::vector<Json> items = rewards.items();
    if (items.size() > list.size())
        rewards.fail(
            fmt::format("the {} event has {} milestones, and a document cannot add any", keys.name, list.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Json& item = items[i];
        if (!item.isObject()) item.fail("a milestone is an object");
        Milestone& milestone = list[i];
        milestone.required = wholeNumber(item[keys.requiredField]);
        // An absent crate type reads as 0 and passes the range check, so it replaces the built-in
        // type.
        const int crate = wholeNumber(item["crateType"]);
        if (crate < 0 || crate >= kCrateTypes) item["crateType"].fail("a crate type is 0 to 3");
        milestone.crateType = static_cast<RewardCrateType>(crate);
        const Json lines = item["rewards"];
        // Without payments the built-in ones stay, although the threshold and crate type above
        // have already been replaced.
        if (!lines) continue;
        const std::vector<Json> payments = lines.items();
        if (payments.size() > milestone.rewards.size())
            lines.fail(
                fmt::format("this milestone pays {} lines, and a document cannot add any", milestone.rewards.size()));
        for (std::size_t j = 0; j < payments.size(); ++j) {
            const Json& json = payments[j];
            if (!json.isObject()) json.fail("a payment is an object");
            MilestonePayment& line = milestone.rewards[j];
            const int type = wholeNumber(json[keys.paymentTypeField]);
            if (type < 0 || type > static_cast<int>(MilestoneRewardType::VEHICLE))
                json[keys.paymentTypeField].fail("a payment's kind is 0 to 2");
            line.type = static_cast<MilestoneRewardType>(type);
            line.rewardCount = wholeNumber(json["rewardCount"]);
            // Without a record name the car fields sit directly on the payment. With one, a
            // payment lacking that record keeps its built-in car whole.
            if (!keys.vehicleRecord) {
                overwriteCar(line, json);
            } else if (const Json car = json[keys.vehicleRecord]) {
                if (!car.isObject()) car.fail("a vehicle is an object");
                // Set first because overwriteCar replaces this name only when the record supplies
                // one.
                line.carToRewardActualName = "Big_Bus";
                overwriteCar(line, car);
            }
            // Runs after the overwrite, so it also tests a car kept from the built-in list.
            if (line.type == MilestoneRewardType::VEHICLE && !isCar(line.carToReward))
                (keys.vehicleRecord ? json[keys.vehicleRecord] : json)["carToReward"].fail(
                    "the catalogue has no such car");
        }
    }
    return result;
}

void requireSilverAndGold(const MilestoneList& milestones, const Json& where) {
    if (!milestones.GetReward(RewardCrateType::SILVER) || !milestones.GetReward(RewardCrateType::GOLD))
        where.fail("the milestones need a silver and a gold crate");
}

std::string joinNumbers(const std::vector<int>& numbers) {
    std::string text;
    for (const int number : numbers) text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

// Skips pieces that are not numbers or are out of range: "0,7,2" yields types 0 and 2. Order and
// duplicates are kept.
std::vector<RewardCrateType> readCrateList(const std::string& text) {
    std::vector<RewardCrateType> types;
    for (const auto piece : std::views::split(text, ',')) {
        const std::optional<int> number = parseInt(std::string(piece.begin(), piece.end()));
        if (number && *number >= 0 && *number < kCrateTypes) types.push_back(static_cast<RewardCrateType>(*number));
    }
    return types;
}

std::string MilestoneProgress::key(const char* field) const { return std::string(keys_->keyPrefix) + field; }

int MilestoneProgress::savedEventId() const { return SavedAt<int>{key("eventId"), eventId}; }

// The car comes from the caller; the car keys that write stores are not read back here.
void MilestoneProgress::load(const MegaRewardCar& megaCar) {
    eventId = savedEventId();
    rewardsClaimedForRewardType = readCrateList(SavedAt<std::string>{key("rewardsClaimed")});
    rewardsPopupShownForRewardType = readCrateList(SavedAt<std::string>{key("rewardsshown")});
    isFtueShown = SavedAt<bool>{key("isFtueShown"), false};
    car = megaCar;
}

void MilestoneProgress::write() const {
    SavedAt<int>{key("eventId")}.setUnsaved(eventId);
    SavedAt<std::string>{key("rewardsClaimed")}.setUnsaved(joinNumbers(numbersOf(rewardsClaimedForRewardType)));
    SavedAt<std::string>{key("rewardsshown")}.setUnsaved(joinNumbers(numbersOf(rewardsPopupShownForRewardType)));
    SavedAt<bool>{key("isFtueShown")}.setUnsaved(isFtueShown);
    SavedAt<std::string>{key("CarName")}.setUnsaved(car.car);
    SavedAt<int>{key("CarColor")}.setUnsaved(car.colorNo);
    SavedAt<int>{key("DecalColor")}.setUnsaved(car.decalNo);
}

void MilestoneProgress::reset(int newEventId, const MegaRewardCar& megaCar) {
    // Must come before the car is replaced, since it reads the outgoing one. Run after the unlock
    // below, it could take back the new car's paint.
    relockHeldCar();
    eventId = newEventId;
    rewardsClaimedForRewardType.clear();
    rewardsPopupShownForRewardType.clear();
    isFtueShown = false;
    car = megaCar;
    write();
    if (!car.car.empty()) ZivGameConstants::UnlockVehiclDecalAndColor(car.car, car.decalNo, car.colorNo);
}

void MilestoneProgress::relockHeldCar() const {
    // Once the player has the car unlocked, its paint is left alone.
    if (car.car.empty() || ZivGameConstants::isCarUnlocked(car.car)) return;
    // The colour key uses the lower-case car name and the decal key the name as it stands; kNone
    // means there is nothing to relock.
    if (car.colorNo != kNone) keys::colorUnlocked(toLower(car.car), car.colorNo) = false;
    if (car.decalNo != kNone) keys::decalUnlocked(car.car, car.decalNo) = false;
    keys::paintMode(car.car).setUnsaved(0);
    keys::appliedDecal(car.car).setUnsaved(kNone);
    keys::appliedColor(car.car).setUnsaved(0);
}

bool MilestoneProgress::isClaimed(RewardCrateType type) const {
    return std::ranges::find(rewardsClaimedForRewardType, type) != rewardsClaimedForRewardType.end();
}

bool MilestoneProgress::isShown(RewardCrateType type) const {
    return std::ranges::find(rewardsPopupShownForRewardType, type) != rewardsPopupShownForRewardType.end();
}

// Remembers the text only once it has been accepted; a refusal leaves the previous one as the
// fallback for applyServed.
void AppliedRewards::applySaved(const std::function<bool(const std::string&)>& apply) {
    std::string json = saved_->get();
    if (apply(json)) applied_ = std::move(json);
}

bool AppliedRewards::applyServed(const std::string& json, const std::function<bool(const std::string&)>& apply) {
    // On refusal the saved text goes back to the last accepted one. On success only the memory of
    // it changes here, and the saved value is not written.
    if (!apply(json)) {
        *saved_ = applied_;
        return false;
    }
    applied_ = json;
    return true;
}

} // namespace kb
