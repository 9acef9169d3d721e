/*
 * Opens the seasonal hunt's intro from the places in the game that lead to it, such as the home's
 * list, its banner, the news, the garage's shortfall and the bar of a drive, and checks where
 * leaving it takes the player. The tests work mostly through taps: they wait for a widget to show,
 * tap it, then read the shown texts, the shared event state and the logged reports. The report's
 * source field tells which way in was taken. Leaving by later depends on that way: back to the
 * list, to the news, to the running drive or to the home. The hunt's switch and the screen size
 * are global, so the fixture sets the switch before a test and puts both back after it.
 */
#include "../rewards/at_home.hpp"
#include "engine/core/application.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/links.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/events/seasonal/seasonal_event_manager.hpp"
#include "game/events/seasonal/seasonal_progress_bar.hpp"
#include "game/garage/popups/garage_popups.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/home/chapter_select.hpp"
#include "game/home/whats_new.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "game/open_world/minimap/minimap_variables.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "support/fingers.hpp"

namespace kb {
namespace {

/// The whole game at home with the blueprint hunt switched on.
class SeasonalIntro : public AtHome {
protected:
    // The base runs first, so the home it builds is made while the hunt is still switched off. The
    // banner test depends on this order and loads the home again to get a banner.
    void SetUp() override {
        AtHome::SetUp();
        seasonalEventState().DisableSeasonalEvent = false;
        links::analyticsReady.open();
    }
    void TearDown() override {
        // These outlive a test. A failed ASSERT can leave a test before its own size reset, so the
        // size is put back here as well.
        seasonalEventState().DisableSeasonalEvent = true;
        Screen::setSize({1280, 720});
    }

    static SeasonalEventManager& manager() { return *SeasonalEventManager::instance; }
    // Matches a part of a text, so a test can name the few words it cares about and leave out the
    // rest of the sentence.
    static bool textShown(std::string_view words) {
        return std::ranges::any_of(shownTexts(),
                                   [&](const std::string& text) { return text.find(words) != std::string::npos; });
    }
    // Tells that some line under this name holds the words, not how many do or when they were
    // logged. Where the count or the order of fields matters, a test reads loggedEvents itself.
    bool logged(std::string_view name, std::string_view words) const {
        return std::ranges::any_of(loggedEvents(name),
                                   [&](const std::string& line) { return line.find(words) != std::string::npos; });
    }
    /// The home's list of events, then the hunt's tile.
    void openFromTheList() {
        // Needs the home in view. It returns void because the ASSERT macros can be used only in
        // such functions.
        tapWidget("SpecialEvents");
        ASSERT_TRUE(runUntil([] { return shows("SeasonalEvent"); }, 5));
        tapWidget("SeasonalEvent");
        ASSERT_TRUE(runUntil([] { return shows("IntroLetsGo"); }, 5));
    }
};

TEST_F(SeasonalIntro, TheHomesListOpensItWithTheBlueprintsLeftAndLaterGoesBackToTheList) {
    // The profile must start without the first use done. Otherwise the same check after the
    // opening would pass without the opening having changed anything.
    ASSERT_FALSE(SeasonalEventManager::IsSeasonalFtueDone());
    openFromTheList();
    EXPECT_FALSE(shows("SpecialEventSelection")) << "the intro takes the list's place";
    // With nothing picked up, what is left equals the maximum, so the text can be built from the
    // maximum alone. The next test covers the other wording.
    const std::string left = std::to_string(SeasonalEventManager::MaxCollectableCount());
    EXPECT_TRUE(textShown("Pick up " + left + " blueprints")) << "nothing picked up yet";
    EXPECT_TRUE(logged("display_level_intro", "action=shown"));
    EXPECT_TRUE(logged("display_level_intro", "source=chapter_select_event_selection"));
    // The list's own report names the hunt, as every report of the event menus does.
    EXPECT_TRUE(logged("special_event_selection_screen", "spl_event_name=" + SeasonalEventManager::SpecialEventName()));
    EXPECT_TRUE(SeasonalEventManager::IsSeasonalFtueDone()) << "the first opening is the first use";
    EXPECT_TRUE(seasonalEventState().spawnForSeasonalFtue) << "the next drive shows the first pick-up";

    // One wide shape (16:9), one squarer (4:3) and one very wide (7:3). The second that runs after
    // each change gives the layout time to follow before the picture, and the size in the name
    // keeps the pictures apart.
    for (const Vec2& size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{1680, 720}}) {
        Screen::setSize(size);
        runSeconds(1);
        photographScreen(fmt::format("seasonal_intro_{}x{}", size.x, size.y));
    }
    // The steps that follow run at the usual size again, so their picture can be compared with the
    // first of the three.
    Screen::setSize({1280, 720});
    tapWidget("RbpInfoButton");
    runFrames(2);
    EXPECT_TRUE(shows("RbpInfo"));
    photographScreen("seasonal_intro_blueprints_info");

    // The intro was opened from the list, so later must bring the list back, not the bare home.
    tapWidget("IntroLater");
    runFrames(3);
    EXPECT_FALSE(shows("IntroLetsGo"));
    EXPECT_TRUE(shows("SeasonalEvent")) << "back to the list of events";
    EXPECT_TRUE(logged("display_level_intro", "button_name=later"));

    // The back key closes it as later does.
    tapWidget("SeasonalEvent");
    // This is also the second opening, so it shows that the intro still comes from the tile once
    // the first use is done.
    ASSERT_TRUE(runUntil([] { return shows("IntroLetsGo"); }, 5));
    Input::Feed::key(Key::Escape, true);
    runFrames(3);
    EXPECT_FALSE(shows("IntroLetsGo"));
    EXPECT_TRUE(shows("SeasonalEvent"));
}

TEST_F(SeasonalIntro, OnceSomeArePickedUpItCountsWhatIsLeft) {
    // The counter is raised directly, without a drive. One pick-up or more is what moves the
    // description from its first form to its second.
    for (int i = 0; i < 7; ++i) manager().IncrementCollectableCollected();
    // Worked out from the manager's own numbers, so the test holds when the maximum is tuned. Were
    // the maximum 50 and the counter at 7, the text would have to say 43.
    const int left = SeasonalEventManager::MaxCollectableCount() - SeasonalEventManager::GetCollecablesCollected();
    openFromTheList();
    EXPECT_TRUE(textShown("Only " + std::to_string(left) + " blueprints left")) << "the description's second form";
}

TEST_F(SeasonalIntro, LetsDriveStartsFreeDriveWhoseBarReopensItOverTheHeldCar) {
    openFromTheList();
    tapWidget("IntroLetsGo");
    // The order of the conditions matters: while the drive loads, both pointers can still be null,
    // and the short circuit keeps the panel from being asked through a null one. The active panel
    // is the sign that the player has the controls.
    ASSERT_TRUE(runUntil(
        [] { return UIManager::ui && GameManager::gameManager && UIManager::ui->IsOnScreenUIPanelActive(); }, 40));
    EXPECT_EQ(ZivGameConstants::gameMode.get(), GameMode::FREE_DRIVE);
    EXPECT_TRUE(logged("start_special_event", "source=chapter_select_event_selection"));
    ASSERT_TRUE(runUntil([] { return shows(SeasonalEventProgressBar::kInGameName); }, 5)) << "the drive's bar";
    runSeconds(1);
    photographScreen("seasonal_bar_under_a_toast");
    // The first picture is taken with the toast still up. Waiting for it to go gives a second
    // picture with the bar uncovered, and keeps the tap below clear of it.
    ASSERT_TRUE(runUntil([] { return !shows("BusParkingToast"); }, 10));
    photographScreen("seasonal_bar_in_a_drive");

    tapWidget(SeasonalEventProgressBar::kInGameName);
    ASSERT_TRUE(runUntil([] { return shows("IntroLetsGo"); }, 5)) << "the bar opens the intro over the drive";
    // The reference is read again after the intro has been closed twice, so it relies on the same
    // drive, and with it the same car, staying loaded until the end of the test.
    const VehicleControl& car = *GameManager::gameManager->myCar;
    EXPECT_FALSE(car.activeControl) << "held while the intro is up";
    EXPECT_EQ(seasonalEventState().SeasonalEventSource, "progress_bar");
    EXPECT_TRUE(logged("display_collectibles_progressbar", "action=tap"));
    // The bar's reports, shown and tapped, open with the action and name the hunt once.
    const std::vector<std::string> barReports = loggedEvents("display_collectibles_progressbar");
    EXPECT_GE(barReports.size(), 2u);
    for (const std::string& line : barReports) {
        EXPECT_TRUE(line.starts_with("display_collectibles_progressbar action=")) << line;
        // The second search starts one past the first hit, so it finds only a repeated field. When
        // the field is missing, first is npos and first + 1 wraps to 0; the second search then
        // finds nothing either, and just the missing field is reported.
        const std::size_t first = line.find("spl_event_name=");
        EXPECT_NE(first, std::string::npos) << line;
        EXPECT_EQ(line.find("spl_event_name=", first + 1), std::string::npos) << line;
    }
    runSeconds(1);
    photographScreen("seasonal_intro_over_a_drive");
    Input::Feed::key(Key::Escape, true);
    runFrames(3);
    EXPECT_FALSE(shows("IntroLetsGo")) << "the back key is its later";
    EXPECT_TRUE(car.activeControl) << "and gives the car back";
    EXPECT_FALSE(SceneManager::isLoaded("Pause")) << "without pausing the drive";
    EXPECT_TRUE(UIManager::ui->IsOnScreenUIPanelActive());

    tapWidget(SeasonalEventProgressBar::kInGameName);
    ASSERT_TRUE(runUntil([] { return shows("IntroLetsGo"); }, 5));
    // From the home this button starts a drive. Here free drive is already running, so it has only
    // to close the intro and give the controls back.
    tapWidget("IntroLetsGo");
    runFrames(3);
    EXPECT_FALSE(shows("IntroLetsGo"));
    EXPECT_TRUE(UIManager::ui->IsOnScreenUIPanelActive()) << "in free drive the drive goes on";
    EXPECT_TRUE(car.activeControl);
    EXPECT_TRUE(GameManager::gameManager) << "no new drive";

    // The full-screen map's bar brings it in front of the map, and later closes the map too.
    ASSERT_TRUE(MinimapUIHandler::instance);
    // The map is opened by a call, not by a tap. The isFullScreen flag read at the end tells
    // whether it is still open.
    MinimapUIHandler::instance->FullScreenMap();
    ASSERT_TRUE(runUntil([] { return shows("SeasonalEventProgressBar"); }, 5));
    runSeconds(1);
    tapWidget("SeasonalEventProgressBar");
    ASSERT_TRUE(runUntil([] { return shows("IntroLetsGo"); }, 5));
    runSeconds(1);
    photographScreen("seasonal_intro_over_the_map");
    tapWidget("IntroLater");
    // Both the intro and the map behind it must be gone by the checks, so more time passes here
    // than the few frames used where the intro alone closes.
    runSeconds(1);
    EXPECT_FALSE(shows("IntroLetsGo"));
    EXPECT_FALSE(MiniMapVariables::isFullScreen);
}

TEST_F(SeasonalIntro, TheNewsDriveBringsItAMomentAfterTheControlsAndItsLaterGoesHome) {
    // With the instructions marked as already shown, the intro comes without any press from the
    // player. The last test of this file sets the flag the other way and has to press the gas
    // first.
    ZivGameConstants::isInstructionsShown = true;
    WhatsNewHandler& news = *ChapterSelect::_inst->whatsnewPopup;
    news.object().setActive(true);
    // The button's handler is called directly. The popup is made active beforehand so that it is
    // in the state it has when a player presses the button.
    news.WhatsNewPopupOkButton1();
    ASSERT_TRUE(runUntil([] { return shows("IntroLetsGo"); }, 40)) << "sent by the news";
    EXPECT_TRUE(GameManager::gameManager);
    EXPECT_TRUE(logged("display_level_intro", "source=whats_new_popup"));
    EXPECT_FALSE(seasonalEventState().spawnForSeasonalWhatsNew) << "the first-use drive is over";
    // On this drive later leaves for the home, unlike later on an intro opened from the bar, where
    // the drive goes on.
    tapWidget("IntroLater");
    ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }, 20)) << "back to the home";
}

TEST_F(SeasonalIntro, TheHomesBannerOpensTheIntroOrDrivesWhileTheHuntRuns) {
    EXPECT_FALSE(shows("SeasonalBanner")) << "made while the hunt was switched off";
    // Whether the home has a banner is settled when the home is made, so switching the hunt on is
    // not enough and the scene has to be loaded again.
    SceneManager::load("ChapterSelect");
    ASSERT_TRUE(runUntil([] { return shows("SeasonalBannerIntro"); }, 10)) << "the hunt runs";
    for (const Vec2& size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{1680, 720}}) {
        Screen::setSize(size);
        runSeconds(1);
        photographScreen(fmt::format("seasonal_banner_{}x{}", size.x, size.y));
    }
    Screen::setSize({1280, 720});
    runFrames(2);

    tapWidget("SeasonalBannerIntro");
    ASSERT_TRUE(runUntil([] { return shows("IntroLetsGo"); }, 5));
    EXPECT_TRUE(logged("display_level_intro", "source=chapter_select_banner"));
    tapWidget("IntroClose");
    runFrames(3);
    EXPECT_FALSE(shows("IntroLetsGo"));
    // Closing may uncover a screen that has its own way back. The step is taken only when that
    // button shows, so the test reaches the banner in either case.
    if (shows("Back")) tapWidget("Back");
    runFrames(3);

    tapWidget("SeasonalBannerDrive");
    // The words stop right after "source=", so any source is accepted, but the three fields must
    // stand next to each other in this order. On a failure the logged lines are printed, as the
    // mismatch may be no more than a moved field.
    EXPECT_TRUE(logged("display_level_intro",
                       "button_name=drive spl_event_name=" + SeasonalEventManager::SpecialEventName() + " source="))
        << fmt::format("{}", fmt::join(loggedEvents("display_level_intro"), "\n"));
    ASSERT_TRUE(runUntil([] { return GameManager::gameManager != nullptr; }, 20)) << "free drive";
    EXPECT_EQ(ZivGameConstants::gameMode.get(), GameMode::FREE_DRIVE);
}

TEST_F(SeasonalIntro, TheFirstVisitsPanelOffersTheHuntWhileItRuns) {
    // Makes the coming visit count as the first one. It must be set before the scene loads,
    // because the panel comes up with the home.
    ZivGameConstants::OnetimeLevelSelect = false;
    SceneManager::load("ChapterSelect");
    ASSERT_TRUE(runUntil([] { return shows("OnboardingSeasonal"); }, 10));
    runSeconds(1);
    photographScreen("seasonal_onboarding");
    tapWidget("OnboardingSeasonal");
    ASSERT_TRUE(runUntil([] { return shows("IntroLetsGo"); }, 5));
    EXPECT_FALSE(shows("OnboardingPanel"));
    EXPECT_TRUE(logged("display_ftue_chapter_select", "button_name=spl_event"));
    EXPECT_TRUE(logged("display_level_intro", "source=ftue_chapterselect"));
}

TEST_F(SeasonalIntro, TheGaragesShortfallLeadsToTheIntroAndTheListsBackBringsTheShortfallBack) {
    using namespace ZivGameConstants;
    // The saved state of the garage's own popups and its upsell counter is settled before the
    // scene loads, so that they do not come up over the car and its buttons.
    SavedAt<int>{FTUEGarageRewardPopup::kKey} = 1;
    SavedAt<int>{FTUEMyCarCustomisationPopup::kKey} = 1;
    currentgarageIAPUpsellCount = garage_iap_counter;
    SceneManager::load(BaseGarage::kSceneName);
    ASSERT_TRUE(runUntil([] { return BaseGarage::_inst && BaseGarage::_inst->CurrentVisibleCar(); }, 5));
    runSeconds(1);
    // A car sold for more blueprints than the player has.
    const auto& cars = CarDynamicData::carDynamicData->SortedDynamicCars;
    // All three conditions are needed: the car is sold for blueprints, costs strictly more than
    // the balance and is still locked. A price equal to the balance would let the tap below buy
    // the car instead of showing the shortfall.
    const auto sold = std::ranges::find_if(cars, [](const _DynamicCarProperties& car) {
        return car._UnlockByBluePrints && car._BluePrintsValue > ScoreManager::GetRBPBalance() &&
               !isCarUnlocked(car._CarName);
    });
    ASSERT_NE(sold, cars.end());
    // The garage's index counts within one category, not over all cars. A car that stands third in
    // its category gets index 2, wherever it stands in SortedDynamicCars.
    const auto& list = CarDynamicData::carDynamicData->SortedCategoryCars[static_cast<std::size_t>(sold->_CarCategory)]
                           ._SortedCarsList;
    Last_Current_Index =
        static_cast<int>(std::ranges::find(list, sold->_CarName, &_DynamicCarProperties::_CarName) - list.begin());
    // Index and flag are both in place before the category is switched. The check on
    // carShownInGarage then confirms that the garage really stopped at the wanted car; without it
    // the rest could pass or fail for another one.
    BaseGarage::SwitchToLastVisitedCar = true;
    BaseGarage::_inst->SetCarCategory(std::string(nameOf(sold->_CarCategory)), 0, true);
    runSeconds(1);
    ASSERT_EQ(links::carShownInGarage(), sold->_CarName);

    tapWidget("BuyWithBlueprints");
    ASSERT_TRUE(runUntil([] { return shows("EarnBlueprints"); }, 5));
    tapWidget("EarnBlueprints");
    ASSERT_TRUE(runUntil([] { return shows("SeasonalEvent"); }, 5)) << "the hunt's way to blueprints";
    runSeconds(1);
    EXPECT_FALSE(shows("EarnBlueprints"));
    tapWidget("Back");
    ASSERT_TRUE(runUntil([] { return shows("EarnBlueprints"); }, 5)) << "the shortfall, for the same car";
    EXPECT_FALSE(shows("SeasonalEvent"));
    // The shortfall holds the car's full price, not the part still missing: a price of 100 with a
    // balance of 30 gives 100, not 70.
    EXPECT_EQ(CoinRequired.get(), sold->_BluePrintsValue);

    tapWidget("EarnBlueprints");
    ASSERT_TRUE(runUntil([] { return shows("SeasonalEvent"); }, 5));
    tapWidget("SeasonalEvent");
    ASSERT_TRUE(runUntil([] { return shows("IntroLetsGo"); }, 5));
    // The intro was opened by the list's tile here too, yet the source names the popup that led to
    // the list and not the list itself.
    EXPECT_TRUE(logged("display_level_intro", "source=not_enough_rarebps_popup"));
    runSeconds(1);
    photographScreen("seasonal_intro_in_the_garage");
    tapWidget("IntroLater");
    runFrames(3);
    EXPECT_FALSE(shows("IntroLetsGo"));
    EXPECT_TRUE(shows("SeasonalEvent")) << "the list that led there";
}

TEST_F(SeasonalIntro, TheNewsOpensItInFrontAndItsLaterComesBackToTheNews) {
    WhatsNewHandler& news = *ChapterSelect::_inst->whatsnewPopup;
    news.object().setActive(true);
    // The same call is made with the hunt off and then on, with nothing else changed, so the
    // switch alone accounts for the difference.
    seasonalEventState().DisableSeasonalEvent = true;
    news.OpenSeasonalEvent("whats_new_popup");
    runFrames(3);
    EXPECT_FALSE(shows("IntroLetsGo")) << "nothing while the hunt is switched off";

    seasonalEventState().DisableSeasonalEvent = false;
    news.OpenSeasonalEvent("whats_new_popup");
    ASSERT_TRUE(runUntil([] { return shows("IntroLetsGo"); }, 5));
    EXPECT_TRUE(logged("display_level_intro", "source=whats_new_popup"));
    tapWidget("IntroLater");
    runFrames(3);
    EXPECT_FALSE(shows("IntroLetsGo"));
    EXPECT_TRUE(news.object().activeInHierarchy()) << "the news it came from";
    EXPECT_FALSE(seasonalEventState().ComingFromSeasonalWhatsNew) << "the flag lives until the intro closes";
}

TEST_F(SeasonalIntro, OnTheNewsFirstDriveItComesInPlaceOfTheControlsOnceTheInstructionsClose) {
    // The drive now opens with the instruction panel, and the intro has to wait until that panel
    // is gone.
    ZivGameConstants::isInstructionsShown = false;
    WhatsNewHandler& news = *ChapterSelect::_inst->whatsnewPopup;
    news.object().setActive(true);
    news.WhatsNewPopupOkButton1();
    ASSERT_TRUE(runUntil([] { return UIManager::ui && UIManager::ui->InstructionPanel->activeInHierarchy(); }, 40));
    runSeconds(1);
    tapWidget("Gas");
    ASSERT_TRUE(runUntil([] { return shows("IntroLetsGo"); }, 5)) << "the first press closes the instructions";
    EXPECT_FALSE(UIManager::ui->IsOnScreenUIPanelActive()) << "the intro holds the drive";
    // The first-use drive is used up once the intro has come, so it is not due a second time.
    EXPECT_FALSE(SeasonalEvent::isFtueDriveDue());
    tapWidget("IntroLetsGo");
    runFrames(3);
    EXPECT_TRUE(UIManager::ui->IsOnScreenUIPanelActive()) << "let's drive gives the controls";
}

} // namespace
} // namespace kb
