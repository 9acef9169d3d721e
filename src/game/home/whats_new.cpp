/*
 * Each showing turns up one page, picked by a saved counter, while a second saved index picks the
 * text that analytics gets. The buttons lead to an open world drive, the combo list or the
 * seasonal intro, and leave flags in the shared seasonal state that say the player came from the
 * news. The last page shown is static, so the news can be put up again after another scene, while
 * closing hands over to the cadence.
 */
#include "game/home/whats_new.hpp"

#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/home/pop_cadence.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/startup/save_migrations.hpp"

namespace kb {

using namespace ZivGameConstants;
using ZivFirebaseEventsManager::WhatsNewPopup;

void WhatsNewHandler::onAwake() {
    ZivBackButtonHelper::closes(
        BackLayer::ArrivalPopup, *this, [this] { return activeAndEnabled(); }, [this] { WhatsNewPopupClose(); });
}

void WhatsNewHandler::ShowWhatsNewPoup() {
    const int pages = static_cast<int>(whatsNewObjects.size());
    const int index = WhatsNewIndex;
    tappedButton1_ = tappedButton2_ = false;
    // A page without a text of its own is reported with an empty one.
    msg_ = index >= 0 && index < std::ssize(whatsNewEventMsg) ? whatsNewEventMsg[index] : std::string();
    WhatsNewPopup("shown", {}, msg_);
    // The page is the counter's value before it goes up. With three pages the counter runs 0, 1, 2
    // and stops being showable at 3, while the index wraps from 2 back to 0. The lower bound of 1
    // keeps an empty page list from dividing by zero.
    lastShownPage = WhatsNewCounter;
    for (int page = 0; page < pages; ++page) whatsNewObjects[page]->setActive(page == lastShownPage);
    ++WhatsNewCounter;
    WhatsNewIndex = (index + 1) % std::max(pages, 1);
}

bool WhatsNewHandler::resetAfterLastPage() {
    // Nothing is reset while pages are left: with three pages, counters 0 to 2 answer false, and 3
    // clears both saved values and records the running version.
    if (canShowWhatsNewPopup()) return false;
    WhatsNewCounter.erase();
    WhatsNewIndex.erase();
    kLastInstalledVersion = ApplicationVersion();
    return true;
}

void WhatsNewHandler::WhatsNewPopupOkButton1() {
    // A second tap would otherwise report again and start a second drive.
    if (std::exchange(tappedButton1_, true)) return;
    EventProgrammes::comboListFrom("whats_new_popup");
    WhatsNewPopup("tap", "play_now", msg_);
    seasonalEventState().SeasonalEventSource = "whats_new_popup";
    seasonalEventState().spawnForSeasonalWhatsNew = true;
    seasonalEventState().ComingFromSeasonalWhatsNew = true;
    if (EventProgrammes::seasonalFirstUseSeen()) seasonalEventState().spawnForSeasonalFtue = false;
    StartFreeModeScene(FreeDriveStart::lightMode());
}

void WhatsNewHandler::WhatsNewPopupOkButton2() {
    if (!std::exchange(tappedButton2_, true)) WhatsNewPopup("tap", "play_now", msg_);
}

void WhatsNewHandler::OpenComboEventSelect() {
    // The flag is static, so taps are ignored during a download even if the news object has been
    // replaced meanwhile.
    if (isDownloadingMap) return;
    // The news stays up while the park downloads; closed meanwhile, the list doesn't open.
    if (!AssetBundleDownloadManager::IsSafariCached) isDownloadingMap = true;
    // The callback can run long after the tap, so it holds a reference it can test rather than a
    // bare this.
    const Ref<WhatsNewHandler> news = this;
    EventProgrammes::openComboList({
        .source = "chapter_select",
        .wanted =
            [news](bool downloaded) {
                isDownloadingMap = false;
                // When nothing was downloaded the list is wanted whatever the news is doing. After
                // a download, the news must still exist and be visible.
                return !downloaded || (news && news->object().activeInHierarchy());
            },
        .opening =
            [] {
                // The list's back brings the news again.
                seasonalEventState().ComingFromSeasonalWhatsNew = true;
                OnetimeLevelSelect = true;
            },
        .downloadEnded = [] { isDownloadingMap = false; },
    });
}

void WhatsNewHandler::ShowAgain() {
    // The text follows the page here, not the saved index, which has already moved on. With
    // lastShownPage still -1 the text stays as it was and no page is turned on.
    if (lastShownPage >= 0 && lastShownPage < std::ssize(whatsNewEventMsg)) msg_ = whatsNewEventMsg[lastShownPage];
    object().setActive(true);
    for (int page = 0; page < std::ssize(whatsNewObjects); ++page)
        whatsNewObjects[page]->setActive(page == lastShownPage);
}

void WhatsNewHandler::OpenSeasonalEvent(const std::string& source) {
    const std::optional<std::string> event = EventProgrammes::seasonalOnOffer();
    if (!event) return;
    seasonalEventState().SeasonalEventSource = source;
    seasonalEventState().ComingFromSeasonalWhatsNew = true;
    EventHosts::openSeasonalIntro(source);
    ZivFireBaseHelper::SpecialEventSelectionScreen(*event);
}

void WhatsNewHandler::WhatsNewPopupClose() {
    WhatsNewPopup("tap", "close", msg_);
    object().setActive(false);
    PopCadenceHandler::CheckCadence();
}

void WhatsNewHandler::StartFreeModeScene(FreeDriveModes lightMode) {
    constexpr auto kSource = "whats_new_popup";
    mode = static_cast<int>(lightMode);
    // Without a connection the method ends here, before the chapter event, the choice report and
    // the drive.
    if (!isInternetAvailable()) return ShowNoInternetPopup();
    AnalyticsEvent("chapter_select")
        .comboTag()
        .add("type", "unlocked")
        .add("chapter", currentContentName())
        .leavePending();
    if (!specialEventState().christmasEventMarkerUpsellSchoosen) {
        OpenWorldUnlockMode = "whatsnew_screen";
        FreeDriveStart::reportChoice(lightMode, kSource);
    }
    // In the usual case the mode has just been set above, so the source reads
    // "whatsnew_screen_whatsnew". With the marker flag set, the mode is left alone and the source
    // is plain "whats_new_popup".
    const std::string source =
        specialEventState().christmasEventMarkerUpsellSchoosen ? kSource : OpenWorldUnlockMode + "_whatsnew";
    run(FreeDriveStart::drive({.light = lightMode, .origin = FreeDriveStart::Origin{kSource, source}}));
}

} // namespace kb
