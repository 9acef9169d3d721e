/*
 * Small components that work independently of one another, driven by engine callbacks or a button,
 * of which the "new" tag alone keeps its state in saved data.
 */
#include "game/shell/widgets/small_widgets.hpp"

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/data/saved.hpp"

namespace kb {

Routine ChangeImageAlpha::blink() {
    constexpr float kShownSeconds = 0.5f, kHiddenSeconds = 1;
    const Ref<ui::Image> image = object().require<ui::Image>();
    for (bool showing = true;; showing = !showing) {
        const float goal = showing ? 1 : 0;
        // The exact comparison ends because moveTowards stops on the goal: at speed 10 and 0.02 s
        // a frame, alpha moves by 0.2 and arrives in five frames.
        while (image->color.a != goal) {
            image->color.a = moveTowards(image->color.a, goal, fadeSpeed * Time::deltaTime());
            co_await nextFrame();
        }
        co_await seconds(showing ? kShownSeconds : kHiddenSeconds);
    }
}

void ButtonUIDisabler::onUpdate() {
    if (button && disableUI) disableUI->setEnabled(!button->interactable);
}

void SwipeManager::onUpdate() {
    for (const Touch& touch : std::vector(Input::touches())) {
        if (touch.phase == Touch::Phase::Began) {
            pressedAt_ = touch.position;
            pressTime_ = Time::realTime();
        } else if (touch.phase == Touch::Phase::Ended && pressTime_) {
            // The exchange uses up the press even when it was too slow, so an end without a new
            // press is ignored.
            if (Time::realTime() - *std::exchange(pressTime_, std::nullopt) <= timeThreshold)
                check(touch.position - pressedAt_);
        }
    }
}

void SwipeManager::check(Vec2 travel) {
    // With a threshold of 50, a travel of (60, -80) raises right, then down.
    if (std::abs(travel.x) > swipeThreshold) (travel.x > 0 ? OnSwipeRight : OnSwipeLeft).raise();
    if (std::abs(travel.y) > swipeThreshold) (travel.y > 0 ? OnSwipeUp : OnSwipeDown).raise();
}

void HomeScreenSpriteCycler::onEnable() {
    if (sprites.empty() || !targetImage) return;
    // The index wraps on reading too, as it may be set from outside: 7 with three sprites shows
    // sprite 1 and stores 2.
    targetImage->sprite = sprites[currentIndex % sprites.size()];
    currentIndex = (currentIndex + 1) % sprites.size();
}

void NewTagController::onAwake() {
    // Objects of the same name without a key share one saved flag.
    if (uniqueKey.empty()) uniqueKey = "NEWTAG_" + object().name();
    if (SavedAt<bool>{uniqueKey}) object().setActive(false);
}

void NewTagController::OnButtonPressed() {
    if (!object().activeSelf() || uniqueKey.empty()) return;
    object().setActive(false);
    SavedAt<bool>{uniqueKey} = true;
}

void Timer::onStart() {
    timeString.clear();
    startTime_ = Time::time();
}

void Timer::onUpdate() {
    // 75.25 s gives 7525 hundredths, hence "01:15:25". Minutes run on past 59.
    const int hundredths = floorToInt((Time::time() - startTime_) * 100);
    const int seconds = hundredths / 100;
    timeString = fmt::format("{:02}:{:02}:{:02}", seconds / 60, seconds % 60, hundredths % 100);
}

} // namespace kb
