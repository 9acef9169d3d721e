#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/rewards/library/reward_library.hpp"

#include <string>
#include <vector>

namespace kb {

/// A needle that sweeps back and forth over a half dial of sectors, each a multiplier. It crosses a sector the
/// faster the larger its multiplier, so it lingers on the small ones; a tap stops it on one.
class MultiplierWheel : public Component, public IRewardFeature {
public:
    enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };
    enum class ClockDirection { Clockwise = -1, AntiClockwise = 1 };

    /// The multipliers that ship, one a sector: 2, 3, 5, 3, 2.
    static RewardCollectionSO shippedRewards();

    /// The share of the half dial that each sector takes, in dial order; they add up to 1.
    std::vector<float> sectorSize{0.25f, 0.2f, 0.1f, 0.2f, 0.25f};
    /// One reward a sector; its `count` is the multiplier, at least 2.
    RewardCollectionSO rewardConfig = shippedRewards();
    /// Degrees a second for each step of multiplier above 1.
    int speed = 200;
    FillOrigin fillOrigin = FillOrigin::Left;
    ClockDirection fillDirection = ClockDirection::Clockwise;
    /// The needle, turned about its own middle; it points up at 0 degrees.
    Ref<Object> pointer;

    Event<> OnSpinStartedEvent;
    /// The multiplier under the needle, at the start and at every change.
    Event<int> OnValueUpdatedEvent;
    /// The sector it stopped on, before its reward.
    Event<int> OnSpinStoppedEvent;
    Event<const std::string&, const RewardData&> OnRewardSelectedEvent;

    /// A document of rewards in place of the shipped ones. One that can't be read, has fewer rewards than there
    /// are sectors or a multiplier below 2 leaves the shipped list, and is logged; an empty text changes nothing.
    void InitRewardData(const std::string& json);
    int GetHighestReward() const;
    /// The sector under the needle; -1 with no rewards.
    int GetMultiplierIndex() const;
    /// The sector that the needle would be over at that angle.
    int MultiplierIndexAt(float degrees) const;
    int CurrentMultiplier() const { return currentMultiplier_; }
    bool isPlaying() const { return playing_; }
    float needleAngle() const { return angle_; }
    float startPoint() const { return startPoint_; }
    float endPoint() const { return endPoint_; }
    /// The end angle of each sector, in degrees from the dial's start.
    const std::vector<float>& slots() const { return slots_; }
    /// Puts the needle there, as a layout or a test would.
    void setNeedleAngle(float degrees);

    const std::string& FeatureName() const override;
    /// Stops the needle, with no event.
    void Lock() override { playing_ = false; }
    /// Starts the needle if it was stopped.
    void Unlock() override;
    /// Stops the needle and reports its sector, then that sector's reward.
    void Collect() override;
    /// How far the needle is inside its sector's share of the dial, from the edge it is leaving; 0 outside it.
    float GetOffsetFromSlot(int index) const;

    /// One step of the needle; the frame's update calls it with the frame's time.
    void advance(float seconds);

private:
    void onAwake() override;
    void onUpdate() override;

    void buildSlots();
    void setMultiplier(int index);
    float lowLimit() const { return std::min(startPoint_, endPoint_); }
    float highLimit() const { return std::max(startPoint_, endPoint_); }

    std::vector<float> slots_;
    float startPoint_ = 0;
    float endPoint_ = 0;
    float angle_ = 0;
    float currentRotation_ = 0;
    int currentMultiplier_ = 0;
    bool playing_ = false;
};

/// Shows which sector the wheel stopped on: the dial greyed but for that sector, its highlight and its two
/// dividers. It writes each sector's label from the wheel's rewards.
class MultiplierUIHandler : public Component {
public:
    Ref<ui::Graphic> bar;
    /// One between each pair of neighbouring sectors.
    std::vector<Ref<ui::Graphic>> dividers;
    std::vector<Ref<Object>> highlights;
    std::vector<Ref<ui::Text>> rewards;
    int selectedIndex = -1;

    void Select(int index);
    void Reset();
    /// Writes "x2" and so on under each sector.
    void WriteLabels();

private:
    void onAwake() override;
    void onEnable() override { WriteLabels(); }
};

} // namespace kb
