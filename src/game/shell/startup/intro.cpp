/*
 * Takes the player from the title to the home screen. `onStart` schedules `TapToContinue`, which
 * asks for the privacy answer if it is still due and otherwise calls `StartGame`; the accepting
 * handlers call `StartGame` too. That leads to the consent request, and its answer, or the wait
 * overlay's callback, ends in `CMPCallback`, which starts the ads and loads the home screen. As
 * several paths can reach the same step, `isConsentRequested` and `isInitilized` let the request
 * and the ending happen once per intro.
 */
#include "game/shell/startup/intro.hpp"

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/environment.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/firebase_helper.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/consent/consent_handler.hpp"
#include "game/shell/consent/tracking_permission.hpp"
#include "game/shell/consent/wait_overlay.hpp"
#include "game/shell/device/games_services.hpp"
#include "game/shell/device/push_notifications.hpp"
#include "game/shell/shell_links.hpp"
#include "game/shell/shell_state.hpp"
#include "game/shell/startup/save_migrations.hpp"
#include "kits/dialogs/dialog.hpp"
#include "kits/main_thread/main_thread_queue.hpp"
#include "platform/device.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

constexpr float kTitleSeconds = 3;
// A 4:3 screen, at 1.33, counts as narrow; a 16:9 screen, at 1.78, does not.
constexpr float kNarrowAspect = 1.5f;
constexpr Vec3 kPresenterOnNarrowScreens{-0.2406622f, 0.0009721891f, -0.3596545f};
constexpr Color kAmbientLight{0.4926471f, 0.4926471f, 0.4926471f, 1};
constexpr std::string_view kPromotedGame = "/promo/games.html#harbour_pilot";

constexpr Saved<bool> kUnlockEveryCar{"UnlockEveryCar"};
constexpr Saved<bool> kDefaultCoinsAdded{"DefaultCoinsAdded"};
constexpr Saved<bool> kDefaultRbpAdded{"DefaultRbpAdded"};
constexpr Saved<std::string> kFirstAdPermission{"FTUE_ad_permission"};

// The grant is marked as done even when there was a balance and nothing was added. A player who
// later spends down to 0 is therefore not paid again.
void grantOnce(const Saved<bool>& granted, Currency& currency, int amount) {
    if (granted) return;
    if (currency.balance() == 0) currency.add(amount);
    granted = true;
}

void reportIntroShown() {
    if (ftue_intro_screen != 1) {
        AnalyticsEvent("display_ftue_intro_screen").add("shown", "shown").send();
        ftue_intro_screen = 1;
    }
    GAHelper::LogEvent("start_game");
    GAHelper::LogEvent(isInternetAvailable() ? "internet_on" : "internet_off");
}

// The attempt is marked before the connection is checked, so a start without internet uses it up
// as well.
void trySignInOnce() {
    if (GooglePlus::IsSignedIn() || HasBeenAskedToLogin_android) return;
    HasBeenAskedToLogin_android = true;
    if (isInternetAvailable()) GooglePlus::SignIn();
}

bool isFirstVisit() { return isNewUser && !OnetimeLevelSelect; }

void goHome() {
    gameState = GameStates::CHAPTER_SELECT;
    SceneManager::load("ChapterSelect");
}

} // namespace

void PermissionPopups::onAwake() {
    instance = this;
    // It can open over the privacy popup, which the key otherwise leaves alone.
    ZivBackButtonHelper::hides(BackLayer::NoInternet, *this, NoInternetPopUp);
    if (character && Screen::aspect() < kNarrowAspect) character->setLocalPosition(kPresenterOnNarrowScreens);
}

void PermissionPopups::showPrivacyPopup(bool show) {
    ZivConsentPopUp->setActive(show);
    setActiveIfAny(character, show);
}

// Without a connection the player gets the no-internet popup, and neither event is sent.
void PermissionPopups::openPage(const char* legacyName, const char* event, const char* address) {
    if (!isInternetAvailable()) return NoInternetPopUp->setActive(true);
    GAHelper::LogEvent("permission_popup", legacyName);
    AnalyticsEvent(event).action("tap").send();
    platform::device().openLink(address);
}

void Intro::onAwake() {
    if (!_instance) _instance = this;
    kUnlockEveryCar = UnlockEveryCar;
    PermissionPopupText->setKey("PermissionsPopUpAndroid.Text");
    grantOnce(kDefaultCoinsAdded, ScoreManager::coins, DefaultCoinBalance);
    grantOnce(kDefaultRbpAdded, ScoreManager::blueprints, DefaultRbpBalance);
}

void Intro::onEnable() {
    canvas->setEnabled(true);
    setActiveIfAny(debugButton, false);
    if (PNSManager::instance) PNSManager::instance->EnablePNSScript();
}

void Intro::onStart() {
    blocker->setActive(false);
    kTrackingStatus = "";
    continueSoon();
    environment().groundFill = kAmbientLight;
    reportIntroShown();
    updatedCar = CurrentCar.get();
    if (FirebaseHelper::IsFirebaseInited() && CarDynamicData::carDynamicData)
        CarDynamicData::carDynamicData->LoadValuesOnline();
    links::initBonusLevelData();
    trySignInOnce();
}

// The presenter gives way to the exit panel and the no-internet popup, and comes back if the
// privacy popup is still open beneath them. With none of the three open it is left as it is.
void Intro::onUpdate() {
    const bool exitOpen = exitGamePanel->activeSelf();
    const bool privacyOpen = popups->ZivConsentPopUp->activeSelf();
    if (exitOpen || popups->NoInternetPopUp->activeSelf())
        setActiveIfAny(popups->character, false);
    else if (privacyOpen)
        setActiveIfAny(popups->character, true);

    // A dialog in front takes the key, even one that the back key's helper has closed earlier in this frame.
    const bool dialogShown = Dialogs::top() != nullptr;
    const bool dialogInFront = dialogShown || dialogWasShown_;
    // Stored before the early return, so that it holds the previous frame's state whichever way
    // this update ends. If a dialog was up in the last frame and the helper has just closed it,
    // `dialogShown` is false but `dialogInFront` is still true, and the same key press does not
    // open the exit panel as well.
    dialogWasShown_ = dialogShown;
    if (!Input::keyDown(Key::Escape) || privacyOpen || dialogInFront) return;
    if (exitOpen)
        ExitGameNo();
    else
        showExitPopup();
}

void Intro::showExitPopup() {
    if (exitGameText) exitGameText->setKey(store::isFailing() ? "Exit.Unsaved" : "Exit.Text");
    exitGamePanel->setActive(true);
}

void Intro::continueSoon() {
    invoke("TapToContinue", kTitleSeconds, [this] { TapToContinue(); });
}

// Cancels its own timer first, so that an earlier call is not followed by the scheduled one. While
// the exit panel is open it does nothing, and `ExitGameNo` schedules it again.
void Intro::TapToContinue() {
    cancelInvoke("TapToContinue");
    if (exitGamePanel->activeSelf()) return;
    store::save();
    // Cleared on the first pass that gets this far, so the questions are put once per run. The
    // exit panel is tested earlier, and so does not use up that pass.
    if (std::exchange(shellState().showPermissionsPopup, false)) {
        checkLocationPermission();
        if (ZivConsentShown == 0) return askAboutPrivacy();
    }
    StartGame();
}

// The privacy question comes before the location permission: until it has been accepted, this
// opens the privacy popup instead and leaves the permission for later.
void Intro::checkLocationPermission() {
    if (platform::device().hasPermission(platform::Permission::CoarseLocation) || store::has("LocationPermissionAsked"))
        return;
    if (!ZivGDPRPopupShown) {
        askAboutPrivacy();
        AnalyticsEvent("privacy_popup_shown").add("shown", "shown").send();
        return;
    }
    ZivAdHelper::CheckPermission();
    if (ftue_location_permission_popup == 0) {
        AnalyticsEvent("ftue_location_permission_popup").action("shown").send();
        ftue_location_permission_popup = 1;
    }
}

void Intro::askAboutPrivacy() {
    bgImage->color = kBlack;
    popups->showPrivacyPopup(true);
}

// `ZivConsentShown` becomes 2 when accepted online and 1 when accepted offline. Either lets
// `StartGame` pass, while 0 makes `TapToContinue` ask.
void Intro::recordPrivacyAccepted() {
    ZivGDPRPopupShown = true;
    ZivConsentShown = isInternetAvailable() ? 2 : 1;
}

void Intro::AcceptZivPrivayPolicy() {
    // Has to come before `StartGame`, which stops short of the consent request while
    // `ZivConsentShown` is below 1.
    recordPrivacyAccepted();
    AnalyticsEvent("gdpr_popup_accept").action("accept").send();
    isPlayerGivenPermissionforATT = 1;
    closePopupAndStart();
    ZivAdHelper::CheckPermission();
}

// The start does not wait for the popup, which is closed a second later.
void Intro::closePopupAndStart() {
    invoke("CloseGDPRPopup", 1, [this] { CloseGDPRPopup(); });
    StartGame();
}

void Intro::LoadAppropriateScene() {
    recordPrivacyAccepted();
    // The stored value marks the event as sent, so later acceptances do not report it again.
    if (!kFirstAdPermission.exists()) {
        kFirstAdPermission = "oneTime";
        AnalyticsEvent("ftue_ad_permission").add("tap", "accept").leavePending();
    }
    ZivAdHelper::CheckPermission();
    StartGame();
}

void Intro::StartGame() {
    if (isFirstVisit()) SaveMigrations::selectFirstLesson();
    if (SaveMigrations::isLegacySave()) {
        SaveMigrations::moveLegacySave();
        kDriveSide = 1;
    }
    // The order of the two tests matters: while the privacy answer is missing, the flag is not
    // touched, so a call after the answer can still make the request. Later calls find it set and
    // stop here.
    if (ZivConsentShown < 1 || std::exchange(isConsentRequested, true)) return;
    bgImage->color = kWhite;
    setActiveIfAny(popups->character, false);
    permissionPopup->setActive(false);
    requestConsent();
}

// On a first visit the wait overlay opens at once, without a close button. Otherwise the request
// runs unseen, and the overlay opens with a close button once `maxWaitingTime` has passed.
void Intro::requestConsent() {
    const bool isEnabledUI = isFirstVisit();
    if (isEnabledUI)
        openWaitOverlay(false);
    else if (CMPOverlayLoading::instance)
        invoke("GiveUpOnConsent", CMPOverlayLoading::instance->maxWaitingTime, [this] { openWaitOverlay(true); });

    GoogleCMPHandler::Instance().SendRequest([intro = Ref<Intro>(this), isEnabledUI](ConsentResult result) {
        // The result is handled from the main thread's queue, by which time the intro may be gone;
        // hence the check of the reference.
        MainThreadQueue::post([=] {
            if (!intro) return;
            intro->cancelInvoke("GiveUpOnConsent");
            if (result == ConsentResult::NotRequired || result == ConsentResult::Obtained)
                intro->CMPCallback();
            else if (!isEnabledUI)
                intro->openWaitOverlay(false);
        });
    });
}

void Intro::openWaitOverlay(bool closeButtonShowing) {
    const Ref<CMPOverlayLoading> overlay = CMPOverlayLoading::instance;
    if (!overlay) return;
    // The overlay's callback sets the consent to false and goes on, so the player gets home
    // without an answer from the request.
    overlay->EnableLoadingOverlay(true, [intro = Ref<Intro>(this)] {
        GoogleCMPHandler::ForceSetConsent(false);
        if (intro) intro->CMPCallback();
    });
    overlay->closeButton->setActive(closeButtonShowing);
}

// A late result and the overlay's callback can both arrive; the second is ignored. The ads are
// initialised here, once the consent is settled, and not earlier.
void Intro::CMPCallback() {
    if (std::exchange(isInitilized, true)) return;
    canvas->setEnabled(false);
    if (CMPOverlayLoading::instance) CMPOverlayLoading::instance->EnableLoadingOverlay(false);
    ZivAdHelper::InitADNetwork();
    ZivFirebaseEventsManager::GoogleCMPNativePopup(SessionCounter, isNewUser, GoogleCMPHandler::cmpConsent);
    goHome();
}

void Intro::ExitGameNo() {
    exitGamePanel->setActive(false);
    // Starts the full three seconds again, since a `TapToContinue` that came while the panel was
    // open did nothing.
    continueSoon();
}

void Intro::ExitGameYes() { Application::quit(); }

void Intro::StaticExitAd() {
    if (isInternetAvailable()) platform::device().openLink(kPromotedGame);
}

void Intro::CharacterSelectContinue() { goHome(); }

void Intro::OpenFirstChapter() {
    // The mode and the source are set before the level is started, so that they already hold when
    // it begins.
    gameMode = GameMode::School;
    startLevelSource = "ftue_screen";
    links::restartLevel("1");
    AnalyticsEvent("select_chapter").add("content_name", "school_duty").source("ftue").send();
}

void Intro::EnableEEADebug() {
    GoogleCMPHandler::IS_DEBUG_GEGOGRAPHY_EEA_ON = true;
    isEngineLogEnabled = true;
}

} // namespace kb
