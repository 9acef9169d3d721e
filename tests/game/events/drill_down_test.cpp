#include "engine/core/json.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "game/data/saved.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/menus/drill_down_menu.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/events/level_kinds.hpp"
#include "scenes/events/core/events.hpp"
#include "support/platform_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using Menu = DrillDownMenuType;
using Type = SPECIAL_EVENT_TYPE;
using Sub = SPECIAL_EVENT_SUB_TYPE;
using namespace DrillDownMenuManager;

std::vector<std::string> names(const std::vector<TumbnailData>& thumbnails) {
    std::vector<std::string> shown;
    for (const TumbnailData& each : thumbnails) shown.push_back(GetThumbnailName(each.eventType, each.subEventType));
    return shown;
}

class DrillDown : public PlatformTest {
protected:
    DrillDown() {
        registerLevelKinds();
        scenes::defineDrillDownMenus();
        shipped = Resources::load<DrillDownPopUpConfigurations>(DrillDownPopUpConfigurations::kResourceName);
    }
    std::shared_ptr<DrillDownPopUpConfigurations> shipped;
};

TEST_F(DrillDown, EachOpeningOfAMenuFlipsItsSavedOrder) {
    const SavedAt<int> order{"DrillDownMenuOrder_3"};
    EXPECT_THAT(names(GetConfiguration(*shipped, Menu::BUS_PARKING_CONTENT)),
                ::testing::ElementsAre("safari_bus_parking", "school_bus_parking"));
    EXPECT_EQ(order.get(), 1);
    EXPECT_THAT(names(GetConfiguration(*shipped, Menu::BUS_PARKING_CONTENT)),
                ::testing::ElementsAre("school_bus_parking", "safari_bus_parking"));
    EXPECT_EQ(order.get(), 0);
    // Another menu keeps its own order; a flag that is neither 0 nor 1 starts again.
    SavedAt<int>{"DrillDownMenuOrder_2"} = 7;
    EXPECT_TRUE(GetContentOrder(Menu::OPEN_WORLD_CONTENT));
    EXPECT_THAT(names(GetConfiguration(*shipped, Menu::OPEN_WORLD_CONTENT)),
                ::testing::ElementsAre("safari", "open_world"));
    EXPECT_THAT(names(GetConfiguration(*shipped, Menu::FUN_CONTENT)),
                ::testing::UnorderedElementsAre("fun_levels", "premium_trip"));
    EXPECT_THAT(names(GetConfiguration(*shipped, Menu::SAFARI_CONTENT)),
                ::testing::UnorderedElementsAre("safari_job", "safari_tours"));
}

TEST_F(DrillDown, RecommendedSetsRotateAndComeBackReversed) {
    const std::vector<std::vector<std::string>> expected = {
        {"school_bus_parking", "open_world"}, {"garage", "school_bus_parking"}, {"open_world", "garage"},
        {"academy", "school_bus_parking"},    {"safari_job", "safari_tours"},   {"open_world", "school_bus_parking"}};
    for (const auto& set : expected)
        EXPECT_EQ(names(GetRecommondedConfiguration(*shipped, Menu::RECOMMENDED_CONTENT)), set);
    EXPECT_EQ(store::read<int>("CURRENT_RECOMMONDEDCONFIG_INDEX", -1), 1);

    Saved<int>{"CURRENT_RECOMMONDEDCONFIG_INDEX"} = 12;
    EXPECT_EQ(names(GetRecommondedConfiguration(*shipped, Menu::RECOMMENDED_CONTENT)),
              (std::vector<std::string>{"open_world", "school_bus_parking"}));
}

/// The kinds of event fill one table of intros for the whole process: this gives the cop bust its own back
/// afterwards, which would otherwise call into the test's locals.
class EventIntro : public PlatformTest {
protected:
    EventIntro() { registerLevelKinds(); }
    ~EventIntro() override { registerLevelKinds(); }
};

TEST_F(EventIntro, OpensTheIntroThatItsEventDefinedAndRefusesOthers) {
    std::string openedFrom;
    EventIntros::define("cop_bust", [&](const std::string& source, const std::function<void(bool)>& closed) {
        openedFrom = source;
        if (closed) closed(true);
    });
    bool started = false;
    // By its number, as the menus' and the combo's documents name it.
    EXPECT_TRUE(EventIntros::open(Sub::COPBUST, "home_screen", [&](bool handedOver) { started = handedOver; }));
    EXPECT_EQ(openedFrom, "home_screen");
    EXPECT_TRUE(started);
    // Refused: an event that no kind is, whichever kinds have defined their intros in this process.
    EXPECT_FALSE(EventIntros::has(Sub::NONE));
    EXPECT_FALSE(EventIntros::open(Sub::NONE, "home_screen"));

    // By the name of its kind, as the home's buttons ask.
    EXPECT_TRUE(EventIntros::has("cop_bust"));
    EXPECT_TRUE(EventIntros::open("cop_bust", "ftue_onboarding"));
    EXPECT_EQ(openedFrom, "ftue_onboarding");
    EXPECT_FALSE(EventIntros::has("COPBUST")) << "the sub-type's own name is no kind's";
    EXPECT_FALSE(EventIntros::open("COPBUST", "home_screen"));
    EXPECT_EQ(openedFrom, "ftue_onboarding");
}

// The fun menu's slots: a kind that opens its own intro over a level (the premium trip's drawn ride) opens it only
// there; a kind that opens none so (the fun levels) opens its intro wherever the menu stands.
TEST_F(EventIntro, AFunMenuSlotOpensAnIntroOverALevelOnlyThereAndAnyOtherAnywhere) {
    std::vector<std::string> opened;
    for (const char* kind : {"stunt", "premium_trip"})
        EventIntros::define(kind, [&opened, kind](const std::string&, const auto&) { opened.push_back(kind); });
    int overLevel = 0;
    EventIntros::defineOverLevel("premium_trip", [&overLevel] { ++overLevel; });
    auto& slot = Object::create("Slot").add<DrillDownSlot>();
    slot.drillMenuType = Menu::FUN_CONTENT;
    slot.type = Type::OPEN_WORLD_EVENT;
    for (const Sub sub : {Sub::STUNT, Sub::PREMIUM_TRIP, Sub::NONE}) {
        slot.subType = sub;
        slot.OnClicked();
    }
    EXPECT_THAT(opened, ::testing::ElementsAre("stunt"));
    EXPECT_EQ(overLevel, 0) << "no level is up";
}

// The bus parking and safari menus' slots open the intro of a kind that their menu offers, on its own map, and
// nothing for any other; from the home the city's bus parking also starts its level from the menu's source.
TEST_F(EventIntro, AModeMenuSlotOpensOnlyTheIntrosOfTheKindsThatItsMenuOffers) {
    SceneManager::define("ChapterSelect", [](Scene&) {});
    SceneManager::load("ChapterSelect");
    runFrames();
    std::vector<std::string> opened;
    for (const char* kind : {"bus_parking", "safari_bus_parking", "safari_job", "safari_tours", "stunt"})
        EventIntros::define(kind, [&opened, kind](const std::string& source, const std::function<void(bool)>& closed) {
            opened.push_back(std::string(kind) + " from " + source);
            if (closed) closed(true);
        });
    struct Case {
        Menu menu;
        Type type;
        Sub sub;
        const char* opens; // empty: nothing
        const char* levelSource;
    };
    const Case cases[] = {
        {Menu::BUS_PARKING_CONTENT, Type::OPEN_WORLD_EVENT, Sub::BUS_PARKING, "bus_parking from bus_menu", "bus_menu"},
        {Menu::BUS_PARKING_CONTENT, Type::SAFARI_EVENT, Sub::SAFARI_BUS_PARKING, "safari_bus_parking from bus_menu",
         ""},
        {Menu::BUS_PARKING_CONTENT, Type::SAFARI_EVENT, Sub::BUS_PARKING, "", ""},
        {Menu::BUS_PARKING_CONTENT, Type::SAFARI_EVENT, Sub::SAFARI_JOB, "", ""},
        {Menu::SAFARI_CONTENT, Type::SAFARI_EVENT, Sub::SAFARI_JOB, "safari_job from bus_menu", ""},
        {Menu::SAFARI_CONTENT, Type::SAFARI_EVENT, Sub::SAFARI_TOURS, "safari_tours from bus_menu", ""},
        {Menu::SAFARI_CONTENT, Type::OPEN_WORLD_EVENT, Sub::SAFARI_TOURS, "", ""},
        {Menu::SAFARI_CONTENT, Type::SAFARI_EVENT, Sub::SAFARI_BUS_PARKING, "", ""},
        {Menu::SAFARI_CONTENT, Type::OPEN_WORLD_EVENT, Sub::STUNT, "", ""},
    };
    auto& slot = Object::create("Slot").add<DrillDownSlot>();
    DrillDownMenu::source = "bus_menu";
    for (const Case& each : cases) {
        SCOPED_TRACE(nameOf(each.menu) + " " + nameOf(each.sub));
        opened.clear();
        ZivGameConstants::startLevelSource = "";
        int closes = 0;
        slot.drillMenuType = each.menu;
        slot.type = each.type;
        slot.subType = each.sub;
        slot.ButtonClickedAction = [&closes](bool close) { closes += close ? 1 : 0; };
        slot.OnClicked();
        if (*each.opens == '\0') {
            EXPECT_THAT(opened, ::testing::IsEmpty());
        } else {
            EXPECT_THAT(opened, ::testing::ElementsAre(each.opens));
        }
        EXPECT_EQ(closes, opened.size()) << "a started intro closes the menu";
        EXPECT_EQ(ZivGameConstants::startLevelSource, each.levelSource);
    }
}

// The recommended popup's Christmas slot opens the events' list, naming the popup as the seasonal event's source,
// and leaves the popup open; an event's slot opens its intro.
TEST_F(EventIntro, TheRecommendedChristmasSlotOpensTheEventsList) {
    SceneManager::define("ChapterSelect", [](Scene&) {});
    SceneManager::load("ChapterSelect");
    runFrames();
    int lists = 0;
    Template::define(SpecialEventSelectionScreen::kTemplate, [&lists](Object&) { ++lists; });
    std::vector<std::string> opened;
    EventIntros::define("bus_parking", [&opened](const std::string& source, const auto&) { opened.push_back(source); });
    auto& slot = Object::create("Slot").add<DrillDownSlot>();
    slot.drillMenuType = Menu::RECOMMENDED_CONTENT;
    slot.type = Type::OPEN_WORLD_EVENT;
    std::vector<bool> closes;
    slot.ButtonClickedAction = [&closes](bool close) { closes.push_back(close); };
    seasonalEventState().SeasonalEventSource = "";
    slot.subType = Sub::CHRISTMAS;
    slot.OnClicked();
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(seasonalEventState().SeasonalEventSource, "recommendation_popup");
    EXPECT_THAT(closes, ::testing::ElementsAre(false, false));
    EXPECT_THAT(opened, ::testing::IsEmpty());

    slot.subType = Sub::BUS_PARKING;
    slot.OnClicked();
    EXPECT_EQ(lists, 1);
    EXPECT_THAT(opened, ::testing::ElementsAre("recommendation_popup"));
    scenes::defineEventSelection();
}

TEST(DrillDownData, RefusesMenusThatCouldNotBeShown) {
    const char* refused[] = {
        R"({"menus": [{"type": "BUS_PARKING_CONTENT", "title": "T", "thumbnails": [{"event": "OPEN_WORLD_EVENT", "sub": "BUS_PARKING"}]}]})",
        R"({"menus": [{"type": "BUS_PARKING", "title": "T", "thumbnails": []}]})",
        R"({"menus": [{"type": "FUN_CONTENT", "title": "T", "thumbnails": [{"event": "SAFARI_EVENT", "sub": "STUNT"}, {"event": "NONE", "sub": "NONE"}]}]})",
        R"({"recommended": [{"type": "RECOMMENDED_CONTENT", "sets": []}]})",
        R"({"menus": [], "extra": 1})",
    };
    for (const char* text : refused)
        EXPECT_THROW(DrillDownPopUpConfigurations::read(Json::parse(text, "menus.json")), DocumentError) << text;
}

} // namespace
} // namespace kb
