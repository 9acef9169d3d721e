/*
 * Counts whole seconds down from a limit: each tick() reports what to show, and resumeAt() sets
 * the seconds left anew, though a lost bonus stays lost.
 */
#include "game/events/core/event_clock.hpp"

#include <algorithm>

namespace kb {

EventClock::EventClock(int seconds) : duration_(std::max(seconds, 1)), left_(duration_) {}

EventClock::Tick EventClock::tick() {
    Tick shown;
    if (hasRunOut()) return shown;
    shown.fill = static_cast<float>(left_) / static_cast<float>(duration_);
    --left_;
    const float share = static_cast<float>(left_) / static_cast<float>(duration_);
    // The smaller share is tested first because it also passes the larger test: of 60 seconds, 24
    // left gives HurryUp and 12 left LastChance.
    if (share <= kLastChanceShare)
        shown.warning = Warning::LastChance;
    else if (share <= kHurryUpShare)
        shown.warning = Warning::HurryUp;
    if (left_ >= 1 && left_ <= kCountdownFrom) shown.countdown = left_;
    if (left_ == 0 && !bonusLost_) shown.bonusLost = bonusLost_ = true;
    return shown;
}

void EventClock::resumeAt(int secondsLeft) {
    left_ = std::min(secondsLeft, duration_);
    if (left_ <= 0 && !bonusLost_) {
        left_ = 0;
        bonusLost_ = true;
    }
}

} // namespace kb
