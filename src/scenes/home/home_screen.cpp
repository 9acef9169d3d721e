#include "art/promo/promo_art.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved_progress.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/events/core/menus/reward_menus.hpp"
#include "game/home/also_play.hpp"
#include "game/home/chapter_card.hpp"
#include "game/home/chapter_select.hpp"
#include "game/home/chapters.hpp"
#include "game/home/christmas_banner.hpp"
#include "game/home/pop_cadence.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/shell/rewards/balance_widgets.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "game/shell/widgets/scroll_snap_rect.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/garage/garage_doors.hpp"
#include "scenes/garage/showroom_stage.hpp"
#include "scenes/home/home.hpp"
#include "scenes/home/home_popups.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/offers/special_offers.hpp"
#include "scenes/open_world/open_world.hpp"
#include "scenes/rewards/rewards.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/menu_screens.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;

constexpr auto kAnalyticsName = "Chapter Select";
constexpr float kCardHeight = 488;
constexpr float kPictureRadius = 17;
// The doors of the dock, and their words: no smaller than the least that a player reads at arm's length.
constexpr float kDockHeight = 74;
constexpr float kDockWords = 18;
constexpr float kDockPicture = 32;
// The doors that show only a picture.
constexpr float kDockIcon = 56;
// The margins beside the chapters: the left one holds the ways to the events, the right one the park's.
constexpr float kSideMargin = 100;
constexpr float kMarginWords = kSideMargin - 10;

/// Has a group that stands still drawn from a picture of itself, painted again only when what it holds changes: a
/// press, a count, a page sliding in. `margin` takes in the shadows, glows and tags that reach outside it.
ui::Node drawnStill(const ui::Node& group, float margin) {
    return group.with<ui::Snapshot>([margin](ui::Snapshot& still) {
        still.margin = margin;
        still.largest = 2048;
    });
}

/// Has the pictures of what the pages move drawn afresh while they move: painted again in every frame of a glide, a
/// picture would cost more than what it shows.
class StillWhileThePagesRest final : public Component {
public:
    Ref<ScrollSnapRect> pages;
    std::vector<Ref<ui::Snapshot>> stills;

private:
    void onUpdate() override {
        const bool resting = !pages || !pages->moving();
        for (const Ref<ui::Snapshot>& still : stills)
            if (still) still->setEnabled(resting);
    }
};

/// The picture, with the stars won on it or else a padlock.
ui::Node cardPicture(const ChapterConfig& chapter, ChapterCard& card) {
    return ui::picture(namedPicture(chapter.ChapterPopupImage), kPictureRadius)
        .fillWidth()
        .fillHeight()
        .add({
            ui::box(theme::kInk.withAlpha(0.12f), kPictureRadius).bind(card.whileLocked),
            ui::emblem(Icon::Lock, theme::kPanel, 56).at(Anchor::TopRight, {10, 10}).bind(card.whileLocked),
            starCount({}).at(Anchor::TopRight, {10, 10}).bind(card.starsText).bind(card.whileOpen),
        });
}

/// Looks like a button, and leaves the touch to its card.
ui::Node cardFoot(const ui::Nodes& children, Color color) {
    return ui::row(children)
        .with<ui::Image>([](ui::Image& face) { face.depth = 5; })
        .color(color)
        .radius(kPictureRadius)
        .padding({12, 0, 12, 5})
        .spacing(8)
        .fillWidth()
        .height(62);
}

ui::Node chapterCard(const ChapterConfig& chapter) {
    const ui::Node tile = ui::tile(chapter.name() + "Chapter", {}, chapterColor(chapter.mode)).with<ChapterCard>();
    auto& card = tile.get<ChapterCard>();
    card.mode = chapter.mode;
    return tile.fillWidth()
        .fillHeight()
        .padding({9, 9, 9, 16})
        .spacing(8)
        .shadow(18)
        .add({
            cardPicture(chapter, card),
            ui::title(ChapterEntry::find(chapter.mode)->nameKey).fontSize(31).singleLine().fillWidth(4),
            ui::progressBar(0, theme::kYellow).height(16).fillWidth(8).bind(card.progressBar),
            ui::label().fontSize(18).singleLine().fillWidth(4).bind(card.progressText),
            cardFoot({ui::icon(Icon::Play, 38), ui::heading("Home.Play").named("Label").fontSize(28)}, theme::kYellow)
                .bind(card.whileOpen),
            cardFoot({ui::icon(Icon::Unlock, 28), coinAmount().bind(card.priceText)}, theme::kPanel)
                .bind(card.whileLocked),
        });
}

ui::Node chaptersPage(ChapterSelect& home) {
    using Opener = void (ChapterSelect::*)();
    constexpr std::pair<GameMode, Opener> kButtons[] = {{GameMode::School, &ChapterSelect::OpencShool},
                                                        {GameMode::Teacher, &ChapterSelect::OpenTeacher},
                                                        {GameMode::Field, &ChapterSelect::OpenField},
                                                        {GameMode::VIP, &ChapterSelect::OpenVIP}};
    constexpr float kStagger = 0.06f;
    const ui::Node cards = ui::row().spacing(18).fillWidth(kSideMargin).maxWidth(1440).height(kCardHeight);
    float delay = 0;
    for (const auto& [mode, open] : kButtons) {
        cards.add({chapterCard(*ChapterConfig::find(mode)).onTap(home, open).slideIn({0, -50}, delay)});
        delay += kStagger;
    }
    return ui::group("Chapters", {drawnStill(cards, 40)});
}

/// Painted only for a slot whose own picture has not been downloaded.
ui::Sprite shippedTile(const std::string& game, const std::string& title) {
    constexpr int kSide = 250;
    return Resources::cached<Texture>("PromoTile/" + game, [=] {
        return makeTexture(art::promoTile(game, title, kSide), {Wrap::Clamp, Filter::Linear});
    });
}

ui::Node moreGamesPage(ChapterSelect& home) {
    const ui::Node tiles = ui::grid({244, 250}).columns(3).spacing(18);
    const Json games = Assets::json("promo/games.json");
    for (int slot = 1; slot <= AlsoPlaySlot::kCount; ++slot) {
        const std::string game = games[slot - 1]["id"].asText();
        const bool isDownloaded = AlsoPlaySlot{slot}.imageUrl().exists();
        const ui::Sprite shipped =
            isDownloaded ? ui::Sprite(Icon::Gamepad) : shippedTile(game, games[slot - 1]["title"].asText());
        home.localPromoUrls.push_back("/promo/games.html#" + game);
        tiles.add({ui::tile("AlsoPlay_" + std::to_string(slot), {}, theme::kPaper)
                       .add({ui::picture(shipped, 18).fill({7, 7, 7, 13}).bind(home.alsoPlayImages)})
                       .onTap(home, &ChapterSelect::promoClick, slot)});
    }
    return ui::group("MoreGames", {tiles});
}

ui::Node driverLevel() {
    const int level = static_cast<int>(ZivGameConstants::previousXP.get()) + 1;
    const ui::Node bar = ui::column(
        {ui::label(ui::Caption("Home.DriverLevel", {std::to_string(level)})).fontSize(kDockWords).singleLine(),
         ui::progressBar(ZivGameConstants::previousXPFloat, theme::kSky)
             .size(96, 10)
             .edit<ui::ProgressBar>([](ui::ProgressBar& made) { made.trackColor = theme::kRaised; })});
    return ui::pill({ui::emblem(Icon::Medal, theme::kSky, 40), bar.spacing(3).align(Anchor::Left)})
        .named("XPBar")
        .height(kDockHeight)
        .padding({7, 0, 14, 0});
}

/// The home screen opens the garage its own way.
ui::Node garageDoor(const ui::Node& button) {
    fitGarageDoor(button, {.from = GameStates::CHAPTER_SELECT, .source = kAnalyticsName}, {64, 40});
    return button;
}

/// A door shows once there is something behind it.
ui::Node dock(ChapterSelect& home, const ui::Node& offers) {
    const auto door = [](std::string_view scene, const char* name, const char* caption, Icon icon) {
        return dockDoor(ui::button(name, caption, icon)).hidden(!SceneManager::canLoad(scene));
    };
    return ui::row({
                       offers,
                       ui::iconButton("BusParking", Icon::Parking)
                           .size(kDockIcon, kDockHeight)
                           .hidden(!EventIntros::hasOnHome("bus_parking"))
                           .onTap(home, &ChapterSelect::ShowRandomBusParking, std::string("home_screen")),
                       ui::iconButton("DrivingRules", Icon::School)
                           .size(kDockIcon, kDockHeight)
                           .hidden(!EventIntros::hasOnHome("driving_rules"))
                           .onTap(home, &ChapterSelect::LoadDrivingRulesLevelSelect),
                       ui::iconButton("WinBuses", Icon::Trophy, theme::kYellow)
                           .size(kDockIcon, kDockHeight)
                           .onTap(home, &ChapterSelect::OpenWinBusesSelectMenu, std::string("home_screen")),
                       door(FreeDriveStart::nextSpawnScene(FreeDriveStart::lightMode()), "OpenWorld",
                            "FreeWorld.Name.Text", Icon::Map)
                           .onTap(home, &ChapterSelect::OpenFreeDrive),
                       garageDoor(door("Garage", "Garage", "Home.Garage", Icon::None))
                           .onTap(home, &ChapterSelect::OpenGarageFromChapterSelect),
                       door("Store", "Store", "Home.Store", Icon::Store).onTap(home, &ChapterSelect::OpenStore),
                       bonusLevelsButton(),
                       crateButton("chapter_select"),
                       freeGiftButton("chapterselect_screen"),
                   })
        .named("Dock")
        .spacing(4);
}

/// A door of the dock with its picture over its words, as a tab bar has them: narrow enough for ten doors in a row
/// in every language, with words that stay large.
void stackDoor(const ui::Node& door) {
    door.edit<ui::Layout>([](ui::Layout& layout) {
        ui::Arrangement& arrangement = layout.arrange();
        arrangement.flow = ui::Flow::Column;
        arrangement.spacing = Vec2(2);
        arrangement.padding = {8, 4, 8, 10};
    });
    door.height(kDockHeight);
    ui::Node(*door.object().findDescendant("Label")).fontSize(kDockWords);
    // Pictures of every shape stand as tall, so that the words below them line up.
    for (const char* name : {"Icon", "CarImage"})
        if (Object* picture = door.object().findChild(name)) {
            ui::Element& element = picture->require<ui::Element>();
            const Vec2 size = element.placement().size;
            if (size.y > 0) element.setSize(size * (kDockPicture / size.y));
        }
    // A tag rides higher, above the picture rather than over it.
    if (Object* tag = door.object().findChild("Badge")) ui::Node(*tag).at(Anchor::TopRight, {-10, -24});
}

/// The driver's level (or, on the page of other games, its heading) at the left and the dock at the right. Where the
/// words of a language make them too long for the screen, they and the labelled doors give way and their words
/// shrink, rather than run under each other.
ui::Node bottomRow(const ui::Nodes& left, const ui::Node& doors) {
    for (Object* door : doors.object().children())
        if (auto* element = door->get<ui::Element>(); element && door->findDescendant("Label")) {
            element->place().fitsContent.x = true;
            stackDoor(ui::Node(*door));
        }
    ui::Nodes line = left;
    line.insert(line.end(), {ui::spacer(), doors});
    return ui::row(line).spacing(6).align(Anchor::Bottom).fillWidth(theme::kMargin).at(Anchor::Bottom, {0, 14});
}

ui::Node topBar(ChapterSelect& home, const ui::Node& coins) {
    const ui::Node bar =
        ui::topBar(ui::plain("<color=#FFC21A>KERB</color>SIDE"),
                   {ui::iconButton("Back", Icon::Back, theme::kRaised).onTap(home, &ChapterSelect::BacktoIntro)},
                   {
                       blueprintPill(kAnalyticsName),
                       coins,
                       ui::iconButton("Achievements", Icon::Trophy).onTap(home, &ChapterSelect::OpenAchievement),
                       ui::iconButton("Settings", Icon::Settings)
                           .onTap(home, &ChapterSelect::OpenSettings)
                           .hidden(!SceneManager::canLoad("Settings")),
                   });
    ui::Node(*bar.object().findChild("Title")).fontSize(52).outlined(4);
    return bar;
}

/// The way to the special events, at the head of the left margin.
ui::Node eventsDoor() {
    return ui::column({ui::iconButton("SpecialEvents", Icon::Celebration, theme::kYellow).size(60).onTap([] {
                           SpecialEventSelectionScreen::open();
                       }),
                       ui::note("EventSelection.Button").textColor(kWhite).outlined(2).maxWidth(kMarginWords)})
        .spacing(2)
        .named("EventsDoor");
}

/// The school trip whose turn it is, in the margin above the arrow to the next page, with the events' banners under
/// it. Its one word in some languages takes the margin's whole width rather than shrink.
ui::Node upperRightDoors(ChapterSelect& home) {
    const ui::Node schoolTrip =
        ui::column({ui::iconButton("SchoolTrip", Icon::Bus, theme::kYellow)
                        .size(60)
                        .onTap(home, &ChapterSelect::OpenSchoolTripEventIntro),
                    ui::note("Home.SchoolTrip").textColor(kWhite).outlined(2).maxWidth(kSideMargin - 4).balanced()})
            .spacing(2)
            .named("SchoolTripDoor")
            .hidden(!EventIntros::has("school_trip"));
    ui::Nodes doors{schoolTrip};
    for (const auto& banner : homeBanners().all()) doors.push_back(banner.make());
    return ui::column(doors).spacing(12).width(kSideMargin).named("UpperRightDoors").at(Anchor::Right, {0, 150});
}

/// The door to the safari park, in the margin beside the chapters, under the arrow to the next page.
ui::Node safariDoor(ChapterSelect& home) {
    return ui::column({ui::iconButton("Safari", Icon::Paw, theme::kGreen)
                           .size(60)
                           .onTap(home, &ChapterSelect::OpenSafari, std::string("home_screen")),
                       ui::note("Safari.Text").textColor(kWhite).outlined(2),
                       ui::iconButton("SafariBusParking", Icon::Parking, theme::kGreen)
                           .size(60)
                           .onTap(home, &ChapterSelect::loadSafariBusParking, std::string("home_screen")),
                       ui::note("SafariBusParking.Home").textColor(kWhite).outlined(2)})
        .spacing(2)
        .named("SafariDoor")
        .at(Anchor::Right, {10, -150});
}

/// The way into the Christmas hunts, under the events' in the left margin: the hunts won, or the lorry once
/// they all are.
ui::Node christmasBanner(ChapterSelect& home) {
    constexpr Color kHolly = Color::hex(0xD9353B);
    const ui::Node progress =
        ui::column({ui::progressBar(0, theme::kYellow)
                        .size(72, 8)
                        .edit<ui::ProgressBar>([](ui::ProgressBar& made) { made.trackColor = theme::kRaised; })
                        .named("ChristmasProgressBar"),
                    ui::note().textColor(kWhite).outlined(2).singleLine().named("ChristmasProgressText")})
            .spacing(2)
            .with<ChristmasEventProgress>();
    auto& shown = progress.get<ChristmasEventProgress>();
    shown.progressBar = progress.object().findChild("ChristmasProgressBar")->get<ui::ProgressBar>();
    shown.progressText = progress.object().findChild("ChristmasProgressText")->get<ui::Text>();
    const ui::Node reward =
        ui::note().textColor(theme::kYellow).outlined(2).maxWidth(kMarginWords).balanced().named("ChristmasReward");
    const ui::Sprite lorry =
        Resources::find<Texture>(ZivGameConstants::GetCarSprite(ZivGameConstants::specialEventRewardVehicle));
    const ui::Node banner =
        ui::column(
            {ui::iconButton("ChristmasBanner", Icon::Gift, kHolly)
                 .size(60)
                 .onTap(home, &ChapterSelect::DriveToOpenWorldForChristmasEvent),
             ui::column(
                 // Its one long word in some languages takes the margin's whole width rather than shrink.
                 {ui::note("Christmas.Banner.Title").textColor(kWhite).outlined(2).maxWidth(kSideMargin - 4).balanced(),
                  ui::picture(lorry).size(84, 46), progress, reward})
                 .spacing(8) // the lorry stands clear of the words over it and the bar under it
                 .named("Locked"),
             ui::note("Christmas.Banner.Done")
                 .textColor(theme::kYellow)
                 .outlined(2)
                 .maxWidth(kMarginWords)
                 .balanced()
                 .hidden()
                 .named("Unlocked")})
            .spacing(2)
            .named("ChristmasDoor")
            .with<ChristmasEventBanner>();
    auto& door = banner.get<ChristmasEventBanner>();
    door.lockedPanel = banner.object().findChild("Locked");
    door.unlockedPanel = banner.object().findChild("Unlocked");
    door.rewardText = reward.object().get<ui::Text>();
    return banner;
}

/// The left margin, beside the chapters and well above the driver's level: the events, then the Christmas hunts.
ui::Node eventDoors(ChapterSelect& home) {
    return ui::column({eventsDoor(), christmasBanner(home)})
        .spacing(30)
        .width(kSideMargin)
        .named("EventDoors")
        .at(Anchor::Left, {0, 0});
}

} // namespace

void buildHomeScreen(Scene& scene) {
    // Behind the loading screen, in place of the first frame: the open world lets go of the menus' pictures.
    warmUpHomePictures();
    rehearseHall(scene);
    Object& root = scene.add("Home");
    auto& home = root.add<ChapterSelect>();
    root.add<PopCadenceHandler>();
    const ui::Node pages = pager({chaptersPage(home), moreGamesPage(home)}).bind(home.chapteSelectScrollSnapper);
    ScrollSnapRect& snap = *home.chapteSelectScrollSnapper;
    // The page dots stand between the cards and the dock, where the dock never covers them.
    ui::Node(*pages.object().findChild("PageDots")).at(Anchor::Bottom, {0, kDockHeight + 22});
    const ui::Node coins = coinPill(kAnalyticsName);
    const ui::Node offers = homeOffersButton();
    const ui::Node menus = rewardMenus();
    // All that stands still behind the offers' banner, whose sunburst turns, as one picture of the screen; its parts,
    // and the margins' doors drawn after the banner, keep pictures of their own, so that a press or a count paints
    // only its part again.
    const ui::Node still =
        ui::group(
            "StillHome",
            {
                menuBackdrop(0.42f),
                pages,
                drawnStill(topBar(home, coins), 32),
                drawnStill(
                    bottomRow(
                        {driverLevel().bind(snap.XPBar),
                         ui::heading("Home.AlsoPlay").singleLine().maxWidth(180).outlined().bind(snap.AlsoPlayText)},
                        dock(home, offers)),
                    32),
            })
            .fill()
            .with<ui::HidesWorld>();
    auto& resting = root.add<StillWhileThePagesRest>();
    resting.pages = Ref<ScrollSnapRect>(&snap);
    resting.stills = {Ref<ui::Snapshot>(&drawnStill(still, 0).get<ui::Snapshot>()),
                      Ref<ui::Snapshot>(&pages.object().findDescendant("Chapters")->child(0).require<ui::Snapshot>())};
    ui::screen(root, {
                         still,
                         homeOfferBanners().at(Anchor::TopLeft, {392, 18}),
                         drawnStill(safariDoor(home), 32),
                         drawnStill(eventDoors(home), 32),
                         drawnStill(upperRightDoors(home), 32),
                         onboardingPanel(home),
                         bonusLevelsPopup(),
                         entryPassPopup(),
                         chapterUnlockPopup(),
                         updatePopup(home),
                         updateRewardPopup(home, *coins.get<CoinBalance>().iconImage),
                         whatsNewPopup(home),
                         screenEventIntro([held = Ref<ChapterSelect>(&home)] {
                             if (held) held->SeasonalEventLetsGo();
                         }).bind(home.SeasonalIntroPopup),
                         dailyRewardsPopup(ChapterSelect::onButtonCLicked, *coins.get<CoinBalance>().iconImage),
                         menus,
                         drillDownMenu(),
                         recommendedPopup(home),
                         vehicleRewardPopups(),
                         homeOfferPages(offers),
                         noVideoPopup().bind(home.NoVideoAvailablePopup),
                         noInternetPopup().bind(home.NoInternetPopup),
                         coinCollector().bind(home.itemCollector),
                     });
}

} // namespace kb::scenes
