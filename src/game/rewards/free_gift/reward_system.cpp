/*
 * Decides when the free gift is due by measuring the saved time of the last one against a
 * corrected clock. At start, InitializeTimer waits for InitializeDate to settle `now` and its
 * offset, checks the gift if that succeeded, and raises onInitialize either way. Beside it, tick
 * keeps moving `now` on from the device's clock plus the offset. ResetTimer saves `now` when a
 * gift is taken, and later checks read that saved text back.
 */
#include "game/rewards/free_gift/reward_system.hpp"

#include "engine/core/json.hpp"
#include "engine/core/scene.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_progress.hpp"
#include "game/rewards/free_gift/reward_interface.hpp"
#include "game/rewards/reward_times.hpp"
#include "platform/http.hpp"

namespace kb {
namespace {

using namespace std::chrono;

constexpr Saved<std::string> kLastRewardTime{RewardSystem::LAST_REWARD_TIME, ""};
constexpr Saved<bool> kRewardAvailableByVideo{"isRewardAvailablebyVideo", false};

/// What the service said the time is, or why it said nothing useful.
struct Reading {
    std::optional<WorldClock> document;
    Clock::TimePoint time;
    std::string error;
};

std::string textIn(const Json& field) { return field.isText() ? field.asText() : ""; }

// A set `document` marks success; otherwise `error` says why. A field that isn't text is left
// empty rather than failing the answer, but currentDateTime must still parse.
Reading read(const platform::HttpRequest& request) {
    if (!request.ok()) return {.error = request.errorText().empty() ? "no answer" : request.errorText()};
    try {
        const Json answer = Json::parse(request.body(), "world clock");
        WorldClock document{.currentDateTime = textIn(answer["currentDateTime"]),
                            .utcOffset = textIn(answer["utcOffset"]),
                            .dayOfTheWeek = textIn(answer["dayOfTheWeek"]),
                            .timeZoneName = textIn(answer["timeZoneName"]),
                            .ordinalDate = textIn(answer["ordinalDate"]),
                            .serviceResponse = textIn(answer["serviceResponse"])};
        if (const auto time = RewardTimes::parse(document.currentDateTime))
            return {.document = std::move(document), .time = *time};
    } catch (const DocumentError& error) {
        return {.error = error.what()};
    }
    return {.error = "the answer holds no readable currentDateTime"};
}

} // namespace

void RewardSystem::onAwake() {
    if (!claimPersistentInstance(instance, this)) return;
    now = Clock::utcNow();
}

void RewardSystem::onEnable() { onInitialize.subscribe(this, &RewardSystem::OnInitialized); }

void RewardSystem::onDisable() { onInitialize.unsubscribe(this); }

void RewardSystem::onStart() {
    run(InitializeTimer());
    run(tick());
}

void RewardSystem::onApplicationPause(bool paused) {
    if (paused)
        UpdateNowTime();
    else
        isActualTimeSet = false;
}

Routine RewardSystem::tick() {
    for (;;) {
        co_await realSeconds(1);
        UpdateNowTime();
    }
}

Routine RewardSystem::InitializeTimer() {
    co_await InitializeDate();
    if (isErrorConnect) {
        onInitialize.raise(true, errorMessage);
    } else {
        CheckifRewardsAvailable();
        onInitialize.raise(false, "");
    }
}

Routine RewardSystem::InitializeDate() {
    if (!useTimeService) {
        GlobalTimeOffset = milliseconds(0);
        now = Clock::utcNow();
        isInitialized = true;
        co_return;
    }
    const platform::HttpRequest request = platform::http().get(worldClockUrl);
    co_await request.finished();
    const Reading reading = read(request);
    if (reading.document) {
        worldClock = reading.document;
        now = reading.time;
        // A service time of 10:05 against a device time of 10:00 gives +5 minutes, which
        // UpdateNowTime then adds to the device's clock.
        GlobalTimeOffset = duration_cast<milliseconds>(now - Clock::utcNow());
        isInitialized = true;
    } else if (connectrionRetries < maxRetries) {
        // The count is never reset: with maxRetries at 3, the first call makes up to four
        // requests, and once they are spent a later failure goes straight to the device's time.
        // Awaiting the nested call holds the caller until the last attempt has settled.
        ++connectrionRetries;
        co_await InitializeDate();
    } else {
        isErrorConnect = true;
        errorMessage = reading.error;
        isInitialized = true;
        GlobalTimeOffset = milliseconds(0);
        now = Clock::utcNow();
    }
}

// A call with the flag down only raises it; the calls after that move `now`. The flag starts down
// and drops again on resume, so the next call leaves `now` alone and the one after catches up.
void RewardSystem::UpdateNowTime() {
    if (isActualTimeSet)
        now = Clock::utcNow() + GlobalTimeOffset;
    else
        isActualTimeSet = true;
}

void RewardSystem::OnInitialized(bool error, const std::string&) {
    if (!error && hours >= ZivGameConstants::RewardInterval) isRewardAvailable(true);
}

bool RewardSystem::isRewardAvailablebyVideo() { return kRewardAvailableByVideo; }
void RewardSystem::isRewardAvailablebyVideo(bool available) { kRewardAvailableByVideo = available; }

void RewardSystem::isRewardAvailable(bool available) {
    // The video offer is renewed only while a gift screen exists.
    if (available && RewardInterface::instance) RewardInterface::instance->isRewardsUnlockablebyVideo(true);
    rewardAvailable_ = available;
}

std::optional<Clock::TimePoint> RewardSystem::savedRewardTime() {
    // A time that doesn't read counts as none: the gift is due.
    const std::optional<Clock::TimePoint> saved = RewardTimes::parse(kLastRewardTime.get());
    if (saved) lastRewardTime = *saved;
    return saved;
}

void RewardSystem::CheckifRewardsAvailable() {
    const std::optional<Clock::TimePoint> last = savedRewardTime();
    if (!last) return isRewardAvailable(true);
    // A last gift later than now (a clock set back) lengthens the wait rather than paying again.
    hours = static_cast<float>(duration<double, std::ratio<3600>>(now - *last).count());
    if (hours >= ZivGameConstants::RewardInterval)
        isRewardAvailable(true);
    else
        rewardAvailable_ = false;
}

milliseconds RewardSystem::interval() const {
    // Converting through double keeps part hours: an interval of 0.5 would give 1,800,000 ms.
    return duration_cast<milliseconds>(duration<double, std::ratio<3600>>(ZivGameConstants::RewardInterval.get()));
}

milliseconds RewardSystem::GetRemainingTime() const {
    const std::optional<Clock::TimePoint> last = RewardTimes::parse(kLastRewardTime.get());
    return last ? GetRemainingTime(*last, interval()) : interval();
}

milliseconds RewardSystem::GetRemainingTime(Clock::TimePoint startTime, milliseconds interval) const {
    return interval - duration_cast<milliseconds>(now - startTime);
}

// Dropping the video flag ends a gift that was due by video. `rewardAvailable_` is not touched
// here; CheckifRewardsAvailable works it out again from the saved time.
void RewardSystem::ResetTimer() {
    run(InitializeDate());
    kLastRewardTime = RewardTimes::roundTrip(now);
    isRewardAvailablebyVideo(false);
}

} // namespace kb
