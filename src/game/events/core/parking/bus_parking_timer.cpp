/*
 * Counts a parking level's time down on screen and settles whether its time bonus survives. The
 * first enable builds the clock from the rules in the shared parking state, so those must be set
 * by then, and starts two routines: one for the opening toast, one that takes a tick a second and
 * draws it. Losing the bonus sets flags in that state, which the closing animation reads to pick
 * how long the win screen waits.
 */
#include "game/events/core/parking/bus_parking_timer.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/theme.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/parking/parking_state.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// Seconds from the clock's start.
constexpr float kToastAfter = 1;
// Counted from the clock's start, not from the toast's appearance: up at 1 and down at 6, it stays
// for 5 seconds.
constexpr float kToastUntil = 6;
constexpr float kFinalPause = 0.5f;
// The flourish spends 0.5 and then 1 second before its tick mark, which leaves about 3.5 of these
// 5 to see it.
constexpr float kToWinScreen = 5;
constexpr float kToWinScreenWithoutBonus = 1;

constexpr Color kYellow = ui::theme::kYellow;
constexpr Color kRed = ui::theme::kRed;

// An index past the last child is ignored, so a message with one child has no second line to
// switch.
void showChild(const Ref<Object>& parent, int index, bool show) {
    if (!parent) return;
    const auto children = parent->children();
    if (index < std::ssize(children)) children[index]->setActive(show);
}

/// The warning takes the colour of the ring, with words that read on it.
void tint(const Ref<Object>& message, Color colour) {
    if (!message) return;
    if (auto* face = message->get<ui::Image>()) face->color = colour;
    for (const Object* child : message->children())
        if (auto* words = child->get<ui::Text>()) words->color = ui::theme::textOn(colour);
}

} // namespace

bool BusParkingTimer::IsShowingTimerToast() const { return busParkingTimerToast && busParkingTimerToast->activeSelf(); }

bool BusParkingTimer::isShowingFinal() const { return timerFinalFadeBg && timerFinalFadeBg->activeSelf(); }

void BusParkingTimer::onEnable() {
    // Shown again after a revive, it goes on from where it was.
    if (std::exchange(alreadyStarted_, true)) {
        // The clock and the warned flag keep their values, and the toast is not repeated.
        run(ticking());
        return;
    }
    clock_ = EventClock(parkingState().clockRules.seconds);
    if (toastBonusText) toastBonusText->setNumber(parkingState().clockRules.timeBonus);
    if (toastTimeText) toastTimeText->setNumber(clock_.duration());
    if (secondsLeftText) secondsLeftText->setNumber(clock_.duration());
    run(toast());
    run(ticking());
}

// Waits on its own seconds, so `PauseTimer` does not hold the toast.
Routine BusParkingTimer::toast() {
    co_await seconds(kToastAfter);
    setActiveIfAny(busParkingTimerToast, true);
    TriggerTimerBasedEvents("shown", "Complete in xyz Secs");
    co_await seconds(kToastUntil - kToastAfter);
    setActiveIfAny(busParkingTimerToast, false);
}

Routine BusParkingTimer::ticking() {
    // A pause is looked at only before a tick, so a second already being waited out still ends and
    // is drawn.
    while (!clock_.hasRunOut() && !parkingState().busParkingLevelWon && !isShowingFinal()) {
        while (pauseTImer) co_await nextFrame();
        const EventClock::Tick tick = clock_.tick();
        co_await seconds(1);
        // The level may be won during the wait. Leaving here drops the tick undrawn, so one that
        // would have lost the bonus sets no flag and the bonus is kept.
        if (parkingState().busParkingLevelWon || isShowingFinal()) break;
        show(tick);
    }
}

void BusParkingTimer::show(const EventClock::Tick& tick) {
    // The casts keep the division fractional: 30 seconds left of 120 fill 0.25 of the ring.
    if (busParkingTimerFiller)
        busParkingTimerFiller->fillAmount =
            static_cast<float>(clock_.secondsLeft()) / static_cast<float>(clock_.duration());
    if (secondsLeftText) secondsLeftText->setNumber(clock_.secondsLeft());
    if (tick.warning != EventClock::Warning::None) {
        const bool lastChance = tick.warning == EventClock::Warning::LastChance;
        if (busParkingTimerFiller) busParkingTimerFiller->color = lastChance ? kRed : kYellow;
        tint(busParkingTimerMessage, lastChance ? kRed : kYellow);
        // Yellow and red share this flag, so the report goes out once while the colour can still
        // change.
        if (!std::exchange(warned_, true)) TriggerTimerBasedEvents("shown", "Hurry Up");
        setActiveIfAny(busParkingTimerMessage, true);
        // After the loss the second line stands in place of this one, and a later warning must not
        // bring it back.
        if (!clock_.isBonusLost()) showChild(busParkingTimerMessage, 0, true);
    }
    if (countDownTimer) {
        // A tick without a countdown number hides the text, so no old number stays up.
        countDownTimer->object().setActive(tick.countdown.has_value());
        if (tick.countdown) countDownTimer->setNumber(*tick.countdown);
    }
    if (!tick.bonusLost) return;
    parkingState().busParkingTimeUp = parkingState().timerCrossed = true;
    showChild(busParkingTimerMessage, 0, false);
    showChild(busParkingTimerMessage, 1, true);
    TriggerTimerBasedEvents("close", "Time Bonus Lost");
    setActiveIfAny(bonusCross, true);
}

// Returns the wait at once, while the flourish plays in its own routine.
float BusParkingTimer::DisplayTimerFinalAnimation() {
    if (parkingState().busParkingTimeUp) return kToWinScreenWithoutBonus;
    // The timer comes in as a parameter because parameters are copied into the coroutine's frame,
    // while a capture would die with this temporary lambda at the end of the statement.
    run([](Ref<BusParkingTimer> self) -> Routine {
        co_await seconds(kFinalPause);
        if (!self) co_return;
        self->TriggerTimerBasedEvents("complete", "bonus claimed");
        for (const Ref<Object>* hidden :
             {&self->busParkingTimerToast, &self->tickMark, &self->bonusCross, &self->busParkingTimerMessage})
            setActiveIfAny(*hidden, false);
        if (self->countDownTimer) self->countDownTimer->object().setActive(false);
        if (self->busParkingFinalRewardValue)
            self->busParkingFinalRewardValue->setNumber(parkingState().clockRules.timeBonus);
        // From here `isShowingFinal` is true, which also ends the ticking loop.
        setActiveIfAny(self->timerFinalFadeBg, true);
        co_await seconds(1);
        setActiveIfAny(self->tickMark, true);
    }(this));
    return kToWinScreen;
}

// The time sent is the level's whole limit, not the seconds left.
void BusParkingTimer::TriggerTimerBasedEvents(const std::string& actionType, const std::string& textType) const {
    AnalyticsEvent("ingame_radial_clock")
        .comboTag()
        .chapter()
        .add("event_level_type", parkingState().clockRules.eventLevelType)
        .add("time_bonus", parkingState().clockRules.timeBonus)
        .add("time", parkingState().clockRules.seconds)
        .add("level_name", parkingState().clockRules.levelName)
        .action(actionType)
        .add("popup_text", textType)
        .send();
}

} // namespace kb
