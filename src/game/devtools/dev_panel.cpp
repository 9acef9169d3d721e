/*
 * Runs the developer panel, whose switches are rows of one table that ties a toggle to a stored
 * flag. Waking copies the flags to the toggles, a change writes the flag back, and closing for a
 * restart writes a marked part of the rows once more. The other buttons pass on to the ad,
 * consent, quality and unlock code. The panel is a scene of its own, so closing it means unloading
 * that scene.
 */
#include "game/devtools/dev_panel.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_settings.hpp"
#include "game/devtools/frame_rate_meter.hpp"
#include "game/devtools/unlocks.hpp"
#include "game/open_world/free_drive/free_drive_preview_timer.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/shell/consent/consent_handler.hpp"
#include "game/shell/startup/main_controller.hpp"
#include "platform/consent.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

constexpr const char* kTrue = "True";
constexpr const char* kFalse = "False";
const char* shown(bool on) { return on ? kTrue : kFalse; }

// Each row holds the toggle, its flag, the start of the log line and whether `CloseAndRestartGame`
// writes the flag again. A null log line means that the change is not logged. A new switch needs a
// row here to be filled in on waking.
constexpr DevPanel::Switch kSwitches[] = {
    {&DevPanel::GeographyToggle, &GoogleCMPHandler::IS_DEBUG_GEGOGRAPHY_EEA_ON, nullptr, false},
    {&DevPanel::adsToggle, &isUsingLiveAdsID, "Should Live Ad Activated : ", true},
    {&DevPanel::debugToggle, &isEngineLogEnabled, "Should Engine Log Activated : ", true},
    {&DevPanel::fpsToggle, &isFPSScreenEnabled, "Should FPS Counter Activated : ", true},
    {&DevPanel::adsDebugToggle, &isAdsDebugEnabled, "Should Ads Debug Activated : ", true},
    {&DevPanel::decalToggle, &isAllDecalsUnlocked, "Should Decal unlock Activated : ", true},
    {&DevPanel::neonToggle, &isAllNeonsUnlocked, "Should Neon Unlock Activated : ", true},
    {&DevPanel::adBreakToggle, &isAdBreakDebugEnabled, nullptr, false},
    {&DevPanel::EnableColorChangeUI, &DebugCarColorChangeUI, nullptr, false},
    {&DevPanel::forceInterstitialToggle, &isForceInterstitialEnabled, nullptr, false},
};

void logConsentAnswer(ConsentResult result) {
    Log::info("{} OnClickSendCMPDebug Callback = {}", "GoogleCMPHandler :: ", platform::nameOf(result));
}

} // namespace

std::span<const DevPanel::Switch> DevPanel::switches() { return kSwitches; }

void DevPanel::onAwake() {
    SetUpConfiguredSetting();
    // The version is shown without decimals: 12.0 with code 345 reads "v12 (345)".
    if (version) version->setText(fmt::format("v{:.0f} ({})", APPVersion, APPVersionCode));
}

void DevPanel::SetUpConfiguredSetting() {
    // The toggles are set without notifying, so that showing a stored value isn't handled as a
    // tap. A toggle that the scene leaves unset is skipped.
    for (const Switch& row : kSwitches)
        if (const Ref<ui::Toggle>& toggle = this->*row.toggle) toggle->setOnWithoutNotify(row.flag->get());
    // Quality levels count from 1 and the dropdown from 0: level 3 is entry 2, and
    // `OnQualitySelected` adds the 1 back.
    if (qualityOption) qualityOption->setValue(QLevel - 1);
    if (CMPText)
        CMPText->setText(fmt::format("Consent = {} \n {} ", shown(GoogleCMPHandler::cmpConsent),
                                     GoogleCMPHandler::Get_IABTCF_AddtlConsent()));
}

void DevPanel::OnQualitySelected(int quality) { MainController::applyQualityLevel(quality + 1); }

void DevPanel::OnToggle(const Switch& row, bool on) {
    if (row.logLine) Log::info("{}{}", row.logLine, shown(on));
    *row.flag = on;
    // Comes after the flag is written, so the debug view is set up with the new value in place.
    // The timer may not exist, as outside a free drive preview.
    if (row.toggle == &DevPanel::adBreakToggle && FreeDrivePreviewTimer::instance)
        FreeDrivePreviewTimer::instance->SetupDebugView();
}

void DevPanel::ShowAdDebugWindow() { ZivAdHelper::ShowAdDebugger(); }
void DevPanel::resetCMP() { platform::consent().reset(); }
void DevPanel::sendCMPRequest() { GoogleCMPHandler::Instance().SendRequest(logConsentAnswer); }

void DevPanel::unlockTeachersMode() {
    // Sets the flag directly and not through `unlockChapter`, so the chapter's vehicle is not
    // granted. The value is set without saving, hence the explicit save after it.
    keys::chapterUnlocked(GameMode::Teacher).setUnsaved(true);
    store::save();
}

void DevPanel::FullUnlock() { unlock(Unlocks::full()); }

void DevPanel::FullUnlockWithAcademy() {
    UnlockSteps steps = Unlocks::full();
    // The steps are a local copy, so adding the event levels here doesn't change what `FullUnlock`
    // does.
    steps.eventLevels = true;
    unlock(steps);
}

void DevPanel::CloseAndRestartGame() {
    for (const Switch& row : kSwitches)
        if (row.writtenOnClose)
            if (const Ref<ui::Toggle>& toggle = this->*row.toggle) *row.flag = toggle->isOn();
    // The method itself ends by showing the testers' panel; it neither unloads the scene nor
    // restarts the game.
    setActiveIfAny(testerInformationPanel, true);
}

void DevPanel::TrySwitchDebugInfo() {
    // Taps count up while the information is off and down while it is on, which is why the size of
    // the count is compared and not its sign. From 0, a limit of 5 switches on at 5 and, after the
    // reset, off at -5.
    debugSwitchCounter += isDebugInfoEnabled ? -1 : 1;
    if (std::abs(debugSwitchCounter) != kTapsToSwitchDebugInfo) return;
    isDebugInfoEnabled = !isDebugInfoEnabled;
    debugSwitchCounter = 0;
    // Applies the change to the meter at once if the canvas exists; the flag is switched either
    // way.
    if (DebugCanvas::instance) setActiveIfAny(DebugCanvas::instance->meter, isDebugInfoEnabled);
}

void DevPanel::Close() { SceneManager::unload(kSceneName); }

} // namespace kb
