/*
 * Swings a needle to and fro over a dial of reward sectors and hands out the reward it stands on
 * when collected. Unlock starts the swing, onUpdate advances it each frame, and Collect stops it
 * and raises the events with the result. The needle's angle is the shared state: the sector, the
 * current multiplier and the speed all follow from it. MultiplierUIHandler listens to the start
 * and stop events to restore or grey out the dial.
 */
#include "game/offers/multiplier/multiplier_wheel.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"
#include "game/level_ui/ui_manager.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace kb {
namespace {

// Degrees covered by the whole dial: shares that add up to 1 fill exactly this much.
constexpr float kHalfDial = 180;
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

} // namespace

// The probabilities add up to 1, so GetOffsetFromSlot lays these sectors out as 45, 36, 18, 36 and
// 45 degrees.
RewardCollectionSO MultiplierWheel::shippedRewards() {
    RewardCollectionSO shipped;
    const int counts[] = {2, 3, 5, 3, 2};
    const float shares[] = {0.25f, 0.2f, 0.1f, 0.2f, 0.25f};
    for (int i = 0; i < 5; ++i)
        shipped.rewards.push_back({.itemId = i, .iconId = i, .count = counts[i], .probability = shares[i]});
    return shipped;
}

void MultiplierWheel::onAwake() {
    // Comes first because it works out startPoint_, where the needle is then put.
    buildSlots();
    setNeedleAngle(startPoint_);
}

// Each slot holds the reading at which its sector ends, not its width: shares of 0.25 and 0.2 give
// 45 and 81.
void MultiplierWheel::buildSlots() {
    slots_.clear();
    float end = 0;
    // Rounded to whole degrees, halves to even, as the dial's art is cut.
    for (const float share : sectorSize) slots_.push_back(end += std::nearbyint(share * kHalfDial));
    const auto origin = static_cast<float>(fillOrigin);
    const auto direction = static_cast<float>(fillDirection);
    // With fillOrigin 2 and fillDirection 1 the needle would run from -1 to 179. The start then
    // reads one degree before the dial, which MultiplierIndexAt counts as the first sector.
    startPoint_ = 90 * origin - direction - kHalfDial;
    endPoint_ = startPoint_ + kHalfDial * direction;
}

// Empty text leaves the current rewards alone. One count below 2 anywhere rejects the whole
// document, even in an entry beyond the sectors; otherwise surplus entries are cut off. The
// minimum matters because the needle's pace is the count less one, so a count of 1 would stop it.
void MultiplierWheel::InitRewardData(const std::string& json) {
    if (json.empty()) return;
    RewardCollectionSO read;
    read.Init(json);
    const auto tooSmall = [](const RewardData& reward) { return reward.count < 2; };
    if (read.rewards.size() < sectorSize.size() || std::ranges::any_of(read.rewards, tooSmall)) {
        Log::warn("The multiplier wheel keeps its shipped rewards: the document needs {} rewards of 2 or more",
                  sectorSize.size());
        rewardConfig = shippedRewards();
        return;
    }
    read.rewards.resize(sectorSize.size());
    rewardConfig = std::move(read);
}

int MultiplierWheel::GetHighestReward() const {
    int highest = 0;
    for (const RewardData& reward : rewardConfig.rewards) highest = std::max(highest, reward.count);
    return highest;
}

int MultiplierWheel::MultiplierIndexAt(float degrees) const {
    const int count = static_cast<int>(std::min(rewardConfig.rewards.size(), slots_.size()));
    if (rewardConfig.rewards.empty()) return -1;
    // Folds the angle into -180 to 180, so 350 becomes -10, then turns it into a reading along the
    // dial.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360;
    if (a > 180) a -= 360;
    const float d = a * static_cast<float>(fillDirection) + (90 * static_cast<float>(fillOrigin) - kHalfDial);
    // A reading on a border belongs to the earlier sector: with slots ending at 45 and 81, 45
    // gives 0 and 46 gives 1. Readings past the last slot give the last sector; with no slots
    // built the result is -1.
    for (int i = 0; i < count; ++i)
        if (d <= slots_[i]) return i;
    return count - 1;
}

int MultiplierWheel::GetMultiplierIndex() const { return MultiplierIndexAt(angle_); }

void MultiplierWheel::setNeedleAngle(float degrees) {
    // Kept even without a pointer, so the choice of sector does not depend on the picture.
    angle_ = degrees;
    if (!pointer) return;
    const Vec3 euler = pointer->localEulerAngles();
    pointer->setLocalEulerAngles({euler.x, euler.y, angle_});
}

const std::string& MultiplierWheel::FeatureName() const {
    static const std::string name = "MultiplierWheel";
    return name;
}

// Does not check the index; callers must rule out -1 first.
void MultiplierWheel::setMultiplier(int index) {
    currentMultiplier_ = rewardConfig.rewards[index].count;
    OnValueUpdatedEvent.raise(currentMultiplier_);
}

void MultiplierWheel::Unlock() {
    if (playing_) return;
    playing_ = true;
    // Raised before the first multiplier, so listeners have reset themselves when the value
    // arrives.
    OnSpinStartedEvent.raise();
    const int index = GetMultiplierIndex();
    if (index < 0) return;
    setMultiplier(index);
    // Higher rewards pass faster: a count of 2 moves at the plain speed, a count of 5 at four
    // times that. The first swing follows fillDirection from wherever the needle stands.
    currentRotation_ =
        static_cast<float>(fillDirection) * static_cast<float>(speed) * static_cast<float>(currentMultiplier_ - 1);
}

void MultiplierWheel::onUpdate() {
    if (!playing_) return;
    const bool gameTimePaused = UIManager::ui && UIManager::ui->isCarDamaged;
    // Scaled time would hold the needle still while the game's time scale is zero.
    advance(gameTimePaused ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void MultiplierWheel::advance(float seconds) {
    float z = std::clamp(angle_ + currentRotation_ * seconds, lowLimit(), highLimit());
    // The needle moves before the sector is read, since GetMultiplierIndex works from the stored
    // angle.
    setNeedleAngle(z);
    const int index = GetMultiplierIndex();
    // Compares counts, not sectors, so crossing between two equal rewards raises no event. The new
    // pace keeps the sign, and with it the direction.
    if (index >= 0 && rewardConfig.rewards[index].count != currentMultiplier_) {
        setMultiplier(index);
        const float pace = static_cast<float>(speed) * static_cast<float>(currentMultiplier_ - 1);
        currentRotation_ = currentRotation_ < 0 ? -pace : pace;
    }
    // It turns back at either end, whichever way the dial runs.
    if (z == lowLimit() && currentRotation_ < 0)
        currentRotation_ = -currentRotation_;
    else if (z == highLimit() && currentRotation_ > 0)
        currentRotation_ = -currentRotation_;
}

void MultiplierWheel::Collect() {
    playing_ = false;
    const int index = GetMultiplierIndex();
    // Listeners hear of the stop before the reward, and get -1 when there is no sector; the reward
    // event is then left out.
    OnSpinStoppedEvent.raise(index);
    if (index >= 0) OnRewardSelectedEvent.raise(FeatureName(), rewardConfig.rewards[index]);
}

// Measures from the edge the needle is moving away from. In a sector from 45 to 81, a reading of
// 60 gives 15 on the way to the end and 21 on the way back. A needle outside the sector gives 0.
float MultiplierWheel::GetOffsetFromSlot(int index) const {
    const int count = static_cast<int>(std::min(rewardConfig.rewards.size(), slots_.size()));
    if (index < 0 || index >= count) return 0;
    // The sector's share of the dial by its reward's probability, laid end to end from the dial's start.
    float from = 0;
    for (int i = 0; i < index; ++i) from += rewardConfig.rewards[i].probability * kHalfDial;
    const float to = from + rewardConfig.rewards[index].probability * kHalfDial;
    const float d = angle_ * static_cast<float>(fillDirection) + (90 * static_cast<float>(fillOrigin) - kHalfDial);
    if (d < from || d > to) return 0;
    const bool towardsEnd = currentRotation_ * static_cast<float>(fillDirection) >= 0;
    return towardsEnd ? d - from : to - d;
}

void MultiplierUIHandler::onAwake() {
    auto* wheel = object().get<MultiplierWheel>();
    if (!wheel) return;
    wheel->OnSpinStartedEvent.subscribe(this, &MultiplierUIHandler::Reset);
    wheel->OnSpinStoppedEvent.subscribe(this, &MultiplierUIHandler::Select);
}

// Reads the rewards as they are now, so it must run again after InitRewardData replaces them.
void MultiplierUIHandler::WriteLabels() {
    auto* wheel = object().get<MultiplierWheel>();
    if (!wheel) return;
    const auto& list = wheel->rewardConfig.rewards;
    for (std::size_t i = 0; i < rewards.size() && i < list.size(); ++i)
        if (rewards[i]) rewards[i]->setText(fmt::format("x{}", list[i].count));
}

void MultiplierUIHandler::Select(int index) {
    selectedIndex = index;
    if (bar) bar->color = kGrey;
    const int sectors = static_cast<int>(std::max(highlights.size(), rewards.size()));
    for (int i = 0; i < sectors; ++i) {
        if (i < std::ssize(highlights) && highlights[i]) highlights[i]->setActive(i == index);
        if (i == index) continue;
        if (i < std::ssize(rewards) && rewards[i]) rewards[i]->color = kGrey;
        // The dividers on both sides of the chosen sector keep their colour: with 2 chosen out of
        // 5, only 0 and 3 turn grey. Divider 2 was already passed over above, and the last index
        // is left alone.
        const bool bounds = i == index - 1 || i == sectors - 1;
        if (!bounds && i < std::ssize(dividers) && dividers[i]) dividers[i]->color = kGrey;
    }
}

// Clears the chosen highlight and undoes the grey that Select applied, ready for the next spin.
void MultiplierUIHandler::Reset() {
    if (selectedIndex >= 0) {
        if (bar) bar->color = kWhite;
        if (selectedIndex < std::ssize(highlights) && highlights[selectedIndex])
            highlights[selectedIndex]->setActive(false);
        selectedIndex = -1;
    }
    for (const Ref<ui::Text>& label : rewards)
        if (label) label->color = kWhite;
    for (const Ref<ui::Graphic>& divider : dividers)
        if (divider) divider->color = kWhite;
}

} // namespace kb
