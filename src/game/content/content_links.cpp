/*
 * Fills the function slots of `links`, which give these answers once `linkContent()` has run. The
 * lambdas look up their object or data at each call: missing map or chapter data becomes a default
 * value, a missing dialog an empty optional, and a missing update handler means that nothing
 * happens.
 */
#include "game/content/content_links.hpp"

#include "game/content/asset_bundle_download_manager.hpp"
#include "game/content/dialogs/download_popups.hpp"
#include "game/content/outdated_packs.hpp"
#include "game/content/pending_downloads.hpp"
#include "game/shell/shell_links.hpp"

namespace kb {

void linkContent() {
    links::isCarDownloaded = AssetBundleDownloadManager::IsCarDownloaded;
    links::startContentUpdate = [] {
        if (auto* update = findOfType<UpdateScenarioAssetBundleHandler>()) update->Init();
    };
    links::pendingMapDownload = [] { return MapDownloadDataCache::GetData().value_or(links::MapDownload{}); };
    links::pendingChapterDownloadSource = [] {
        return ChapterDownloadDataCache::GetData().value_or(ChapterDownloadData{}).source;
    };
    links::downloadedSizeText = []() -> std::optional<std::string> {
        const auto* popup = findOfType<ShowDownloadWallPopup>();
        return popup ? std::optional(popup->totalDownloadSizeStr()) : std::nullopt;
    };
}

} // namespace kb
