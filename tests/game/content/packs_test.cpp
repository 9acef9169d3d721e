/*
 * Exercises pack delivery by writing small archives to a test server, loading them through Facade
 * or the content handler, and checking what the player sees and what stays on the device. The
 * SmallPacks fixture sets up the server, manifest and package table first; a test then usually
 * calls initialise(), starts a load and steps time until a dialog, counter or cache state changes.
 * Results come back through shared members: car holds the name of the last template handed over,
 * while completions and failures count callbacks. Later tests turn to the popups, the map's
 * loading cover and widgets, the intro, and the deletion of outdated files after an app update.
 * Those last cases run once per row of a table of starting versions.
 */
#include "content_test.hpp"

#include "engine/render/texture.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "game/content/asset_bundle_ref_manager.hpp"
#include "game/content/bundles/bundle_reference.hpp"
#include "game/content/dialogs/download_popups.hpp"
#include "game/content/dialogs/popup_handlers.hpp"
#include "game/content/map_loading_panel.hpp"
#include "game/content/map_widgets.hpp"
#include "game/content/outdated_packs.hpp"
#include "game/content/pending_downloads.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "scenes/data/data.hpp"
#include "support/make_component.hpp"

namespace kb {
namespace {

namespace fs = std::filesystem;
using namespace ZivGameConstants;
using content::IRequest;
using ::testing::ElementsAre;

/// Two cars that share a pack, a map and an install-time pack.
class SmallPacks : public ContentTest {
protected:
    // The archives, manifest and package table are in place before the test body runs, but the
    // handler isn't started. That leaves a test free to change the setup, go offline or queue
    // loads before it calls initialise().
    SmallPacks() {
        for (const std::string name : {"red", "blue"}) writeCarPack(onServer(name), name);
        for (const char* name : {"car_common", "extras"}) Archive::write(onServer(name), {{"Notes.json", "{}"}});
        Archive::write(onServer("safari"),
                       {{"lessons/Safari_Level_1.json", Assets::text("lessons/School_Level_1.json")}});
        // Both cars name car_common as their dependency, so a test that fetches the two can tell
        // from a count of 1 that the shared pack came down once.
        serveManifest(R"({"red": ["car_common"], "blue": ["car_common"]})");
        // The table promises more than the archives hold: ghost is listed under blue, whose
        // archive has a single vehicle file, blue.json. That gives a name the handler knows but
        // can't load, as opposed to one it has never heard of.
        scenes::definePackages(Json::parse(R"({
            "CAR": {"location": "REMOTE", "packs": {"red": ["red", "red_Image"], "blue": ["blue", "ghost"]}},
            "SAFARI": {"location": "REMOTE", "packs": {"safari": ["Safari_Level_1"]}},
            "INSTALL_TIME": {"location": "REMOTE", "packs": {"extras": []}}})",
                                           "packages"));
        paceFor("red");
    }

    // The vehicle text is the same whatever the id, so a name such as "red" that comes back from a
    // load can't have been read from the file's contents.
    static void writeCarPack(const std::string& path, const std::string& id) {
        Archive::write(path, {{"vehicles/" + id + ".json", Assets::text("vehicles/hm_hbk_003.json")}});
    }
    // For tests that need the game's data objects in the active scene. The frames run before
    // returning, so the objects have had their first updates when the test goes on.
    void startData() {
        scenes::addDataObjects(SceneManager::active());
        runFrames();
    }

    // Stays empty until takeCar runs, so tests also use it to show that no car was handed back.
    std::string car;
    const Facade::ObjectCallback takeCar = [this](const Template& loaded) { car = loaded.name(); };
};

// Awaits a load in the background and stores its result. The task is taken by value, so it lives
// in the coroutine for as long as the wait lasts; result is a bare pointer, and what it points at
// must outlive the routine.
template <class T> Routine keep(Task<T> task, T* result) { *result = co_await task; }

// The queue doesn't follow the order of the request: red is asked for first but comes last, while
// car_common, which wasn't asked for, leads because red can't be used without it.
TEST_F(SmallPacks, DependenciesComeFirstThenPackagesByRank) {
    initialise();
    const TextList wanted{"red", "safari", "chapters"};
    EXPECT_THAT(*handler().GetBundlePriorityQueue(wanted, true),
                ElementsAre("car_common", "chapters", "safari", "red"));
    // Raising CAR moves red ahead of the two other packs, which keep their order between them. The
    // dependency still comes before it.
    handler().Config().SetHighPriority(*handler().GetBundlePackageConfig("CAR"));
    EXPECT_THAT(*handler().GetBundlePriorityQueue(wanted, true),
                ElementsAre("car_common", "red", "chapters", "safari"));
}

TEST_F(SmallPacks, ABatchOfCarsIsDownloadedAndTheFirstHandedBack) {
    initialise();
    EXPECT_FALSE(Facade::IsCarDownloaded("blue"));
    Facade::LoadCars({"red", "blue"}, takeCar, failed);
    ASSERT_TRUE(shows("DownloadCarPopup"));
    // An empty name means that no dialog is open, so this waits for the download's popup to close.
    ASSERT_TRUE(shows(""));
    EXPECT_EQ(car, "red");
    EXPECT_TRUE(Facade::IsCarDownloaded("blue"));
    EXPECT_EQ(server.downloadsOf("car_common"), 1);

    // No frame is run between this call and the check, so with the pack already loaded the picture
    // has to arrive within the call itself.
    Facade::LoadCarImage(
        "red", [&](std::shared_ptr<Texture>) { ++completions; }, failed);
    EXPECT_EQ(completions, 1);
    // Two ways to fail: ghost is in the package table but not in blue's archive, and nobody is in
    // no package at all. Each reports one failure, which makes 2.
    for (const char* missing : {"ghost", "nobody"}) Facade::LoadCarAsset(missing, takeCar, failed);
    runFrames(3);
    EXPECT_EQ(failures, 2);

    // Clearing the cache must undo both halves of a load, the pack stored on the device and the
    // template registered from it.
    Facade::DeleteAssetBundleCache();
    EXPECT_FALSE(Facade::IsCarDownloaded("blue"));
    EXPECT_FALSE(Template::find("CarsPrefab/red"));
}

TEST_F(SmallPacks, CancellingCarsStopsAtOnceThenStartsAgainOrGivesUp) {
    initialise();
    // The ten seconds are there to catch a download that runs on behind the question: its end
    // would change the dialog, which must still be asking.
    const auto cancel = [&] {
        ASSERT_TRUE(shows("DownloadCarPopup"));
        answer("Cancel");
        runSeconds(10);
        EXPECT_EQ(dialog(), "DownloadCancelPopup");
    };
    Facade::LoadCars({"red", "blue"}, takeCar, failed);
    cancel();
    // No takes the download up again. The second cancel() proves it, as it begins by waiting for
    // the download popup to return.
    answer("No");
    cancel();
    EXPECT_EQ(failures, 0);
    answer("Yes");
    // One failure for the whole batch, not one per car, and it arrives with the answer, before
    // another frame runs.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(car, "");
    EXPECT_EQ(dialog(), "");
}

TEST_F(SmallPacks, AForegroundCarStopsTheBackgroundDownload) {
    initialise();
    Facade::StartBackgroundDownloadingDLCCars();
    // The server counts a download when it is under way, not when it has arrived: red reaches 1
    // here and is still not on the device at the end of the test.
    ASSERT_TRUE(runUntil([&] { return server.downloadsOf("red") == 1; }));
    Facade::LoadCarInGarage("blue", takeCar, failed);
    runSeconds(10);
    EXPECT_EQ(car, "blue");
    EXPECT_FALSE(Facade::IsCarDownloaded("red"));
}

// Covers a request stopped halfway and one stopped before it was ever sent. In both cases the
// Send() that follows must not bring it back to life.
TEST_F(SmallPacks, AStopBeforeOrBetweenPacksEndsAsAborted) {
    initialise();
    const auto running = handler().LoadBundlePackRequest("CAR");
    running->Send();
    // Waits for the first pack to be in, so that the stop falls after car_common and before the
    // cars are done.
    ASSERT_TRUE(runUntil([] { return handler().IsBundleCached("car_common"); }));
    const auto unstarted = handler().LoadBundlePackRequest("SAFARI");
    for (const auto& request : {running, unstarted}) {
        request->Stop();
        request->Send();
        runSeconds(1);
        EXPECT_EQ(request->Status(), IRequest::State::ABORTED);
    }
    // CAR comes to three packs, red, blue and the car_common they share. One was in when the stop
    // came, hence 1/3.
    EXPECT_EQ(running->PackDownloadStatus(), "1/3");
    EXPECT_EQ(server.downloadsOf("safari"), 0);
}

// Follows reference counts through two loads of one pack. After both, red and car_common stand at
// 2; the calls to UnloadBundle below bring them down step by step.
TEST_F(SmallPacks, DirectLoadsShareOneDownloadAndCountTheirReferences) {
    const content::GameObjectBundleReference reference{"red", "RED"};
    std::shared_ptr<Template> first, second;
    // Both loads are started before the handler is, so they have to wait for it and then share a
    // single download.
    runDetached(keep(reference.LoadAssetFromBundle(), &first));
    runDetached(keep(handler().LoadAssetAsync<Template>("red"), &second));
    initialise();
    ASSERT_TRUE(runUntil([&] { return first && second; }));
    EXPECT_EQ(server.downloadsOf("red"), 1);

    // Takes red from 2 to 1, so its asset stays. Without unloadDependencies, car_common keeps its
    // count of 2.
    handler().UnloadBundle("red", {});
    EXPECT_TRUE(handler().IsAssetCached("red"));
    // Takes red to 0, which removes its template, and car_common from 2 to 1, which is why that
    // pack is still cached.
    handler().UnloadBundle("red", {.unloadDependencies = true});
    EXPECT_FALSE(Template::find("CarsPrefab/red"));
    EXPECT_TRUE(handler().IsBundleCached("car_common"));
    // Gives back the last reference to car_common, left over from the first unload, which didn't
    // touch dependencies.
    handler().UnloadBundle("car_common", {});
    EXPECT_FALSE(handler().IsBundleCached("car_common"));
}

TEST_F(SmallPacks, TheLocalAgentNeedsNoServer) {
    services.device().setOnline(false);
    // The server's folder serves as the local source, so the packs are read from disk while the
    // device is offline.
    handler().InitializeLocalDeliveryAgent(onServer(""));
    runFrames(3);
    Facade::LoadCarAsset("red", takeCar, failed);
    runSeconds(1);
    EXPECT_EQ(car, "red");
    // With its file gone, blue must end in a failure, since there is no network to fall back on.
    fs::remove(onServer("blue"));
    Facade::LoadCarAsset("blue", takeCar, failed);
    runSeconds(1);
    EXPECT_EQ(failures, 1);
}

TEST_F(SmallPacks, TheMapComesWithItsVehicle) {
    MapDownloadDataCache::SetData({.mapName = "safari", .source = "garage", .carName = "red"});
    Facade::DownloadMapAndVehicle(MAPS::SAFARI, "red", {}, completed);
    // No size is given here, so a waiting popup comes first and the download popup follows. The
    // next test passes a size and skips this step.
    EXPECT_EQ(dialog(), "MapDownloadWaitPopup");
    runSeconds(0.4);
    photographScreen(dialog());
    ASSERT_TRUE(shows("MapDownloadPopup"));
    answer("Cancel");
    EXPECT_EQ(dialog(), "MapDownloadCancelPopup");
    // Declining to cancel lets the download finish, and the detour must not make completed run
    // twice.
    answer("No");
    ASSERT_TRUE(shows(""));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Facade::IsMapDownloaded("SAFARI"));
    EXPECT_TRUE(Facade::IsCarDownloaded("red"));
    // The archive's lesson file is what makes this scene loadable, so the check shows the pack was
    // opened and not just stored.
    EXPECT_TRUE(SceneManager::canLoad("Safari_Level_1"));
}

TEST_F(SmallPacks, OnceTheSizeIsKnownTheMapAndItsVehiclesDownloadWithNoWait) {
    initialise();
    // The 1000 at the end is the size, already known to the caller, so the download popup is up as
    // soon as the call returns. The car and the list of further vehicles are fetched along with
    // the map.
    Facade::StartDownloadingMapAndVehicle(MAPS::SAFARI, "blue", {"red"}, completed, 1000);
    EXPECT_EQ(dialog(), "MapDownloadPopup");
    ASSERT_TRUE(shows(""));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Facade::IsMapDownloaded("SAFARI"));
    for (const char* vehicle : {"blue", "red"}) EXPECT_TRUE(Facade::IsCarDownloaded(vehicle)) << vehicle;
}

TEST_F(SmallPacks, OkRetriesTheInstallTimePackAndADialogWithNoSizeStillCloses) {
    initialise();
    // Just one fault is queued, so the first attempt fails and the retry goes through.
    server.misbehave(ServerFault::ServerError, 1);
    Facade::AttemptToStartDownloadingContent(completed, failed);
    ASSERT_TRUE(shows("DownloadErrorPopup"));
    answer("Ok");
    EXPECT_EQ(dialog(), "DownloadWallPopup");
    ASSERT_TRUE(shows(""));

    Facade::StartDownloadingContent("SAFARI", completed, failed, 0);
    EXPECT_EQ(dialog(), "DownloadWallPopup");
    ASSERT_TRUE(shows(""));
    EXPECT_EQ(completions, 2);
    // The one failure is from the first attempt: failed runs even though Ok then leads to success.
    // The two completions are that retry and the SAFARI download.
    EXPECT_EQ(failures, 1);
}

TEST_F(SmallPacks, TheFacadesQuietLoadsWaitForTheHandlerAndShowNoDialog) {
    bool ready = false;
    // The flag is passed as a parameter instead of being captured. Parameters are kept in the
    // coroutine's own frame, while captures would vanish with the temporary lambda as soon as this
    // statement ends.
    runDetached([](bool& flag) -> Routine {
        co_await Facade::WaitForInitialization();
        flag = true;
    }(ready));
    runSeconds(1);
    EXPECT_FALSE(ready);
    initialise();
    runFrames();
    EXPECT_TRUE(ready);

    Facade::LoadCarsAsync({"red", "blue"}, completed, failed);
    // completed runs once for the pair of cars, not once for each.
    ASSERT_TRUE(runUntil([&] { return completions == 1; }));
    EXPECT_EQ(dialog(), "");
    for (const char* name : {"red", "blue"}) EXPECT_TRUE(Facade::IsCarDownloaded(name)) << name;

    // A car's picture is no object, so asking for it as one fails once its pack is here.
    Facade::LoadGameObject("red", takeCar, failed);
    ASSERT_TRUE(runUntil([&] { return failures == 1; }));
    EXPECT_EQ(car, "");

    // A shared pack is fetched and let go again.
    runDetached(Facade::LoadSharedCarBundle("extras"));
    ASSERT_TRUE(runUntil([] { return handler().isBundleDownloaded("extras"); }));
    // Being downloaded and being cached are separate states: the file stays on the device, while
    // the loaded pack is released within the next two frames.
    runFrames(2);
    EXPECT_FALSE(handler().IsBundleCached("extras"));
}

// Runs both forms of DownloadCar, one name and a list. They fetch a car and its dependency to the
// device without creating a template for the caller, so car stays empty.
TEST_F(SmallPacks, CarsAndMapsDownloadWithoutHandingAnythingBack) {
    initialise();
    Facade::DownloadCar("red", failed);
    ASSERT_TRUE(runUntil([] { return Facade::IsCarDownloaded("red"); }));
    Facade::DownloadCar(TextList{"blue"}, failed);
    ASSERT_TRUE(runUntil([] { return Facade::IsCarDownloaded("blue"); }));
    EXPECT_EQ(server.downloadsOf("car_common"), 1);
    EXPECT_EQ(car, "") << "nothing is loaded into the game";
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(dialog(), "");

    EXPECT_FALSE(Facade::IsMapDownloaded("SAFARI"));
    Facade::StartDownloadingMap(MAPS::SAFARI, completed);
    ASSERT_TRUE(runUntil([&] { return completions == 1; }));
    EXPECT_TRUE(Facade::IsMapDownloaded("SAFARI"));
    EXPECT_EQ(dialog(), "");
}

// The garage's batch starts at the car on show, in its category's order, behind the car dialogs.
TEST_F(SmallPacks, TheGaragesBatchStartsAtItsCarAndReportsTheWallAroundIt) {
    startData();
    // Opened before the load begins, as the events of the download wall are read back at the end.
    links::analyticsReady.open();
    const std::string id = "hm_sed_001";
    writeCarPack(onServer(id), id);
    // The manifest and package table are set anew for a single car without dependencies. This has
    // to come before initialise(), when the handler takes them up.
    serveManifest(R"({"hm_sed_001": []})");
    scenes::definePackages(
        Json::parse(R"({"CAR": {"location": "REMOTE", "packs": {"hm_sed_001": ["hm_sed_001"]}}})", "packages"));
    initialise();
    Facade::LoadNextCarsInBatch(id, 1, takeCar, failed);
    ASSERT_TRUE(shows("DownloadCarPopup"));
    ASSERT_TRUE(shows(""));
    EXPECT_EQ(car, id);
    EXPECT_EQ(failures, 0);
    // Gathers the first parameter of the wall events in the order they were logged. A missing
    // parameter or one that isn't a string throws, which fails the test.
    std::vector<std::string> wall;
    for (const platform::LoggedEvent& event : services.analytics().events())
        if (event.name == "display_assets_download_wall")
            wall.push_back(std::get<std::string>(event.parameters.at(0).value));
    EXPECT_THAT(wall, ElementsAre("start", "completed"));
}

TEST_F(SmallPacks, TheHandlerAnswersForItsPackagesAndLetsThemGo) {
    initialise();
    using content::AssetDeliveryAgentTypes;
    EXPECT_EQ(handler().GetDeliveryAgentType("red"), AssetDeliveryAgentTypes::CONTENT_DELIVERY);
    // A name in no package isn't an error here: it gets the combined agent type as its answer.
    EXPECT_EQ(handler().GetDeliveryAgentType("nobody"), AssetDeliveryAgentTypes::COMBINE_DELIVERY);
    EXPECT_TRUE(handler().IsInAssetBundle("red"));
    EXPECT_FALSE(handler().IsInAssetBundle("nobody"));

    const std::string everything = handler().LoadAllBundlePackRequest()->PackDownloadStatus();
    // An empty list counts as cached, since nothing in it is missing. With red loaded, the list of
    // red and blue still says no, so one absent pack is enough.
    EXPECT_TRUE(handler().IsAssetPackCached(TextList{}));
    EXPECT_FALSE(handler().IsAssetPackCached(TextList{"red"}));
    Facade::LoadCarAsset("red", takeCar, failed);
    ASSERT_TRUE(runUntil([&] { return car == "red"; }));
    EXPECT_TRUE(handler().IsAssetPackCached(TextList{"red"}));
    EXPECT_FALSE(handler().IsAssetPackCached(TextList{"red", "blue"}));
    // The request for everything is built again after red and car_common have arrived. Its total
    // leaves them out, so the status text can't be the same as before.
    EXPECT_NE(handler().LoadAllBundlePackRequest()->PackDownloadStatus(), everything)
        << "packs on the device are left out";

    // The false keeps dependencies loaded, so red goes and car_common stays. The unknown package
    // name further down must simply have no effect.
    handler().UnloadAllBundles("CAR", false);
    EXPECT_FALSE(handler().IsBundleCached("red"));
    EXPECT_TRUE(handler().IsBundleCached("car_common")) << "its dependency stays";
    handler().UnloadAllBundles("no such package", true);

    // Goes further than unloading: the stored packs are deleted and the handler has to be
    // initialised again before use.
    handler().ClearAllCacheandData();
    EXPECT_FALSE(handler().IsInitialised());
    EXPECT_FALSE(handler().isBundleDownloaded("red"));
}

TEST_F(ContentTest, TheMapButtonShowsTheTitleAndInformationItIsGiven) {
    auto& button = make<DownloadMapButton>(
        [](DownloadMapButton& b) { b.titleText = b.object().addChild("Title").add<ui::Text>(); });
    button.SetTitle("Safari park");
    // infoText isn't bound yet, so this call has to get by without a label and leave the title
    // alone.
    button.SetInfo("Nothing to download");
    EXPECT_EQ(button.titleText->text(), "Safari park");
    button.infoText = button.object().addChild("Info").add<ui::Text>();
    button.SetInfo("120 MB");
    EXPECT_EQ(button.infoText->text(), "120 MB");
}

TEST_F(SmallPacks, ACarsOwnFileIsReadOnce) {
    writeCarPack(profile / "green", "green");
    const PackPtr pack = AssetBundleRefManager::getAssetBundle(profile / "green", 1);
    EXPECT_TRUE(AssetBundleRefManager::carImage("green"));
    fs::remove(profile / "green");
    // The file is already deleted, so getting the same pointer back proves that the pack came from
    // memory.
    EXPECT_EQ(AssetBundleRefManager::getAssetBundle(profile / "green", 1), pack);
    EXPECT_FALSE(AssetBundleRefManager::getAssetBundle(profile / "green", 2));
    // hasAssetBundle says yes for version 2 although getAssetBundle has just returned null for it.
    // A yes is therefore no promise that a pack can be had.
    EXPECT_TRUE(AssetBundleRefManager::hasAssetBundle(profile / "green", 2));

    // Neither a profile file that isn't a car nor a path that climbs out of the profile may be
    // taken for a car's pack.
    for (const char* name : {"preferences.db", "../green"}) {
        EXPECT_FALSE(AssetBundleRefManager::carImage(name));
        EXPECT_FALSE(AssetBundleRefManager::hasAssetBundle(profile / name, 1));
    }
    AssetBundleRefManager::UnloadAll();
    EXPECT_FALSE(AssetBundleRefManager::hasAssetBundle(profile / "green", 1));
    EXPECT_FALSE(Template::find("CarsPrefab/green"));

    // One file's pack is let go alone, and read again when next asked for.
    writeCarPack(profile / "green", "green");
    writeCarPack(profile / "blue", "blue");
    ASSERT_TRUE(AssetBundleRefManager::getAssetBundle(profile / "green", 1));
    ASSERT_TRUE(AssetBundleRefManager::getAssetBundle(profile / "blue", 1));
    AssetBundleRefManager::Unload(profile / "green", 1);
    // A version that was never loaded is ignored, and blue, loaded beside green, keeps its
    // template.
    AssetBundleRefManager::Unload(profile / "green", 7);
    EXPECT_FALSE(AssetBundleRefManager::hasAssetBundle(profile / "green", 1));
    EXPECT_FALSE(Template::find("CarsPrefab/green"));
    EXPECT_TRUE(Template::find("CarsPrefab/blue"));
    EXPECT_TRUE(AssetBundleRefManager::getAssetBundle(profile / "green", 1));
    // The packs are held by static functions, not by the fixture, so they are let go here before
    // the next test.
    AssetBundleRefManager::UnloadAll();
}

// The error dialog is opened by the handler itself, so closing its popups has to include that one.
TEST_F(ContentTest, ClosingADownloadsPopupsTakesDownItsErrorToo) {
    DownloadPopupHandler popups;
    popups.OnDownloadRequestFailed("no connection");
    ASSERT_TRUE(shows("DownloadErrorPopup"));
    popups.CloseAllPopups();
    EXPECT_TRUE(shows(""));
}

// The cover needs two things to close: its bar must have had time to fill, and TryDispose must
// have been called. An instant load closes between 2.8 and 3.2 seconds after Show; a load of 5
// seconds closes between 0.8 and 1.2 seconds after TryDispose.
TEST_F(ContentTest, TheMapsCoverStaysUntilItsBarIsFullAndTheMapHasLoaded) {
    for (const double loadSeconds : {0.0, 5.0}) {
        MapLoadingPanel& cover = MapLoadingPanel::Instance();
        // Subscribed anew in each pass. The total of 2 at the end shows that the first pass's
        // subscription doesn't fire again in the second.
        cover.onClosed.subscribeUnowned(completed);
        cover.Show(true, false, "Safari.Loading.Title", "Safari.Loading.Message1");
        runSeconds(loadSeconds);
        cover.TryDispose();
        runSeconds(loadSeconds == 0 ? 2.8 : 0.8);
        EXPECT_TRUE(MapLoadingPanel::isActive());
        photographScreen("MapLoadingPanel");
        runSeconds(0.4);
        EXPECT_FALSE(MapLoadingPanel::isActive());
    }
    EXPECT_EQ(completions, 2);
}

TEST_F(ContentTest, TheMapsWidgetsFollowThePackAndTheStore) {
    const ui::Node panel =
        ui::group("Maps").with<MapTogglePanel>().with<DownloadMapButtonGarage>().with<MapDownloader>();
    auto& toggle = panel.get<MapTogglePanel>();
    auto& notice = panel.get<DownloadMapButtonGarage>();
    notice.isNotification = true;
    panel.bind(notice.canvasGroup)
        .add({ui::primaryButton("Download", ui::plain("Download")).bind(toggle.downloadMapButton),
              ui::primaryButton("Drive", ui::plain("Drive")).bind(toggle.washingtonButton),
              ui::primaryButton("Garage", ui::plain("Garage")).bind(notice.downloadMapButton)});
    ui::screen(Object::create("Screen"), {panel});
    runFrames();
    EXPECT_THAT(shownTexts(), ElementsAre("Download", "Garage"));
    EXPECT_EQ(MapDownloader::instance.get(), &panel.get<MapDownloader>());
    // The map's screens download it: these buttons start nothing.
    for (const char* button : {"Download", "Garage"}) tapWidget(button);
    runSeconds(1);
    EXPECT_EQ(dialog(), "");

    Facade::IsSafariCached = true;
    // Setting the flag alone isn't relied on to change the buttons: the panel is switched off and
    // on again, and then shows Drive in place of Download.
    for (const bool active : {false, true}) panel.object().setActive(active);
    runFrames();
    EXPECT_THAT(shownTexts(), ElementsAre("Drive", "Garage"));
    // What a scene may bind to the toggle's other hooks changes nothing either.
    toggle.DownloadMap();
    toggle.OnDownloadComplete();
    toggle.UnlockNewMapCar("bus_1");
    toggle.LoadLA();
    toggle.LoadWashington();
    toggle.InitMapToggle();
    runSeconds(1);
    EXPECT_THAT(shownTexts(), ElementsAre("Drive", "Garage"));
    EXPECT_EQ(dialog(), "");
    // The mere presence of a scene called Store hides the garage's notice, by way of its alpha.
    SceneManager::create("Store");
    runFrames();
    EXPECT_EQ(notice.canvasGroup->alpha, 0);
}

// Checks at 3.9 and 4.1 seconds, so the delay is held to four seconds from both sides.
TEST_F(ContentTest, TheIntroFollowsAfterFourSeconds) {
    Facade::LoadIntro();
    runSeconds(3.9);
    EXPECT_FALSE(SceneManager::isLoaded("Intro"));
    runSeconds(0.2);
    EXPECT_TRUE(SceneManager::isLoaded("Intro"));
}

// One row of the table: the version the app is updated from, and the files expected to survive. An
// empty list means that nothing is deleted.
struct Update {
    float fromVersion;
    TextList filesLeft;
};

class OutdatedPacks : public SmallPacks, public ::testing::WithParamInterface<Update> {};

TEST_P(OutdatedPacks, AreDeletedBeforeDeliveryStarts) {
    // The bus appears twice, at the top of the profile and under Ziv, because an update from 7.5
    // deletes the first and keeps the second.
    const TextList files{"Android.bytes", "ZivCacheInfo",   "Ziv/chapters",   "Ziv/safari", "Ziv/car_common",
                         "hm_bus_004",    "Ziv/hm_bus_004", "preferences.db", "lock"};
    // Files that already exist are left as they are, so the profile's own data isn't overwritten
    // with the placeholder text.
    for (const std::string& file : files)
        if (!fs::exists(profile / file)) writeFileAtomically(profile / file, "old");
    handlerConfig().manifestLocation = content::Locations::CLIENT;
    startData();
    // These entries put the profile's own files, one of them by a roundabout path, among the car
    // names. The files must survive in every row, even where a car's file at the top of the
    // profile is deleted.
    for (const char* hostile : {"preferences.db", "lock", "Ziv/../preferences.db"})
        CarDynamicData::carDynamicData->DynamicCars.emplace_back()._CarName = hostile;
    currentAppVersion = GetParam().fromVersion;
    Facade::IsChaptersCached = true;
    Facade::IsSafariCached = true;

    findOfType<UpdateScenarioAssetBundleHandler>()->Init();
    runSeconds(1.5);
    // Coming from version 8 there is nothing to update, so delivery is ready within 1.5 seconds.
    // Older versions are still busy then and are ready a second later.
    EXPECT_EQ(Facade::IsInitialised(), GetParam().fromVersion == 8);
    runSeconds(1);
    EXPECT_TRUE(Facade::IsInitialised());

    TextList left = files;
    // Removing entries keeps the order of files, so filesLeft has to list its names in that same
    // order for the comparison to hold.
    std::erase_if(left, [&](const std::string& file) { return !fs::exists(profile / file); });
    EXPECT_EQ(left, GetParam().filesLeft.empty() ? files : GetParam().filesLeft);
    // The saved flags must agree with the disk. From 7.65, for example, chapters stays and its
    // flag with it, while safari loses both.
    EXPECT_EQ(Facade::IsChaptersCached.get(), fs::exists(inCache("chapters")));
    EXPECT_EQ(Facade::IsSafariCached.get(), fs::exists(inCache("safari")));
    EXPECT_EQ(currentAppVersion.get(), 8);
}

// Of the nine files, 7.5 keeps three and 7.65 keeps six, losing Android.bytes, ZivCacheInfo and
// Ziv/safari. Version 8 keeps all nine.
INSTANTIATE_TEST_SUITE_P(Versions, OutdatedPacks,
                         ::testing::Values(Update{7.5f, {"Ziv/hm_bus_004", "preferences.db", "lock"}},
                                           Update{7.65f,
                                                  {"Ziv/chapters", "Ziv/car_common", "hm_bus_004", "Ziv/hm_bus_004",
                                                   "preferences.db", "lock"}},
                                           Update{8, {}}));

} // namespace
} // namespace kb
