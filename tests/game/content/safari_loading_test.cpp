/*
 * Tests the way into the safari park, from the request to load it through the download and loading
 * panel to the scene itself, along with the ways it can fail. The fixture adds the data objects
 * and level services to the active scene and runs frames, after which tests set saved values, call
 * loadSafari() and wait for the panel, a dialog or a scene. Much of the outcome is read from saved
 * state that outlives a single call, such as the current car and the flag that the pack is cached.
 * The choice of vehicle is checked on its own, row by row from a table.
 */
#include "content_test.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/content/map_loading_panel.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/level_run_state.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "scenes/data/data.hpp"
#include "scenes/level/level_manager.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

class SafariLoading : public ContentTest {
protected:
    SafariLoading() {
        scenes::addDataObjects(SceneManager::active());
        scenes::addLevelServices(SceneManager::active());
        for (const char* scene : {"ChapterSelect", "HUD"}) SceneManager::define(scene, [](Scene&) {});
        runFrames();
    }

    // The usual way in, which may have to download the pack first. LevelDataManager::instance must
    // already exist, which the constructor sees to.
    static void loadSafari() { LevelDataManager::instance->LoadSafari("home_screen", LightMode::Day); }
    static bool panelUp() { return MapLoadingPanel::isActive(); }
    static bool downloadDoneShown() {
        const MapLoadingPanel& panel = MapLoadingPanel::Instance();
        // The check for an empty list comes first because all_of is true of nothing, and a panel
        // without notes would otherwise count as showing them.
        return !panel.hideableElements.empty() &&
               std::ranges::all_of(panel.hideableElements, [](const Ref<Object>& note) { return note->activeSelf(); });
    }
    /// Screen pixels, y up, from the bottom of the note that the download is done to the top of the park's own
    /// loading below it (its title, bar and percentage): negative where the note stands lower than any of them.
    static float doneNoteClearAbove() {
        const MapLoadingPanel& panel = MapLoadingPanel::Instance();
        const auto rectOf = [](const Object& part) { return part.require<ui::Element>().screenRect(); };
        // Both start at the far ends so that the first rectangle replaces them. With y pointing
        // up, a note whose bottom is at 300 over loading parts that reach 280 gives 20; a bottom
        // at 250 gives -30, an overlap or a note below.
        float noteBottom = kInfinity, loadingTop = -kInfinity;
        for (const Ref<Object>& note : panel.hideableElements) noteBottom = std::min(noteBottom, rectOf(*note).min.y);
        std::vector<const Object*> loading{&panel.titleText->object(), &panel.loadingBar->object()};
        for (const Ref<ui::Text>& percentage : panel.percentageTexts) loading.push_back(&percentage->object());
        for (const Object* part : loading) loadingTop = std::max(loadingTop, rectOf(*part).max.y);
        return noteBottom - loadingTop;
    }
};

// The saved values are given known contents first, so that any write made on the way to refusing
// the load would show up in the checks after it.
TEST_F(SafariLoading, OfflineWithoutThePassNothingChangesAndNothingIsFetched) {
    services.device().setOnline(false);
    kSafariMinimapOnboarding = 1;
    kZooFtueNotYetShown = 1;
    CurrentCar = "hm_sed_001";
    levelRunState().miniMapSource = "before";
    loadSafari();
    runSeconds(3);
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(dialog(), "");
    EXPECT_TRUE(kSafariMinimapOnboarding.exists());
    EXPECT_EQ(levelRunState().miniMapSource, "before");
    EXPECT_EQ(CurrentCar.get(), "hm_sed_001");
    EXPECT_FALSE(AssetBundleDownloadManager::IsSafariCached.get());
    EXPECT_EQ(server.downloadsOf("safari"), 0);
    EXPECT_EQ(runningKind().event, SPECIAL_EVENT_SUB_TYPE::NONE);
}

// The offline entry loads the park as though its pack were here: the first time, with the safari bus given.
TEST_F(SafariLoading, TheOfflineEntryLoadsTheParkWithoutAskingTheNetwork) {
    services.device().setOnline(false);
    // The park's scenes stand in for those of a pack that the device holds.
    for (const std::string& name : SafariMapLoader::GetScenes()) SceneManager::define(name, [](Scene&) {});
    SceneManager::define("Safari", [](Scene&) {});
    LevelDataManager::instance->loadSafariOffline("home_screen", LightMode::Day);
    runFrames();
    // The flag is set although nothing was downloaded: the offline entry takes the pack's presence
    // for granted, and the checks below confirm that the server wasn't asked.
    EXPECT_TRUE(AssetBundleDownloadManager::IsSafariCached.get());
    EXPECT_TRUE(isCarUnlocked(safariVehicle));
    EXPECT_TRUE(panelUp());
    runSeconds(3);
    EXPECT_EQ(gameMode, GameMode::Safari);
    EXPECT_EQ(server.downloadsOf("safari"), 0);
    EXPECT_EQ(dialog(), "");
}

// While the key exists, the lesson counts as dealt with. A mission leaves it in place; a free
// drive, with no event running, removes it during the call to loadSafari(), so the lesson can take
// place.
TEST_F(SafariLoading, ADriveRoundTheParkAfterAMissionThatSkippedItsMinimapLessonHasTheLessonAfterAll) {
    initialise();
    for (const SPECIAL_EVENT_SUB_TYPE running : {SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB, SPECIAL_EVENT_SUB_TYPE::NONE}) {
        SCOPED_TRACE(static_cast<int>(running));
        kSafariMinimapOnboarding = 1;
        kZooFtueNotYetShown = 1;
        SetRunningEvent(levelKind(running));
        loadSafari();
        EXPECT_EQ(kSafariMinimapOnboarding.exists(), running != SPECIAL_EVENT_SUB_TYPE::NONE);
        // The park is loaded to the end in both passes, so the second doesn't start on top of a
        // load still in progress.
        ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("Safari_MiniMap"); }, 30));
    }
    // The running event is shared by the whole program and would otherwise carry over into later
    // tests.
    ResetSpecialEventSubType();
}

TEST_F(SafariLoading, ADamagedPackClosesThePanelAndSaysSo) {
    initialise();
    // This sets just the flag. The pack itself is still on the server, so the archive altered
    // below is the one that gets loaded.
    AssetBundleDownloadManager::IsSafariCached = true;
    Archive::Entries entries = Archive::read(onServer("safari"));
    // One entry is replaced and the rest written back unchanged, so the negative number of jeeps
    // is the sole reason for the load to fail.
    entries["maps/Safari_Traffic.json"] = R"({"scene": "traffic", "park": "Safari", "jeeps": -2})";
    Archive::write(onServer("safari"), entries);
    loadSafari();
    ASSERT_TRUE(runUntil(panelUp, 2));
    ASSERT_TRUE(shows("LevelUnavailable", 20));
    EXPECT_FALSE(panelUp());
    // A load that is abandoned must leave the clock at normal speed, or the game behind the dialog
    // would not run as before.
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_FALSE(SceneManager::isLoaded("Safari"));
    Faults::take();
}

// Here the failure comes too late to stay put, as the scene the player left no longer exists. The
// way out is ChapterSelect, with the dialog shown on top of it.
TEST_F(SafariLoading, AParkThatFailsAfterTheOldSceneHasGoneGoesHome) {
    initialise();
    AssetBundleDownloadManager::IsSafariCached = true;
    loadSafari();
    ASSERT_TRUE(runUntil(panelUp, 2));
    // The pack is in: now the park itself can't be built.
    ASSERT_TRUE(runUntil([] { return SceneManager::canLoad("Safari"); }, 20));
    // Has to wait until the pack has made the scene loadable, so that this definition replaces the
    // pack's own and the wait above isn't met too early.
    SceneManager::define("Safari", [](Scene&) { throw std::runtime_error("broken park"); });
    ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }, 10));
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(dialog(), "LevelUnavailable");
    Faults::take();
}

TEST_F(SafariLoading, TheParkIsDrivenInTheCarTheTableChooses) {
    // The first three fields are the situation before the choice. driven is the car expected
    // afterwards, and cached is what CachedSafariVehicle should hold, empty where the choice
    // leaves it unset.
    const struct {
        const char* car;
        bool owned;
        bool testDriving;
        const char* driven;
        const char* cached;
    } cases[] = {
        // The default bus is one of the park's vehicles, and comes as it is.
        {defaultBus, true, false, defaultBus, defaultBus},
        {"hm_sed_001", true, false, "hm_sed_001", ""},
        {"hm_sed_001", false, false, safariVehicle, safariVehicle},
        {"hm_sed_001", false, true, safariVehicle, safariVehicle},
        {safariVehicle, true, true, safariVehicle, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(fmt::format("{} owned {} test driving {}", row.car, row.owned, row.testDriving));
        // Clears what earlier rows left behind. The third row, for example, unlocks the safari
        // bus, which would hide a failure to unlock it in the fourth.
        for (const char* car : {defaultBus, safariVehicle, "hm_sed_001"}) keys::carOwned(car) = false;
        CachedSafariVehicle.erase();
        CurrentCar = row.car;
        keys::carOwned(row.car) = row.owned;
        isTestDriving = row.testDriving;
        keys::testDriveCarSelected = row.testDriving;
        LevelDataManager::chooseSafariVehicle();
        EXPECT_EQ(CurrentCar.get(), row.driven);
        EXPECT_EQ(CachedSafariVehicle.get(), row.cached);
        // Compared through string_view so that the text is compared and not the two pointers.
        if (row.driven == std::string_view(safariVehicle)) {
            EXPECT_TRUE(isCarUnlocked(safariVehicle));
        }
        // A test drive ends when its car is swapped for the safari bus, as in the fourth row. The
        // last row is skipped, since its player is already in that bus.
        if (row.testDriving && row.car != std::string_view(safariVehicle)) {
            EXPECT_FALSE(isTestDriving);
            EXPECT_FALSE(keys::testDriveCarSelected.get());
        }
    }
}

TEST_F(SafariLoading, TheFirstVisitPutsThePlayerInTheSafariBusWhichIsAmongTheirOwnCarsFromThen) {
    initialise();
    CurrentCar = defaultBus;
    loadSafari();
    // Just downloaded, the park's loading panel still says so; a later visit's panel doesn't.
    ASSERT_TRUE(runUntil(panelUp, 60));
    EXPECT_TRUE(downloadDoneShown());
    // It reads as a step already done, above the park's own loading, not as the last word under a bar still filling.
    runFrames(2);
    EXPECT_GE(doneNoteClearAbove(), 0);
    ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("Safari"); }, 60));
    EXPECT_EQ(CurrentCar.get(), safariVehicle);
    EXPECT_EQ(CachedSafariVehicle.get(), safariVehicle);
    ASSERT_TRUE(CarDynamicData::isAvailable());
    CarDynamicData& cars = *CarDynamicData::carDynamicData;
    // The lists are rebuilt here so that they take in the bus given during the load.
    cars.UpdateCategoryLists();
    const CarList& own = cars.SortedCategoryCars[static_cast<std::size_t>(VehicleCategory::MY_CARS)]._SortedCarsList;
    EXPECT_TRUE(std::ranges::any_of(own, [](const auto& car) { return car._CarName == safariVehicle; }));

    // Waits for the first panel to go, so that the one found after the second load belongs to that
    // load.
    ASSERT_TRUE(runUntil([] { return !panelUp(); }, 30));
    loadSafari();
    ASSERT_TRUE(runUntil(panelUp, 10));
    EXPECT_FALSE(downloadDoneShown());
    // Still 1 after two visits: the second uses the pack already on the device, which is also why
    // its panel has no download to report.
    EXPECT_EQ(server.downloadsOf("safari"), 1);
}

} // namespace
} // namespace kb
