/*
 * Puts the device's tracking question and passes the answer on. `requestATT` logs the state it
 * finds, then hands `onAnswer` to the device; `onAnswer` sends an analytics event for the answer
 * and tells the intro, if there is one. The events for the prompt share `reportPrompt`, which
 * fills in the context. Apart from that flow, the settings screen turns its two toggles into one
 * saved flag.
 */
#include "game/shell/consent/tracking_permission.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/toggle.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/saved_settings.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/startup/intro.hpp"
#include "platform/device.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using platform::TrackingStatus;

void onAnswer(TrackingStatus status) {
    // The question can also be put when no intro exists. The answer is then logged and nobody else
    // is told.
    const Ref<Intro> intro = Intro::_instance;
    switch (status) {
    case TrackingStatus::Authorized:
        // In each case the event goes out before the intro is told, because `reportPrompt` picks
        // its fields by whether the intro exists.
        ATTFlow::OnAuthorizeEvent();
        if (intro) intro->userAcceptedOnATT();
        break;
    case TrackingStatus::Denied:
        ATTFlow::OnDeniedEvent();
        if (intro) intro->userDeniedOnATT();
        break;
    case TrackingStatus::Restricted:
        ATTFlow::OnRestrictedEvent();
        if (intro) intro->attResponseUnavailable("Restricted");
        break;
    case TrackingStatus::NotDetermined:
        ATTFlow::OnNotDeterminedEvent();
        if (intro) intro->attResponseUnavailable("NotDetermined");
        break;
    }
}

} // namespace

void ATTFlow::onAwake() { claimPersistentInstance(instance, this); }

bool ATTFlow::IsDenied() { return platform::device().trackingStatus() == TrackingStatus::Denied; }

void ATTFlow::requestATT() {
    platform::Device& device = platform::device();
    if (!device.hasTrackingPrompt()) return;
    // An earlier refusal and an open question are logged differently; an authorised or restricted
    // device logs nothing here. The request below is made in all these cases, so answers come in
    // through `onAnswer` alone.
    if (IsDenied())
        OnCheckDeniedEvent();
    else if (device.trackingStatus() == TrackingStatus::NotDetermined)
        OnShownEvent();
    device.requestTracking(onAnswer);
}

// An empty status means that the prompt was shown, and the event has no status field. "deny", for
// example, gives the action "tap" with the status "deny".
void ATTFlow::reportPrompt(const std::string& status) {
    AnalyticsEvent event("display_att_popup_native");
    event.action(status.empty() ? "shown" : "tap").addUnlessEmpty("status", status);
    event.add("session_count", SessionCounter.get());
    if (Intro::_instance) {
        event.add("content_name", "school_duty").add("level", "1").source("gdpr");
    } else {
        // With no level running, a default `RunningLevel` supplies the number, so the field is
        // still sent.
        const int level = links::runningLevel().value_or(links::RunningLevel{}).number;
        event.add("content_name", GetCurrentChapterName()).add("level", level).source("levelend");
    }
    event.send();
}

void ATTFlow::OnCheckDeniedEvent() {
    AnalyticsEvent("get_device_settings_att")
        .source("gdpr")
        .add("session_count", SessionCounter.get())
        .add("status", "deny")
        .send();
}

void ATTSettingScreen::onAwake() {
    attCanvasGroup->arrange().spacing = Vec2{defaultSpacingValue};
    attToggleObj->setActive(false);
}

// If both toggles are on, personalised ads win. If neither is, as may happen midway through a
// switch, the saved choice stays as it was.
void ATTSettingScreen::OnToggleChanged() {
    if (personalisedAds->isOn())
        isPlayerGivenPermissionforATT = 1;
    else if (randomnAds->isOn())
        isPlayerGivenPermissionforATT = 0;
}

} // namespace kb
