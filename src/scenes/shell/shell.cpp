/*
 * Connects the shell to the rest of the game in two steps. Registration defines the two scenes and
 * the saved-game dialogs and fills in the links through which other code reaches achievements and
 * ad consent. The second step adds the service objects to a scene, among them a wait overlay that
 * starts switched off.
 */
#include "scenes/shell/shell.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/ui.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/consent/consent_handler.hpp"
#include "game/shell/consent/tracking_permission.hpp"
#include "game/shell/consent/wait_overlay.hpp"
#include "game/shell/device/games_services.hpp"
#include "game/shell/device/push_notifications.hpp"
#include "game/shell/menus/language_selection.hpp"
#include "game/shell/popups/saved_game_notices.hpp"
#include "kits/main_thread/main_thread_queue.hpp"
#include "scenes/shell/intro_scene.hpp"
#include "scenes/shell/saved_game_dialogs.hpp"
#include "scenes/shell/start_up_scene.hpp"

namespace kb::scenes {
namespace {

void addWaitOverlay(Scene& scene) {
    Object& root = scene.add("WaitOverlay");
    auto& overlay = root.add<CMPOverlayLoading>();
    ui::screen(
        root,
        {ui::dialog("PleaseWait", {},
                    {
                        ui::closeButton().hidden().bind(overlay.closeButton).onTap(overlay, &CMPOverlayLoading::Close),
                        ui::spinner(),
                        ui::heading("PleaseWait.Text"),
                    })},
        ui::Order::Loading)
        .bind(overlay.canvas);
    // Only the canvas is switched off, so the overlay's object stays active and its component can
    // show it later.
    overlay.canvas->setEnabled(false);
}

} // namespace

void registerShell() {
    SceneManager::define("MainScene", buildStartUpScene);
    SceneManager::define("Intro", buildIntroScene);
    registerSavedGameDialogs();

    links::reportAchievement = GooglePlus::Achievement;
    // Wrapped in a lambda so that the consent is read at each call; a value copied here would miss
    // a later answer from the player.
    links::hasAdConsent = [] { return GoogleCMPHandler::cmpConsent; };
}

void addShellObjects(Scene& scene) {
    MainThreadQueue::start();
    scene.add("BackKey").add<ZivBackButtonHelper>();
    scene.add("UnsavedProgressNotice").add<UnsavedProgressNotice>();
    scene.add("TrackingPrompt").add<ATTFlow>();

    Object& push = scene.add("PushMessages");
    // Added but disabled at once, unlike the PNSManager beside it on the same object.
    push.add<ZivPNSAndroid>().setEnabled(false);
    push.add<PNSManager>();

    Object& language = scene.add("Language");
    language.add<InitLocalisation>();
    SceneManager::keepAcrossLoads(language);

    addWaitOverlay(scene);
}

} // namespace kb::scenes
