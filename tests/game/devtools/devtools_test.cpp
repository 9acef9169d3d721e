/*
 * Exercises the developer tools: unlock cheats, star balancing, the switch panel, the frame rate
 * meter, screen-size measuring, object dragging, car offer cheats and the verifiers. Tools are
 * mostly created directly on a bare object and called by method, then judged by the keys they
 * leave in the store or by the state of objects on screen. Several keep static or saved state, so
 * some tests put it back or clear the store halfway. Frames are run wherever a tool does its work
 * in its own start or update.
 */
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/devtools/cheat_button.hpp"
#include "game/devtools/cheat_items.hpp"
#include "game/devtools/debug_aids.hpp"
#include "game/devtools/dev_panel.hpp"
#include "game/devtools/devtools_state.hpp"
#include "game/devtools/drag_object.hpp"
#include "game/devtools/frame_rate_meter.hpp"
#include "game/devtools/screen_space_size.hpp"
#include "game/devtools/unlocks.hpp"
#include "game/devtools/upsell_cheats.hpp"
#include "game/offers/car_upsell/car_upsell_popup.hpp"
#include "platform/preferences.hpp"
#include "scenes/devtools/devtools.hpp"
#include "support/fingers.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

class DevtoolsTest : public GameDataTest {
protected:
    DevtoolsTest() {
        scenes::registerDevtools();
        startData();
    }
    // The developer key switch is static and would carry over into later tests. Resetting it here
    // also covers a test that stops early on a failed assertion.
    ~DevtoolsTest() override { Input::Feed::setDeveloperKeys(false); }

    // Levels are numbered from 1, and a level with no stored stars reads as 0, so asking for one
    // level too many shows whether anything was written past the end.
    static std::vector<int> stars(GameMode chapter, int count) {
        std::vector<int> each;
        for (int level = 1; level <= count; ++level) each.push_back(keys::levelStars(chapter, level));
        return each;
    }

    // The panel's scene is loaded beside the active one and given two frames before the panel is
    // looked up, so callers can use its widgets straight away.
    DevPanel& openPanel() {
        SceneManager::loadAdditive(DevPanel::kSceneName);
        runFrames(2);
        return *Ref<DevPanel>(findOfType<DevPanel>());
    }
};

TEST_F(DevtoolsTest, FullUnlockWritesEachChapterToItsOwnLengthAndOwnsEveryCarOnce) {
    auto& panel = Object::create("Panel").add<DevPanel>();
    const ChapterConfig& school = *ChapterConfig::find(GameMode::School);
    panel.FullUnlock();
    EXPECT_EQ(keys::levelStars(GameMode::School, school.ChapterLevelCount), 3);
    EXPECT_TRUE(keys::levelUnlocked(GameMode::School, school.ChapterLevelCount));
    // Asks whether the key exists, not whether it is false: the unlock must not even write a key
    // for a level beyond the chapter's length.
    EXPECT_FALSE(keys::levelUnlocked(GameMode::School, school.ChapterLevelCount + 1).exists());
    EXPECT_FALSE(keys::levelStars(GameMode::School, school.ChapterLevelCount + 1).exists());
    EXPECT_TRUE(keys::chapterUnlocked(GameMode::VIP));
    const CarList& cars = CarDynamicData::carDynamicData->DynamicCars;
    // Without this, an empty catalogue would let the loops below pass without checking a car.
    ASSERT_FALSE(cars.empty());
    std::vector<int> orders;
    for (const auto& car : cars) {
        EXPECT_TRUE(keys::carOwned(car._CarName)) << car._CarName;
        EXPECT_TRUE(car._IsCarUnlocked) << car._CarName;
        orders.push_back(GetMyCarOrder(car._CarName));
    }
    // Running the unlock again must not buy the cars again: each keeps the order number it had
    // after the first run.
    panel.FullUnlock();
    for (std::size_t i = 0; i < cars.size(); ++i) EXPECT_EQ(GetMyCarOrder(cars[i]._CarName), orders[i]);

    // The second button opens the academy's levels too, which the first leaves as they were.
    EXPECT_FALSE(store::has("AcademylevelsPlayed"));
    panel.FullUnlockWithAcademy();
    EXPECT_EQ(store::read<int>("AcademylevelsPlayed", 0), 30);
}

TEST_F(DevtoolsTest, TheCheatUnlocksWriteTheirOwnRanges) {
    auto& cheats = Object::create("Cheats").add<CheatButton>();
    cheats.UnlockAllCarsandLevels();
    // This cheat writes a fixed range of 32 levels for each lesson chapter and no stars, unlike
    // the full unlock, which follows each chapter's own length.
    for (const GameMode chapter : kLessonChapters) {
        EXPECT_TRUE(keys::levelUnlocked(chapter, 32)) << nameOf(chapter);
        EXPECT_FALSE(keys::levelUnlocked(chapter, 33).exists()) << nameOf(chapter);
        EXPECT_FALSE(keys::levelStars(chapter, 1).exists()) << nameOf(chapter);
    }
    EXPECT_TRUE(keys::chapterUnlocked(GameMode::FREE_DRIVE));

    // Both cheats write the same keys, so the store is emptied to show what the second one writes
    // alone.
    platform::preferences().deleteAll();
    // Opens levels 1 to 20 in School and Teacher and gives each from one to three stars. Field is
    // left out, and only Teacher gets a chapter key.
    cheats.Unlock10Levels();
    for (const GameMode chapter : {GameMode::School, GameMode::Teacher}) {
        EXPECT_TRUE(keys::levelUnlocked(chapter, 20));
        EXPECT_FALSE(keys::levelUnlocked(chapter, 21).exists());
        for (const int each : stars(chapter, 20)) EXPECT_THAT(each, testing::AllOf(testing::Ge(1), testing::Le(3)));
    }
    EXPECT_FALSE(keys::levelStars(GameMode::Field, 1).exists());
    EXPECT_TRUE(keys::chapterUnlocked(GameMode::Teacher));
    EXPECT_FALSE(keys::chapterUnlocked(GameMode::School).exists());

    platform::preferences().deleteAll();
    // With a count of 0 the chapter itself must stay unwritten too.
    CheatButton::UnlockLevels(GameMode::Field, 0);
    EXPECT_FALSE(keys::chapterUnlocked(GameMode::Field).exists());
}

TEST_F(DevtoolsTest, BalancingStarsMovesThemPastANightLevelWhichThenStartsOver) {
    ChapterConfig chapter;
    chapter.mode = GameMode::Field;
    chapter.ChapterLevelCount = 5;
    // Level 3 becomes the night level. With stars 3, 2, 1, 3, 2, the levels after it each take the
    // stars of the level before: level 4 gets 1 and level 5 gets 3, while the old 2 of level 5
    // drops out.
    chapter._City1NightScenes = {chapter.sceneName(3)};
    const int saved[] = {3, 2, 1, 3, 2};
    for (int level = 1; level <= 5; ++level) {
        keys::levelStars(chapter.mode, level) = saved[level - 1];
        keys::levelUnlocked(chapter.mode, level) = true;
    }
    // Level 6 is one past the chapter's end. It starts locked and must be open after the two
    // calls.
    keys::levelUnlocked(chapter.mode, 6) = false;

    balanceStarsPastNightLevels(chapter);
    EXPECT_EQ(stars(chapter.mode, 5), (std::vector{3, 2, 1, 1, 3}));
    // Has to follow the balancing: the night level's single star has been copied to level 4 by
    // now, so clearing level 3 loses nothing.
    resetNightLevelStars(chapter);
    EXPECT_EQ(stars(chapter.mode, 6), (std::vector{3, 2, 0, 1, 3, 0}));
    EXPECT_TRUE(keys::levelUnlocked(chapter.mode, 3));
    EXPECT_TRUE(keys::levelUnlocked(chapter.mode, 6));

    ChapterConfig noNights = chapter;
    noNights.mode = GameMode::VIP;
    // The copied config still names Field's night scene, so the list is emptied. With no night
    // level the stars stay 2 and 0, and level 2 is open at the end.
    noNights._City1NightScenes.clear();
    keys::levelStars(GameMode::VIP, 1) = 2;
    balanceStarsPastNightLevels(noNights);
    resetNightLevelStars(noNights);
    EXPECT_EQ(stars(GameMode::VIP, 2), (std::vector{2, 0}));
    EXPECT_TRUE(keys::levelUnlocked(GameMode::VIP, 2));
}

TEST_F(DevtoolsTest, CheatModeStaysInertAndWithItsSwitchOnOpensOnTheEleventhTap) {
    auto& cheats = Object::create("Cheats").add<CheatButton>();
    // The button's own handler does nothing, however often it is tapped: not even the key appears.
    for (int tap = 0; tap < 20; ++tap) cheats.CheatMode();
    EXPECT_FALSE(CheatModeON.exists());

    // The flag passed in stands for the switch being on. After these taps the mode is still off,
    // and the one that follows turns it on and opens the levels as well.
    for (int tap = 0; tap < devtoolsState().CheatHitCount; ++tap) cheats.tapTowardsCheatMode(true);
    EXPECT_FALSE(CheatModeON);
    cheats.tapTowardsCheatMode(true);
    EXPECT_TRUE(CheatModeON);
    EXPECT_TRUE(keys::levelUnlocked(GameMode::VIP, 32));
    // A frame has to pass before the message's OK button can be tapped.
    runFrames();
    tapWidget("OK");
}

TEST_F(DevtoolsTest, APanelOnAFreshInstallShowsOnlyLiveAdsOnAndItsVersion) {
    DevPanel& panel = openPanel();
    // Each row holds a pointer to a toggle member, so one loop covers the listed switches, and
    // only the ads one may start on.
    for (const DevPanel::Switch& row : DevPanel::switches())
        EXPECT_EQ((panel.*row.toggle)->isOn(), row.toggle == &DevPanel::adsToggle);
    EXPECT_EQ(panel.version->text(), "v8 (1000420)");
    EXPECT_THAT(panel.CMPText->text(), testing::StartsWith("Consent = True \n "));

    // setOn notifies, so this setting is saved at once. The next toggle is changed silently, which
    // shows that CloseAndRestartGame saves the toggles' states itself.
    panel.fpsToggle->setOn(true);
    EXPECT_TRUE(isFPSScreenEnabled);
    panel.decalToggle->setOnWithoutNotify(true);
    panel.CloseAndRestartGame();
    EXPECT_TRUE(isAllDecalsUnlocked);
    // The restart button brings up the tester information and leaves the scene loaded; it is Close
    // that unloads it.
    EXPECT_TRUE(panel.testerInformationPanel->activeSelf());
    EXPECT_TRUE(SceneManager::isLoaded(DevPanel::kSceneName));
    panel.Close();
    runFrames();
    EXPECT_FALSE(SceneManager::isLoaded(DevPanel::kSceneName));
}

TEST_F(DevtoolsTest, FiveTapsOnTheVersionSwitchTheMeterAndFiveMoreSwitchItBack) {
    Input::Feed::setDeveloperKeys(true);
    scenes::addDeveloperObjects(SceneManager::active());
    runFrames();
    // The meter is read through this instance on the next line, so the test stops here if there is
    // none.
    ASSERT_TRUE(DebugCanvas::instance);
    const Ref<Object> meter = DebugCanvas::instance->meter;
    DevPanel& panel = openPanel();
    // One entry per tap. The count starts again after each switch, so the fifth tap turns the
    // meter on and the tenth turns it off.
    const bool expected[] = {false, false, false, false, true, true, true, true, true, false};
    for (const bool on : expected) {
        panel.TrySwitchDebugInfo();
        EXPECT_EQ(isDebugInfoEnabled, on);
        EXPECT_EQ(meter->activeSelf(), on);
    }
    // Five more taps turn the meter on again, as it has to be running for the next two seconds to
    // show a rate.
    panel.TrySwitchDebugInfo();
    panel.TrySwitchDebugInfo();
    panel.TrySwitchDebugInfo();
    panel.TrySwitchDebugInfo();
    panel.TrySwitchDebugInfo();
    runSeconds(2);
    EXPECT_EQ(meter->getInChildren<FrameRateMeter>()->shownRate(), roundToInt(1 / kFrameSeconds));
    // The flag is a saved setting, so it is put back before a second canvas is made.
    isDebugInfoEnabled = false;

    const Ref<Object> second = Object::create("DebugCanvas");
    second->add<DebugCanvas>();
    runFrames();
    // A canvas that finds another one in place destroys its own object, which empties this
    // reference, and the first stays the instance.
    EXPECT_FALSE(second);
    EXPECT_TRUE(DebugCanvas::instance);
}

TEST_F(DevtoolsTest, TheDebugAidsComputeAsTheirTestersExpect) {
    EXPECT_DOUBLE_EQ(Caltime::idealTime(100, 100, 1), 0);
    EXPECT_DOUBLE_EQ(Caltime::idealTime(100, 25, 3), 0.5);
    // A default entry is opaque red, and one built with true is opaque green.
    EXPECT_EQ(PragmaData{}.GetPragmaColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ((PragmaData{"fog", true}).GetPragmaColor(), (Color{0, 1, 0, 1}));
}

TEST_F(DevtoolsTest, CheatModeButtonsGoAtOnceAndCheatItemsWaitHidden) {
    const Ref<Object> button = Object::create("CheatModeButton");
    const ui::Node group = ui::group("Group").opacity(1);
    auto& base = group.object().add<CheatModeButtonBase>();
    base._canvasGroup = group.object().get<ui::CanvasGroup>();
    ui::CanvasGroup& canvas = *base._canvasGroup;
    // Toggled before any frame runs, because an object with this component is destroyed once
    // frames pass, as the check on the button further down shows.
    base.ToggleVisibility();
    EXPECT_EQ(canvas.alpha, 0);
    // Fading alone is not enough: a group that still took the pointer would swallow taps while
    // invisible.
    EXPECT_FALSE(canvas.interactable || canvas.blocksPointer);
    base.ToggleVisibility();
    EXPECT_EQ(canvas.alpha, 1);
    EXPECT_TRUE(canvas.interactable && canvas.blocksPointer);

    button->add<CheatModeButtonBase>();
    Object& item = Object::create("CheatModeItem");
    item.add<CheatModeItem>();
    const ui::Node changeCar = ui::button("ChangeCar", ui::plain("Car")).with<ChangeCarCheat>();
    ui::screen(Object::create("Canvas"), {changeCar});
    runFrames();
    // The button's object is gone, so it is held by a reference that can turn empty. The item and
    // the car button are only switched off, and a plain reference to them stays valid.
    EXPECT_FALSE(button);
    EXPECT_FALSE(item.activeSelf());
    EXPECT_FALSE(changeCar.object().activeSelf());
}

TEST_F(DevtoolsTest, AnObjectsScreenSizeIsTheSameFromItsRenderersAndFromItsScaledMeshes) {
    Object& eye = Object::create("Eye");
    Camera& camera = eye.add<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    Object& box = Object::create("Box");
    box.setPosition({0, 0, 10});
    box.setLocalScale(Vec3{2});
    // The mesh sits on an unscaled child, so both measurements have to look below the box and
    // apply its scale of 2.
    box.addChild("Shape").add<MeshRenderer>(cubeMesh(), std::vector<MaterialPtr>{});
    runFrames();

    // An orthographic size of 5 is half the view's height, so the screen spans 10 units. On a
    // screen 1000 pixels high a unit is 100 pixels and the box is 200 high.
    const float metre = static_cast<float>(Screen::height()) / 10;
    const Rect byRenderers = ScreenSpaceSize::GetScreenSpaceRectFromRendererBounds(&box, &camera);
    const Rect byMeshes = ScreenSpaceSize::GetScreenSpaceRectFromMeshBounds(&box, &camera);
    EXPECT_NEAR(byRenderers.size().y, 2 * metre, 1.5f);
    EXPECT_NEAR(ScreenSpaceSize::GetScreenSpaceHeight(&box, &camera), byRenderers.size().y, 0.01f);
    EXPECT_NEAR(byMeshes.centre().x, byRenderers.centre().x, 0.01f);
    EXPECT_NEAR(byRenderers.centre().y, Screen::height() / 2.0f, 1);
    // A missing object or camera gives an empty rectangle, whichever way it is measured.
    EXPECT_EQ(ScreenSpaceSize::GetScreenSpaceRectFromMeshBounds(nullptr, &camera), Rect{});
    EXPECT_EQ(ScreenSpaceSize::GetScreenSpaceRectFromRendererBounds(&box, nullptr), Rect{});
}

TEST_F(DevtoolsTest, LeftAltAndTheRightButtonDragAPropAtItsDistanceAndLetItGo) {
    Input::Feed::setDeveloperKeys(true);
    Object& eye = Object::create("Eye");
    eye.setTag(kMainCameraTag);
    Camera& camera = eye.add<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    Object& prop = Object::create("Prop");
    prop.setPosition({0, 0, 10});
    prop.add<BoxCollider>(Vec3{1}).setTrigger(true);
    RigidBody& body = prop.add<RigidBody>();
    // A kinematic body is not moved by gravity or contacts, so any change of position below comes
    // from the drag.
    body.setKinematic(true);
    auto& drag = prop.add<Nl_DragObject>();
    const Vec2 middle = Vec2{Screen::size()} / 2.0f;
    Input::Feed::move(0, middle);
    runFrames();

    // Alt is fed before the button in the same frame, so the press is already seen with the
    // modifier held.
    const auto click = [this](bool withAlt) {
        Input::Feed::key(Key::LeftAlt, withAlt);
        Input::Feed::key(Key::MouseRight, true);
        runFrames();
    };
    click(false);
    EXPECT_FALSE(drag.isTaken);
    // The button has to be let go for a frame, or the next click would be no new press.
    Input::Feed::key(Key::MouseRight, false);
    runFrames();
    click(true);
    ASSERT_TRUE(drag.isTaken);
    EXPECT_FALSE(body.useGravity);
    const float metre = static_cast<float>(Screen::height()) / 10;
    // Moving the pointer by one unit's worth of pixels must move the prop by one unit sideways and
    // leave its depth at 10. The direction is not checked, hence the absolute value.
    Input::Feed::move(0, middle + Vec2{metre, 0});
    runFrames(3);
    EXPECT_NEAR(std::abs(prop.position().x), 1, 0.05f);
    EXPECT_NEAR(prop.position().z, 10, 0.05f);
    Input::Feed::key(Key::MouseRight, false);
    Input::Feed::key(Key::LeftAlt, false);
    runFrames();
    EXPECT_FALSE(drag.isTaken);
    EXPECT_TRUE(body.useGravity);
    // The camera pointer is static and would outlive this test's camera, so it is cleared for the
    // tests that follow.
    Nl_DragObject::Cam = nullptr;
}

} // namespace
} // namespace kb

namespace kb {
namespace {

TEST_F(DevtoolsTest, TheUpsellImageCheatStepsRoundTheOfferedCarsAndNamesEach) {
    const std::vector<std::string>& names = CarUpsellConstants::carNameListToShow();
    ASSERT_GE(names.size(), 3u);
    const ui::Node name = ui::label(ui::plain(""));
    ui::screen(Object::create("Card"), {name});
    auto& cheat = Object::create("Cheat").add<ChangeUpsellImageCheat>();
    name.bind(cheat.showText);
    // One press more than there are names, to go past the wrap. With three names the index runs 1,
    // 2, 0, 1: the first press already steps off entry 0.
    for (std::size_t press = 1; press <= names.size() + 1; ++press) {
        cheat.LoadNextImage();
        const std::string expected =
            CarDynamicData::carDynamicData->GetCarProperties(names[press % names.size()])._CarName;
        EXPECT_THAT(cheat.showText->text(), testing::EndsWith(expected)) << press;
        EXPECT_EQ(cheat.index, static_cast<int>(press % names.size()));
    }
}

TEST_F(DevtoolsTest, TheCarOfferCheatBringsTheOfferTenLevelsCloser) {
    CarUpsellConstants::CurrentCountToShowPopup = 0;
    CarUpsellLevelCount = 20;
    auto& cheat = Object::create("Cheat").add<ShowCarUpsellCheat>();
    // With 20 levels set and the count at 0, one press leaves 10, so the popup must not be open
    // yet.
    cheat.ShowCarUpsellPopupIfPossible();
    EXPECT_EQ(CarUpsellManager::LevelCurrentCount(), 10);
    EXPECT_FALSE(findOfType<CarUpsellPopupUIHandler>());
}

TEST_F(DevtoolsTest, TheVerifiersAndClearAllRunWithoutTouchingTheGame) {
    // Taken after the start-up writes, so a difference at the end can only come from the tools
    // under test.
    const platform::PreferenceMap before = platform::preferences().all();
    Object& clear = Object::create("ClearAll");
    clear.add<ClearAll>();
    auto& bundles = Object::create("Verifier").add<AssetBundleVerifier>();
    bundles.allCarData.emplace_back()._CarName = "HM_Bus_001";
    bundles.clientCars = {"hm_bus_001"};
    // Names are compared without regard to case: the one car is found in both lists, which makes
    // two matches, and "other" adds none.
    bundles.assetBundleCars = {"HM_BUS_001", "other"};
    auto& customisation = Object::create("Customisation").add<CarCustomizationVerifier>();
    customisation.allVehicles = {Object::create("NotACar")};
    runFrames();
    EXPECT_FALSE(clear.activeSelf());
    EXPECT_EQ(bundles.matches(), 2);
    // A vehicle without the wanted part still gets its own entry, an empty one.
    EXPECT_EQ(customisation.found().size(), 1u);
    EXPECT_FALSE(customisation.found().front());
    EXPECT_EQ(platform::preferences().all(), before);
}

} // namespace
} // namespace kb
