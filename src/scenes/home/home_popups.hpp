#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class ChapterSelect;
}

// Each popup starts hidden, and binds itself to the screen that it is given.
namespace kb::scenes {

ui::Node onboardingPanel(ChapterSelect& home);
/// Has a `ChapterUnlockPopup`.
ui::Node chapterUnlockPopup();
ui::Node updatePopup(ChapterSelect& home);
/// Its coins fly to `coinCounter`.
ui::Node updateRewardPopup(ChapterSelect& home, Object& coinCounter);
ui::Node whatsNewPopup(ChapterSelect& home);
/// The recommended content, in the mode menu's slots; the arrival popups show it when it is queued.
ui::Node recommendedPopup(ChapterSelect& home);
/// The open world's entry pass and its unlocks for good. Has a `FreeDriveSamplePopup`.
ui::Node entryPassPopup();

/// For the game-over screen. Has a `ChapterUnlockByLevelPopUpController`.
ui::Node chapterEarnedPopup();
void buildRateUsPopup(Object& root);

} // namespace kb::scenes
