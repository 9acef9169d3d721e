/*
 * Sets up the asset handler and turns requests for scenes, cars and pictures into pack requests.
 * Attempts at initialisation go through initialiseHandler, which records the outcome in an
 * engine-wide flag that the repeat timer, WaitForInitialization and IsCarDownloaded read. Lists of
 * names take the loadAssets path, which makes such an attempt first if the handler is not ready;
 * single assets take loadAsset, which does not, and picks the asset out of the pack that arrives.
 * Results come back through callbacks, often long after the call has returned.
 */
#include "game/content/asset_bundle_download_manager.hpp"

#include "engine/render/texture.hpp"
#include "game/content/bundle_request_processor.hpp"
#include "game/content/bundles/asset_handler.hpp"
#include "game/content/call_if_any.hpp"
#include "game/content/dialogs/popup_handlers.hpp"
#include "game/content/downloader/download_manager.hpp"
#include "game/data/constants.hpp"
#include "game/data/remote_config.hpp"
#include "game/data/run_state.hpp"
#include "platform/device.hpp"

namespace kb {

using content::AssetHandler;

namespace {

// The gap between two passes of InitialiseAfterInternetConnection.
constexpr float kInitialiseAgainSeconds = 5;
constexpr double kIntroDelaySeconds = 4;

/// A pack without that asset is a failure too.
template <class T>
void loadAsset(const std::string& name, std::function<void(std::shared_ptr<T>)> loaded, std::function<void()> failed) {
    // Captures by copy, because the request may complete after loadAsset has returned and its
    // parameters are gone. `failed` is needed twice: here for a pack that lacks the asset, and
    // below for a request that fails.
    const auto takeAsset = [=](const PackPtr& pack) {
        if (const std::shared_ptr<T> asset = pack->asset<T>(name))
            callIfAny(loaded, asset);
        else
            callIfAny(failed);
    };
    BundleRequestProcessor().ProcessDownloadRequest(AssetHandler::Instance().LoadAssetRequest(name), takeAsset, failed);
}

Routine loadIntroLater() {
    co_await seconds(kIntroDelaySeconds);
    SceneManager::load("Intro");
}

// Checks once a frame and clears only after the download manager reports that it is initialised.
Routine clearCacheWhenReady() {
    while (!content::DownloadManager::Instance().IsInitialized()) co_await nextFrame();
    AssetHandler::Instance().DeliveryAgent()->ClearCache();
}

} // namespace

void AssetBundleDownloadManager::onAwake() { claimPersistentInstance(instance, this); }

void AssetBundleDownloadManager::onDestroy() {
    // A component that is not the registered instance must leave the running downloads and the
    // shared flag alone.
    if (instance.get() != this) return;
    StopDownloads();
    // The handler that was initialised goes with the engine; a later one starts afresh.
    state().isInitialised = false;
}

void AssetBundleDownloadManager::Init() {
    // Offline, one attempt is made at once without testing the connection. Online but before the
    // remote config has arrived, an attempt is tied to its arrival. In either case the repeating
    // passes below start as well.
    if (!platform::device().online())
        runDetached(Initialise());
    else if (!ZivGameConstants::isRemoteConfigDataReady)
        ZivFirebaseRemoteConfig::OnFirebaseRemoteDataFetchedCompleted.subscribe(this,
                                                                                [] { runDetached(Initialise()); });
    InitialiseAfterInternetConnection();
}

void AssetBundleDownloadManager::InitialiseAfterInternetConnection() {
    // Drops a pass that is still pending, so that calling this again leaves one chain of repeats
    // and not two.
    cancelInvoke();
    if (state().isInitialised) return;
    if (platform::device().online()) runDetached(Initialise());
    // Rearmed even when an attempt has just started, since its outcome is not known yet; while
    // offline, a pass does nothing else. If the connection holds and the flag turns true after 7
    // seconds, the passes at 0 and 5 seconds have each started an attempt, and the one at 10
    // seconds ends the chain.
    invoke("Initialise", kInitialiseAgainSeconds, [this] { InitialiseAfterInternetConnection(); });
}

Task<bool> AssetBundleDownloadManager::initialiseHandler() {
    const Ref<AssetHandler> handler = AssetHandler::Instance();
    handler->Initialize(AssetBundleURL);
    while (handler->isInitialising()) co_await nextFrame();
    // Copied once the handler has stopped initialising, so a failed attempt writes false here.
    state().isInitialised = handler->IsInitialised();
    co_return state().isInitialised;
}

Routine AssetBundleDownloadManager::Initialise() {
    const bool succeeded = co_await initialiseHandler();
    // Both the popup and the retry action are empty: the next attempt comes from the timer, not
    // from this message.
    if (!succeeded) DownloadPopupHandlerWithRetry({}, {}).OnDownloadRequestFailed("Error");
}

Routine AssetBundleDownloadManager::Initialise(Handler handler, Callback OnInitialised) {
    handler->showWaiting();
    const bool succeeded = co_await initialiseHandler();
    if (!succeeded) co_return handler->OnDownloadRequestFailed(DownloadPopupHandler::kInitialisationError);
    // The callback runs before the handler hears of completion, so a dialog that it opens already
    // exists by then. After a failure it does not run.
    callIfAny(OnInitialised);
    handler->OnDownloadRequestCompleted(true);
}

void AssetBundleDownloadManager::InitialiseAssetHandler(Ref<ShowDownloadWallPopup> downloadPopup) {
    // A retry comes back through this function with the same popup and builds a new handler for
    // it.
    const auto again = [downloadPopup] { InitialiseAssetHandler(downloadPopup); };
    runDetached(Initialise(std::make_shared<DownloadPopupHandlerWithRetry>(downloadPopup, again), {}));
}

// Starts no attempt of its own, so it ends only after some other call has made initialiseHandler
// succeed.
Routine AssetBundleDownloadManager::WaitForInitialization() {
    while (!state().isInitialised) co_await nextFrame();
}

// The parameters are values because a coroutine keeps its own copies of those; references could
// dangle after the first wait.
Routine AssetBundleDownloadManager::loadAssets(TextList names, Callback loaded, Callback failed) {
    // An attempt of its own, since nothing else may be going to make one. If it fails, so does the request.
    if (!AssetHandler::Instance().IsInitialised()) co_await initialiseHandler();
    BundleRequestProcessor().ProcessBatchDownloadRequest(AssetHandler::Instance().LoadAssetPackRequest(names), loaded,
                                                         failed);
}

void AssetBundleDownloadManager::LoadScenes(TextList sceneNames, Callback OnSceneBundleLoaded,
                                            Callback OnSceneBundleLoadFailed) {
    // An empty list counts as loadable, so the success callback then runs at once.
    const auto areLoadable = [sceneNames] { return std::ranges::all_of(sceneNames, SceneManager::canLoad); };
    if (areLoadable()) return callIfAny(OnSceneBundleLoaded);
    // Tested again after the download, because the arrival of the packs does not prove that every
    // scene can now be loaded.
    const auto arrived = [=] { callIfAny(areLoadable() ? OnSceneBundleLoaded : OnSceneBundleLoadFailed); };
    runDetached(loadAssets(sceneNames, arrived, OnSceneBundleLoadFailed));
}

void AssetBundleDownloadManager::LoadScene(const std::string& sceneName, LoadMode mode) {
    LoadScenes({sceneName}, [sceneName, mode] { SceneManager::load(sceneName, mode); });
}

void AssetBundleDownloadManager::LoadCarsAsync(TextList carsNames, Callback OnSceneBundleLoaded,
                                               Callback OnSceneBundleLoadFailed) {
    runDetached(loadAssets(std::move(carsNames), std::move(OnSceneBundleLoaded), std::move(OnSceneBundleLoadFailed)));
}

void AssetBundleDownloadManager::LoadGameObjectFromAssetBundle(const std::string& name, ObjectCallback OnLoaded,
                                                               Callback OnLoadFailed) {
    // Dereferencing is sound because loadAsset passes on only an asset that it found. The pointer
    // held here keeps the object alive during the call, so a callback that needs it longer has to
    // make its own copy.
    const auto loaded = [OnLoaded](std::shared_ptr<Template> object) { callIfAny(OnLoaded, *object); };
    loadAsset<Template>(name, loaded, std::move(OnLoadFailed));
}

void AssetBundleDownloadManager::LoadCarAsset(const std::string& assetName, ObjectCallback OnLoaded,
                                              Callback OnLoadFailed) {
    LoadGameObjectFromAssetBundle(assetName, std::move(OnLoaded), std::move(OnLoadFailed));
}

void AssetBundleDownloadManager::LoadCarInGarage(const std::string& carName, ObjectCallback OnLoaded,
                                                 Callback OnLoadFailed) {
    // Stops the background pack before the wanted car is requested.
    StopBackgroundDownloadingDLCCars();
    LoadCarAsset(carName, std::move(OnLoaded), std::move(OnLoadFailed));
}

void AssetBundleDownloadManager::LoadCarImage(const std::string& carName, ImageCallback OnCarImageLoaded,
                                              Callback OnLoadFailed) {
    // For a car named "Taxi" this looks for the texture "Taxi_Image" in the pack that arrives.
    loadAsset<Texture>(carName + "_Image", std::move(OnCarImageLoaded), std::move(OnLoadFailed));
}

void AssetBundleDownloadManager::LoadGameObject(const std::string& name, ObjectCallback OnLoaded,
                                                Callback OnLoadFailed) {
    LoadGameObjectFromAssetBundle(name + ZivGameConstants::CarImagePostFix, std::move(OnLoaded),
                                  std::move(OnLoadFailed));
}

void AssetBundleDownloadManager::DownloadCar(const std::string& carName, Callback OnFailed) {
    BundleRequestProcessor(std::make_shared<DownloadPopupHandler>())
        .ProcessDownloadRequest(AssetHandler::Instance().LoadAssetRequest(carName), {}, std::move(OnFailed));
}

void AssetBundleDownloadManager::DownloadCar(const TextList& carNames, Callback OnFailed) {
    // Each name is a request of its own, so `OnFailed` can run several times: with three names of
    // which two fail, it runs twice. It is copied in each round, as moving it would leave the
    // later ones without it.
    for (const std::string& carName : carNames)
        BundleRequestProcessor().ProcessDownloadRequest(AssetHandler::Instance().LoadAssetRequest(carName), {},
                                                        OnFailed);
}

Routine AssetBundleDownloadManager::LoadSharedCarBundle(std::string bundleName) {
    AssetHandler& handler = AssetHandler::Instance();
    const PackPtr pack = co_await handler.LoadBundleAsync(bundleName);
    // The pack was loaded to bring it to the device, so it is released straight away; a null pack
    // leaves nothing to release.
    if (pack) handler.UnloadBundle(bundleName, {});
}

void AssetBundleDownloadManager::StartBackgroundDownloadingDLCCars() {
    const auto request = AssetHandler::Instance().LoadBundlePackRequest(DLC_CARS_PACKAGE);
    // Held weakly, so this record does not keep a finished request alive; once it has gone, lock()
    // gives null and stopping does nothing.
    state().garageBackgroundDownloadRequest = request;
    BundleRequestProcessor().ProcessBatchDownloadRequest(request, {}, {});
}

void AssetBundleDownloadManager::StopBackgroundDownloadingDLCCars() {
    if (const auto request = state().garageBackgroundDownloadRequest.lock()) request->Stop();
}

void AssetBundleDownloadManager::StopDownloads() {
    if (AssetHandler::instance) AssetHandler::instance->StopDownload();
}

bool AssetBundleDownloadManager::IsCarDownloaded(const std::string& carName) {
    // Before initialisation the answer is false, and the handler is not asked.
    return state().isInitialised && AssetHandler::Instance().IsAssetDownloaded(carName);
}

bool AssetBundleDownloadManager::IsMapDownloaded(const std::string& mapName) {
    const AssetHandler& handler = AssetHandler::Instance();
    // A name without a package config gives false before its assets are looked up.
    return handler.GetBundlePackageConfig(mapName) && handler.IsAssetPackDownloaded(handler.assetsOfPackage(mapName));
}

void AssetBundleDownloadManager::LoadIntro() { runDetached(loadIntroLater()); }

void AssetBundleDownloadManager::DeleteAssetBundleCache() {
    // The unloading is called for right here, whereas the clearing that follows may wait some
    // frames for the download manager.
    AssetHandler::Instance().unloadEverything();
    ClearCache();
}

void AssetBundleDownloadManager::ClearCache() { runDetached(clearCacheWhenReady()); }

} // namespace kb
