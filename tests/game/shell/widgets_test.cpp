/*
 * Builds small screens and objects in code, runs frames, taps and drags on them, and then compares
 * positions, colours, texts and events with worked-out values. The fixture supplies the common
 * steps: show() lays out a screen, spawn() sets up a component before it wakes, and reactivate()
 * makes the enabling code run again. Many tests repeat an action on purpose, to catch values that
 * pile up or events that fire twice. Shared state such as the theme, the language and the game
 * mode is set before the widgets that read it are checked.
 */
#include "engine/animation/animator.hpp"
#include "engine/core/application.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/shell/device/device_size.hpp"
#include "game/shell/device/screen_adapters.hpp"
#include "game/shell/text/localised_texts.hpp"
#include "game/shell/theme/themeables.hpp"
#include "game/shell/toolkit_links.hpp"
#include "game/shell/utilities.hpp"
#include "game/shell/widgets/carousels.hpp"
#include "game/shell/widgets/color_picker.hpp"
#include "game/shell/widgets/gradient_outline.hpp"
#include "game/shell/widgets/onboarding_pointer.hpp"
#include "game/shell/widgets/panel_display_handler.hpp"
#include "game/shell/widgets/scenery_effects.hpp"
#include "game/shell/widgets/small_widgets.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/shell/toolkit.hpp"
#include "support/fingers.hpp"
#include "support/game_data_test.hpp"
#include "support/picture.hpp"
#include "support/scoped.hpp"

namespace kb {
namespace {

using testing::ElementsAre;
using ui::plain;

// Centre of a 1280 by 720 screen, where a single widget given to show() ends up. Most expected
// positions are offsets from it.
constexpr Vec2 kMiddle{640, 360};

class ShellWidgets : public GameDataTest {
protected:
    ShellWidgets() { scenes::registerToolkit(); }
    /// Once the widgets are gone: the texts added here, and the languages made up for them, would otherwise show
    /// in later tests.
    void TearDown() override {
        GameDataTest::TearDown();
        Localisation::forgetAddedTexts();
    }

    // The frames run here give the widgets their layout, so positions can be read or tapped as
    // soon as it returns.
    Object& show(const ui::Nodes& widgets) {
        Object& root = ui::screen(Object::create("Screen"), widgets).object();
        runFrames();
        return root;
    }
    /// A component on an object of its own, set up before it wakes.
    template <class T, class SetUp> static T& spawn(SetUp setUp) {
        // Components wake when this scope closes at the return, after setUp has filled in the
        // fields. Without it, add() would wake the component with its default values.
        const BuildScope asleep;
        T& made = Object::create("Thing").add<T>();
        setUp(made);
        return made;
    }
    // No frame passes in between, so what runs is the code for disabling and enabling, not a
    // frame's update.
    static void reactivate(Object& object) {
        object.setActive(false);
        object.setActive(true);
    }
    // The names Page0, Page1 and so on are what the tests look up; the visible text is the same on
    // every page.
    static ui::Nodes pages(int count, float width) {
        ui::Nodes made;
        for (int i = 0; i < count; ++i)
            made.push_back(ui::choice(fmt::format("Page{}", i), plain("Page")).size(width, 80).opacity(1));
        return made;
    }
};

// The dark look is the starting state. One tap saves light, and a temporary dark look must leave
// that choice alone, so reverting ends in light.
TEST_F(ShellWidgets, TheThemeIsSavedByAToggleButNotByATemporaryLook) {
    startData();
    auto& controller = scenes::addThemeController(Object::create("Theme"));
    Ref<ui::Image> panel;
    Ref<ui::Text> words;
    const MaterialPtr floor = Material::lit();
    spawn<ThemeableMaterial>([&](auto& made) {
        // Each pair holds the light value first and the dark one second, hence black on the floor
        // and the night sky while the theme is dark.
        made.materialThemeData = {{{floor, {{.propertyName = "_Color", .color = {kWhite, kBlack}}}}}};
    });
    spawn<ThemeableSkybox>([](auto& made) { made.themedSkybox = {Environment::day(), Environment::nightTime()}; });
    show({ui::box(kClear).with<ThemeableImage>().bind(panel), ui::label().with<ThemeableText>().bind(words),
          scenes::themeSwitch(controller)});
    EXPECT_EQ(panel->color, ui::theme::kPanel);
    EXPECT_EQ(floor->color, kBlack);
    EXPECT_GT(environment().night, 0);
    photographScreen("theme_dark");

    tapWidget("ThemeSwitch");
    controller.SetTemporaryTheme(true);
    // Repeated to show that a second temporary change does not slip into the saved choice either.
    controller.SetTemporaryTheme(true);
    EXPECT_FALSE(ThemeController::isDarkSaved());
    controller.RevertToSavedTheme();
    // Gives the switch time to slide its knob to the left, the side for light.
    runSeconds(0.5);
    EXPECT_EQ(words->color, ui::theme::kInk);
    EXPECT_LT(ui::screenRect(findOfType<ThemeToggleUI>()->knob->object())->centre().x, kMiddle.x);
    photographScreen("theme_light");

    controller.object().destroyNow();
    // Light is what was saved, so this shows that dark is the answer whenever no controller
    // exists.
    EXPECT_EQ(ThemeController::CurrentThemeId(), ThemeId::Dark);
}

TEST_F(ShellWidgets, APaletteReportsThePixelUnderItsMarkerOnce) {
    Image spectrum(256, 128);
    // Every pixel carries its own position: red is the column and green the height counted from
    // the last row. A picked colour can thus be read back as a place.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            spectrum.at(x, 127 - y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255};
    const ui::Node palette = ui::picture(makeTexture(spectrum, {Wrap::Clamp})).size(200, 100);
    auto& picker = palette.object().add<Ziv::UI::ColorPicker>();
    std::vector<std::pair<int, int>> picked;
    picker.onColorPicked.subscribe(picker,
                                   [&](Color color) { picked.emplace_back(toPixel(color).r, toPixel(color).g); });
    show({palette.add({ui::icon(Icon::Circle).bind(picker.picker)})});

    // The palette is 200 by 100. The point 50 left of its middle lies at a quarter of the width,
    // 0.25 * 256 = 64, and 25 along the height at three quarters, 0.75 * 128 = 96.
    tapAt(kMiddle + Vec2(-50, 25));
    // Lies 200 beyond the palette's edge and must report nothing.
    tapAt(kMiddle + Vec2(300, 0));
    picker.disableHorizontalMotion = true;
    // Horizontal motion is off, so the 80 is ignored and red stays 64. The 500 is held at the
    // palette's edge, which gives the last row, 127. Three frames follow, yet the colour is
    // reported once.
    picker.SetPickerLocalPosition({80, 500, 0});
    runFrames(3);
    EXPECT_THAT(picked, ElementsAre(std::pair(64, 96), std::pair(64, 127)));
}

TEST_F(ShellWidgets, APagedCarouselTurnsOnePageADragAndWrapsRound) {
    Ref<SnapScroll> carousel;
    show({ui::scrollRow("Offers", pages(4, 300))
              .size(300, 120)
              .with<SnapScroll>()
              .with<InfiniteScroll>()
              .bind(carousel)});
    std::vector<int> selected;
    // Subscribed after the screen is laid out, so the list holds what the drags select and not the
    // first page.
    carousel->elementSelected.subscribe(carousel, [&](int index) { selected.push_back(index); });
    // A drag of 60 is too short and springs back to page 0, so four drags give three selections.
    // The drag of -400 is longer than a 300 wide page and still turns just one, to page 1. The
    // drag of 400 goes back to page 0, and 150 wraps round to page 3.
    for (const float drag : {-60.0f, -400.0f, 400.0f, 150.0f}) {
        dragFrom(kMiddle, {drag, 0});
        runSeconds(1.5);
    }
    EXPECT_THAT(selected, ElementsAre(1, 0, 3));
    EXPECT_NEAR(middleOf("Page3").x, kMiddle.x, 1);
    EXPECT_EQ(carousel->GetResults(), 4) << "the centred page, counted from 1";

    // An index past the end wraps as well: 5 on four pages is page 1. It is centred without any
    // time passing.
    carousel->SnapToElement(5);
    EXPECT_NEAR(middleOf("Page1").x, kMiddle.x, 1);
    // Disabling removes the InfiniteScroll component from the object and enabling puts one back,
    // so a pointer to it must not be kept across the two calls.
    carousel->Disable();
    EXPECT_FALSE(carousel->object().get<InfiniteScroll>());
    carousel->Enable();
    EXPECT_TRUE(carousel->object().get<InfiniteScroll>());
}

// Checks the selection after each move has come to rest. The bar goes by what is in its centre, so
// tapping Page1 does not choose it.
TEST_F(ShellWidgets, TheCategoryBarSettlesOnOneCategoryAndStopsAtItsEnds) {
    startData();
    const ui::Node view = ui::scrollRow("Bar", pages(5, 150)).size(420, 120).exclusive();
    auto& bar = view.object().add<UIMagnifyScroller>();
    show({view.bind(bar.scrollingRect), ui::gap(1).bind(bar.nextButton), ui::gap(1).bind(bar.prevButton)});
    // Two seconds let the bar stop moving; until then the selected category may still change.
    const auto settledOn = [&] {
        runSeconds(2);
        return view.get<ui::ToggleGroup>().selected()->object().name();
    };
    EXPECT_EQ(settledOn(), "Page0");
    EXPECT_TRUE(bar.nextButton->activeSelf() && !bar.prevButton->activeSelf());
    tapWidget("Page1");
    EXPECT_EQ(settledOn(), "Page0");

    // Pages are 150 wide, so 300 is two pages and leads from Page0 to Page2.
    dragFrom(kMiddle, {-300, 0}, 20);
    EXPECT_EQ(settledOn(), "Page2");
    EXPECT_NEAR(middleOf("Page2").x, kMiddle.x, 1);
    // Two steps would reach the last page. The other two must neither wrap round nor run past it.
    for (int i = 0; i < 4; ++i) bar.ScrollNext();
    EXPECT_EQ(settledOn(), "Page4");
    EXPECT_FALSE(bar.nextButton->activeSelf());
}

// One call of HandleUI() fades the widgets out and the next brings them back, with 0.4 seconds
// allowed for each fade. Drags turn the car in between.
TEST_F(ShellWidgets, TheFreeViewHidesTheWidgetsAndTurnsTheCar) {
    const ui::Node screen = ui::group("Garage");
    auto& handler = screen.object().add<UIPanelDisplayHandler>();
    show({screen.add({ui::group("Empty").blocking().bind(handler.fadeDetectGO),
                      ui::button("Paint", plain("Paint")).bind(handler.fadeCanvasGroups)})});
    float yaw = 0;
    ZivGameConstants::RotateTarget = [&](Vec3 turn) { yaw += turn.y; };
    handler.HandleUI();
    runSeconds(0.4);
    EXPECT_THAT(shownTexts(), testing::IsEmpty());
    dragFrom(kMiddle, {90, 0}, 1);
    // From here on a drag must not turn the car. The bounds below leave room for one drag of 90 at
    // about one unit a pixel, but not for two, which would come to about -180.
    links::addCarPanelShown.raise(true);
    dragFrom(kMiddle + 200.0f, {90, 0}, 1);
    EXPECT_GE(yaw, -121);
    EXPECT_LE(yaw, -59);
    EXPECT_FALSE(handler.fadeDetectGO->activeSelf());
    handler.HandleUI();
    runSeconds(0.4);
    // Being visible is not enough: the button must also be reachable by a finger, so nothing may
    // be left lying over it.
    EXPECT_TRUE(ui::reachablePoint(widget("Paint")));
}

TEST_F(ShellWidgets, TheHandStandsBesideItsTargetFromEverySideAndBobsAway) {
    using enum OnboardingPointer::Direction;
    show({ui::button("Target", plain("Tap")).size(200, 80)});
    // The direction is where the hand points, so it stands on the opposite side. Its centre lies
    // 48 beyond the target's edge: 40 + 48 = 88 below or above an 80 high target, and 100 + 48 =
    // 148 to either side of a 200 wide one.
    const std::pair<OnboardingPointer::Direction, Vec2> sides[] = {
        {Up, {0, -88}}, {Right, {-148, 0}}, {Down, {0, 88}}, {Left, {148, 0}}};
    for (const auto& [direction, middle] : sides) {
        const Object& hand = OnboardingPointer::Point(widget("Target"), direction).object();
        EXPECT_LT(glm::distance(ui::screenRect(hand)->centre(), kMiddle + middle), 0.1f);
        runSeconds(0.4);
        // The bobbing goes away from the target, so the hand does not cover it.
        EXPECT_GT(glm::distance(ui::screenRect(hand)->centre(), kMiddle), glm::length(middle) + 10);
    }
    photographScreen("pointing_hands");
}

// Puts all the adapters on one row and lets the screen size decide which of them act. A long phone
// takes the position (7, 8) and keeps its width and scale; the other two shapes take (1, 2) and
// the width 50, and differ in scale and spacing.
TEST_F(ShellWidgets, AdaptersGoByTheScreensShapeAndSize) {
    struct Case {
        IVec2 screen;
        Vec2 position;
        float width, scale, spacing;
        ScreenAspect aspect;
    };
    addCamera({0, 0, -1}, {});
    for (const Case& expected : {Case{{2436, 1125}, {7, 8}, 100, 1, 30, ScreenAspect::ASPECT_2436_1125},
                                 Case{{1280, 720}, {1, 2}, 50, 0.7f, 10, ScreenAspect::ASPECT_427_240},
                                 Case{{2048, 1536}, {1, 2}, 50, 0.85f, 30, ScreenAspect::ASPECT_2048_1536}}) {
        SCOPED_TRACE(expected.screen.x);
        // Set before the row is built, so that the adapters wake with the size they are to judge
        // by.
        Screen::setSize(expected.screen);
        const ui::Node row = ui::row({ui::label().with<TextComponentSizeFitter>()}).size(100, 40);
        // This adapter and the next both write the position; the expected value shows which of
        // them acted.
        row.with<iPhoneXAdjustment>([](auto& made) { made.targetX = 7, made.targetY = 8; })
            .with<UIElementAdjuster>([](auto& made) {
                made.targetPosition = {1, 2};
            })
            .with<IpadRectAdjuster>([](auto& made) { made.width = 50; })
            .with<IphoneIpadPanelScaler>([](auto& made) { made.PhoneScale = 0.7f; })
            .with<AspectSpacer>([&](auto& made) {
                made.contentLayoutGroup = row.get<ui::Layout>(), made.contentSpaces = {10, 30};
            });
        const ui::Node scaled = ui::group("Scaled").with<AspectScaler>([](auto& made) {
            made.scaled = made.object(), made.canvasScales = {10, 30};
        });
        show({row, scaled}).add<DeviceSize>();

        // Read through the nodes themselves and not by name, because the screens of earlier cases
        // may still hold widgets of the same names.
        EXPECT_EQ(row.get<ui::Element>().anchoredPosition(), expected.position);
        EXPECT_EQ(row.get<ui::Element>().size(), Vec2(expected.width, 40));
        EXPECT_EQ(row.object().localScale().x, expected.scale);
        EXPECT_EQ(row.get<ui::Layout>().arrangement().spacing.x, expected.spacing);
        // The spacing doubles as the expected scale because both adapters were given the same
        // pair, 10 and 30.
        EXPECT_EQ(scaled.object().localScale().x, expected.spacing);
        // The width adapter also turns on best fit for the text, so the two change together.
        EXPECT_EQ(row.get<ui::Text>().style().bestFit, expected.width == 50);
        EXPECT_EQ(DeviceSize::m_curAspectRatio, expected.aspect);
        EXPECT_EQ(DeviceSize::IsiPhoneXFamily(), expected.aspect == ScreenAspect::ASPECT_2436_1125);
        // Belonging to the family is decided by the screen's size and having a notch by its safe
        // area, so the two answers can differ.
        EXPECT_FALSE(iPhoneXAdjustment::IsNotchDevice()) << "the whole screen is safe here";
    }
}

// An unknown or empty model is neither of the two, so code that asks one question must not take
// "no" as the answer to the other.
TEST(AspectScalerModels, OnlyAModelNamedAsSuchIsAnIPadOrAnIPhone) {
    for (const auto& [model, pad, phone] : {
             std::tuple{"iPad13,4", true, false},
             {"iPhone14,2", false, true},
             {"Pixel 7", false, false},
             {"", false, false},
         }) {
        EXPECT_EQ(AspectScaler::IsiPad(model), pad) << model;
        EXPECT_EQ(AspectScaler::IsiPhone(model), phone) << model;
    }
}

// Registering needs an owner, here a plain object; raising with false must not reach the listener
// at all.
TEST_F(ShellWidgets, AToggleRaisesASharedEventOnlyWhenItIsOn) {
    EventObject<> shared;
    int raised = 0;
    const Object& owner = Object::create("Owner");
    shared.Register(owner, [&] { ++raised; });
    shared.ConditionalRaise(false);
    EXPECT_EQ(raised, 0);
    shared.ConditionalRaise(true);
    EXPECT_EQ(raised, 1);
}

TEST_F(ShellWidgets, AGridKeepsItsCellsSquareAndOffsetsDoNotAccumulate) {
    const ui::Node grid = ui::grid({}, {ui::group("Cell")}).width(1003).with<GridScalar>();
    grid.with<AdaptiveUIPosition>([](auto& made) {
            made.DefaultOffset = {5, 0};
        })
        .with<ResetLayout>([&](auto& made) { made.layoutGroup = grid.get<ui::Layout>(); });
    show({grid});
    EXPECT_FALSE(grid.get<ui::Layout>().enabled());
    // Enabling the grid a second time runs the offset code again. The position must stay at (5,
    // 0); adding to the current position would give (10, 0).
    reactivate(grid.object());
    runFrames(3);
    EXPECT_EQ(ui::screenRect(widget("Cell"))->size(), Vec2(159));
    EXPECT_EQ(grid.get<ui::Element>().anchoredPosition(), Vec2(5, 0));
}

// Walks from English through Arabic to Chinese with the same labels, so what one script sets must
// be undone by the next. The bound labels are numbered in the order they are built, and the third
// label, being unbound, has no number.
TEST_F(ShellWidgets, LocalisedTextsFollowTheLanguageAndItsScript) {
    Localisation::addTexts("English", Json::parse(R"({"T.Hello": "hELLO wORLD"})", "test"));
    // Both get the same text, so a change of words shows that the language was followed, while
    // sizes and spacing tell the two scripts apart.
    for (const char* language : {"Arabic", "ChineseSimplified"})
        Localisation::addTexts(language, Json::parse(R"({"T.Hello": "other"})", "test"));
    Localisation::start();
    const auto keyed = [](LocalisedText& made) { made.Key = "T.Hello"; };
    std::vector<Ref<ui::Text>> texts;
    Object& root = show({
        ui::label("T.Hello")
            .with<LocaliseRichText>([](auto& made) { made.Modifier = ModifierType::FirstCapital; })
            .bind(texts),
        ui::label(plain("Designed"))
            .with<StyleLocaliseText>(keyed)
            .with<ArabicSizeFit>([](auto& made) { made.size = 40; })
            .bind(texts),
        ui::label().with<LocalisedText>(keyed).with<LocalizationTextMerger>().with<OverRideUiLocalisation>(),
        ui::label()
            .fontSize(27)
            .with<JapaneseLineSpacing>([](auto& made) { made.fontSizeMultiplier = 1.5f; })
            .with<ArabicLineSpacing>()
            .bind(texts),
        ui::label().with<TextSizeSetChineseJapanese>([](auto& made) { made.size = 12; }).bind(texts),
    });
    runFrames();
    // FirstCapital raises the first letter and lowers all the others. The styled label keeps its
    // designed words in English even though its key has a text. Labels without words are not
    // listed.
    EXPECT_THAT(shownTexts(), ElementsAre("Hello world", "Designed", "'hELLO wORLD'?"));

    Localisation::trySetLanguage("Arabic");
    // No frame runs after the change, so the labels must have followed the language during the
    // call itself. The third one shows the bare text, without the quotes and question mark it had
    // in English.
    EXPECT_THAT(shownTexts(), ElementsAre("Other", "other", "other"));
    EXPECT_EQ(texts[0]->style().lineSpacing, -1);
    EXPECT_EQ(texts[1]->style().size, 40);

    Localisation::trySetLanguage("ChineseSimplified");
    // Enabled twice more so that a size multiplied again would show. 27 * 1.5 = 40.5 becomes 40
    // and stays there, while the Arabic size of the second label has gone back to the theme's.
    reactivate(root);
    reactivate(root);
    EXPECT_EQ(texts[0]->style().lineSpacing, 1);
    EXPECT_EQ(texts[1]->style().size, ui::theme::kBodySize);
    EXPECT_EQ(texts[2]->style().size, 40);
    EXPECT_EQ(texts[3]->style().size, 12);
}

TEST_F(ShellWidgets, SmallTextAndImageBehaviours) {
    // The commas go first, which leaves 1500000; it is then cut to five digits with a plus sign:
    // "15000+".
    const ui::Node price = ui::label(plain("1,500,000")), blinking = ui::icon(Icon::Tip).with<ChangeImageAlpha>();
    const ui::Node action =
        ui::button("Action", plain("Retry")).add({ui::label(plain("Next")), ui::box(kBlack).named("Veil")}).disabled();
    const ui::Node cycled = ui::icon({});
    price.with<CharRemover>([&](auto& made) { made._char = ',', made.textField = price.get<ui::Text>(); })
        .with<Truncate>([](auto& made) { made.bypass = true; });
    cycled.with<HomeScreenSpriteCycler>([&](auto& made) {
        made.targetImage = cycled.get<ui::Image>(), made.sprites = {Icon::Bus, Icon::Car};
    });
    // Children count from 0: the "Next" label is 1 and the veil 2. Adding content to the button in
    // another order would break both lookups.
    auto& veil = action.object().child(2).require<ui::Image>();
    action.with<ButtonUIDisabler>([&](auto& made) { made.button = action.get<ui::Button>(), made.disableUI = veil; })
        .with<ActionButton>([&](auto& made) {
            made.primaryText = action.get<ui::Text>();
            made.secondaryText = action.object().child(1).require<ui::Text>();
        });
    show({price, blinking, action, cycled}).add<Timer>();

    // Enabling the button must lift the veil, and choosing the secondary text must hide "Retry"
    // and show "Next".
    action.disabled(false).get<ActionButton>().SetPrimary(false);
    // Each waking moves on to the next sprite, so after this second one the expected icon is Car,
    // the second of the two.
    reactivate(cycled.object());
    runSeconds(1);
    EXPECT_THAT(shownTexts(), ElementsAre("15000+", "Next"));
    EXPECT_FALSE(veil.enabled());
    EXPECT_EQ(blinking.get<ui::Image>().color.a, 0);
    EXPECT_EQ(cycled.get<ui::Image>().sprite.icon, Icon::Car);
    // With the second already run, this makes 75.3 seconds, which the timer shows as 1 minute and
    // 15 seconds.
    runSeconds(74.3);
    EXPECT_EQ(Timer::timeString, "01:15:26");
}

// Four drags give three letters. The first is a plain left swipe. The second is drawn out by its
// 12 and does not count, and the third is too short at 50. The diagonal counts in both directions
// and reports right before up.
TEST_F(ShellWidgets, OnlyAQuickLongFlickIsASwipe) {
    auto& swipes = Object::create("Swipes").add<SwipeManager>();
    std::string seen;
    swipes.OnSwipeRight.subscribe(swipes, [&] { seen += 'R'; });
    swipes.OnSwipeLeft.subscribe(swipes, [&] { seen += 'L'; });
    swipes.OnSwipeUp.subscribe(swipes, [&] { seen += 'U'; });
    dragFrom(kMiddle, {-60, 0});
    dragFrom(kMiddle, {60, 0}, 12);
    dragFrom(kMiddle, {50, 0});
    dragFrom(kMiddle, {60, 60});
    EXPECT_EQ(seen, "LRU");
}

TEST_F(ShellWidgets, TagsAndEffectsRememberTheirTurn) {
    // The press is remembered under the object's name: another controller on a new "Garage" hides
    // itself, while "Store" keeps its tag.
    Object::create("Garage").add<NewTagController>().OnButtonPressed();
    EXPECT_FALSE(Object::create("Garage").add<NewTagController>().object().activeSelf());
    EXPECT_TRUE(Object::create("Store").add<NewTagController>().object().activeSelf());

    // A saved turn beyond the list must still work. With two systems, 7 starts at B, as 7 mod 2 =
    // 1, and the turns then alternate. Every round makes a new spawner, so the turn has to be
    // carried by the saved value.
    SavedAt<int>{"pindex"} = 7;
    std::string shown;
    for (int i = 0; i < 3; ++i) {
        auto& spawner = spawn<ParticleSpawner>([](auto& made) {
            made._particleSystems = {{"A", [](Object&) {}}, {"B", [](Object&) {}}};
        });
        runFrames();
        shown += spawner.spawnedParticle->name()[0];
    }
    EXPECT_EQ(shown, "BAB");
}

TEST_F(ShellWidgets, AGradientOutlineReachesBeyondItsGraphic) {
    // The box reaches 50 from the centre and the outline 10 further, to 60. Samples at 58
    // therefore hit the outline and the one at 62 the black box behind. Picture rows count
    // downwards, so the first colour, red, is at the bottom and blue at the top.
    show({ui::box(kBlack), ui::box(kWhite).size(100).with<GradientOutline>([](auto& made) {
              made.thickness = 10;
              made.outlineGradient = {Color{1, 0, 0}, Color{0, 0, 1}};
          })});
    const Image picture = photographScreen("outline");
    EXPECT_GT(picture.at(640, 360 - 58).b, 200);
    EXPECT_GT(picture.at(640, 360 + 58).r, 200);
    EXPECT_EQ(picture.at(640, 360 + 62).r, 0);
}

// Everything starts at the origin, so the car is inside the marker's trigger from the first frame
// and no drive is needed. There is no floor, and its fall out of the trigger tests the leaving.
TEST_F(ShellWidgets, MarkersFaceTheCameraAndAnswerTheCar) {
    const Camera& camera = addCamera({20, 9, 0}, {});
    Object& marker = Object::create("Marker");
    Object &sign = marker.addChild("Sign"), &gate = Object::create("Gate"), &lamp = Object::create("Lamp");
    lamp.setActive(false);
    marker.add<BoxCollider>(Vec3(4)).setTrigger(true);
    marker.add<TowardsCam>();
    // The null entry must be skipped, and the gate after it still has to be switched off.
    marker.add<ObjectDisableScript>().objectArray = {nullptr, gate};
    marker.add<ObjectEnableScript>().objectArray = {lamp};
    Object& car = Object::create("Car");
    car.setTag("Car");
    car.add<BoxCollider>(Vec3(1));
    car.add<RigidBody>();
    // The links are in place before the watcher wakes, and being scoped they end with the test,
    // together with the car and camera they refer to.
    const ScopedLink playerCarLink(links::playerCar, [&] { return &car; });
    const ScopedLink playerCarCameraLink(links::playerCarCamera, [&] { return &camera.object(); });
    auto& watcher = spawn<LookAtCar>([&](auto& made) { made.mainMarkerPoint = camera.object(); });

    runFrames(4);
    // The marker's forward axis points away from the camera and stays level, although the camera
    // is 9 higher.
    EXPECT_LT(glm::distance(marker.forward(), -kRight), 1e-3f);
    EXPECT_LT(glm::distance(watcher.object().forward(), kRight), 1e-3f);
    // Height counts here: from the origin to (20, 9, 0) is the root of 481, about 21.9.
    EXPECT_NEAR(watcher.distanceFromMainMarkerPoint(), 22, 0.3);
    EXPECT_TRUE(!sign.activeSelf() && !gate.activeSelf() && lamp.activeSelf());
    EXPECT_TRUE(runUntil([&] { return sign.activeSelf(); }, 3)) << "the car falls out of the trigger";
}

TEST_F(ShellWidgets, SmallSceneryBehaviours) {
    // Set before the objects are made, since one of them hides itself when its chosen mode is the
    // current one.
    ZivGameConstants::gameMode = GameMode::VIP;
    auto& sparks = Object::create("Sparks").add<ParticleSystem>();
    sparks.object().add<RenderQueAdjuster>();
    auto& cover = spawn<EnableObject>([&](auto& made) { made.Obj = sparks.object(); });
    auto& shine = spawn<ShineEffectEnabler>([&](auto& made) { made.shineObject = cover.object(); });
    auto& vipOnly = spawn<DeactivateOnSpecificScene>([](auto& made) { made.selectMode = GameMode::VIP; });
    spawn<UNOShaderData>([](auto& made) { made.UNOShaderLightmapOpacity = 0.4f; });
    const Object& fan = Object::create("Fan").add<RotateObject>().object();
    const Object& unanimated = spawn<MoveUpwards>([](auto& made) { made.speed = 5; }).object();

    // The sparks run while the cover is hidden. The shine effect shows the cover again, and that
    // must switch the sparks off, so the two steps have to come in this order.
    cover.object().setActive(false);
    EXPECT_TRUE(sparks.object().activeSelf() && sparks.isEmitting());
    shine.EnableShineEffect();
    runSeconds(1);
    EXPECT_FALSE(sparks.object().activeSelf() || vipOnly.object().activeSelf());
    EXPECT_LT(sparks.sortingOrder, 0);
    EXPECT_NEAR(fan.eulerAngles().z, 30, 0.1);
    // Without an animator on the object the speed of 5 has no effect.
    EXPECT_EQ(unanimated.position().y, 0);
    EXPECT_EQ(globalShaderValues().getFloat("_UNOShaderLightmapOpacity"), 0.4f);
}

TEST_F(ShellWidgets, Utilities) {
    // Names must match exactly, including their case. A number or an empty name gives the fallback
    // and not the mode with that value.
    for (const char* name : {"school", "1", ""})
        EXPECT_EQ(EnumHelper::ToEnum(name, GameMode::FREE_DRIVE), GameMode::FREE_DRIVE);
    EXPECT_EQ(EnumHelper::ToEnum("School", GameMode::FREE_DRIVE), GameMode::School);
    SceneManager::create("Traffic");
    EXPECT_TRUE(SceneManagerExtension::IsSceneLoaded("Traffic") && !SceneManagerExtension::IsSceneLoaded("traffic"));

    Object& root = Object::create("r");
    // The inactive child is there to show that the walk includes hidden objects; it starts with
    // the root itself and goes downwards, giving "rab".
    root.addChild("a").addChild("b").setActive(false);
    std::string seen;
    ObjectTreeExtensions::RunOnChildrenRecursive(root, [&](Object& object) { seen += object.name(); });
    BooleanEvent channel;
    channel.Register(root, [&](bool) { seen += '!'; });
    // Even with a delay of 0 the call waits for a frame, so the first check still finds "rab" and
    // the second one has the "!".
    Extension::InvokeDelayed(root.add<Timer>(), 0, [&] { channel.Raise(true); });
    // 150 is beyond 100, and the scale still ends at 3, the last argument.
    Extension::SetHailingScale(root, 150, 100, 1, 3);
    Extension::DestroyChildren(root);
    EXPECT_EQ(seen, "rab");
    runFrames();
    EXPECT_EQ(seen, "rab!");
    EXPECT_EQ(root.childCount(), 0);
    EXPECT_EQ(root.localScale(), Vec3(3));

    MeshExtension::Vertices::List<int> copied;
    // An empty source leaves the target unset, so a caller has to test the list before reading it.
    // With {4, 5} and index 1, the target receives just the 5.
    MeshExtension::Vertices::Copy(copied, MeshExtension::Vertices::CreateList<int>({}), 0);
    EXPECT_FALSE(copied);
    MeshExtension::Vertices::Copy(copied, MeshExtension::Vertices::CreateList<int>(std::array{4, 5}), 1);
    EXPECT_THAT(*copied, ElementsAre(5));
}

} // namespace
} // namespace kb
