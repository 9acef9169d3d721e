/*
 * Decides which lesson follows the last one and starts it, or plays the last one again.
 * chooseNextLevel writes the choice to currentLevelNo, and startChosenLevel reads it from there,
 * so the choice comes first. The running kind of level is asked before the ordinary path in both
 * startChosenLevel and replay, and its answer ends the call.
 */
#include "game/level_ui/level_end.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/chapters.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/popups/rate_us.hpp"

namespace kb::LevelEnd {

using namespace ZivGameConstants;

namespace {

/// How often the game-over screen has followed that lesson.
int timesFinished(int level) { return SavedAt<int>{KEY_LEVELCOUNT + nameOf(gameMode.get()) + std::to_string(level)}; }

void reportGracePlay(const std::string& parameter, const std::string& value) {
    AnalyticsEvent("game_over_home").comboTag().leavePending();
    AnalyticsEvent("graceplay_popup").add(parameter, value).leavePending();
}

} // namespace

// Stops at the first locked lesson. Without a chapter the loop does not run and the answer is
// true.
bool IsAllLevelsUnlocked() {
    const ChapterConfig* chapter = ChapterConfig::find(gameMode);
    for (int level = 1; chapter && level <= chapter->ChapterLevelCount; ++level)
        if (!ScoreManager::IsLevelUnlocked(chapter->mode, level)) return false;
    return true;
}

int GetNextUnlockedLevel() {
    const LevelRecord& last = GameManager::lastLevel();
    // From the second finish on, the player is moved along even if earlier gaps remain.
    if (IsAllLevelsUnlocked() || timesFinished(last.thisLevelNumber) > 1) return last.nextLevelNumber;
    // In a chapter of 10 with lesson 5 current, this tries 6 to 9 and otherwise stays at 5. The
    // chapter can't be null here, because IsAllLevelsUnlocked would have been true and the
    // function would have returned.
    for (int level = currentLevelNo + 1; level < ChapterConfig::find(gameMode)->ChapterLevelCount; ++level)
        if (ScoreManager::IsLevelUnlocked(level) && ScoreManager::GetStarsFor(level) == 0) return level;
    return currentLevelNo;
}

void chooseNextLevel() {
    const int next = GetNextUnlockedLevel(), open = ScoreManager::GetUnlockedLevels();
    // A number past the chapter's end is kept only if the unlocked count is past it too. With 10
    // lessons and next at 11, a count of 8 gives 8, while a count of 11 keeps 11, which
    // startChosenLevel treats as the end of the chapter.
    currentLevelNo = next <= ChapterMaxLevel || open > ChapterMaxLevel ? next : open;
    if (GameManager::gameManager) GameManager::gameManager->nextLevelNumber = currentLevelNo;
    GameManager::lastLevel().nextLevelNumber = currentLevelNo;
}

bool isBlockedOffline(int level) { return level > Grace_plays && !mayPlayOnlineContent(); }

bool startChosenLevel(const std::string& source) {
    if (const auto started = runningKind().own().replayOrNext(true)) return *started;
    if (currentLevelNo > ChapterMaxLevel && gameMode.get() != GameMode::FREE_DRIVE) {
        Time::setScale(1);
        SceneManager::load("ChapterSelect");
        return true;
    }
    if (isBlockedOffline(currentLevelNo)) {
        reportGracePlay("shown", "popup_shown");
        isGracePlayPopUpShown = true;
        // The player stays where they were: a second press must not skip another lesson.
        const LevelRecord& last = GameManager::lastLevel();
        currentLevelNo = last.thisLevelNumber;
        return false;
    }
    // The exchange clears the flag, so the return of the network is reported once after a blocked
    // attempt.
    if (std::exchange(isGracePlayPopUpShown, false)) reportGracePlay("internet", "internet_on");
    levelPlayFrom = "endscreen";
    if (const ChapterConfig* chapter = ChapterConfig::find(gameMode)) ChapterMaxLevel = chapter->ChapterLevelCount;
    startLevelSource = source;
    LevelDataManager::instance->LoadNextLevel(currentLevelNo);
    return true;
}

// The replay flags are set before the running kind is asked, so they hold on either path. Free
// drive has no lesson to restart, so there only the kind can act.
void replay(const std::string& from) {
    isReplay = true;
    replayComingFrom = from;
    if (runningKind().own().replayOrNext(false)) return;
    if (gameMode.get() != GameMode::FREE_DRIVE)
        LevelDataManager::instance->RestartLevel(std::to_string(GameManager::lastLevel().thisLevelNumber));
}

// When this returns false, onClosed is not kept and won't be called, so the caller has to carry on
// by itself.
bool promptForRating(const Component& screen, const std::function<void()>& onClosed) {
    if (!RateUs::CanReviewGame()) return false;
    PopupManager& popups = PopupManager::forCanvas(ui::Canvas::rootOf(screen.object())->object());
    auto* prompt = dynamic_cast<RateUsPopup*>(popups.GetPopup(RateUsPopup::kName));
    if (!prompt) return false;
    prompt->OnRateUsClosed = onClosed;
    prompt->Show();
    return true;
}

} // namespace kb::LevelEnd
