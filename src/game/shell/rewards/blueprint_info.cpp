/*
 * Shows and hides the rare blueprint explanation from one handler that survives scene loads, and
 * reports both steps to analytics.
 */
#include "game/shell/rewards/blueprint_info.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/toolkit_links.hpp"

namespace kb {

void RbpInfoPopup::RBPInfoPopup(const std::string& buttonName) {
    AnalyticsEvent("rarebps_info_popup")
        .chapter()
        .button(buttonName)
        .addUnlessEmpty("type", links::seasonalCrateLabel())
        .add("collectibles_collected", links::seasonalCollectiblesCollected())
        .seasonalEventName()
        .action(buttonName.empty() ? "shown" : "tap")
        .send();
}

void RbpInfoPopup::Close() {
    RBPInfoPopup("close");
    object().setActive(false);
}

void RbpHudPopupHandler::onAwake() {
    instance = this;
    SceneManager::keepAcrossLoads(object());
    // The back key's condition is the canvas being enabled, so `ShowPopup` and `closePopup` must
    // keep switching it.
    ZivBackButtonHelper::closes(
        BackLayer::BlueprintInfo, *this, [this] { return isUiActive(); }, [this] { closePopup(); });
}

void RbpHudPopupHandler::ShowPopup(const std::string& openedFrom) {
    // Kept so that `closePopup` can report the same origin as the showing.
    source = openedFrom;
    canvas->setEnabled(true);
    rbpPopup->setActive(true);
    ZivFireBaseHelper::RbpHudInfoScreen(source);
}

void RbpHudPopupHandler::closePopup() {
    // Reports "close" and deactivates the info object; the canvas and `rbpPopup` still have to be
    // switched off separately.
    rbpInfo->Close();
    canvas->setEnabled(false);
    rbpPopup->setActive(false);
    ZivFireBaseHelper::RbpHudInfoScreen(source, "close");
}

bool RbpHudPopupHandler::isUiActive() const { return canvas->enabled(); }

} // namespace kb
