/*
 * Invites the player from the level end into an open-world drive, and runs a picture carousel.
 * What `onAwake` reads about the unlock decides both the header and whether `Drive` readies a new
 * entry pass. `Drive` sends its events before it changes the game state and mode. In the carousel
 * the timer and the swipes share `index_` and one transition handle, so a new change replaces the
 * fade under way.
 */
#include "game/results/upsells/open_world_upsell.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/entry_pass.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_dynamic.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/services/analytics/analytics_event.hpp"

#include <algorithm>

namespace kb {
namespace {

using namespace ZivGameConstants;

constexpr auto kChanging = "ImagesChange";
const Color kOpaque{1, 1, 1, 1};
const Color kSeeThrough{1, 1, 1, 0};

ui::Sprite pictureOf(const std::vector<std::string>& pictures, int index) {
    if (index < 0 || index >= std::ssize(pictures)) return {};
    return Resources::load<Texture>(pictures[static_cast<std::size_t>(index)]);
}

} // namespace

// The stored flag is read once, here, and a missing one counts as locked; an unlock that comes
// later changes neither this header nor the pass.
void OpenWorldUpsell::onAwake() {
    entryPass_ = !store::read<bool>(std::string(KEY_ISCHAPTERUNLOCKED) + nameOf(GameMode::FREE_DRIVE), false);
    if (header) header->setKey(entryPass_ ? entryPassKey : unlockKey);
    report(false);
}

void OpenWorldUpsell::report(bool tapped) const {
    AnalyticsEvent event("display_levelend_rightpanel");
    if (tapped) event.comboTag();
    event.add("content_name", GetCurrentChapterName()).add("level", currentLevelNo);
    if (tapped)
        event.action("tap").button("drive");
    else
        event.action("shown");
    event.add("item_name", "openworld").add("item_type", "chapter").source("levelend").send();
}

void OpenWorldUpsell::reportStart() {
    // The chapter is still the one just played.
    const std::string chapter = toLower(GetCurrentChapterName());
    const auto addCar = [](AnalyticsEvent& event) -> AnalyticsEvent& {
        return event.add("car_name", toLower(CurrentCar.get())).add("car_number", currentCarPositionInThatCategory + 1);
    };
    AnalyticsEvent event("start_level");
    event.comboTag()
        .add("content_name", chapter)
        .add("opening_coin_balance", ScoreManager::GetCoinBalance())
        .add("opening_bps_balance", ScoreManager::GetRBPBalance());
    addCar(event).internet().add("vehicle_category", currentCarCategoryName());
    if (isTestDriving && !isCarUnlocked(CurrentCar)) {
        event.add("type", "test_drive").add("content_name", chapter).level();
        addCar(event).add("session", SessionCounter.get()).add("vehicle_category", currentCarCategoryName());
    }
    event.source("levelend_" + chapter).add("level", 1).carOptionNumbers();
    // Raised before it is read, so the event counts this drive too: a stored 4 is sent as 5.
    ++ZivDynamic::session_count;
    event.add("session_count", ZivDynamic::session_count.get()).send();
}

void OpenWorldUpsell::Drive() {
    report(true);
    // The pass of a locked open world starts afresh with this drive.
    if (entryPass_) EntryPass::ReadyToSetTimer();
    reportStart();
    gameState = GameStates::GAME_PLAY;
    gameMode = GameMode::FREE_DRIVE;
    freeDrive_mode = FreeDriveModes::Day;
    run(FreeDriveStart::drive({.light = FreeDriveModes::Day}));
}

void OpenWorldImageChanges::onEnable() {
    invokeRepeating(kChanging, kPeriod, kPeriod, [this] { ImagesChange(); });
}

void OpenWorldImageChanges::onDisable() {
    cancelInvoke(kChanging);
    transition_.stop();
}

// Restores full opacity along with the picture, because a fade cut short leaves the slot partly
// transparent. The captions have their own range check: where they are fewer than the pictures,
// the last caption stays.
void OpenWorldImageChanges::showFront(int index) {
    if (imageSlot) {
        imageSlot->sprite = pictureOf(pictures, index);
        imageSlot->color = kOpaque;
    }
    if (imageType && index >= 0 && index < std::ssize(itemNameLocalisation))
        imageType->setKey(itemNameLocalisation[static_cast<std::size_t>(index)]);
}

// Settles the current picture before stepping on, which completes a fade still running. The step
// wraps: of three pictures, index 2 is followed by (2 + 1) % 3 = 0. The empty check keeps that
// remainder from dividing by zero.
void OpenWorldImageChanges::ImagesChange() {
    if (pictures.empty()) return;
    showFront(index_);
    if (imageTransition) imageTransition->color = kSeeThrough;
    index_ = (index_ + 1) % static_cast<int>(pictures.size());
    transition_.stop();
    transition_ = run(TransistionImage(index_));
}

// Unlike the timer this does not wrap: at index 2 of three, "left" stays on 2 and the picture
// fades to itself. The timer is set again so that a full period follows the swipe.
void OpenWorldImageChanges::ImagesChangeViaSwipe(const std::string& swipeDirection) {
    if (pictures.empty()) return;
    cancelInvoke(kChanging);
    showFront(index_);
    const int last = static_cast<int>(pictures.size()) - 1;
    if (swipeDirection == "left" && index_ < last)
        ++index_;
    else if (swipeDirection == "right" && index_ > 0)
        --index_;
    transition_.stop();
    transition_ = run(TransistionImage(index_));
    invokeRepeating(kChanging, kPeriod, kPeriod, [this] { ImagesChange(); });
}

Routine OpenWorldImageChanges::TransistionImage(int index) {
    for (std::size_t dot = 0; dot < itemBubbles.size(); ++dot) {
        if (itemBubbles[dot]) itemBubbles[dot]->color = int(dot) == index ? selectedColor : normalColor;
    }
    if (imageTransition) {
        imageTransition->sprite = pictureOf(pictures, index);
        imageTransition->color = kOpaque;
    }
    // The front fades out to uncover the next picture, already opaque in the other image. At 0.125
    // of the 0.25 seconds its alpha is 0.5.
    const double start = Time::realTime();
    double elapsed = 0;
    while (elapsed < kFade) {
        if (imageSlot) imageSlot->color = lerp(kOpaque, kSeeThrough, std::clamp(float(elapsed) / kFade, 0.0f, 1.0f));
        co_await nextFrame();
        elapsed = Time::realTime() - start;
    }
    // The front takes the new picture before the other image hides, with no frame between the two
    // steps, so the swap does not show.
    showFront(index);
    if (imageTransition) imageTransition->color = kSeeThrough;
    co_await nextFrame();
}

} // namespace kb
