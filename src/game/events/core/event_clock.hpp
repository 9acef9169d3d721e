#pragma once

#include <optional>

namespace kb {

/// The countdown of a timed event, one whole second a tick. It warns at 40 % and 20 % of the time left,
/// counts the last ten seconds aloud, and loses the time bonus when the seconds left reach 0; the level
/// itself goes on. It knows nothing of screens, so a trip's clock and bus parking's share it.
class EventClock {
public:
    enum class Warning { None, HurryUp, LastChance };

    /// What one tick shows.
    struct Tick {
        /// The share of the time that was left before this tick, 1 at the start.
        float fill = 1;
        Warning warning = Warning::None;
        /// 10 down to 1 in the last ten seconds.
        std::optional<int> countdown;
        /// This tick lost the bonus.
        bool bonusLost = false;
    };

    static constexpr int kCountdownFrom = 10;
    static constexpr float kHurryUpShare = 0.4f;
    static constexpr float kLastChanceShare = 0.2f;

    /// A limit below a second is taken as one.
    explicit EventClock(int seconds = 1);

    /// Takes a second off.
    Tick tick();
    /// Goes on from that many seconds left, as a trip does after a stop; 0 or less has run out.
    void resumeAt(int secondsLeft);

    int duration() const { return duration_; }
    int secondsLeft() const { return left_; }
    bool isBonusLost() const { return bonusLost_; }
    /// No more ticks are due.
    bool hasRunOut() const { return left_ <= 0; }

private:
    int duration_;
    int left_;
    bool bonusLost_ = false;
};

} // namespace kb
