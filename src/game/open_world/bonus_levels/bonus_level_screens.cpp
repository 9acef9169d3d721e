/*
 * Drives the places in the menus where bonus levels are listed and started: the home screen's list
 * with its icons, and the widget in the level select. The list compares progress with the level
 * that opens each entry, sets the icon to locked, unlocked or completed, and stores the level's
 * data on it for a later tap. A tap sets the shared run state, makes the level current in the
 * handler and loads it, and a completed one is replayed through a rewarded video. The widget asks
 * the handler about the current chapter and hides itself when nothing is left.
 */
#include "game/open_world/bonus_levels/bonus_level_screens.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/screens.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/open_world/bonus_levels/bonus_level_hud.hpp"
#include "game/open_world/bonus_levels/bonus_level_start.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "kits/localisation/localisation.hpp"

#include <algorithm>

namespace kb {

using namespace ZivGameConstants;

namespace {

BonusLevelHandler& handler() { return BonusLevelHandler::Instance(); }

const ChapterConfig* chapterOf(GameMode mode) { return ChapterConfig::find(mode); }

constexpr auto kReplayPlacement = "rv_bonus_level";

} // namespace

// The icons.

void BonusLevelIconsInfo::updateIcons(const ui::Sprite& picture) {
    if (levelIcon) levelIcon->sprite = picture;
}

// The buttons exclude each other, so an icon reused from an earlier opening of the list doesn't
// keep its old button.
void BonusLevelIconsInfo::updateButtons(BonusLevelStatus status) {
    setActiveIfAny(replayButton, status == BonusLevelStatus::completed);
    setActiveIfAny(unlockedButton, status == BonusLevelStatus::unlocked);
    setActiveIfAny(lockedButton, status == BonusLevelStatus::locked);
    lvlstatus = status;
}

void BonusLevelIconsInfo::updateLockedLevelTexts(const std::string& chapter, int levelNumber) {
    if (lockedText) lockedText->setText(GetLocalisedChapter(chapter, levelNumber));
}

// A chapter name not listed here gets the school text. The number is put in before the
// upper-casing, so "Field_Trips" with 12 gives the field trip sentence in capitals with 12 in it.
std::string BonusLevelIconsInfo::GetLocalisedChapter(const std::string& chapter, int levelNumber) {
    const std::string key = chapter == "Field_Trips"      ? "BonusChapter.FieldTripLevelrequired"
                            : chapter == "Drive_Teachers" ? "BonusChapter.TeachersLevelrequired"
                            : chapter == "VIP_Specials"   ? "BonusChapter.VIPLevelrequired"
                                                          : "BonusChapter.SchoolLevelrequired";
    return toUpper(Localisation::format(key, levelNumber));
}

// LoadBonusLevel, Replay and the tap event all work from what is stored here, so an icon must be
// filled before it can be tapped.
void BonusLevelIconsInfo::FillLevelData(BonusChapterName chapter, MapConfig map, LightMode light,
                                        const std::string& scene, const std::string& levelNameKey,
                                        const BonusLevelData& data) {
    chapterName = chapter;
    mapConfig = map;
    lightMode = light;
    levelToLoad = scene;
    bonusLevelData = data;
    if (level) level->setText(toUpper(Localisation::text(levelNameKey)));
}

void BonusLevelIconsInfo::LoadBonusLevel() {
    // Asked before any shared state is touched, so a refused start leaves the mode and the current
    // level alone.
    if (!mayStartBonusLevel()) return;
    isBonusLevelSelectedFromChapterUI = true;
    startLevelSource = "levelselect";
    // Chosen at home, it is played in its own chapter, whatever was played before: a mode left over from the safari
    // park or free drive would run it as a map, whose loading screen waits for a map that never comes.
    gameMode = BonusLevelHandler::GetGameModeFromChapterName(chapterName);
    // Must come before the completion call below, which takes its chapter and index from what this
    // sets.
    handler().choose(chapterName, bonusLevelData);
    loadBonusLevel(*this, bonusLevelData);
    // The level counts as done as soon as it is started from here, whatever its outcome, so the
    // list offers it as a replay from then on.
    BonusLevelHandler::SetCurrentBonusLevelCompletionStatus();
}

void BonusLevelIconsInfo::PlayNow() {
    LoadBonusLevel();
    tap_level_EVENT();
}

void BonusLevelIconsInfo::tap_level_EVENT() const {
    AnalyticsEvent("tap_level")
        .add("content_name", "bonus_level")
        .add("level", bonusLevelData.bonusLevelIndex)
        .add("bonus_name", bonusLevelData.bonusLevelName)
        .send();
}

void BonusLevelIconsInfo::Replay() {
    tap_level_EVENT();
    requestRewardedVideo(this, {.placement = kReplayPlacement,
                                .typeForEvents = "bonus_level_replay",
                                .onWatched =
                                    [this](AdsType watched) {
                                        // The tally is restarted with the video just watched
                                        // before the level is unlocked, because
                                        // UnlockLevelForReplay takes that tally for its report.
                                        VideoTally::restart(kReplayAdFill, watched);
                                        UnlockLevelForReplay();
                                    },
                                .onNoVideo = [] { showNoVideoAvailablePopup(); },
                                .onOffline = [] { ShowNoInternetPopup(); }});
}

void BonusLevelIconsInfo::UnlockLevelForReplay() {
    // Set ahead of the load, so that the run is already marked as a replay when loading begins.
    isReplayingBonusLevel = true;
    LoadBonusLevel();
    reportReplayBought(bonusLevelData, "home", kReplayPlacement, VideoTally::take(kReplayAdFill), true);
}

// The home screen's list.

void BonusLevelChapterUIManager::onAwake() { instance = this; }

void BonusLevelChapterUIManager::onStart() {
    _bonusChapterDataList = handler().levelCollection.bonusChapterData;
    // Reading the flag also clears it, so the list opens by itself once for each time it was set.
    if (!std::exchange(BonusLevelHandler::autoDisplayChapterUI, false)) return;
    spawnBonusLevelsList();
}

// Chapters count from 0 here: 2 gives Field, and 0 or a number outside the range gives School.
GameMode BonusLevelChapterUIManager::GetGameModeByChapterNo(int chapterNo) {
    constexpr GameMode kModes[] = {GameMode::School, GameMode::Teacher, GameMode::Field, GameMode::VIP};
    return chapterNo >= 1 && chapterNo <= 3 ? kModes[chapterNo] : GameMode::School;
}

int BonusLevelChapterUIManager::GetLastCompletedLevelForChapter(GameMode mode) {
    const ChapterConfig* chapter = chapterOf(mode);
    // A mode without a chapter configuration counts as no progress, which leaves its bonus levels
    // locked.
    return chapter ? ScoreManager::GetCompletedLevelForChapter(*chapter) : 0;
}

int BonusLevelChapterUIManager::GetLatestunlockedLevelByChapter(GameMode mode) {
    const ChapterConfig* chapter = chapterOf(mode);
    return chapter ? ScoreManager::GetUnlockedLevels(*chapter) : 0;
}

int BonusLevelChapterUIManager::nextBonusLevelByChapter(int chapterNo) {
    return handler().CheckWhenNextBonusLevelWillBeAvailable(
        GetLatestunlockedLevelByChapter(GetGameModeByChapterNo(chapterNo)));
}

void BonusLevelChapterUIManager::openBonusLevelSelectUI() {
    AnalyticsEvent("select_chapter")
        .add("content_name", "bonus_level")
        .add("source", "home_screen")
        .add("chapter_state", "locked")
        .send();
    spawnBonusLevelsList();
}

// Can be run again each time the list opens, as it rewrites the existing icons instead of creating
// new ones.
void BonusLevelChapterUIManager::spawnBonusLevelsList() {
    unlockedLvls.clear();
    const auto& chapters = handler().levelCollection.bonusChapterData;
    // Both bounds matter, here and in the inner loop: the catalogue and the screen may differ in
    // size, and whatever has no partner is left untouched.
    for (std::size_t i = 0; i < chapters.size() && i < bonusChapterList.size(); ++i) {
        const GameMode mode = GetGameModeByChapterNo(static_cast<int>(i));
        const int last = GetLastCompletedLevelForChapter(mode);
        const auto& levels = chapters[i].bonusLevelData;
        for (std::size_t j = 0; j < levels.size() && j < bonusChapterList[i].levels.size(); ++j) {
            BonusLevelIconsInfo* icon = bonusChapterList[i].levels[j].get();
            if (!icon) continue;
            const BonusLevelData& level = levels[j];
            icon->object().setName(std::to_string(j));
            icon->updateIcons(bonusPicture(level.graphicToDisplayInGameOverRightPanel));
            // With an opener of level 5, a last completed level of 4 keeps the icon locked and 5
            // opens it.
            if (last < level.levelNumberToUnlock) {
                icon->updateButtons(BonusLevelStatus::locked);
                icon->updateLockedLevelTexts(GetChapterName(mode), level.levelNumberToUnlock);
            } else {
                // The completion flag is looked up by place, j + 1, so the chapter's levels must
                // be listed in the order of their bonus indices, starting at 1.
                const bool isDone =
                    BonusLevelHandler::GetBonusLevelCompletionStatusByBonusLevelIndex(mode, static_cast<int>(j) + 1);
                icon->updateButtons(isDone ? BonusLevelStatus::completed : BonusLevelStatus::unlocked);
                unlockedLvls.emplace_back(icon);
                // A position among the open levels of all chapters so far: 3 open in the first
                // chapter and 2 in the second give 4.
                lastUnlockedLvl = static_cast<int>(unlockedLvls.size()) - 1;
            }
            // Locked icons are filled too, so the name shows on them as well.
            icon->FillLevelData(chapters[i].chapterName, level.mapConfig, level.lightMode, level.levelToLoad,
                                level.levelNameLocalisarionKey, level);
        }
    }
    // Without this, a position from an earlier opening of the list would remain when no level is
    // open.
    if (unlockedLvls.empty()) lastUnlockedLvl = 0;
    setActiveIfAny(popupUI, true);
    // Started after the popup is active, since the scrolling is meant for a list that is on
    // screen.
    run(scrollToFocus());
}

// Waits for the end of the frame, then turns the last open level into a scroll position from 0 to
// 1. If a page held 6 icons, 20 icons would make (20 + 5) / 6 = 4 pages, and position 13 would
// fall on page 2, so the view would scroll to 2 / 3.
Routine BonusLevelChapterUIManager::scrollToFocus() {
    co_await endOfFrame();
    focusPage = lastUnlockedLvl / kIconsAPage;
    int icons = 0;
    for (const BonusChapterListObj& chapter : bonusChapterList) icons += static_cast<int>(chapter.levels.size());
    const int pages = std::max(1, (icons + kIconsAPage - 1) / kIconsAPage);
    // A single page has nowhere to scroll, and would make the divisor 0.
    if (_snapScroll && pages > 1)
        _snapScroll->setNormalizedPosition({static_cast<float>(focusPage) / static_cast<float>(pages - 1), 0});
}

void BonusLevelChapterUIManager::Back() { setActiveIfAny(popupUI, false); }

// The level list's widget.

void BonusLevelUILevelSelect::onAwake() {
    // The first widget to wake keeps the place; later ones don't replace it.
    if (!instance) instance = this;
}

int BonusLevelUILevelSelect::GetLatestunlockedLevelNumber() { return ScoreManager::GetUnlockedLevels(); }

// Hides both panels first, so the answer from the last time doesn't linger. The unlocked level
// must be read before the check that uses it, and the icon comes last because the check can change
// the current level.
void BonusLevelUILevelSelect::onEnable() {
    setActiveIfAny(nextBonusLevelInfoPanel, false);
    setActiveIfAny(bonusLevelAvailablePanel, false);
    currentUnlockedLevelIndex = GetLatestunlockedLevelNumber();
    CheckBonusLevelAvailableStatus();
    SetThemeIcon();
}

// Asking whether a bonus level is available makes it current, and so does finding the next one, so
// the icon and the reports then describe that level. The text built here goes to analytics, not to
// the screen.
void BonusLevelUILevelSelect::CheckBonusLevelAvailableStatus() {
    const int unlocked = currentUnlockedLevelIndex;
    std::string text;
    if (handler().IsBonusLevelAvailable(unlocked)) {
        setActiveIfAny(bonusLevelAvailablePanel, true);
        text = "Bonus Level unlocked " + std::to_string(handler().BonusLevelNumberToLoad(unlocked));
    } else {
        // The end of the chapter is treated as nothing left to open, without asking the handler.
        const int next = unlocked == ChapterMaxLevel ? 0 : handler().CheckWhenNextBonusLevelWillBeAvailable(unlocked);
        // None is left to open: the widget has nothing to say.
        if (next == 0) return object().setActive(false);
        setActiveIfAny(nextBonusLevelInfoPanel, true);
        if (nextBonusLevelNumberText) nextBonusLevelNumberText->setNumber(next);
        text = "Bonus Level will be available after " + std::to_string(handler().BonusLevelNumberToLoad(unlocked));
    }
    CheckIfAllBonusLevelsHasBeenPlayed();
    // The call before may have hidden the widget, in which case nothing was shown to report.
    if (object().activeSelf()) report("shown", text);
}

void BonusLevelUILevelSelect::SetThemeIcon() {
    const auto& level = handler().CurrentBonusLeveData();
    if (level && bonusLevelThemeIcon)
        bonusLevelThemeIcon->sprite = bonusPicture(level->iconGraphicForLevelSelectScreen);
}

void BonusLevelUILevelSelect::CheckIfAllBonusLevelsHasBeenPlayed() {
    if (!handler().CurrentBonusLeveData()) object().setActive(false);
}

void BonusLevelUILevelSelect::LoadBonusLevel() {
    const auto& level = handler().CurrentBonusLeveData();
    if (!level || !mayStartBonusLevel()) return;
    startLevelSource = "levelselect";
    const GameMode mode = gameMode;
    const int opener = currentUnlockedLevelIndex - 1;
    // The mode and the opener are captured by value, so the completion is saved for the chapter
    // and level in force at the tap even if gameMode has changed when the callback runs. With
    // level 6 unlocked the opener is 5, the number by which the handler finds the bonus level.
    loadBonusLevel(*this, *level, [mode, opener] { handler().SetBonusLevelCompletionStatus(mode, opener); });
    report("tap", "Bonus Level will be available after " +
                      std::to_string(handler().BonusLevelNumberToLoad(currentUnlockedLevelIndex)));
}

void BonusLevelUILevelSelect::report(const std::string& action, const std::string& text) const {
    const auto& level = handler().CurrentBonusLeveData();
    if (!level) return;
    const int unlocked = ScoreManager::GetUnlockedLevels();
    AnalyticsEvent("display_bonus_level_indicator")
        .add("content_name", GetCurrentChapterName())
        .add("level", unlocked == 1 ? 1 : unlocked - 1)
        .add("action", action)
        .add("text", text)
        .add("bonus_name", level->bonusLevelName)
        .add("bonus_level", level->bonusLevelIndex)
        .add("source", "level_select")
        .send();
}

} // namespace kb
