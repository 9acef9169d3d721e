/*
 * Keeps one record per screen, made by `registerScreen`, and answers every question here from it:
 * a screen is up while its owner reference still holds. Shared code reaches a popup or a name
 * through fixed orders of screens, where the first match wins, so the position of an entry is its
 * priority.
 */
#include "game/data/screens.hpp"

#include "engine/core/object.hpp"
#include "engine/core/strings.hpp"
#include "game/data/ad_state.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/links.hpp"

#include <map>

namespace kb {
namespace {

using enum GameScreen;

struct Registration {
    Ref<Component> owner;
    ScreenPopups popups;
};

std::map<GameScreen, Registration> screens;

// The first screen that is up decides, even if it keeps no such popup: the result is then null and
// later screens are not tried.
ScreenPopups popupsOfFirst(std::initializer_list<GameScreen> order) {
    for (GameScreen screen : order) {
        if (isScreenUp(screen)) return screens[screen].popups;
    }
    return {};
}

Ref<Object> noInternetPopup() {
    return popupsOfFirst(
               {FreeGift, InLevel, Store, Home, GameOver, Results, Garage, LevelSelect, DrivingRulesLevelSelect})
        .noInternet;
}

// Store is not in this order, so with Store and Home both up the popup comes from Home, while
// `noInternetPopup` takes Store's.
Ref<Object> noVideoPopup() {
    return popupsOfFirst({FreeGift, InLevel, Home, LevelSelect, GameOver, Results, GarageUi}).noVideo;
}

// `isScreenUp` must come first, since it guards the owner that is then dereferenced.
bool isShowing(GameScreen screen) { return isScreenUp(screen) && screens[screen].owner->object().activeSelf(); }

std::string resultsScreenName() {
    using namespace ZivGameConstants;
    if (IsAnyOfTheSpecialEventRunning() && !isShowing(Results))
        return runningKind().own().wreckIsRevive() && links::isPlayerCarDamaged() ? "revive" : "levelend";
    return contains(intPlacementIDForGetAdStatus, "end") ? "levelend" : "interim";
}

} // namespace

void registerScreen(GameScreen screen, Component& owner, ScreenPopups popups) { screens[screen] = {owner, popups}; }

bool isScreenUp(GameScreen screen) { return static_cast<bool>(screens[screen].owner); }

void ZivGameConstants::ShowNoInternetPopup() {
    if (const auto popup = noInternetPopup()) popup->setActive(true);
}

bool ZivGameConstants::CloseNoInternetPopup() {
    const auto popup = noInternetPopup();
    if (!popup || !popup->activeSelf()) return false;
    popup->setActive(false);
    return true;
}

void ZivGameConstants::showNoVideoAvailablePopup() {
    const auto popup = noVideoPopup();
    if (popup && !links::isAdSearchFailed()) popup->setActive(true);
}

bool ZivGameConstants::CloseNoVideoAvailablePopup() {
    const auto popup = noVideoPopup();
    if (!popup || !popup->activeSelf()) return false;
    links::closeVideoSearch(*popup);
    return true;
}

std::string ZivGameConstants::GetCurrentScreenName() {
    if (isScreenUp(Home)) return "chapter_select";
    if (isScreenUp(LevelSelect)) return "level_select";
    if (isScreenUp(Results)) return resultsScreenName();
    if (isScreenUp(GameOver)) return "levelend";
    if (isScreenUp(Pause)) return "pause";
    // These two are tested by `isShowing`, so one that is registered but inactive falls through to
    // "gameplay".
    if (isShowing(RevivePopup)) return "revive";
    if (isShowing(PullOverPopup)) return "cop_bust";
    if (isScreenUp(InLevel)) return "gameplay";
    if (isScreenUp(Garage)) return "garage";
    return "";
}

} // namespace kb
