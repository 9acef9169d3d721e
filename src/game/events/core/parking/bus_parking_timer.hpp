#pragma once

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/core/event_clock.hpp"
#include "game/events/core/parking/parking_state.hpp"

#include <string>

namespace kb {

/// The radial clock of a bus-parking level. It counts the limit down a second at a time, warns in yellow and then
/// red, counts the last ten seconds, and crosses out the time bonus when the time is up; the level goes on. A
/// level won with the bonus kept ends on its final flourish, which hands the bonus to the win screen.
class BusParkingTimer : public Component {
public:
    static constexpr auto kSceneName = "BusParkingTimer";
    static inline Ref<BusParkingTimer> instance;

    using Rules = BusParkingClockRules;

    Ref<Object> clock;
    Ref<ui::Image> busParkingTimerFiller;
    Ref<ui::Text> secondsLeftText;
    Ref<ui::Text> countDownTimer;
    /// Its first child says hurry up, its second that the bonus is lost.
    Ref<Object> busParkingTimerMessage;
    Ref<Object> bonusCross;
    Ref<Object> busParkingTimerToast;
    /// The limit and the bonus, in the toast.
    Ref<ui::Text> toastTimeText;
    Ref<ui::Text> toastBonusText;
    Ref<Object> timerFinalFadeBg;
    Ref<Object> tickMark;
    Ref<ui::Text> busParkingFinalRewardValue;

    bool pauseTImer = false;

    bool IsShowingTimerToast() const;
    bool isShowingFinal() const;
    /// Seconds to the win screen: the flourish when the bonus was kept, else a moment.
    float DisplayTimerFinalAnimation();
    void PauseTimer(bool pause) { pauseTImer = pause; }
    const EventClock& state() const { return clock_; }

private:
    void onAwake() override { instance = this; }
    void onEnable() override;

    Routine ticking();
    Routine toast();
    void show(const EventClock::Tick& tick);
    void TriggerTimerBasedEvents(const std::string& actionType, const std::string& textType) const;

    EventClock clock_;
    bool alreadyStarted_ = false;
    bool warned_ = false;
};

} // namespace kb
