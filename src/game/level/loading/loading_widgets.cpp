/*
 * Shows the player something while a level loads: a hint with a running percentage, an overlay
 * that covers a scene change, and a level's intro text and picture. The hints rotate through a
 * counter in the level run state, so the next screen continues where this one stopped. The intro
 * reads the saved level number on waking, and its later steps look the level's record up by that
 * number.
 */
#include "game/level/loading/loading_widgets.hpp"

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/level_data.hpp"
#include "game/data/run_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_run_state.hpp"
#include "kits/localisation/localisation.hpp"

#include <array>

namespace kb {
namespace {

/// The tips that the loading screens take turns to show, in the player's language.
constexpr std::array kHints{
    "LoadingScreen.Hint.Replay",    "LoadingScreen.Hint.ManualGear", "LoadingScreen.Hint.NoAds",
    "LoadingScreen.Hint.FreeDrive", "LoadingScreen.Hint.AllCars",    "LoadingScreen.Hint.Challenges",
};
constexpr int kSmallestStep = 10, kLargestStep = 29, kJumpsToEndFrom = 75, kDone = 100; // per cent
constexpr float kStepSeconds = 0.6f;
constexpr Saved<int> kOlderListLevel{"GrumboldCurrentLevel", 1};

// Levels count from 1, so level 5 is `levels[4]`. The result is null without a list or for a level
// outside it; otherwise it points into the list itself and is valid only while that stays
// unchanged.
const LevelData* olderListRecord(int level) {
    if (!LoadAllLevelsData::instance) return nullptr;
    const std::vector<LevelData>& levels = LoadAllLevelsData::instance->LD._levelsData;
    return level >= 1 && level <= std::ssize(levels) ? &levels[level - 1] : nullptr;
}

} // namespace

void LoadingTips::onAwake() {
    int& next = levelRunState().hintCounter;
    signText->setKey(kHints.at(next));
    // After the last of the six hints, (5 + 1) % 6 returns to 0, which keeps the counter within
    // what `at` accepts.
    next = (next + 1) % static_cast<int>(kHints.size());
    loadingPercentage->object().setActive(Localisation::language() == "Arabic");
}

Routine LoadingTips::countUp() {
    while (true) {
        loadingInt += rng().range(kSmallestStep, kLargestStep + 1);
        // Steps of 29, 29 and 20 show 29, 58 and then 100, as 78 is past the threshold. Reaching
        // 100 takes three to eight steps. Later steps land above 75 too, so the figure stays at
        // 100 while the routine runs on.
        if (loadingInt >= kJumpsToEndFrom) loadingInt = kDone;
        if (loadingPercentage->object().activeSelf()) {
            loadingPercentage->setText(std::to_string(loadingInt) + "%");
        } else {
            loadingNormalText->setKey("LoadingScreen.Text", {std::to_string(loadingInt)});
        }
        // The bar moves with the figure, so that the two never disagree.
        if (bar) bar->value = static_cast<float>(loadingInt) / kDone;
        co_await seconds(kStepSeconds);
    }
}

void LoadingTips::ShowOk() {
    if (Object* parent = object().parent()) parent->destroy();
}

void Loading::onAwake() { claimPersistentInstance(load, this); }

Routine Loading::loadBehindOverlay(std::string level) {
    // Looping over a copy keeps the iteration valid if activating a child alters the object's
    // list.
    for (Object* child : std::vector(object().children())) child->setActive(true);
    const std::shared_ptr<SceneOperation> operation = SceneManager::load(level);
    if (loadingPercent) loadingPercent->setNumber(roundToInt(operation->progress * kDone));
    while (!operation->isDone) co_await nextFrame();
    for (Object* child : std::vector(object().children())) child->setActive(false);
}

void LoadLevelIntroContent::onAwake() {
    level_ = kOlderListLevel;
    GameManager* manager = GameManager::gameManager.get();
    // `level_` is already set by here, so the picture and text can still be filled in without a
    // manager.
    if (!manager) return;
    manager->thisLevelNumber = level_;
    manager->nextLevelNumber = level_ + 1;
}

void LoadLevelIntroContent::onStart() {
    const LevelData* record = olderListRecord(level_);
    if (!record || !record->isImageLoaded) return;
    // Pictures count from 0, so level 5 uses path 4. A picture that fails to load leaves the
    // sprite alone. The type needs its namespace because the member `Image` hides it.
    if (auto picture = kb::Image::load(LoadAllLevelsData::imagePath(level_ - 1)))
        Image->sprite = makeTexture(std::move(*picture));
}

void LoadLevelIntroContent::LoadText() {
    if (const LevelData* record = olderListRecord(level_)) IntroText->setText(record->IntroText);
}

} // namespace kb
