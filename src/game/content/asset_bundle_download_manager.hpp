#pragma once

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"

namespace kb {

class DownloadPopupHandler;
class ShowDownloadWallPopup;
class Texture;

namespace content {
class BundlePackRequest;
}

/// The one door through which the game asks for content packs. Any callback may be empty.
class AssetBundleDownloadManager : public Component {
public:
    using Callback = std::function<void()>;
    using SizeCallback = std::function<void(std::int64_t bytes)>;
    using ObjectCallback = std::function<void(const Template&)>;
    using ImageCallback = std::function<void(std::shared_ptr<Texture>)>;

    /// A path on the game's server, so that the cache outlives a change of host or port.
    static constexpr auto AssetBundleURL = "/qor/7_7/android/live/";
    static constexpr auto DOWNLOAD_CONTENT_PACKAGE = "INSTALL_TIME";
    static constexpr auto DLC_CARS_PACKAGE = "CAR";
    static constexpr auto kChapterPackage = "CHAPTER";

    /// The callers keep these: they say that a pack has been downloaded.
    static constexpr Saved<bool> IsSafariCached{"is_safari_cached"};
    static constexpr Saved<bool> IsChaptersCached{"is_chapters_cached"};

    static inline Ref<AssetBundleDownloadManager> instance;

    /// Reads the manifest, and tries again every few seconds until that has worked.
    void Init();
    static bool IsInitialised() { return state().isInitialised; }
    static Routine WaitForInitialization();
    /// An attempt whose failure is shown, in place of `downloadPopup`, with a way to try again.
    static void InitialiseAssetHandler(Ref<ShowDownloadWallPopup> downloadPopup);

    // Behind dialogs: the size is fetched, then the packs. Completion follows only a whole download.
    static void DownloadChapters(Callback OnDownloadComplete);
    static void DownloadMap(MAPS map, Callback OnDownloadComplete);
    /// The same, and `OnDownloadEnded` hears of every other ending: a failure or a cancel.
    static void DownloadMap(MAPS map, Callback OnDownloadComplete, Callback OnDownloadEnded);
    static void DownloadMapAndVehicle(MAPS map, const std::string& vehicleName, const TextList& additionalVehicles,
                                      Callback OnDownloadComplete);
    /// Its download alone, once the size is known.
    static void StartDownloadingMapAndVehicle(MAPS map, const std::string& vehicleName,
                                              const TextList& additionalVehicles, Callback OnDownloadComplete,
                                              std::int64_t size);
    /// Downloads the car and the next few of its category, and hands back the first.
    static void LoadNextCarsInBatch(const std::string& carName, int count, ObjectCallback OnCarsLoaded,
                                    Callback OnLoadFailed);
    static void LoadCars(const TextList& carNames, ObjectCallback OnCarsLoaded, Callback OnLoadFailed);
    /// The install-time pack, unless that ships with the game.
    static void AttemptToStartDownloadingContent(Callback OnDownloadComplete, Callback OnDownloadFailed);
    static void GetSizeOfDownloadContent(const std::string& contentName, SizeCallback OnContentSizeReceived,
                                         Callback OnFailed);
    static void StartDownloadingContent(const std::string& contentName, Callback OnDownloadComplete,
                                        Callback OnDownloadFailed, std::int64_t totalDownloadSize);

    // With no dialog. The callbacks may come after the caller's scene has gone: capture a `Ref`.
    /// Makes the scenes loadable by name; calls back at once if they are already.
    static void LoadScenes(TextList sceneNames, Callback OnSceneBundleLoaded, Callback OnSceneBundleLoadFailed = {});
    static void LoadScene(const std::string& sceneName, LoadMode mode);
    static void LoadCarsAsync(TextList carsNames, Callback OnSceneBundleLoaded, Callback OnSceneBundleLoadFailed);
    static void LoadCarAsset(const std::string& assetName, ObjectCallback OnLoaded, Callback OnLoadFailed);
    static void LoadGameObjectFromAssetBundle(const std::string& name, ObjectCallback OnLoaded, Callback OnLoadFailed);
    static void LoadCarInGarage(const std::string& carName, ObjectCallback OnLoaded, Callback OnLoadFailed);
    static void LoadCarImage(const std::string& carName, ImageCallback OnCarImageLoaded, Callback OnLoadFailed);
    /// The object "<name>_Image".
    static void LoadGameObject(const std::string& name, ObjectCallback OnLoaded, Callback OnLoadFailed);
    /// Shows only an error.
    static void DownloadCar(const std::string& carName, Callback OnFailed);
    static void DownloadCar(const TextList& carNames, Callback OnFailed);
    static void StartDownloadingMap(MAPS map, Callback OnDownloadComplete);
    /// Brings the pack to the device, and leaves it unloaded.
    static Routine LoadSharedCarBundle(std::string bundleName);
    static void StartBackgroundDownloadingDLCCars();
    /// Stops whichever pack is on its way, even another request's.
    static void StopBackgroundDownloadingDLCCars();
    static void StopDownloads();

    /// Back to the start-up screen, after a few seconds.
    static void LoadIntro();
    /// Packs hold no shaders, so there is nothing to reconnect.
    static void ReconnectShaders() {}

    static bool IsCarDownloaded(const std::string& carName);
    static bool IsMapDownloaded(const std::string& mapName);

    /// Unloads every pack, then `ClearCache`.
    static void DeleteAssetBundleCache();
    static void ClearCache();

private:
    struct Flow;
    using Handler = std::shared_ptr<DownloadPopupHandler>;

    void onAwake() override;
    void onDestroy() override;
    void InitialiseAfterInternetConnection();

    static Task<bool> initialiseHandler();
    static Routine Initialise();
    static Routine Initialise(Handler handler, Callback OnInitialised);
    static Routine loadAssets(TextList names, Callback loaded, Callback failed);

    static Flow mapAndVehicleFlow(MAPS map, const std::string& vehicleName, const TextList& additionalVehicles,
                                  Callback OnDownloadComplete);
    static void fetchSizeThenDownload(const Flow& flow);
    static void fetchSize(const Flow& flow, SizeCallback received, Callback failed, Callback again);
    static void download(const Flow& flow, std::int64_t size);

    /// Whether the engine's pack handler is initialised, and the cars downloading behind the garage: they go with
    /// the engine, and a later one starts afresh.
    struct State : System {
        bool isInitialised = false;
        std::weak_ptr<content::BundlePackRequest> garageBackgroundDownloadRequest;
    };
    static State& state() { return engineSystem<State>(); }
};

} // namespace kb
