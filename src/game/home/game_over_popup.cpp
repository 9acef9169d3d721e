/*
 * Opens the level-end screen's popups and keeps the count behind the rating request. The chapter
 * check runs as the screen starts; the two rating functions are static and need no instance.
 */
#include "game/home/game_over_popup.hpp"

#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/home/chapter_unlock_by_level.hpp"
#include "game/home/home_state.hpp"
#include "game/shell/back_key.hpp"
#include "platform/review.hpp"

namespace kb {

using namespace ZivGameConstants;

void GameOverPopup::onAwake() {
    if (!_instance) _instance = this;
    ZivBackButtonHelper::hides(BackLayer::NoInternet, *this, noInternetPopup);
}

void GameOverPopup::onDestroy() {
    // A second instance never took the slot, so its end must leave the first one's registration in
    // place.
    if (_instance.get() == this) _instance = nullptr;
}

void GameOverPopup::CheckifNeedToShowAnyPopup() {
    if (Chapter_Unlock_Popup_On <= 0 || !canShowChapterUnlockPopUp || !homeState().NewUnlockedChapter) return;
    if (!isFollowingGenerlFlowInGameOver || ShowOpenWorldUnlockedPopup) return;
    if (ChapterUnlockByLevelPopUp) ChapterUnlockByLevelPopUp->ShowChapterUnlockPopup(*homeState().NewUnlockedChapter);
}

bool GameOverPopup::ShouldShowRateUsPopup() {
    const int count = RateUsGameWinCounter + 1;
    // The stored counter runs 1, 2, 0: from 2 the count reaches 3, which returns true and starts
    // over.
    RateUsGameWinCounter = count > 2 ? 0 : count;
    return count > 2;
}

void GameOverPopup::ShowGoogleInAppReviewPopup() {
    platform::review().request([](bool granted) {
        if (granted) platform::review().launch();
    });
}

} // namespace kb
