/*
 * Sets up the revive popup each time it is enabled and carries out the ways of giving the level
 * up. A tapped way goes through giveUp, which hands WaysOut::take the reports, the interstitial's
 * details and, for all but Home, a route to run afterwards. The list, replay and next routes then
 * ask goOnward, which lets the running kind act, takes the lesson's way, or falls back to free
 * drive or to staying. A route that leads nowhere must end in stay(), which enables the buttons
 * again. The character pictures take turns through static counters that outlast the popup.
 */
#include "game/results/revive_popup.hpp"

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/ad_state.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/screens.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level_ui/level_end.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/level_ui/ways_out.hpp"
#include "game/offers/store/special_access.hpp"
#include "game/results/bottom_buttons_panel.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/popups/rate_us.hpp"
#include "platform/device.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr float kTabletButtonsX = 114;

const WayOut& wayOut(Way way) { return WaysOut::row(ExitScreen::Revive, way); }

/// Ends the level's reports, gives an interstitial its chance, and goes on by the row or by `route`, which a
/// row may keep for after the ad, while `popup` lasts.
void giveUp(Way way, const RevivePopup* popup = nullptr, std::function<void()> route = {}) {
    const EventKind& kind = runningKind().own();
    // Only replay and next level can name an ad button; for the other ways it stays null.
    const char* adButton = way == Way::Replay ? kind.reviveReplayAdButton()
                           : way == Way::Next ? kind.reviveNextAdButton()
                                              : nullptr;
    if (way == Way::Next && adButton) interestitialAdSource = "revive";
    WaysOut::take(wayOut(way), {.tapSource = "revive",
                                .endSource = "revive",
                                .placement = GetInterstitialPlacementIdRevive(),
                                .adButton = adButton,
                                .route = std::move(route),
                                .owner = popup,
                                .keepsAdNames = way == Way::Replay && adButton && !isInternetAvailable()});
}

/// Goes that way on as the running kind of level says: its own way, the lesson's, or not at all.
void goOnward(LevelFlow::Onward way, const std::function<void()>& lessonWay, const std::function<void()>& stay) {
    switch (goOnwardFromLevel(way)) {
    // goOnwardFromLevel has already acted by the time it returns this, so doing anything more
    // would leave the level twice.
    case LevelFlow::OnwardBy::Taken: return;
    case LevelFlow::OnwardBy::Lesson: return lessonWay();
    case LevelFlow::OnwardBy::Stay: return stay();
    }
}

bool isRepairHeadingDue() {
    // The repair heading belongs to a loss, so a won level keeps the ordinary one even where the
    // kind has fixItHeading.
    return runningKind().results.fixItHeading && !GameManager::isIn(GameManager::AllGameStates::GAMEWIN);
}

void showNext(const std::vector<std::string>& pictures, std::size_t& turn, const Ref<ui::Image>& image) {
    // Returns before the turn is taken, so a missing picture list does not move the counter.
    if (pictures.empty() || !image) return Log::warn("The revive popup has no character to show");
    // The counter only grows and the remainder wraps it: with 3 pictures, turns 0, 1, 2, 3 show
    // pictures 0, 1, 2, 0.
    image->sprite = Resources::load<Texture>(pictures[turn++ % pictures.size()]);
}

} // namespace

bool RevivePopup::IsTablet() {
    constexpr float kLeastPixels = 800, kLeastInches = 6.5f;
    const Vec2 pixels(Screen::size());
    // Both tests must hold. A 2048 by 1536 screen at 256 dpi has a diagonal of 2560 pixels, or 10
    // inches, and passes; 1600 by 1200 at 400 dpi is only 5 inches and fails.
    return std::max(pixels.x, pixels.y) >= kLeastPixels &&
           glm::length(pixels) / platform::device().dpi() >= kLeastInches;
}

void RevivePopup::onAwake() {
    instance = this;
    registerScreen(GameScreen::RevivePopup, *this);
}

void RevivePopup::onEnable() {
    isActive = true;
    if (!instance) instance = this;
    // The callbacks go by position: home, garage, level list, replay, next level. Swapping two
    // would still compile.
    bottomButtonsPanel->Setup([this] { OnHomeButtonPressed(); }, [this] { OnGarageButtonPressed(); },
                              [this] { OnLevelSelectButtonPressed(); }, [this] { OnReplayButtonPressed(); },
                              [this] { OnNextLevelButtonPressed(); });
    // With no localisation keys the heading is left alone, even when the repair heading is due.
    if (rhsPanelHeading && !rhsPanelLocalisations.empty())
        rhsPanelHeading->setKey(isRepairHeadingDue() ? "vechile.fixit" : rhsPanelLocalisations.front());
    if (custombg && runningKind().own().safariReviveBackdrop()) {
        custombg->sprite = bgSprite;
        custombg->color = reviveBgColor;
    }
    if (bottombuttonsRect && IsTablet())
        bottombuttonsRect->setAnchoredPosition({kTabletButtonsX, bottombuttonsRect->anchoredPosition().y});
    showCause();
    offerLevelWays();

    RateUs::LevelWon();
    SpecialAccess::LevelWon();
    // The rating prompt goes first, and the special access offer is skipped when it returns true,
    // so the two do not open over each other.
    if (LevelEnd::promptForRating(*this) || !SpecialAccess::CanShowPopup()) return;
    specialAccessPopupSource = "revive_auto";
    if (ui::Canvas* canvas = ui::Canvas::rootOf(object())) ShowSpecialAccessIAPUpsellPopup(canvas->object(), {});
}

void RevivePopup::showCause() {
    const char* heading = gameOverByPedestrian ? "intreim.oopsyouhavehitapedestrian" : "PremiumService.DamageHeader1";
    // The shared title always gets the heading, and of the two smaller texts only the one that
    // fits the cause.
    for (const auto& text : {titleDamage, gameOverByPedestrian ? pedestrianDamageNormalMode : panelDamageNormalMode})
        if (text) text->setKey(heading);
    PedastrianObj->setActive(gameOverByPedestrian);
    damageObj->setActive(!gameOverByPedestrian);
    gameOverByPedestrian ? SetNextPedestrianImage() : SetNextDamageNPCImage();
}

void RevivePopup::offerLevelWays() {
    // The flag starts false, so a kind with levels returns here with the buttons untouched. A kind
    // without them hides both and sets the flag, and the next kind with levels then shows them
    // again.
    const bool offered = runningKind().own().reviveOffersLevelWays();
    // A kind with levels leaves the ways as its own panel set them.
    if (!bottomButtonsPanel || offered == !levelWaysLeftOut_) return;
    levelWaysLeftOut_ = !offered;
    for (const Ref<ui::Button>& way : {bottomButtonsPanel->levelSelectButton, bottomButtonsPanel->nextLevelButton})
        if (way) way->object().setActive(offered);
}

void RevivePopup::SetNextPedestrianImage() { showNext(pedestrianNPCs, pedestrianTurn_, pedestrianNPCImage); }
void RevivePopup::SetNextDamageNPCImage() { showNext(damageNPCs, damageTurn_, damageNPCImage); }

void RevivePopup::stay() { bottomButtonsPanel->Enable(); }

void RevivePopup::orOpenWorld() { runningKind().own().replaysOpenWorld() ? ReplayCruiseMode() : stay(); }

void RevivePopup::OnHomeButtonPressed() {
    // Without a UIManager there is no level to give up, so only the test drive ends and no exit is
    // reported.
    if (!UIManager::ui) {
        EndTestDrive();
        return stay();
    }
    giveUp(Way::Home);
}

void RevivePopup::OnGarageButtonPressed() {
    giveUp(Way::Garage, this, [this] {
        const auto open = [this] { bottomButtonsPanel->OpenGarage(); };
        // With a UIManager the opening is handed over as a callback, to be run from there.
        if (!UIManager::ui) return open();
        UIManager::ui->OpenGarageFromRevive(open);
    });
}

// Outside a lesson, each kind's flow takes these ways its own: an event's list of levels, replay and next
// level, the safari's replay, free drive's replay of the drive.

void RevivePopup::OnLevelSelectButtonPressed() {
    giveUp(Way::LevelList, this, [this] {
        goOnward(
            LevelFlow::Onward::LevelList, [] { WaysOut::leave(wayOut(Way::LevelList)); }, [this] { stay(); });
    });
}

void RevivePopup::OnReplayButtonPressed() {
    giveUp(Way::Replay, this, [this] {
        goOnward(
            LevelFlow::Onward::Replay, [this] { ReplaySchoolDuty(); }, [this] { orOpenWorld(); });
    });
}

void RevivePopup::OnNextLevelButtonPressed() {
    giveUp(Way::Next, this, [this] {
        goOnward(
            LevelFlow::Onward::Next, [this] { NextLevelSchoolDuty(); }, [this] { orOpenWorld(); });
    });
}

void RevivePopup::NextLevelSchoolDuty() {
    EndTestDrive();
    // The next level is unlocked before it is chosen and started. The unlock stays even if the
    // start fails below.
    keys::levelUnlocked(gameMode, GameManager::lastLevel().nextLevelNumber) = true;
    LevelEnd::chooseNextLevel();
    // False means that the level did not start; the popup then shows the connection notice and
    // stays usable.
    if (LevelEnd::startChosenLevel(wayOut(Way::Next).startSource)) return;
    noInternetPopup->setActive(true);
    stay();
}

void RevivePopup::ReplaySchoolDuty() {
    startLevelSource = wayOut(Way::Replay).startSource;
    AnalyticsEvent("revive_screen").comboTag().leavePending();
    AnalyticsEvent("display_revive_popup")
        .chapter()
        .add("level", GameManager::lastLevel().thisLevelNumber)
        .add("tap", "replay")
        .send();
    LevelEnd::replay("revive_screen");
}

void RevivePopup::ReplayCruiseMode() {
    UIManager* hud = UIManager::ui.get();
    // Nothing has been changed yet at this point, so without a HUD to start the scene the popup is
    // left as it was.
    if (!hud) return;
    ResetSpecialEventSubType();
    if (GameManager* level = GameManager::gameManager.get()) {
        // The lost level has to count as running again, with full health, before free drive takes
        // over.
        level->currentGameState = GameManager::AllGameStates::INGAME;
        level->refillHealth();
    }
    specialEventState().IsBackToOpenWEorld = true;
    isItsToBeDelayed = true;
    // Started last, once the return to the open world and the delay have been flagged.
    hud->StartFreeModeScene(FreeDriveStart::lightMode());
}

} // namespace kb
