/*
 * Offers a press of the back key to the registered owners, front layer first, until one takes it,
 * and otherwise may change the scene. The registrations are one sorted list behind the static
 * methods. `onUpdate` and `tookThePress` share one answer per frame, so their order within the
 * frame does not matter. Neither reacts until the start-up delay is over.
 */
#include "game/shell/back_key.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/screens.hpp"
#include "game/shell/level_start.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

constexpr float kStartUpSeconds = 5;

// An entry does not keep its owner alive. Once the owner is gone the entry is passed over, and the
// next `add` removes it.
struct Entry {
    BackLayer layer;
    Ref<const Referable> owner;
    std::function<bool()> backOut;
};

/// Sorted by layer.
std::vector<Entry> entries;

void leaveActiveScene() {
    const std::string& scene = SceneManager::active().name();
    if (scene == "ChapterSelect") {
        goTo(GameStates::INTRO, "Intro");
    } else if (scene == "LevelSelect" || scene == "LevelSelect_Challenge") {
        goTo(GameStates::CHAPTER_SELECT, "ChapterSelect");
    } else if (scene == "GameOver" && gameMode.get() != GameMode::FREE_DRIVE && gameMode.get() != GameMode::Safari) {
        GarageFromLevelSelect = false;
        goTo(GameStates::LEVEL_SELECT, "LevelSelect");
    }
}

/// Whether something took the press.
bool answerPress() {
    // A copy, since backing out of one thing may bring up another.
    for (const Entry& entry : std::vector(entries)) {
        // Nothing under the settings hears the key, even before their screen has loaded.
        if (entry.layer > BackLayer::Settings && SettingsOpen) return true;
        // The owner is checked just before the call, because backing out of an earlier entry may
        // have destroyed it and the callback may use it.
        if (entry.owner && entry.backOut()) return true;
    }
    // Needed when no entry lies beyond the settings layer, as the check inside the loop then never
    // runs.
    if (SettingsOpen) return true;
    leaveActiveScene();
    // A scene change does not count as taking the press, so callers of `tookThePress` still get
    // false.
    return false;
}

} // namespace

void ZivBackButtonHelper::add(BackLayer layer, const Referable& owner, std::function<bool()> backOut) {
    std::erase_if(entries, [](const Entry& entry) { return !entry.owner; });
    // The upper bound puts a new entry behind those of its own layer: a second `Store` entry goes
    // after the first and before `Settings`.
    entries.insert(std::ranges::upper_bound(entries, layer, {}, &Entry::layer), {layer, owner, std::move(backOut)});
}

void ZivBackButtonHelper::closes(BackLayer layer, const Referable& owner, std::function<bool()> isShowing,
                                 std::function<void()> close) {
    add(layer, owner, [isShowing = std::move(isShowing), close = std::move(close)] {
        if (!isShowing()) return false;
        close();
        return true;
    });
}

void ZivBackButtonHelper::hides(BackLayer layer, const Referable& owner, Ref<Object> popup) {
    closes(
        layer, owner, [popup] { return popup && popup->activeInHierarchy(); }, [popup] { popup->setActive(false); });
}

bool ZivBackButtonHelper::tookThePress() {
    return instance && instance->shouldStartActing && Input::keyDown(Key::Escape) && instance->answerPressOnce();
}

bool ZivBackButtonHelper::answerPressOnce() {
    // The exchange gives the frame last answered. If that was 80 and this is 120, the press is
    // answered now; a second call in frame 120 finds 120 and returns the stored result.
    if (std::exchange(answeredFrame_, Time::frameCount()) != Time::frameCount()) pressTaken_ = answerPress();
    return pressTaken_;
}

// Depends on no key press, start-up delay or frame, and leaves the stored answer alone.
bool ZivBackButtonHelper::backOutOf(BackLayer layer) {
    for (const Entry& entry : std::vector(entries))
        if (entry.layer == layer && entry.owner && entry.backOut()) return true;
    return false;
}

void ZivBackButtonHelper::onAwake() {
    // A duplicate leaves before it can register the two dialogs again.
    if (!claimPersistentInstance(instance, this)) return;
    add(BackLayer::NoInternet, *this, CloseNoInternetPopup);
    add(BackLayer::NoVideo, *this, CloseNoVideoAvailablePopup);
}

void ZivBackButtonHelper::onStart() {
    invoke("StartActing", kStartUpSeconds, [this] { shouldStartActing = true; });
}

void ZivBackButtonHelper::onUpdate() {
    if (shouldStartActing && Input::keyDown(Key::Escape)) answerPressOnce();
}

} // namespace kb
