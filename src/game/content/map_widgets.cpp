/*
 * Connects the map widgets' buttons, texts and visibility. Taps go to `DownloadMap`, and what is
 * shown follows from whether the store is loaded or the safari map is cached.
 */
#include "game/content/map_widgets.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"

namespace kb {
namespace {

constexpr float kBannerDelay = 2;

} // namespace

void DownloadMapButton::SetInfo(std::string text) {
    if (infoText) infoText->setText(std::move(text));
}

void DownloadMapButton::SetTitle(std::string titleToShow) {
    if (titleText) titleText->setText(std::move(titleToShow));
}

void DownloadMapButton::Enablebanner(float time) {
    invoke("Enablebanner", time, [] { ZivAdHelper::ToggleBanner(true); });
}

void DownloadMapButton::HideNotificationEvent() { Enablebanner(kBannerDelay); }

void DownloadMapButton::onUpdate() {
    // Fades instead of deactivating the object, since this update is also what brings it back when
    // the store closes.
    if (isNotification && canvasGroup) canvasGroup->alpha = SceneManager::isLoaded("Store") ? 0 : 1;
}

void DownloadMapButtonGarage::onAwake() {
    if (downloadMapButton) downloadMapButton->onTap.subscribe(this, [this] { DownloadMap(); });
}

void MapTogglePanel::onAwake() {
    downloadMapButton->onTap.subscribe(this, [this] { DownloadMap(); });
}

// Exactly one of the two buttons is active. The choice is made on enabling, so a download that
// ends while the panel is open shows the next time.
void MapTogglePanel::onEnable() {
    const bool isCached = AssetBundleDownloadManager::IsSafariCached;
    downloadMapButton->object().setActive(!isCached);
    washingtonButton->object().setActive(isCached);
}

} // namespace kb
