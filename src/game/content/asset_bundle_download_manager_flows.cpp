/*
 * Runs the downloads that sit behind dialogs as a flow of two phases: fetch the size, then
 * download with that size known. A Flow carries the dialogs, a maker of requests and the callbacks
 * for the possible endings, and it is copied into the lambdas so that a retry can rebuild its
 * phase after the caller has returned. Most public functions differ in how they fill the Flow, and
 * some enter a single phase, when just the size is wanted or it is already known. If the pack
 * handler is not initialised, the size phase initialises it and then starts over.
 */
#include "game/content/asset_bundle_download_manager.hpp"

#include "game/content/bundle_request_processor.hpp"
#include "game/content/bundles/asset_handler.hpp"
#include "game/content/call_if_any.hpp"
#include "game/content/dialogs/popup_handlers.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using content::AssetHandler;

namespace {

using Callback = AssetBundleDownloadManager::Callback;
using HandlerPtr = std::shared_ptr<DownloadPopupHandler>;
using RequestMaker = std::function<std::shared_ptr<content::BundlePackRequest>()>;

/// One half of a flow: its dialog's template, and what handles its reports.
struct Phase {
    const char* dialog;
    // A plain function pointer keeps Phase a literal type, which the constexpr table below needs.
    // The makers share this signature even where they ignore the retry.
    HandlerPtr (*makeHandler)(Ref<ShowDownloadWallPopup> popup, Callback retry);
};

template <class Handler> HandlerPtr retrying(Ref<ShowDownloadWallPopup> popup, Callback retry) {
    return std::make_shared<Handler>(popup, std::move(retry));
}

// Drops the retry it is given and hands the handler an empty one. In fetchSize the same action
// still serves to carry on after initialisation.
template <class Handler> HandlerPtr withNoRetryAction(Ref<ShowDownloadWallPopup> popup, Callback) {
    return std::make_shared<Handler>(popup, nullptr);
}

// Builds the base handler, whose constructor is given no retry action here.
HandlerPtr neverRetrying(Ref<ShowDownloadWallPopup> popup, Callback) {
    return std::make_shared<DownloadPopupHandler>(popup);
}

// The wait entries serve the size phase and the download entries the second one. kSizeFetch is
// shared by the flows for cars and for content.
constexpr Phase kChapterWait{"ChapterDownloadWaitPopup", withNoRetryAction<ChapterDownloadPopupHandler>};
constexpr Phase kChapterDownload{"ChapterDownloadPopup", retrying<ChapterDownloadPopupHandler>};
constexpr Phase kMapWait{"MapDownloadWaitPopup", withNoRetryAction<MapDownloadPopupHandler>};
constexpr Phase kMapDownload{"MapDownloadPopup", retrying<MapDownloadPopupHandler>};
constexpr Phase kSizeFetch{"FetchDownloadSizePopup", retrying<DownloadPopupHandlerWithRetry>};
constexpr Phase kCarDownload{"DownloadCarPopup", neverRetrying};
constexpr Phase kContentDownload{"DownloadWallPopup", retrying<DownloadPopupHandlerWithRetry>};

// Every value other than SAFARI maps to "CITY", so a map added to the enum lands there until it
// gets a case of its own.
std::string packageOf(MAPS map) { return map == MAPS::SAFARI ? "SAFARI" : "CITY"; }

/// Loads every asset of the package, and some more.
RequestMaker assetsOf(std::string package, TextList more = {}) {
    // The package is looked up when a request is made, not when the flow is built, since the flow
    // may be built before the handler is initialised. The list is fresh on each call, so a retry
    // does not append `more` twice: a package of a and b with c added gives a, b, c every time.
    return [=] {
        TextList names = AssetHandler::Instance().assetsOfPackage(package);
        names.insert(names.end(), more.begin(), more.end());
        return AssetHandler::Instance().LoadAssetPackRequest(names);
    };
}

RequestMaker missingPacksOf(std::string package) {
    // Asks by package name, where assetsOf passes a list of asset names. This lookup also waits
    // until a request is made.
    return [=] { return AssetHandler::Instance().LoadBundlePackRequest(package); };
}

// "start" and "completed" come without a button name, which is then left out of the event; "tap"
// comes with "yes" or "no".
void logDownloadWall(const std::string& action, const std::string& buttonName = {}) {
    AnalyticsEvent("display_assets_download_wall")
        .add("action", action)
        .addUnlessEmpty("button_name", buttonName)
        .add("source", "catalogue")
        .add("session_count", ZivGameConstants::SessionCounter.get())
        .send();
}

} // namespace

/// A size fetch and a download, each behind a dialog. A retry starts its phase again with a new request.
struct AssetBundleDownloadManager::Flow {
    // The order of the fields matters: several flows are filled by position, and two callbacks
    // that changed places would still compile. Fields that are not given stay empty.
    Phase wait;
    Phase download;
    // Called for the size and again for the download, and once more on a retry, so no request is
    // sent a second time.
    RequestMaker makeRequest;
    Callback onComplete;
    Callback onFailed;
    Callback onCancelConfirmed;
    Callback onCancelWithdrawn;
    /// The size could not be fetched.
    Callback onSizeUnknown;
};

void AssetBundleDownloadManager::fetchSize(const Flow& flow, SizeCallback received, Callback failed, Callback again) {
    const Handler handler = flow.wait.makeHandler(ShowDownloadWallPopup::create(flow.wait.dialog), again);
    // This is static, so without the reset a new dialog would start with the choice left by an
    // earlier one.
    ShowDownloadWallPopup::showNewTextIndex = ShowDownloadWallPopup::kNoDescriptionChosen;
    // A request is made only once the flag is set. Otherwise `again` runs after a successful
    // initialisation and repeats the phase with a new dialog, this time taking the first branch.
    if (state().isInitialised)
        BundleRequestProcessor(handler).ProcessContentLengthRequest(flow.makeRequest(), received, failed);
    else
        runDetached(Initialise(handler, again));
}

void AssetBundleDownloadManager::download(const Flow& flow, std::int64_t size) {
    const Ref<ShowDownloadWallPopup> popup = ShowDownloadWallPopup::create(flow.download.dialog);
    // Both are set before the request is sent, so the dialog can answer a cancel from the start.
    popup->OnDownloadCancelYesPressed = flow.onCancelConfirmed;
    popup->OnDownloadCancelNoPressed = flow.onCancelWithdrawn;
    // The capture copies the whole Flow, although the parameter is a reference, because the
    // caller's object is often a temporary. A retry keeps the size and opens a new dialog, without
    // fetching the size again.
    BundleRequestProcessor(flow.download.makeHandler(popup, [=] {
        download(flow, size);
    })).ProcessBatchDownloadRequest(flow.makeRequest(), flow.onComplete, flow.onFailed, size);
}

void AssetBundleDownloadManager::fetchSizeThenDownload(const Flow& flow) {
    // Copies the flow for the same reason: the size arrives after this function has returned. A
    // size of 1000 leads to download(flow, 1000).
    const auto received = [flow](std::int64_t size) { download(flow, size); };
    fetchSize(flow, received, flow.onSizeUnknown, [flow] { fetchSizeThenDownload(flow); });
}

void AssetBundleDownloadManager::DownloadChapters(Callback OnDownloadComplete) {
    fetchSizeThenDownload({kChapterWait, kChapterDownload, assetsOf(kChapterPackage), std::move(OnDownloadComplete)});
}

void AssetBundleDownloadManager::DownloadMap(MAPS map, Callback OnDownloadComplete) {
    fetchSizeThenDownload({kMapWait, kMapDownload, assetsOf(packageOf(map)), std::move(OnDownloadComplete)});
}

void AssetBundleDownloadManager::DownloadMap(MAPS map, Callback OnDownloadComplete, Callback OnDownloadEnded) {
    // `OnDownloadEnded` is copied into three fields, so it must not be moved. onCancelWithdrawn is
    // left out and stays empty.
    fetchSizeThenDownload({.wait = kMapWait,
                           .download = kMapDownload,
                           .makeRequest = assetsOf(packageOf(map)),
                           .onComplete = std::move(OnDownloadComplete),
                           .onFailed = OnDownloadEnded,
                           .onCancelConfirmed = OnDownloadEnded,
                           .onSizeUnknown = OnDownloadEnded});
}

AssetBundleDownloadManager::Flow AssetBundleDownloadManager::mapAndVehicleFlow(MAPS map, const std::string& vehicleName,
                                                                               const TextList& additionalVehicles,
                                                                               Callback OnDownloadComplete) {
    TextList vehicles = additionalVehicles;
    // The main vehicle goes before the additional ones: A with B and C gives A, B, C, which
    // assetsOf then puts after the assets of the map.
    vehicles.insert(vehicles.begin(), vehicleName);
    return {kMapWait, kMapDownload, assetsOf(packageOf(map), vehicles), std::move(OnDownloadComplete)};
}

void AssetBundleDownloadManager::DownloadMapAndVehicle(MAPS map, const std::string& vehicleName,
                                                       const TextList& additionalVehicles,
                                                       Callback OnDownloadComplete) {
    fetchSizeThenDownload(mapAndVehicleFlow(map, vehicleName, additionalVehicles, std::move(OnDownloadComplete)));
}

void AssetBundleDownloadManager::StartDownloadingMapAndVehicle(MAPS map, const std::string& vehicleName,
                                                               const TextList& additionalVehicles,
                                                               Callback OnDownloadComplete, std::int64_t size) {
    // Enters at the second phase, which does not test the initialised flag as fetchSize does.
    download(mapAndVehicleFlow(map, vehicleName, additionalVehicles, std::move(OnDownloadComplete)), size);
}

void AssetBundleDownloadManager::StartDownloadingMap(MAPS map, Callback OnDownloadComplete) {
    BundleRequestProcessor().ProcessBatchDownloadRequest(AssetHandler::Instance().LoadBundlePackRequest(packageOf(map)),
                                                         std::move(OnDownloadComplete), {});
}

void AssetBundleDownloadManager::LoadNextCarsInBatch(const std::string& carName, int count, ObjectCallback OnCarsLoaded,
                                                     Callback OnLoadFailed) {
    StopBackgroundDownloadingDLCCars();
    // The caller gets its car first, and then the event is logged.
    const auto loaded = [OnCarsLoaded](const Template& car) {
        callIfAny(OnCarsLoaded, car);
        logDownloadWall("completed");
    };
    // Returns once the flow is under way, so "start" is logged without waiting for the download.
    LoadCars(CarDynamicData::carDynamicData->GetNextAssetBundleCarNames(carName, count), loaded, OnLoadFailed);
    logDownloadWall("start");
}

void AssetBundleDownloadManager::LoadCars(const TextList& carNames, ObjectCallback OnCarsLoaded,
                                          Callback OnLoadFailed) {
    // `carNames` must not be empty, because its first entry is read on completion. With three
    // names, three are downloaded, and only the first is loaded and handed back.
    Flow flow{kSizeFetch, kCarDownload};
    flow.makeRequest = [carNames] { return AssetHandler::Instance().LoadAssetPackRequest(carNames); };
    flow.onComplete = [=] { LoadCarAsset(carNames.front(), OnCarsLoaded, OnLoadFailed); };
    flow.onFailed = OnLoadFailed;
    // A stopped request runs neither of its callbacks, so a confirmed cancel has to report the end
    // to the caller itself.
    flow.onCancelConfirmed = [OnLoadFailed] {
        logDownloadWall("tap", "yes");
        callIfAny(OnLoadFailed);
    };
    // Begins the whole flow again, with the size fetch and new dialogs.
    flow.onCancelWithdrawn = [=] {
        logDownloadWall("tap", "no");
        LoadCars(carNames, OnCarsLoaded, OnLoadFailed);
    };
    fetchSizeThenDownload(flow);
}

void AssetBundleDownloadManager::AttemptToStartDownloadingContent(Callback OnDownloadComplete,
                                                                  Callback OnDownloadFailed) {
    if (AssetHandler::Instance().Config().ManifestLocation() == content::Locations::CLIENT) {
        // Loads the default bus if it is already on the device. Its callbacks are empty, so
        // completion below does not depend on the outcome.
        if (IsCarDownloaded(ZivGameConstants::defaultBus)) LoadCarAsset(ZivGameConstants::defaultBus, {}, {});
        return callIfAny(OnDownloadComplete);
    }
    fetchSizeThenDownload({kSizeFetch, kContentDownload, missingPacksOf(DOWNLOAD_CONTENT_PACKAGE),
                           std::move(OnDownloadComplete), std::move(OnDownloadFailed)});
}

void AssetBundleDownloadManager::GetSizeOfDownloadContent(const std::string& contentName,
                                                          SizeCallback OnContentSizeReceived, Callback OnFailed) {
    // Runs the size phase alone; kContentDownload just fills its position in the Flow. A retry
    // repeats the call with the same arguments.
    fetchSize({kSizeFetch, kContentDownload, missingPacksOf(contentName)}, OnContentSizeReceived, OnFailed,
              [=] { GetSizeOfDownloadContent(contentName, OnContentSizeReceived, OnFailed); });
}

void AssetBundleDownloadManager::StartDownloadingContent(const std::string& contentName, Callback OnDownloadComplete,
                                                         Callback OnDownloadFailed, std::int64_t totalDownloadSize) {
    // Here kSizeFetch is the one that fills a position, as download does not read it.
    download({kSizeFetch, kContentDownload, missingPacksOf(contentName), std::move(OnDownloadComplete),
              std::move(OnDownloadFailed)},
             totalDownloadSize);
}

} // namespace kb
