/*
 * Carries one shared intro panel from its creation to the player's answer. A caller gets it from
 * `ready`, hands it an offer with `open`, fills the lines and then calls `reveal`; the buttons
 * work on the offer kept since `open`. Play and Later pass the outcome to the stored callback,
 * while closing and the way to the modes only hide the panel.
 */
#include "game/events/core/parking/special_event_intro.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/results/revive_popup.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// Whether the key exists is what counts, not its value.
constexpr Saved<int> kHandPointerShown{"PlayNowBusParkingHandPointer", 0};

} // namespace

void SpecialEventIntro::onAwake() {
    instance = this;
    // Over the driving view the intro holds the car and the clock of the ad break, and only its own buttons
    // give them back: there the key is taken and changes nothing, while the menus' intro closes quietly.
    ZivBackButtonHelper::add(BackLayer::EventIntro, *this, [this] {
        // The handler is added once, on awake, so it has to decline the key while the panel is
        // hidden.
        if (!isShowing()) return false;
        if (host_ != Host::Level) CloseUI();
        return true;
    });
}

void SpecialEventIntro::onDestroy() {
    // A newer intro may have taken the slot in its own `onAwake`, and this one must not clear it.
    if (instance.get() == this) instance = {};
}

SpecialEventIntro* SpecialEventIntro::ready() {
    // Instantiating is expected to run `onAwake`, which fills `instance`; if it does not, the
    // result is null.
    if (!instance) Template::load(kTemplate).instantiate();
    return instance.get();
}

void SpecialEventIntro::open(const IntroOffer& offer, int eventId, const std::string& source, Host host,
                             std::function<void(bool)> closed, bool showModes) {
    // Only the address is kept, so the offer has to outlive its use by the buttons.
    offer_ = &offer;
    eventId_ = eventId;
    source_ = source;
    host_ = host;
    if (closed) CloseAction = std::move(closed);
    specialEventState().rejectedSpecialEventType = "busparking";
    const bool firstTime = !kHandPointerShown.exists();
    // Saved on opening, so the pointer is spent even if the player never taps Play.
    if (firstTime) kHandPointerShown = 1;
    setActiveIfAny(busParking.busParkingIntroHandPointer, firstTime);
    setActiveIfAny(modesButton, showModes);
    if (parts) parts->DisplayRequiredUis(offer.kind(), INTRO);
}

void SpecialEventIntro::reveal() {
    setActiveIfAny(panel, true);
    links::pauseAdBreakTimer(true);
    if (offer_) offer_->report(*this, "shown");
}

void SpecialEventIntro::Play() {
    if (!offer_) return;
    // The offer hides the panel itself, and a failed start still reaches the callback, as false.
    const bool started = offer_->play(*this);
    if (CloseAction) CloseAction(started);
}

bool SpecialEventIntro::isFromEventIcon() {
    return specialEventState().MarkerSource == "special_event_in_game_button" ||
           specialEventState().MarkerSource == "ingame_special_event_list_popup";
}

void SpecialEventIntro::closeTheDrive(const char* reason) {
    // The same reason goes to both end-of-level reports below, so they agree.
    const std::string why = SceneManager::isLoaded("Pause") ? specialEventState().MarkerSource : std::string(reason);
    ZivFirebaseEventsManager::LogBreakableEvent();
    ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(why);
    ZivFirebaseEventsManager::EndLevel(startLevelSource, {}, why);
}

void SpecialEventIntro::Later() {
    if (!offer_) return;
    if (offer_->laterGivesCarBack(*this)) RejectBusParkingEvent();
    offer_->report(*this, "later");
    setActiveIfAny(panel, false);
    // A host that takes the answer ends it here: the callback is not called and the drive is left
    // as it is.
    if (IntroHosts::takeLater()) return;
    if (CloseAction) CloseAction(false);
    // Opened from the end of an event's level, it leads back to free drive rather than to that end.
    UIManager* hud = UIManager::ui.get();
    // Outside a level there may be no HUD, and then there is no drive to go back to.
    if (hud && (SpecialEventInterimScreen::IsActive() || RevivePopup::IsActive()))
        hud->BackToOPenWorld("splevent_revive");
}

void SpecialEventIntro::CloseUI() { setActiveIfAny(panel, false); }

void SpecialEventIntro::OpenModes() {
    // The callback is not called, since the player has neither started the event nor put it off.
    setActiveIfAny(panel, false);
    EventHosts::openBusParkingMenu(source_);
}

void SpecialEventIntro::ShowInfo() {
    if (parts && offer_) parts->ShowInfoPanels(offer_->kind());
}

void SpecialEventIntro::CloseInfo() {
    // Before any offer there is no kind to look up, so an empty reference stands in for its panel.
    setActiveIfAny(parts && offer_ ? parts->infoPanel(offer_->kind()) : Ref<Object>{}, false);
    if (parts) parts->CloseScoreInfoPanels();
}

// Looks at the parents too: a panel switched on under a hidden parent does not count as showing.
bool SpecialEventIntro::isShowing() const { return panel && panel->activeInHierarchy(); }

bool SpecialEventIntro::showing() { return instance && instance->isShowing(); }

} // namespace kb
