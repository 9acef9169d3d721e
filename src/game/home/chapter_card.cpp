/*
 * Draws one chapter's card, locked or open, with its progress, stars and price. refresh works
 * everything out anew from the current progress and configuration, and onAwake runs it at once, on
 * each chapter unlock and after remote values arrive.
 */
#include "game/home/chapter_card.hpp"

#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/remote_config.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/unlocks.hpp"
#include "game/home/chapter_unlock_popup.hpp"
#include "game/home/chapters.hpp"

#include <fmt/format.h>

namespace kb {

void ChapterCard::onAwake() {
    ChapterUnlockPopup::chapterUnlocked.subscribe(this, &ChapterCard::refresh);
    // New values bring new prices; just after them, finished levels are counted towards the chapters.
    ZivFirebaseRemoteConfig::OnFirebaseRemoteDataFetchedCompleted.subscribe(
        this, [this] { invoke("Refresh", 0, [this] { refresh(); }); });
    refresh();
}

void ChapterCard::refresh() {
    // mode must have an entry in ChapterConfig, and in ChapterEntry below, as both results are
    // dereferenced directly.
    const ChapterConfig& chapter = *ChapterConfig::find(mode);
    // School counts as open without asking for an unlock.
    const bool isOpen = mode == GameMode::School || ZivGameConstants::IsChapterUnlocked(mode);
    for (const Ref<Object>& part : whileLocked) part->setActive(!isOpen);
    for (const Ref<Object>& part : whileOpen) part->setActive(isOpen);

    const int goal = isOpen ? chapter.ChapterLevelCount : keys::chapterLevelsNeeded(mode).get();
    // Capped at the goal: 12 levels won towards a goal of 10 show as 10 of 10.
    const int won = std::min(goal, isOpen ? ScoreManager::GetCompletedLevelForChapter(chapter)
                                          : ZivGameConstants::GetTotalLevelsCompleted());
    // At least 1, so a goal of 0 does not give the bar an empty range.
    progressBar->maxValue = static_cast<float>(std::max(goal, 1));
    progressBar->value = static_cast<float>(won);
    progressText->setKey(isOpen ? "Home.Lessons" : "Home.LessonsToUnlock", {std::to_string(won), std::to_string(goal)});
    starsText->setText(fmt::format("{} / {}", starsEarnedIn(chapter), kStarsPerLevel * chapter.ChapterLevelCount));
    priceText->setNumber(ChapterEntry::find(mode)->price());
}

} // namespace kb
