/*
 * Announces chapters that were unlocked by winning levels and takes the player on from there.
 * UnlockChaptersByLevel reports the unlocks and raises canShowChapterUnlockPopUp;
 * ShowChapterUnlockPopup fills in the popup and lowers that flag again. UnlockedGameMode links the
 * steps: the popup sets it to the chapter on display, and PlayNewLevel starts that chapter.
 */
#include "game/home/chapter_unlock_by_level.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/home/chapters.hpp"
#include "game/home/home_state.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/unlock_events.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kPopupEvent = "display_unlock_reward";

// Base of the popup's reports; the overload below adds the unlocked chapter's name in lower case.
AnalyticsEvent popupEvent() { return AnalyticsEvent(kPopupEvent).chapter().level(); }

AnalyticsEvent popupEvent(GameMode unlocked) { return popupEvent().add("unlocked_chapter", toLower(nameOf(unlocked))); }

} // namespace

// The callback runs once for each chapter that unlocks. When one call unlocks several, all of them
// are reported, but UnlockedGameMode and NewUnlockedChapter keep only the last.
void ChapterUnlockByLevelPopUpController::UnlockChaptersByLevel(const std::string& source) {
    unlockChaptersByLevels([&](const ChapterUnlock& unlock) {
        UnlockedGameMode = unlock.mode;
        isUnlockedNewChapter = true;
        // No coins change hands here, so coins_spent carries the word "level", and the count is
        // the number of levels completed, as text.
        ZivFireBaseHelper::UnlockItemFirebaseEvent({.item_type = "chapter",
                                                    .source = source,
                                                    .item_name = toLower(nameOf(unlock.mode)),
                                                    .type = "unlock_chapter_level",
                                                    .count = std::to_string(unlock.levelsCompleted),
                                                    .coins_spent = "level"});
        reportChapterUnlock(unlock);
        homeState().NewUnlockedChapter = ChapterConfig::find(unlock.mode);
        canShowChapterUnlockPopUp = true;
    });
}

// Hides the banner ad while the popup takes over. The mode is set again from the chapter passed
// in, so that the play button starts the chapter on display even if another was unlocked last.
void ChapterUnlockByLevelPopUpController::ShowChapterUnlockPopup(const ChapterConfig& chapter) {
    ZivAdHelper::ToggleBanner(false);
    UnlockedGameMode = chapter.mode;
    UnlockedGameModeImage->sprite = Resources::load<Texture>(chapter.ChapterPopupImage);
    UnlockedVehicleImage->sprite = Resources::load<Texture>(chapter.DefaultVehicleToUnlockSprite);
    ChapterUnlockedText->setKey(chapter.ChapterText);
    // Only the bus category gets the bus text; every other category gets the car text.
    ChapterUnlockedContentText->setKey(chapter._vehicleCategory == VehicleCategory::BUS ? "ChapterUnlockedBus.Text"
                                                                                        : "ChapterUnlockedCar.Text");
    ChapterUnlockPopUp->setActive(true);
    popupEvent(chapter.mode).action("shown").send();
    // Lowered once shown, so the same unlock isn't announced again until a new one raises the
    // flag.
    canShowChapterUnlockPopUp = false;
}

// The unlocked chapter becomes current, at level 1, before either way of loading begins. If the
// chapters aren't on the device, the level is left to the download route.
void ChapterUnlockByLevelPopUpController::PlayNewLevel() {
    gameMode = UnlockedGameMode;
    currentLevelNo = 1;
    if (chaptersAreOnDevice())
        LevelDataManager::instance->RestartLevel("1");
    else
        LevelDataManager::instance->LoadLevelPostChapterDownload("levelend");
    startLevelSource = "unlock_reward_popup";
    AnalyticsEvent("select_chapter").chapter().source(kPopupEvent).add("chapter_state", "unlocked").send();
    popupEvent().action("play_now").send();
}

// Puts the popup away and stays on the current screen, whereas ShowGameOver also reports "later"
// but moves on to the GameOver scene.
void ChapterUnlockByLevelPopUpController::Later() {
    popupEvent(UnlockedGameMode).shownOrTapped("later").send();
    ChapterUnlockPopUp->setActive(false);
}

void ChapterUnlockByLevelPopUpController::ShowGameOver() {
    popupEvent().action("later").send();
    SceneManager::load("GameOver");
}

} // namespace kb
