/*
 * Helpers shared by the home's screens: they add up a chapter's stars, order the chapters to
 * resume and change scenes. gameState, and for the store its shelf and source, are set before the
 * scene is loaded.
 */
#include "game/home/chapters.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"

namespace kb {

using namespace ZivGameConstants;

int starsEarnedIn(const ChapterConfig& chapter) {
    int stars = 0;
    // Each level adds 0 to 3 whatever is stored, so a negative value counts as no stars.
    for (int level = 1; level <= chapter.ChapterLevelCount; ++level)
        stars += std::clamp(ScoreManager::GetStarsFor(chapter.mode, level), 0, kStarsPerLevel);
    return stars;
}

std::vector<GameMode> chaptersToContinue() {
    std::vector<GameMode> order{GameMode::Teacher, GameMode::School, GameMode::Field};
    // If School was last, the order becomes School, Field, Teacher. A mode outside the three puts
    // VIP first, followed by all of them.
    if (const auto last = std::ranges::find(order, lastPlayedGameMode.get()); last != order.end())
        std::ranges::rotate(order, last);
    else
        order.insert(order.begin(), GameMode::VIP);
    return order;
}

bool chaptersAreOnDevice() { return AssetBundleDownloadManager::IsChaptersCached; }

void openLevelList() {
    gameState = GameStates::LEVEL_SELECT;
    SceneManager::load("LevelSelect");
}

void openStore(StorePreference shelf, const std::string& source) {
    gameState = GameStates::STORE;
    _storepreference = shelf;
    storeComingFrom = source;
    SceneManager::loadAdditive("Store");
}

void endLeftoverPause() {
    if (SceneManager::isLoaded("Pause")) SceneManager::unload("Pause");
    // Done even when no pause scene is loaded.
    Time::setScale(1);
}

} // namespace kb
