/*
 * Takes push messages from the first permission question to the link they open. `PNSManager`
 * enables the `ZivPNSAndroid` component and saves that choice. The component waits for Firebase,
 * checks its saved flag, and then either asks for permission or listens at once. `listen` hands
 * incoming messages to `onMessage`, which logs them and may open a link.
 */
#include "game/shell/device/push_notifications.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/time_sources.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/firebase_helper.hpp"
#include "game/shell/shell_state.hpp"
#include "kits/main_thread/main_thread_queue.hpp"
#include "platform/device.hpp"
#include "platform/push.hpp"

#include <fmt/ranges.h>

namespace kb {
namespace {

using platform::Permission;
using platform::PermissionAnswer;

constexpr int kLastSdkWithoutPrompt = 32;

void onMessage(const platform::PushMessage& message) {
    AnalyticsEvent("app_open_pns").add("days", std::to_string(DateMaster::returnDays())).send();
    AnalyticsEvent("app_open_pns").add("level", ZivGameConstants::lastUnlockedLevel.get()).send();
    Log::info("JSONDict: {}", message.data);
    std::string link;
    for (const auto& [key, value] : message.data)
        if (key == "open_url") link = value;
    // The flag is exchanged last, so it is used up just when a link really opens. A message that
    // was not tapped, or has no link, leaves it alone; once it is set, later links are ignored.
    if (!link.empty() && message.opened && !std::exchange(shellState().isPNSURLOpened, true))
        platform::device().openLink(link);
}

} // namespace

void ZivPNSAndroid::onEnable() {
    FirebaseHelper::OnFirebaseInitedAction.whenOpen(this, [this] {
        if (PEMISSION_DENIED_PNS == 1) askSoon();
    });
}

void ZivPNSAndroid::onStart() {
    FirebaseHelper::OnFirebaseInitedAction.whenOpen(this, [this] {
        if (PEMISSION_DENIED_PNS != 1) return;
        // Android asks for the notification permission at run time from SDK 33 on. At 32 and below
        // there is no prompt to wait for.
        if (platform::device().sdkLevel() > kLastSdkWithoutPrompt)
            askSoon();
        else
            listen();
    });
}

void ZivPNSAndroid::onDisable() {
    // Without a grant nothing was started, so there is nothing to stop.
    if (hasPermissionGranted) platform::push().stopListening();
}

void ZivPNSAndroid::askSoon() {
    // The component may be gone by the time the queue runs, hence the `Ref` and its check.
    MainThreadQueue::post([self = Ref<ZivPNSAndroid>(this)] {
        if (self) self->AskForPermission();
    });
}

void ZivPNSAndroid::listen() {
    hasPermissionGranted = true;
    // The token is neither kept nor sent anywhere.
    platform::push().listen({.onToken = [](const std::string&) {}, .onMessage = onMessage});
}

void ZivPNSAndroid::AskForPermission() {
    // `onEnable` and `onStart` can both queue this; the first to run sets the flag and the other
    // returns.
    if (std::exchange(requested, true)) return;
    platform::Device& device = platform::device();
    if (device.hasPermission(Permission::Notifications)) return listen();
    device.requestPermission(Permission::Notifications, [self = Ref<ZivPNSAndroid>(this)](PermissionAnswer answer) {
        if (!self) return;
        self->hasPermissionGranted = false;
        if (answer == PermissionAnswer::Granted) self->listen();
        // A grant saves 1 and a plain refusal leaves the value alone, so the next start may ask
        // again. Any other answer saves 0, after which neither `onEnable` nor `onStart` goes on.
        if (answer != PermissionAnswer::Denied) PEMISSION_DENIED_PNS = answer == PermissionAnswer::Granted ? 1 : 0;
    });
}

void PNSManager::onAwake() {
    // A duplicate that fails to claim the instance stops here, before it can enable a second
    // listener.
    if (!claimPersistentInstance(instance, this)) return;
    pnsScript = object().get<ZivPNSAndroid>();
    if (PNSActivated == 1) EnablePNSScript();
}

void PNSManager::EnablePNSScript() {
    // With no component to enable, the choice is not saved either.
    if (!pnsScript) return;
    pnsScript->setEnabled(true);
    PNSActivated = 1;
}

} // namespace kb
