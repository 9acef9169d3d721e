#include "engine/animation/animator.hpp"
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_assets.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/tables.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/popups/garage_popups.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/garage/screen/category_buttons.hpp"
#include "game/garage/screen/garage_hud.hpp"
#include "game/garage/screen/garage_widgets.hpp"
#include "game/level/game_manager.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/rewards/vehicle/vehicle_reward_popups.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/cars.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/scenes.hpp"
#include "support/fingers.hpp"
#include "support/game_data_test.hpp"
#include "support/picture.hpp"

#include <set>

namespace kb {
namespace {

using namespace ZivGameConstants;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

/// How many pixels of the two pictures differ by more than `by` levels in a channel.
int pixelsApartBy(const Image& a, const Image& b, int by) {
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Pixel p = a.at(x, y), q = b.at(x, y);
            if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > by) ++apart;
        }
    return apart;
}

/// The whole game, at the home screen of a returning player.
class GarageTest : public PlatformTest {
protected:
    void SetUp() override {
        drawAfresh();
        // Run flags outlive a test when tests share a process.
        for (bool* origin :
             {&GarageFromChapterSelect, &GarageFromGameLose, &GaragefromActualGameplay, &GarageFromLevelEnd,
              &GarageFromAcademyLevelSelect, &GarageFromLevelSelect, &GarageFromPause, &GarageFromStore})
            *origin = false;
        ZivGDPRPopupShown = true;
        // The first visit's gift and invitation have been seen.
        SavedAt<int>{FTUEGarageRewardPopup::kKey} = 1;
        SavedAt<int>{FTUEMyCarCustomisationPopup::kKey} = 1;
        // The garage's offer pages have had their opening of this run.
        currentgarageIAPUpsellCount = garage_iap_counter;
        ZivConsentShown = 2;
        OnetimeLevelSelect = true;
        keys::chapterUnlocked(GameMode::School) = true;
        scenes::registerAll();
        SceneManager::load(scenes::kFirstScene);
        ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }));
    }

    static BaseGarage& garage() { return *BaseGarage::_inst; }

    void openGarage() {
        SceneManager::load(BaseGarage::kSceneName);
        ASSERT_TRUE(runUntil([] { return BaseGarage::_inst && BaseGarage::_inst->CurrentVisibleCar(); }, 5));
        runSeconds(1);
    }

    /// The category and the car on show.
    static std::pair<VehicleCategory, std::string> shown() {
        return {CurrentCarCategoryEnum(), links::carShownInGarage()};
    }

    void tapAndSettle(std::string_view button) {
        tapWidget(button);
        runSeconds(1.2);
    }

    /// Drive in a school lesson's garage, offline: the garage stays and says that the lesson needs the internet.
    void driveOfflineAfterALesson(void (BaseGarage::*drive)()) {
        gameMode = GameMode::School;
        openGarage();
        GarageFromLevelEnd = true;
        services.device().setOnline(false);
        (garage().*drive)();
        runSeconds(1);
        EXPECT_TRUE(SceneManager::isLoaded(BaseGarage::kSceneName));
        EXPECT_TRUE(garage().noInternelLevelPanel->activeInHierarchy());
    }

    static std::vector<std::pair<VehicleCategory, std::string>> carsOf(VehicleCategory category) {
        std::vector<std::pair<VehicleCategory, std::string>> cars;
        for (const _DynamicCarProperties& car :
             CarDynamicData::carDynamicData->SortedCategoryCars[static_cast<std::size_t>(category)]._SortedCarsList)
            cars.emplace_back(category, car._CarName);
        return cars;
    }

    static const std::vector<VehicleCategory>& tabOrder() { return CarCategoryOrder::Instance()->CategoryOrder; }
};

TEST_F(GarageTest, OpensOnTheSchoolBusAmongThePlayersOwnCarsOrOnTheCarThatARewardAsksFor) {
    UnlockCar("vk_bus_001");
    CurrentCar = "vk_bus_001";
    openGarage();
    EXPECT_EQ(shown(), std::pair(VehicleCategory::MY_CARS, std::string(defaultBus)));
    EXPECT_THAT(shownTexts(), Contains("Sunny School Bus"));
    EXPECT_THAT(shownTexts(), Contains("MY VEHICLES"));
    EXPECT_THAT(shownTexts(), Not(Contains(defaultBus)));

    SceneManager::load("ChapterSelect");
    runSeconds(1);
    // As a reward's drive button sets it: the car current and the garage pointed at it.
    BaseGarage::SwitchToLastVisitedCar = true;
    CurrentCar = "hm_spt_021";
    pointTheGarageAt("hm_spt_021");
    openGarage();
    EXPECT_EQ(shown(), std::pair(VehicleCategory::SPORTS, std::string("hm_spt_021")));
    EXPECT_FALSE(BaseGarage::SwitchToLastVisitedCar);

    // Left by a way that comes back (the combo's list from the grand prize's button): back at the car last shown,
    // not at the player's current one.
    tapAndSettle("Next");
    const auto browsed = shown();
    ASSERT_NE(browsed.second, CurrentCar.get());
    BaseGarage::SwitchToLastVisitedCar = true;
    SceneManager::load("ChapterSelect");
    runSeconds(1);
    openGarage();
    EXPECT_EQ(shown(), browsed);
}

TEST_F(GarageTest, NextWalksEveryCarOfEveryCategoryInOrderAndPreviousLeadsBackToThePlayersOwn) {
    openGarage();
    std::vector<std::pair<VehicleCategory, std::string>> expected = carsOf(VehicleCategory::MY_CARS);
    for (const VehicleCategory category : tabOrder()) std::ranges::copy(carsOf(category), std::back_inserter(expected));

    std::vector<std::pair<VehicleCategory, std::string>> walked{shown()};
    while (ui::isVisible(*garage().NextButton) && walked.size() <= expected.size()) {
        tapAndSettle("Next");
        walked.push_back(shown());
    }
    EXPECT_THAT(walked, ElementsAreArray(expected));

    SceneManager::load("ChapterSelect");
    runSeconds(1);
    openGarage();
    tapAndSettle("Next");
    EXPECT_EQ(shown(), carsOf(tabOrder().front()).front());
    tapAndSettle("Previous");
    EXPECT_EQ(shown(), std::pair(VehicleCategory::MY_CARS, std::string(defaultBus)));
    EXPECT_THROW(tapWidget("Previous"), std::exception) << "the first of the player's own cars has nothing before it";
}

// A car's meshes take the main thread some 11 to 20 ms to make: the garage has those of the cars beside the one on show
// made before a tap on Next or Previous shows them, and keeps the one on show for the tap that brings it back.
TEST_F(GarageTest, TheCarsBesideTheOneOnShowAreMadeBeforeATapShowsThem) {
    openGarage();
    tapAndSettle("Category_0");
    const auto bodyOf = [](Object& car) { return std::weak_ptr<const Mesh>(car.require<Cars>().body->mesh()); };
    const std::vector<std::pair<VehicleCategory, std::string>> cars = carsOf(tabOrder().front());
    const auto at = std::ranges::find(cars, shown());
    ASSERT_TRUE(at != cars.end() && at + 2 < cars.end()) << "the first tab's cars go on past its first";

    Object& copy = Template::load("CarsPrefab/" + (at + 1)->second).instantiate();
    const std::weak_ptr<const Mesh> next = bodyOf(copy);
    copy.destroyNow();
    runFrames();
    EXPECT_FALSE(next.expired()) << "the garage holds the next car's meshes while the first is on show";
    const std::weak_ptr<const Mesh> first = bodyOf(*garage().CurrentVisibleCar());

    tapAndSettle("Next");
    ASSERT_EQ(shown(), *(at + 1));
    EXPECT_EQ(bodyOf(*garage().CurrentVisibleCar()).lock(), next.lock()) << "the tap showed the meshes made ahead";
    EXPECT_FALSE(first.expired()) << "the car before is kept for Previous";
    tapAndSettle("Next");
    runFrames();
    EXPECT_TRUE(first.expired()) << "two cars back, it is let go of";
    tapAndSettle("Previous");
    tapAndSettle("Previous");
    EXPECT_EQ(shown(), *at);

    // Past the list's first car, Previous goes on to the player's own, at the school bus: made ahead as well.
    Object& bus = Template::load("CarsPrefab/" + std::string(defaultBus)).instantiate();
    const std::weak_ptr<const Mesh> busBody = bodyOf(bus);
    bus.destroyNow();
    runFrames();
    EXPECT_FALSE(busBody.expired()) << "the car of the category before is held too";
    tapAndSettle("Previous");
    ASSERT_EQ(shown(), std::pair(VehicleCategory::MY_CARS, std::string(defaultBus)));
    EXPECT_EQ(bodyOf(*garage().CurrentVisibleCar()).lock(), busBody.lock());

    SceneManager::load("ChapterSelect");
    runSeconds(1);
    EXPECT_TRUE(next.expired()) << "the garage's held cars go with it";
}

// Where frames are drawn, the home draws the hall a while after it comes, with stand-ins of its pictures and where
// nobody sees it, and takes it away again: the garage's first frame then finds the hall's programs made, which it would
// make itself otherwise, none is made at the home that the garage does not draw with, nothing of it stays, and the
// garage's first picture is the same.
TEST_F(GarageTest, TheHomeDrawsTheHallAheadSoThatTheGaragesFirstFrameFindsItsProgramsMade) {
    Screen::setSize({1280, 720});
    struct Opening {
        std::uint64_t linkedAtHome, linkedInItsFirstFrame;
        std::size_t renderersBefore, renderersAfter;
        Image first;
    };
    const auto renderers = [] { return findAllOfType<MeshRenderer>(Search::IncludeInactive).size(); };
    const auto open = [&](bool framesDrawn) {
        display::setEveryFrameDrawn(framesDrawn);
        SceneManager::load("ChapterSelect");
        EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }));
        // What earlier openings made goes before the home's first frame.
        dropCompiledShaders();
        takePicture();
        const std::uint64_t atHome = gl::programsLinked();
        const std::size_t renderersBefore = renderers();
        runSeconds(3);
        const std::size_t renderersAfter = renderers();
        display::setEveryFrameDrawn(false);
        const std::uint64_t before = gl::programsLinked();
        SceneManager::load(BaseGarage::kSceneName);
        EXPECT_TRUE(runUntil([] { return BaseGarage::_inst && BaseGarage::_inst->CurrentVisibleCar(); }, 5));
        Image first = takePicture();
        return Opening{before - atHome, gl::programsLinked() - before, renderersBefore, renderersAfter,
                       std::move(first)};
    };
    const Opening cold = open(false), ahead = open(true);
    EXPECT_EQ(cold.linkedAtHome, 0u) << "drawn ahead where no frame is drawn";
    // The floor's, the wall's, the trim's, the turntable's, the windows' and the sign's, in the light each takes.
    EXPECT_GE(ahead.linkedAtHome, 6u);
    EXPECT_EQ(ahead.linkedInItsFirstFrame + ahead.linkedAtHome, cold.linkedInItsFirstFrame)
        << "a program made at the home that the garage's first frame does not draw with";
    EXPECT_EQ(ahead.renderersAfter, ahead.renderersBefore) << "the hall drawn ahead left something at the home";
    ASSERT_EQ(ahead.first.width(), cold.first.width());
    EXPECT_EQ(pixelsApartBy(ahead.first, cold.first, 2), 0);
}

// Over the hall, whose camera eases in every frame as the cars are browsed, the screen's panels and buttons stand
// still: they are sent as pictures of themselves rather than as their many shapes, and show what drawing them afresh
// shows, a rounding apart where layers blend in the picture first, the next car's name and prices too once it is shown.
TEST_F(GarageTest, ItsStillPanelsAreSentAsPicturesThatShowWhatTheyHold) {
    Screen::setSize({1280, 720});
    openGarage();
    const auto compared = [](const char* what) {
        SCOPED_TRACE(what);
        const PicturesAndAfresh both = picturesAndAfresh("garage");
        EXPECT_LT(both.kept * 3, both.fresh)
            << both.kept << " triangles from the pictures, " << both.fresh << " afresh";
        EXPECT_LE(largestDifference(both.fromPictures, both.afresh), 4);
    };
    compared("as it opened");
    const std::string first = links::carShownInGarage();
    tapAndSettle("Next");
    ASSERT_NE(links::carShownInGarage(), first);
    compared("on the next car");
}

// A tap on Next eases the camera to the next car by a share of what is left in each frame, the rig's place, the lens
// and the framing's distance and height alike; under a fraction of a pixel from where they go they land, and the hall
// and the car stand still under the panels. From the third drawing the hall is shown from its picture, to the pixel as
// drawn afresh, until a tap moves the camera again.
TEST_F(GarageTest, ItsCameraLandsOnTheNextCarAndTheHallThatStandsIsShownFromItsPictureUntilATap) {
    Screen::setSize({1280, 720});
    openGarage();
    const auto stands = [this] {
        Camera& lens = *Camera::main();
        const Pose was = lens.object().pose();
        const float fieldWas = lens.fieldOfView;
        runFrames();
        const Pose now = lens.object().pose();
        return now.position == was.position && now.rotation == was.rotation && lens.fieldOfView == fieldWas;
    };
    const std::string first = links::carShownInGarage();
    tapWidget("Next");
    ASSERT_NE(links::carShownInGarage(), first);
    EXPECT_FALSE(stands()) << "the camera eases to the next car";
    // Frames from the tap until the camera has stood for a second.
    int frames = 0, standing = 0;
    constexpr int kSecond = 30, kMostFrames = 15 * kSecond;
    while (standing < kSecond && frames < kMostFrames) {
        standing = stands() ? standing + 1 : 0;
        ++frames;
    }
    EXPECT_LT(frames, kMostFrames) << "the camera still eases " << kMostFrames / kSecond << " s after the tap";

    const auto worldDrawn = [] { return renderStats().triangles > renderStats().overlayTriangles; };
    // The first drawing in a while rehearses the shaders that the hall may want, which a still picture waits for.
    photographScreen("garage_standing");
    for (const bool drawn : {true, true, false}) {
        runFrames();
        photographScreen("garage_still");
        EXPECT_EQ(worldDrawn(), drawn);
        EXPECT_EQ(stillWorldShown() != nullptr, !drawn);
    }
    const Image kept = photographScreen("garage_still_kept");
    ASSERT_FALSE(worldDrawn());
    Camera::main()->keepsStillPicture = false;
    const Image afresh = photographScreen("garage_still_afresh");
    Camera::main()->keepsStillPicture = true;
    EXPECT_TRUE(worldDrawn());
    EXPECT_EQ(largestDifference(kept, afresh), 0);

    tapWidget("Previous");
    ASSERT_EQ(links::carShownInGarage(), first);
    photographScreen("garage_after_a_tap");
    EXPECT_TRUE(worldDrawn()) << "a tap draws the hall again";
    EXPECT_EQ(stillWorldShown(), nullptr);
}

TEST_F(GarageTest, EachTabShowsTheFirstCarOfItsCategoryAndTheStripsArrowsStepBetweenThem) {
    openGarage();
    for (std::size_t i = 0; i < tabOrder().size(); ++i) {
        tapAndSettle("Category_" + std::to_string(i));
        EXPECT_EQ(shown(), carsOf(tabOrder()[i]).front()) << nameOf(tabOrder()[i]);
        EXPECT_THAT(shownTexts(), Contains(Localisation::text(CategoryButton::labelKeyOf(tabOrder()[i]))));
    }
    tapAndSettle("StripPrevious");
    EXPECT_EQ(shown(), carsOf(tabOrder()[tabOrder().size() - 2]).front());
    for (std::size_t i = tabOrder().size() - 2; i-- > 0;) tapAndSettle("Category_" + std::to_string(i));
    tapAndSettle("Category_MY_CARS");
    EXPECT_EQ(shown(), std::pair(VehicleCategory::MY_CARS, std::string(defaultBus)));
    tapAndSettle("StripNext");
    EXPECT_EQ(shown(), carsOf(tabOrder().front()).front());
}

TEST_F(GarageTest, DriveMakesTheCarOnShowTheOneThatTheLessonsSpawn) {
    UnlockCar("vk_bus_001");
    openGarage();
    GarageFromChapterSelect = true;
    // The latest car comes first, and the school bus after it.
    tapAndSettle("Previous");
    ASSERT_EQ(shown(), std::pair(VehicleCategory::MY_CARS, std::string("vk_bus_001")));
    tapWidget("Drive");
    runSeconds(1);
    EXPECT_EQ(CurrentCar.get(), "vk_bus_001");
    EXPECT_EQ(CachedCityVehicle.get(), "vk_bus_001");
    EXPECT_EQ(LastupdatedBus.get(), "vk_bus_001");
    EXPECT_TRUE(SceneManager::isLoaded("ChapterSelect"));
    EXPECT_FALSE(GarageFromChapterSelect);
    EXPECT_THAT(loggedEvents("car_select"), Contains(testing::HasSubstr("car_name=vk_bus_001")));
}

/// Where the garage leads from each screen that opened it.
struct ExitCase {
    const char* name;
    bool* origin;
    bool drive;
    /// School lessons open, of 30.
    int open;
    const char* scene;
    int lesson = 0;
};

void PrintTo(const ExitCase& exit, std::ostream* out) { *out << exit.name; }

class GarageExitTest : public GarageTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(GarageExitTest, LeadsWhereTheScreenThatOpenedItSays) {
    const ExitCase& exit = GetParam();
    gameMode = GameMode::School;
    for (int level = 2; level <= exit.open; ++level) keys::levelUnlocked(GameMode::School, level) = true;
    openGarage();
    if (exit.origin) *exit.origin = true;
    exit.drive ? garage().SelectCar() : garage().BackToChapterSelectButton();
    ASSERT_TRUE(runUntil([&] { return SceneManager::isLoaded(exit.scene); }, 5)) << exit.scene;
    if (exit.lesson) {
        EXPECT_EQ(currentLevelNo, exit.lesson);
    }
    if (exit.origin) {
        EXPECT_FALSE(*exit.origin);
    }
    EXPECT_FALSE(GarageFromLevelEnd);
}

INSTANTIATE_TEST_SUITE_P(Each, GarageExitTest,
                         testing::Values(ExitCase{"HomeDrive", &GarageFromChapterSelect, true, 7, "ChapterSelect"},
                                         ExitCase{"HomeBack", &GarageFromChapterSelect, false, 7, "ChapterSelect"},
                                         ExitCase{"LevelEndDrive", &GarageFromLevelEnd, true, 7, "School_Level_7", 7},
                                         ExitCase{"LevelEndBack", &GarageFromLevelEnd, false, 7, "LevelSelect"},
                                         ExitCase{"LevelEndDriveWithEveryLessonOpen", &GarageFromLevelEnd, true, 31,
                                                  "LevelSelect"},
                                         ExitCase{"LostDrive", &GarageFromGameLose, true, 4, "School_Level_4", 4},
                                         ExitCase{"LostBack", &GarageFromGameLose, false, 4, "School_Level_4", 4},
                                         ExitCase{"PauseDrive", &GarageFromPause, true, 5, "School_Level_5", 5},
                                         ExitCase{"PauseBack", &GarageFromPause, false, 5, "ChapterSelect"},
                                         ExitCase{"LevelListDrive", &GarageFromLevelSelect, true, 5, "LevelSelect"},
                                         ExitCase{"LevelListBack", &GarageFromLevelSelect, false, 5, "LevelSelect"},
                                         ExitCase{"StoreBack", &GarageFromStore, false, 5, "ChapterSelect"},
                                         ExitCase{"NowhereDrive", nullptr, true, 5, "ChapterSelect"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarageTest, DriveWithATestDriveCarLendsItAndKeepsThePlayersOwnCarToGoBackTo) {
    UnlockCar("vk_bus_001");
    openGarage();
    GarageFromChapterSelect = true;
    AllAccessPassOwned = true;
    const std::string own = CurrentCar;
    tapAndSettle("Previous");
    ASSERT_EQ(links::carShownInGarage(), "vk_bus_001");
    garage().SelectCarTestDrive();
    EXPECT_TRUE(isTestDriving && isTestDriveCarFromGarage);
    EXPECT_EQ(CurrentCar.get(), "vk_bus_001");
    EXPECT_EQ(oldCarName, own);
    EXPECT_EQ(store::read<std::string>(KEY_CARBEFORETESTDRIVE, ""), own);
    EXPECT_TRUE(keys::testDriveCarSelected && keys::testDriveUnlocked("vk_bus_001"));
    EXPECT_EQ(BaseGarageUIManager::instance->SelectCurrentCar->getInChildren<ui::Text>(Search::IncludeInactive)->text(),
              Localisation::text("Garage.Driving.Button"));
    const std::string report = lastLoggedEvent("car_select");
    EXPECT_THAT(report, HasSubstr("car_name=vk_bus_001"));
    EXPECT_THAT(report, HasSubstr("source=Garage"));
    EXPECT_THAT(report, Not(HasSubstr("unlock_type"))) << "a lent car is not the pass's";
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }, 5));

    // A second test drive still goes back to the player's own car.
    openGarage();
    garage().SelectCarTestDrive();
    EXPECT_EQ(oldCarName, own);
    EXPECT_EQ(store::read<std::string>(KEY_CARBEFORETESTDRIVE, ""), own);
}

/// Where drive with a test-drive car leads in the school chapter, by the screen that opened the garage.
struct TestDriveExit {
    const char* name;
    bool* origin;
    /// The lesson last played.
    int lesson;
    const char* scene;
};

void PrintTo(const TestDriveExit& exit, std::ostream* out) { *out << exit.name; }

class GarageTestDriveExitTest : public GarageTest, public testing::WithParamInterface<TestDriveExit> {};

TEST_P(GarageTestDriveExitTest, LeadsToTheLessonLastPlayedOrWhereTheOpeningScreenSays) {
    const TestDriveExit& exit = GetParam();
    gameMode = GameMode::School;
    GameManager::lastLevel().thisLevelNumber = exit.lesson;
    GameManager::lastLevel().nextLevelNumber = exit.lesson + 1;
    openGarage();
    if (exit.origin) *exit.origin = true;
    garage().SelectCarTestDrive();
    ASSERT_TRUE(runUntil([&] { return SceneManager::isLoaded(exit.scene); }, 5)) << exit.scene;
    if (exit.origin) {
        EXPECT_FALSE(*exit.origin);
    }
    // The home screen gives a lent car back as it starts.
    EXPECT_EQ(isTestDriving, exit.origin != nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Each, GarageTestDriveExitTest,
    testing::Values(TestDriveExit{"LevelEnd", &GarageFromLevelEnd, 5, "School_Level_5"},
                    TestDriveExit{"LevelEndOfTheLastLesson", &GarageFromLevelEnd, 30, "LevelSelect"},
                    TestDriveExit{"Pause", &GarageFromPause, 3, "School_Level_3"},
                    TestDriveExit{"LevelList", &GarageFromLevelSelect, 3, "LevelSelect"},
                    TestDriveExit{"Academy", &GarageFromAcademyLevelSelect, 3, "DrivingRulesLevelSelect"},
                    TestDriveExit{"Elsewhere", nullptr, 3, "ChapterSelect"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarageTest, OfflineAfterALessonATestDriveStaysInTheGarageAndSaysSo) {
    GameManager::lastLevel().thisLevelNumber = 6;
    GameManager::lastLevel().nextLevelNumber = 7;
    driveOfflineAfterALesson(&BaseGarage::SelectCarTestDrive);
    EXPECT_TRUE(GarageFromLevelEnd) << "kept for the next try";
}

TEST_F(GarageTest, OfflinePastTheGraceLessonsTheGarageSaysSoAndStays) {
    for (int level = 2; level <= 6; ++level) keys::levelUnlocked(GameMode::School, level) = true;
    driveOfflineAfterALesson(&BaseGarage::SelectCar);
    EXPECT_EQ(GAHelper::currentEvent, "garage_graceplay_offline_popup");

    garage().noInternelLevelPanel->setActive(false);
    services.device().setOnline(true);
    garage().SelectCar();
    EXPECT_EQ(GAHelper::currentEvent, "garage_graceplay_online_post_popup");
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("School_Level_6"); }, 5));
}

TEST_F(GarageTest, AShuffleReordersTheShownListAndShowsItsNewFirstCar) {
    openGarage();
    garage().SetCarCategory("SPORTS");
    runSeconds(1);
    const CarList& list = garage().LocalGarageOrder();
    ASSERT_GT(list.size(), 1u);
    TextList before;
    for (const _DynamicCarProperties& car : list) before.push_back(car._CarName);
    garage().ShuffleCarsInCurrentCategory();
    runSeconds(1);
    EXPECT_EQ(Last_Current_Index, 0);
    EXPECT_THAT(garage().debugShuffledCarNames, testing::UnorderedElementsAreArray(before));
    EXPECT_EQ(garage().debugShuffledCarNames.front(), list.front()._CarName);
    EXPECT_EQ(links::carShownInGarage(), list.front()._CarName);
}

TEST_F(GarageTest, TheCatalogueHelpersStepOverEmptyCategoriesAndSeeWhatIsOwned) {
    openGarage();
    const auto& lists = CarDynamicData::carDynamicData->SortedCategoryCars;
    const auto hasCars = [&](int number) { return !lists[static_cast<std::size_t>(number)]._SortedCarsList.empty(); };
    const int count = static_cast<int>(VehicleCategory::FREE) + 1;
    for (int from = 0; from < count; ++from) {
        const std::string name(nameOf(static_cast<VehicleCategory>(from)));
        SCOPED_TRACE(name);
        for (const int step : {1, -1}) {
            const int found = static_cast<int>(step > 0 ? BaseGarage::GetNextCategoryNumber(name)
                                                        : BaseGarage::GetPrevCategoryNumber(name));
            EXPECT_TRUE(hasCars(found));
            for (int between = (from + step + count) % count; between != found;
                 between = (between + step + count) % count)
                EXPECT_FALSE(hasCars(between)) << "passed over " << between;
        }
    }
    EXPECT_EQ(BaseGarage::GetNextCategoryNumber("no such"), BaseGarage::GetNextCategoryNumber("BUS"));

    EXPECT_FALSE(BaseGarage::CheckForDriveEmAll());
    for (const _DynamicCarProperties& car : CarDynamicData::carDynamicData->DynamicCars) UnlockCar(car._CarName);
    EXPECT_TRUE(BaseGarage::CheckForDriveEmAll());

    WinCars.clear();
    BaseGarage::UpdateWinCars();
    EXPECT_EQ(WinCars, CarDynamicData::carDynamicData->GetWinCars(false));
    EXPECT_FALSE(WinCars.empty());

    garage().CurrentListSize = 0;
    garage().ReLoadLocalGarage();
    EXPECT_EQ(garage().CurrentListSize, static_cast<int>(CarDynamicData::carDynamicData->DynamicCars.size()));
    runSeconds(0.5);
    EXPECT_EQ(garage().currentType._CarName, CurrentCar.get());
}

TEST_F(GarageTest, TheInvitationsPoliceDecalButtonShowsThatRowOnTheSchoolBus) {
    UnlockCar("vk_bus_001");
    CurrentCar = "vk_bus_001";
    SavedAt<int>{FTUEMyCarCustomisationPopup::kKey} = 0; // a first visit
    openGarage();
    auto* invitation = findOfType<FTUEMyCarCustomisationPopup>(Search::IncludeInactive);
    ASSERT_TRUE(invitation);
    invitation->OnPoliceDecalOptionClicked();
    runSeconds(2);
    EXPECT_THAT(lastLoggedEvent("ftue_my_car_customisation"),
                testing::AllOf(HasSubstr("action=tap"), HasSubstr("button_name=police_decals")));
    EXPECT_EQ(CurrentCar.get(), std::string(defaultBus));
    EXPECT_FALSE(BaseGarageUIManager::instance->CarCategoryScrollPanel->activeInHierarchy());
}

TEST_F(GarageTest, WithNoCarAtTheShownIndexDriveDoesNothing) {
    openGarage();
    GarageFromChapterSelect = true;
    const std::string before = CurrentCar;
    Last_Current_Index = 40;
    garage().SelectCar();
    runSeconds(1);
    EXPECT_EQ(CurrentCar.get(), before);
    EXPECT_TRUE(SceneManager::isLoaded(BaseGarage::kSceneName));
}

TEST_F(GarageTest, TheNeonDimsTheHallsLightsAndTheSwitchChangesItsLook) {
    openGarage();
    Object& lights = *findObject("Lights");
    const Light& key = lights.findChild("Key")->require<Light>();
    const float bright = key.intensity;
    lights.require<Animator>().setBool("isLightOn", false);
    runSeconds(1);
    EXPECT_LT(key.intensity, bright / 2);
    lights.require<Animator>().setBool("isLightOn", true);
    runSeconds(1);
    EXPECT_FLOAT_EQ(key.intensity, bright);

    const Material& floor = *findObject("Showroom")->require<MeshRenderer>().materials.front();
    const Color darkFloor = floor.color;
    tapWidget("ThemeSwitch");
    runSeconds(1);
    EXPECT_FALSE(store::read("AppTheme", true));
    EXPECT_NE(floor.color, darkFloor);
}

TEST_F(GarageTest, TheHallsShellTakesTheKeyLightsShadowButCastsNoneOnlyWhatStandsInTheHallDoes) {
    // The hall's floor, wall, ceiling and lamp cans in the shadow's map laid thin dark streaks across the floor, the
    // wall's panels and the car, where nothing that stands in the hall casts one.
    openGarage();
    Object& hall = *findObject("Showroom");
    EXPECT_FALSE(hall.require<MeshRenderer>().castShadows);
    const MeshRenderer& floor = hall.findChild("Floor")->require<MeshRenderer>();
    EXPECT_FALSE(floor.castShadows);
    EXPECT_TRUE(floor.receiveShadows);
    EXPECT_FALSE(hall.findChild("FloorBetweenTheShadows")->require<MeshRenderer>().castShadows);
    EXPECT_TRUE(hall.findChild("Furniture")->require<MeshRenderer>().castShadows);
}

// The turntable's top fills much of the screen under the car, and a look-up in the shadow's map cost each of its pixels
// two reads; only the car casts on it, so only the pieces where the car's shadow may fall take the look-up. Through
// cars of several sizes, the school bus and the cars after it: the top is the same as one that takes it all over, and
// most of it takes none. The top is in rings of faces of under a metre, which take the lamps' pools at their corners,
// and no more: each edge between two faces costs the rasteriser the blocks along it shaded twice.
TEST_F(GarageTest, TheTurntablesTopTakesTheShadowOnlyWhereTheCarOnItMayCastOne) {
    Screen::setSize({1280, 720});
    openGarage();
    Object& stage = *findObject("Showroom")->findChild("Stage");
    const MeshRenderer& shadowed = stage.findChild("ShadowedTop")->require<MeshRenderer>();
    MeshRenderer& clear = stage.findChild("ClearTop")->require<MeshRenderer>();
    ASSERT_FALSE(clear.receiveShadows);
    Camera::main()->keepsStillPicture = false;
    const auto triangles = [](const MeshRenderer& cells) {
        return cells.activeAndEnabled() ? cells.mesh()->triangleCount() : 0;
    };
    const auto area = [](const MeshRenderer& cells) {
        float sum = 0;
        if (!cells.activeAndEnabled()) return sum;
        const Mesh& mesh = *cells.mesh();
        for (const Mesh::Indices& triangles : mesh.subMeshes)
            for (std::size_t at = 0; at + 2 < triangles.size(); at += 3) {
                const Vec3 a = mesh.vertices[triangles[at]].position, b = mesh.vertices[triangles[at + 1]].position,
                           c = mesh.vertices[triangles[at + 2]].position;
                sum += glm::length(glm::cross(b - a, c - a)) / 2;
            }
        return sum;
    };
    std::set<float> shares;
    for (int car = 0; car < 5; ++car) {
        SCOPED_TRACE(links::carShownInGarage());
        const float under = area(shadowed), share = under / (under + area(clear));
        EXPECT_LT(share, 0.6f) << "the top takes the shadow all over";
        shares.insert(share);
        EXPECT_LE(triangles(shadowed) + triangles(clear), 640) << "the top in more faces than its pools need";
        const Image parted = photographScreen("garage_top_parted");
        clear.receiveShadows = true;
        const Image whole = photographScreen("garage_top_whole");
        clear.receiveShadows = false;
        // Rounding along the parts' edges, a level or so, and the odd block of the edge filter's by a few more.
        EXPECT_LE(pixelsApartBy(parted, whole, 3), 16) << "a shadow falls where the top takes none";
        EXPECT_LE(largestDifference(parted, whole), 8);
        tapAndSettle("Next");
    }
    EXPECT_GT(shares.size(), 1u) << "the shadowed part follows the car";
    EXPECT_LT(*shares.begin(), 0.25f) << "a car's shadow reaches no further than the bus's";
}

// The floor round the stage takes the shadow's look-up only while the reach of the car's shadow runs out past the rim:
// the school bus's does, the cars' after it fall on the top alone, and the floor round the stage is then drawn with the
// band beyond it as one, uncut. Drawn parted, with the look-up, the screen comes out as it is.
TEST_F(GarageTest, TheFloorRoundTheStageTakesTheShadowOnlyWhileTheCarsMayFallOnIt) {
    Screen::setSize({1280, 720});
    openGarage();
    Camera::main()->keepsStillPicture = false;
    Object& hall = *findObject("Showroom");
    MeshRenderer& floor = hall.findChild("Floor")->require<MeshRenderer>();
    MeshRenderer& between = hall.findChild("FloorBetweenTheShadows")->require<MeshRenderer>();
    ASSERT_TRUE(floor.receiveShadows);
    ASSERT_FALSE(between.receiveShadows);
    ASSERT_TRUE(floor.activeAndEnabled()) << "the bus's shadow runs out past the rim";
    const MeshPtr band = between.mesh();
    std::vector<bool> parted;
    for (int car = 0; car < 5; ++car) {
        SCOPED_TRACE(links::carShownInGarage());
        parted.push_back(floor.activeAndEnabled());
        if (!floor.activeAndEnabled()) {
            EXPECT_LT(between.mesh()->triangleCount(), band->triangleCount() + floor.mesh()->triangleCount())
                << "the floor drawn cut";
        }
        const Image asDrawn = photographScreen("garage_floor_as_drawn");
        const MeshPtr kept = between.mesh();
        const bool wasParted = floor.enabled();
        floor.setEnabled(true);
        between.setMesh(band);
        const Image looked = photographScreen("garage_floor_parted");
        floor.setEnabled(wasParted);
        between.setMesh(kept);
        EXPECT_LE(pixelsApartBy(asDrawn, looked, 2), 16) << "a shadow falls where the floor takes none";
        tapAndSettle("Next");
    }
    EXPECT_GT(std::ranges::count(parted, false), 0) << "the floor is parted for every car";
}

// The turntable's top stands still under the lamps, whose pools change little across any of its faces, none over a
// metre a side: read at their corners, the screen is the one read in each pixel but for a level or so. So it is in
// both looks, where beyond the car's shadow the light with the pools in it is eased off at the corners too: the dark
// look's pools stand out the most against the rest of its light.
TEST_F(GarageTest, TheTurntablesTopTakesTheLampsPoolsAtItsCornersToTheSamePicture) {
    Screen::setSize({1280, 720});
    openGarage();
    Camera::main()->keepsStillPicture = false;
    Object& stage = *findObject("Showroom")->findChild("Stage");
    const std::array<MeshRenderer*, 2> top{&stage.findChild("ShadowedTop")->require<MeshRenderer>(),
                                           &stage.findChild("ClearTop")->require<MeshRenderer>()};
    for (int car = 0; car < 4; ++car) {
        if (car == 2) {
            tapWidget("ThemeSwitch");
            runSeconds(1);
        }
        SCOPED_TRACE(links::carShownInGarage());
        for (const MeshRenderer* part : top) EXPECT_TRUE(part->poolsAtCorners);
        photographScreen("garage_top_pools_first");
        const Image atCorners = photographScreen("garage_top_pools_at_corners");
        for (MeshRenderer* part : top) part->poolsAtCorners = false;
        const Image inPixels = photographScreen("garage_top_pools_in_pixels");
        for (MeshRenderer* part : top) part->poolsAtCorners = true;
        EXPECT_GT(pixelsApartBy(atCorners, inPixels, 0), 20000) << "the top's pools are read in each pixel";
        EXPECT_LE(pixelsApartBy(atCorners, inPixels, 2), 100);
        tapAndSettle("Next");
    }
}

// The hall closes round its camera, so no sky shows behind it: the camera clears to the look's haze, the sky's colour
// below the horizon, and draws no sky. The screen is the one drawn with the sky behind.
TEST_F(GarageTest, TheHallClearsToItsHazeAndDrawsNoSkyToTheSamePicture) {
    Screen::setSize({1280, 720});
    openGarage();
    Camera& lens = *Camera::main();
    lens.keepsStillPicture = false;
    for (int car = 0; car < 4; ++car) {
        if (car == 2) {
            tapWidget("ThemeSwitch");
            runSeconds(1);
        }
        SCOPED_TRACE(links::carShownInGarage());
        EXPECT_EQ(lens.background, Background::Color);
        EXPECT_EQ(lens.backgroundColor, environment().fogColor.withAlpha(1)) << "the look's haze";
        photographScreen("garage_haze_first");
        const Image cleared = photographScreen("garage_cleared_to_the_haze");
        lens.background = Background::Sky;
        const Image underSky = photographScreen("garage_under_the_sky");
        lens.background = Background::Color;
        EXPECT_LE(pixelsApartBy(cleared, underSky, 24), 20);
        tapAndSettle("Next");
    }
}

// The hall's faces meet or run on behind one another wherever its camera looks past an edge: down past the skirting's
// top and the accent strip's, up past the strip's foot, the band over the windows and the ceiling's rim. Cleared to a
// colour that nothing in the hall or on the screen has, none of it shows, whatever car the camera frames, in both
// looks.
TEST_F(GarageTest, TheHallLeavesNoSliverBetweenItsFacesForWhatItClearsToToShowThrough) {
    Screen::setSize({1280, 720});
    openGarage();
    Camera& lens = *Camera::main();
    lens.keepsStillPicture = false;
    const auto showsThrough = [](const Image& picture) {
        int pixels = 0;
        // Where a sliver a pixel wide is smoothed into its neighbours, a part of the colour shows too.
        for (const Pixel pixel : picture.pixels())
            pixels += pixel.r > 100 && pixel.b > 100 && 2 * pixel.g < pixel.r && 2 * pixel.g < pixel.b;
        return pixels;
    };
    // Eight cars in turn, four in each look: the camera frames each at its own height and distance.
    for (int car = 0; car < 8; ++car) {
        if (car == 4) {
            tapWidget("ThemeSwitch");
            runSeconds(1);
        }
        SCOPED_TRACE(links::carShownInGarage());
        // Until the next frame, which clears to the look's haze again.
        lens.backgroundColor = Color{1, 0, 1, 1};
        photographScreen("garage_cleared_to_magenta_first");
        EXPECT_EQ(showsThrough(photographScreen("garage_cleared_to_magenta")), 0);
        tapAndSettle("Next");
    }
}

// The car's wheels, seats and driver have their middles nearer the hall's camera than the body's: drawn first, they
// were shaded where the body then hid them. Drawn body first, the screen is the same but where two faces meet at one
// depth along the body's edges, a pixel or so.
TEST_F(GarageTest, TheCarOnTheStageIsDrawnBodyFirstToTheSamePicture) {
    Screen::setSize({1280, 720});
    openGarage();
    Camera::main()->keepsStillPicture = false;
    Object& spawn = *findObject("CarSpawnPoint");
    for (int car = 0; car < 5; ++car) {
        SCOPED_TRACE(links::carShownInGarage());
        ASSERT_GT(spawn.childCount(), 0);
        Renderer& body = spawn.child(0).findDescendant("Body")->require<Renderer>();
        EXPECT_TRUE(body.wrapsRound) << "drawn after its parts";
        const Image bodyFirst = photographScreen("garage_body_first");
        body.wrapsRound = false;
        const Image partsFirst = photographScreen("garage_parts_first");
        body.wrapsRound = true;
        EXPECT_LE(pixelsApartBy(bodyFirst, partsFirst, 8), 100);
        tapAndSettle("Next");
    }
}

// The lamps' pools light the car on the stage all over and change little across any of its small faces: read at
// their corners, the screen is the one read in each pixel but for a level or two, and for the odd pixel along an edge
// where two faces meet at one depth and the other is now drawn first. And it is so in every frame, not only in one
// drawn before the car's shaders were made ready.
TEST_F(GarageTest, TheCarOnTheStageTakesTheLampsPoolsAtItsCornersToTheSamePicture) {
    Screen::setSize({1280, 720});
    openGarage();
    Camera::main()->keepsStillPicture = false;
    Object& spawn = *findObject("CarSpawnPoint");
    const auto markAll = [&spawn](bool marked) {
        for (Renderer* renderer : spawn.getAllInChildren<Renderer>(Search::IncludeInactive))
            renderer->poolsAtCorners = marked;
    };
    for (int car = 0; car < 5; ++car) {
        SCOPED_TRACE(links::carShownInGarage());
        const std::vector<Renderer*> renderers = spawn.getAllInChildren<Renderer>(Search::IncludeInactive);
        ASSERT_FALSE(renderers.empty());
        for (const Renderer* renderer : renderers) EXPECT_TRUE(renderer->poolsAtCorners);
        photographScreen("garage_pools_first");
        const Image atCorners = photographScreen("garage_pools_at_corners");
        markAll(false);
        const Image inPixels = photographScreen("garage_pools_in_pixels");
        markAll(true);
        EXPECT_GT(pixelsApartBy(atCorners, inPixels, 0), 5000) << "the pools are read in each pixel";
        EXPECT_LE(pixelsApartBy(atCorners, inPixels, 2), 300);
        EXPECT_LE(pixelsApartBy(atCorners, inPixels, 8), 150);
        tapAndSettle("Next");
    }
}

TEST_F(GarageTest, TheStoreButtonOpensTheStoreOnItsCoinsOverTheGarageWhichIsThereOnClosingIt) {
    openGarage();
    garage()._Next();
    runSeconds(1);
    const auto before = shown();
    ftue_open_store = 0;
    for (int visit = 0; visit < 2; ++visit) {
        tapAndSettle("Store");
        ASSERT_TRUE(SceneManager::isLoaded("Store")) << visit;
        EXPECT_EQ(storeComingFrom, "garage");
        EXPECT_EQ(_storepreference, StorePreference::COINS);
        tapAndSettle("Back");
        EXPECT_FALSE(SceneManager::isLoaded("Store")) << visit;
        EXPECT_EQ(shown(), before) << "the garage is as it was left";
    }
    EXPECT_THAT(loggedEvents("tap_screen_button"), Contains(HasSubstr("button_name=store source=garage")));
    const std::vector<std::string> firsts = loggedEvents("open_store");
    ASSERT_EQ(firsts.size(), 1u) << "the first opening ever is reported once";
    EXPECT_THAT(firsts[0], HasSubstr("ftue=tap source=garage"));
}

} // namespace
} // namespace kb
