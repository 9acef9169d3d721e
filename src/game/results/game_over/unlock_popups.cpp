/*
 * Shows the new-car and new-chapter notices and carries out the player's answer. One new-car
 * notice holds the shared instance: a duplicate destroys itself on waking, and only the holder
 * counts a showing and picks its popup. Putting a notice off sets the time scale to 1 and removes
 * it, while accepting loads another scene.
 */
#include "game/results/game_over/unlock_popups.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/results/results_state.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

const Saved<int> kCarPopupCount{"carpopupcount", 0};
const Saved<int> kLaterTaps{"newcarunlockedpopuplater", 0};
const Saved<int> kTryNowTaps{"newcarunlockedpopuptrynow", 0};

} // namespace

void NewCarUnlocked::onAwake() {
    if (instance && instance.get() != this) return object().destroy();
    instance = this;
}

void NewCarUnlocked::onStart() {
    // A second one is on its way out.
    if (instance.get() != this) return;
    kCarPopupCount = kCarPopupCount + 1;
    // The two tests exclude each other, so at most one popup is switched on; a number other than 1
    // or 2 hides both.
    setActiveIfAny(popup1, GameConstants::popupNumber == 1);
    setActiveIfAny(popup2, GameConstants::popupNumber == 2);
}

void NewCarUnlocked::OK() {
    kLaterTaps = kLaterTaps + 1;
    Time::setScale(1);
    object().destroy();
}

void NewCarUnlocked::TryNow() {
    kTryNowTaps = kTryNowTaps + 1;
    // Where the player comes from and which car to show are stored before the load is asked for,
    // so that the garage can read them.
    GameConstants::comingFromCarUnlockPopUp = true;
    resultsState().GarageFromCarUnlock = true;
    Last_Current_Index = CarUnlockPopUpNumber.get();
    SceneManager::load("Garage");
}

void NewChapterUnlocked::Later() {
    Time::setScale(1);
    object().destroy();
}

void NewChapterUnlocked::ViewNow() { SceneManager::load("ChapterSelect"); }

} // namespace kb
