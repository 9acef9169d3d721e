/*
 * Runs the game's own explanation ahead of the device's prompt. The application object checks the
 * device, has the view bind its buttons and starts the controller, which counts, records and shows
 * the primer. A tapped button goes back through `app()` to `OnNotification`, which hides the view
 * and either asks the device through `ATTFlow` or records the refusal. The progress is kept in
 * saved values, so the limit on showings holds across starts.
 */
#include "game/shell/consent/tracking_primer.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/consent/tracking_permission.hpp"
#include "game/shell/startup/intro.hpp"
#include "platform/device.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Data = AppTrackingData;

// Dereferences the instance unchecked, so the application object must have woken before the view
// or controller is used.
AppTrackingTransparencyApplication& app() { return *AppTrackingTransparencyApplication::instance; }

// Saves the state as well as sending the event. An empty `button` stands for the showing itself, a
// name for a tap.
void record(ATTPrimerState state, const std::string& button) {
    Data::AppTrackingTransparencyState = static_cast<int>(state);
    AnalyticsEvent("display_att_popup_custom")
        .add("content_name", GetCurrentChapterNameForEvent())
        .add("level", lastUnlockedLevel.get())
        .shownOrTapped(button)
        .source(nameOf(app().Model.Source))
        .add("session_count", Data::AppTrackingTransparencyPopUpCount.get())
        .send();
}

} // namespace

bool AppTrackingData::IsCompleted() {
    const auto state = static_cast<ATTPrimerState>(AppTrackingTransparencyState.get());
    // At least, not exactly: remote tuning may lower the limit below the count.
    return state == ATTPrimerState::Accepted ||
           (state == ATTPrimerState::Denied && AppTrackingTransparencyPopUpCount >= ATTSessionCount);
}

bool AppTrackingData::IsValidVersion() {
    const platform::Device& device = platform::device();
    return device.hasTrackingPrompt() && device.systemVersion() >= AppTrackingTransparencyMinDeviceVersion;
}

void AppTrackginTransperencyView::Init() {
    const auto bind = [this](const std::vector<Ref<ui::Button>>& buttons, auto handler) {
        for (const Ref<ui::Button>& button : buttons) {
            // `Init` runs at each opening. Without the clearing, a second opening would subscribe
            // the handler twice and one tap would count as two answers.
            button->onTap.clear();
            button->onTap.subscribe(this, handler);
        }
    };
    bind(btnEnableAtt, &AppTrackginTransperencyView::OnAccept);
    bind(btnDisableAtt, &AppTrackginTransperencyView::OnDeny);
}

// At most one of the two views is active, chosen by the source. The object that holds them follows
// `enabled` alone.
void AppTrackginTransperencyView::ToggleATTPopUp(bool enabled, ATTPrimerSource source) {
    gdprView->setActive(enabled && source == ATTPrimerSource::GDPR);
    gameOverView->setActive(enabled && source == ATTPrimerSource::GameOver);
    object().setActive(enabled);
}

void AppTrackginTransperencyView::HideAllViews() { ToggleATTPopUp(false, app().Model.Source); }
void AppTrackginTransperencyView::EnableView() { ToggleATTPopUp(true, app().Model.Source); }
void AppTrackginTransperencyView::OnAccept() { app().NotifyATTController(ATTPrimerState::Accepted); }
void AppTrackginTransperencyView::OnDeny() { app().NotifyATTController(ATTPrimerState::Denied); }

void AppTrackingTransperencyController::InitATT() {
    if (Data::IsCompleted()) return;
    // Raised before `record`, which sends the count, so the first showing is reported as 1.
    ++Data::AppTrackingTransparencyPopUpCount;
    record(ATTPrimerState::Show, {});
    OnNotification(ATTPrimerState::Show);
}

void AppTrackingTransperencyController::OnNotification(ATTPrimerState state) {
    // Comes first for every state: an answer closes the primer, and a showing starts with both
    // views off.
    app().ATTView->HideAllViews();
    switch (state) {
    case ATTPrimerState::Show:
        app().ATTView->EnableView();
        Data::AppTrackingTransparencySession = SessionCounter;
        break;
    case ATTPrimerState::Accepted:
        // The acceptance is saved and logged before the device's prompt can log events of its own.
        record(state, "allow");
        RequestATTAuthorisation();
        break;
    case ATTPrimerState::Denied:
        // On a refusal the device is not asked, so the intro has to be told here. After an
        // acceptance it hears from `onAnswer` in the tracking flow. The call comes before
        // `record`, so this refusal is not yet saved while it runs.
        if (app().Model.Source == ATTPrimerSource::GDPR && Intro::_instance) Intro::_instance->AttPopupCallback();
        record(state, "deny");
        break;
    }
}

// More than a query: each call that returns true also sends an event, so call it once per
// decision.
bool AppTrackingTransperencyController::CanShow() {
    if (Data::IsCompleted()) return false;
    AnalyticsEvent("get_device_settings_att")
        .add("session_count", SessionCounter.get())
        .source(nameOf(app().Model.Source))
        .add("status", "deny")
        .send();
    return true;
}

void AppTrackingTransperencyController::RequestATTAuthorisation() {
    if (ATTFlow::instance) ATTFlow::instance->requestATT();
}

void AppTrackingTransparencyApplication::onAwake() { claimPersistentInstance(instance, this); }

void AppTrackingTransparencyApplication::InitATT() {
    if (!Data::IsValidVersion()) return;
    // The buttons are bound before the controller can show them.
    ATTView->Init();
    Controller->InitATT();
}

} // namespace kb
