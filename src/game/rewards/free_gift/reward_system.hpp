#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/time.hpp"

#include <optional>

namespace kb {

/// The time service's "now" document. Only `currentDateTime` is read.
struct WorldClock {
    std::string currentDateTime;
    std::string utcOffset;
    std::string dayOfTheWeek;
    std::string timeZoneName;
    std::int64_t currentFileTime = 0;
    std::string ordinalDate;
    std::string serviceResponse;
};

/// Times the free gift, which is due a number of hours after the last was taken, or at once after a video. It
/// keeps its own `now`: the device's clock moved by the offset that the time service showed at start-up, so
/// that the gift, the scratch cards and the offers share a clock that a device set wrong does not move. Kept
/// across scenes, one at a time.
class RewardSystem : public Component {
public:
    static constexpr auto LAST_REWARD_TIME = "LastRewardTime";
    static constexpr auto FMT = "O";

    static inline Ref<RewardSystem> instance;
    /// Once the start-up time is known: whether the service failed, and why.
    static inline Event<bool, std::string> onInitialize;

    /// A path on the game's server.
    std::string worldClockUrl = "/api/json/est/now";
    std::string worldClockFMT = "yyyy-MM-dd'T'HH:mmzzz";
    /// Off: the device's clock alone.
    bool useTimeService = true;
    std::optional<WorldClock> worldClock;
    std::string errorMessage;
    /// The service failed after all its retries; never cleared.
    bool isErrorConnect = false;
    /// The time as this timer sees it, moved on once a second. It starts at the device's time.
    Clock::TimePoint now = Clock::utcNow();
    /// Requests after a failure, in the whole run.
    int maxRetries = 3;
    int connectrionRetries = 0;
    /// `now` has been set from the service or the device.
    bool isInitialized = false;
    Clock::TimePoint lastRewardTime;
    /// The service's time less the device's.
    std::chrono::milliseconds GlobalTimeOffset{0};
    bool isActualTimeSet = false;
    /// Since the last gift, as last worked out.
    float hours = 0;

    /// Due by time.
    bool isRewardAvailable() const { return rewardAvailable_; }
    /// True also offers the gift screen's collect-now video again.
    void isRewardAvailable(bool available);
    /// Due because a video said so.
    static bool isRewardAvailablebyVideo();
    static void isRewardAvailablebyVideo(bool available);

    void CheckifRewardsAvailable();
    /// The interval less the time since the last gift: the whole interval before the first; negative once due.
    std::chrono::milliseconds GetRemainingTime() const;
    std::chrono::milliseconds GetRemainingTime(Clock::TimePoint startTime, std::chrono::milliseconds interval) const;
    /// The gift has been taken, now.
    void ResetTimer();
    void UpdateNowTime();

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onApplicationPause(bool paused) override;

    Routine InitializeTimer();
    Routine InitializeDate();
    Routine tick();
    void OnInitialized(bool error, const std::string& message);
    std::optional<Clock::TimePoint> savedRewardTime();
    std::chrono::milliseconds interval() const;

    bool rewardAvailable_ = false;
};

} // namespace kb
