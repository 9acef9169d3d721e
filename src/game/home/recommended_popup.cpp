/*
 * Showing the popup fills the slots from the configuration, raises two shared flags and subscribes
 * to the static close event, and hiding undoes the flags and the subscription. A player's close
 * also reports itself and asks the cadence for the next popup. A slot click that wants the popup
 * gone only hides it after a short wait, with no close report and no request to the cadence.
 */
#include "game/home/recommended_popup.hpp"

#include "engine/core/resources.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/home/home_state.hpp"
#include "game/home/pop_cadence.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/back_key.hpp"

namespace kb {
namespace {

// Seconds of real time.
constexpr float kCloseAfterStart = 0.3f;

// An index past the end gives an empty name, so a report still goes out when fewer than two slots
// were filled.
std::string nameAt(const std::vector<std::string>& names, std::size_t index) {
    return index < names.size() ? names[index] : std::string();
}

} // namespace

void RecommondedPopupHandler::onAwake() {
    hide();
    ZivBackButtonHelper::closes(
        BackLayer::ArrivalPopup, *this, [] { return isUIActive; }, [] { ClosePopup.raise(); });
}

void RecommondedPopupHandler::Show() {
    isUIActive = homeState().CadencePopUpShowing = true;
    const auto configurations =
        Resources::load<DrillDownPopUpConfigurations>(DrillDownPopUpConfigurations::kResourceName);
    thumbnailPostions =
        fillDrillDownSlots(slotList, type, DrillDownMenuManager::GetRecommondedConfiguration(*configurations, type));
    for (const Ref<DrillDownSlot>& slot : slotList) {
        if (!slot) continue;
        slot->ButtonClickedAction = [this](bool close) { SlotClicked(close); };
        slot->SlotIndexClicked = [this](int index) { SlotIndexClicked(index); };
    }
    // Dropped before it is added, so that a second showing without a hide between them doesn't
    // leave two subscriptions.
    ClosePopup.unsubscribe(this);
    ClosePopup.subscribe(this, [this] { Close(); });
    setActiveIfAny(popup, true);
    report("");
}

void RecommondedPopupHandler::report(const std::string& buttonName) const {
    ZivFireBaseHelper::RecommodedPopup(nameAt(thumbnailPostions, 0), nameAt(thumbnailPostions, 1), buttonName);
}

void RecommondedPopupHandler::Close() {
    if (EventIntros::isShowing()) return;
    Close(true);
}

void RecommondedPopupHandler::Close(bool logevent) {
    if (logevent) links::logLegacyEvent("recommended_popup_close", "home", "");
    report("close");
    hide();
    PopCadenceHandler::CheckCadence();
}

void RecommondedPopupHandler::hide() {
    setActiveIfAny(popup, false);
    isUIActive = homeState().CadencePopUpShowing = false;
    ClosePopup.unsubscribe(this);
}

void RecommondedPopupHandler::SlotClicked(bool closePopup) {
    if (closePopup) run(hideSoon());
}

Routine RecommondedPopupHandler::hideSoon() {
    co_await realSeconds(kCloseAfterStart);
    hide();
}

void RecommondedPopupHandler::SlotIndexClicked(int index) {
    // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number. With two names, -1 reports the first and 2 reports an empty one.
    report(nameAt(thumbnailPostions, static_cast<std::size_t>(std::max(index, 0))));
}

} // namespace kb
