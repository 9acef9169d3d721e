/*
 * Builds the pause scene: a card of tabbed pages beside a column of action buttons, with yes or no
 * questions kept as separate hidden popups. `buildPause` creates the `Pause` component first, and
 * the builders then bind nodes to its fields and send taps to its methods, so showing and hiding
 * is left to that component. The store offers work in the same way: tiles are laid out here, while
 * `PauseStoreIAPUpsell` and `PauseUpsell` are given the containers to work on.
 */
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/saved_garage.hpp"
#include "game/hud/pause.hpp"
#include "game/offers/store/open_shop.hpp"
#include "game/offers/store/pause_upsell.hpp"
#include "scenes/garage/garage_doors.hpp"
#include "scenes/hud/options.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/services/video_popups.hpp"

namespace kb::scenes {
namespace {

using ui::Node;
namespace theme = ui::theme;

constexpr float kButtonWidth = 310;
constexpr Vec2 kUpsellTileSize{230, 300};
constexpr Vec2 kStripTileSize{210, 300};
/// The tiles that the pause's order list chooses among, and the one shown offline.
constexpr IAPPackId kUpsellTiles[] = {IAPPackId::SPECIAL_OFFER_1, IAPPackId::SPECIAL_OFFER_3,
                                      IAPPackId::MIGHTY_BUSES_NOADS, IAPPackId::COINPACK_1};
// Not one of `kUpsellTiles`: `upsellTile` adds it apart from them and binds it to its own field.
constexpr IAPPackId kOfflineTile = IAPPackId::COINPACK_3;

/// The one pack that the pause offers, which takes its turn after each visit to a menu.
Node upsellTile() {
    // The stack puts the tiles in the same spot, and each one starts hidden, so nothing shows
    // until the upsell component reveals a tile.
    const Node tiles = ui::stack().named("PauseUpsell").with<PauseStoreIAPUpsell>();
    auto& upsell = tiles.get<PauseStoreIAPUpsell>();
    // The container is the very object that carries the component, so the tiles added below become
    // its children.
    upsell.iapPackContainer = tiles.object();
    upsell.offerPrefab = Template::find("UI/NotEnoughCoins/SpecialOffer");
    for (const IAPPackId pack : kUpsellTiles) tiles.add({packCard(pack, kUpsellTileSize).hidden()});
    // The name and the binding set this tile apart from its siblings in the same container, which
    // are added without either.
    tiles.add({packCard(kOfflineTile, kUpsellTileSize)
                   .named("DefaultUpsell")
                   .hidden()
                   .bind(upsell.defaultPauseScreenIAPUpsell)});
    return tiles;
}

Node header(Pause& pause) {
    // The sprite is looked up once, while the scene is built, for the car that is current then. If
    // there is none, the icon is hidden and the sunburst stays, so the row keeps its layout.
    const auto vehicle = Resources::find<Texture>(ZivGameConstants::GetCarSprite(ZivGameConstants::CurrentCar));
    return ui::column({
                          ui::heading().color(theme::kYellow).bind(pause.chapterName),
                          ui::title().fontSize(58).bind(pause.levelName),
                          ui::row({ui::stack({ui::sunburst(380, theme::kSky.withAlpha(0.35f)).at(ui::Anchor::Centre),
                                              ui::icon(vehicle).size(448, 280).hidden(!vehicle)}),
                                   upsellTile()})
                              .spacing(16),
                      })
        .spacing(0)
        .size(kOptionPageSize.x, kOptionPageSize.y)
        .bind(pause.header);
}

/// Store packs: the offer packs first, then the coin packs, without those kept that the player owns.
Node storePage() {
    const Node strip = ui::scrollRow("PackStrip");
    // `content()` is the object inside the scroll row that holds the tiles. Wrapping it in a
    // `Node` lets the builder calls work on it; spacing or tiles given to `strip` itself would go
    // to the outer object.
    Node(strip.content()).spacing(16);
    // Packs flagged as special offers get no tile in the strip. The others are added in table
    // order.
    for (const IAPPack& pack : IAPPack::all())
        if (!pack.isSpecialOffer()) Node(strip.content()).add({packCard(pack.id, kStripTileSize)});
    // Added after the tiles and told to order on start, so the strip is already filled when the
    // ordering runs. It sits on the strip but works on the inner content object.
    auto& order = strip.object().add<PauseUpsell>();
    order.UpsellContainer = strip.content();
    order.orderOnStart = true;
    // The button has no tap handler here; the `OpenShop` component carries which part of the store
    // to open and the source to report.
    const Node more = ui::quietButton("OpenStore", "PauseStore.More", Icon::Store).with<OpenShop>([](OpenShop& shop) {
        shop._storepreference = StorePreference::COINS;
        shop.source = SourceForScreenButtonTap::pause_screen;
    });
    // The strip is 300 + 40 = 340 high, which leaves 150 of the page's 490 for the heading, the
    // button and the gaps.
    return ui::column({ui::heading("PauseStore.Title"), strip.size(kOptionPageSize.x, kStripTileSize.y + 40), more})
        .size(kOptionPageSize.x, kOptionPageSize.y);
}

// No tab starts lit, and the header is the one pane that is not hidden, so the pause opens on the
// level's name and car until a tab is chosen.
Node pages(Pause& pause) {
    const auto tab = [&](const char* name, ui::Caption caption, Icon icon, void (Pause::*show)()) {
        // The row is exclusive, so choosing one tab also turns the previous one off, and that
        // tab's handler runs with false. Without the test, the tab being left could show its page
        // again. `show` is copied, as the handler runs after `tab` has returned.
        return ui::choice(name, caption, icon).onToggle(pause, [&pause, show](bool on) {
            if (on) (pause.*show)();
        });
    };
    const Node top = ui::row({
        ui::emblem(Icon::Pause, theme::kSky, 56),
        ui::title("GamePaused.Title").fontSize(38).singleLine().align(ui::Anchor::Left).fillWidth(),
        tab("Controls", "Options.Controls", Icon::Gamepad, &Pause::ShowControlsPanel),
        tab("Sound", "Options.Sound", Icon::Sound, &Pause::ShowSoundPanel),
        // An icon alone, so that the row keeps to the page's width in every language.
        tab("StorePacks", ui::plain(""), Icon::Store, &Pause::ShowStorePanel).minWidth(0).width(84),
    });
    return ui::card({
                        top.fillWidth().exclusive(),
                        header(pause),
                        controlsPage(pause, Pause::kSceneName).hidden().bind(pause.controlPanel),
                        soundPage(pause, [&pause] { pause.toggleMusic(); }).hidden().bind(pause.soundPanel),
                        storePage().hidden().bind(pause.storePanel),
                    })
        .popIn();
}

/// The pause screen asks before it lets its door open the garage.
Node garageDoor(const Node& button) {
    // Changes the button in place and returns the same handle, so `buttons` can go on chaining
    // calls to it.
    fitGarageDoor(button, {.from = GameStates::GAME_PAUSE, .source = "Pause"}, {58, 36});
    return button;
}

// The three safari buttons start hidden and are bound, so that `Pause` can reveal those that fit
// the current place. The open world button is bound too but starts visible. The garage button is
// settled here: it is hidden when the garage scene cannot be loaded.
Node buttons(Pause& pause) {
    // The shared look is 310 by 76 with text on the left. Calls chained later win, which is how
    // Resume becomes 96 high and yellow.
    const auto button = [&](const char* name, const char* caption, Icon icon, void (Pause::*action)()) {
        return ui::quietButton(name, caption, icon).size(kButtonWidth, 76).align(ui::Anchor::Left).onTap(pause, action);
    };
    return ui::column(
               {
                   button("Resume", "GamePaused.Resume", Icon::Play, &Pause::Resume)
                       .color(theme::kYellow)
                       .height(96)
                       .fontSize(34),
                   button("Restart", "GamePaused.Restart", Icon::Replay, &Pause::Restart).bind(pause.restartButton),
                   button("Levels", "Results.Levels", Icon::Levels, &Pause::LevelSelect),
                   button("BackToOpenWorld", "Chapter.OpenWorld.Button", Icon::Map, &Pause::ConfirmOpenWorldSwitch)
                       .bind(pause.BackToOpenWorld),
                   button("ExploreSafari", "Safari.Pause.Explore", Icon::Paw, &Pause::ExploreSafari)
                       .hidden()
                       .bind(pause.exploreSafariButton),
                   button("ExploreCity", "Safari.Pause.City", Icon::Map, &Pause::ExploreCity)
                       .hidden()
                       .bind(pause.exploreCityButton),
                   button("BackToSafari", "Safari.Win.BackToPark", Icon::Paw, &Pause::BackToSafari)
                       .hidden()
                       .bind(pause.backToSafariButton),
                   garageDoor(button("Garage", "Results.Garage", Icon::None, &Pause::Garage))
                       .hidden(!SceneManager::canLoad("Garage")),
                   button("Home", "Results.Home", Icon::Home, &Pause::Home),
                   button("Settings", "Settings.Title", Icon::Settings, &Pause::OpenSettings),
               })
        .bind(pause.buttonPanel);
}

// `name` makes both the node name and the text keys: "Quit" gives "QuitPopup",
// "GamePaused.Quit.Title" and "GamePaused.Quit.Yes". Renaming it therefore needs matching text
// entries. The warning and the No caption are the same for each question.
Node confirmation(Pause& pause, const std::string& name, Icon icon, void (Pause::*yes)(), void (Pause::*no)()) {
    const std::string key = "GamePaused." + name;
    return ui::dialog(name + "Popup", key + ".Title",
                      {
                          ui::emblem(icon, theme::kRed),
                          ui::paragraph("GamePaused.ProgressLost"),
                          ui::row({ui::quietButton("No", "GamePaused.No").onTap(pause, no),
                                   ui::primaryButton("Yes", key + ".Yes").onTap(pause, yes)}),
                      })
        .hidden();
}

/// Whether to cross between the city and the safari park.
Node crossing(Pause& pause, const std::string& name, ui::Caption title, ui::Caption question, Icon icon,
              void (Pause::*yes)(), void (Pause::*no)()) {
    // Unlike in `confirmation`, `name` sets just the node's name and the texts are passed in. That
    // lets the city question reuse the caption of the button that leads to it as its title.
    return ui::dialog(name + "Popup", std::move(title),
                      {
                          ui::emblem(icon, theme::kGreen),
                          ui::paragraph(std::move(question)).maxWidth(460),
                          ui::row({ui::quietButton("No", "Safari.Pause.No").onTap(pause, no),
                                   ui::primaryButton("Yes", "Safari.Pause.Yes").onTap(pause, yes)}),
                      })
        .hidden();
}

} // namespace

// The component has to exist before the tree, since the builders take its address for handlers and
// bindings.
void buildPause(Scene& scene) {
    Object& root = scene.add("PauseScreen");
    auto& pause = root.add<Pause>();
    // The questions are siblings of "PausePanel", not children, so hiding that panel leaves an
    // open question on the screen.
    ui::screen(root,
               {
                   ui::group("PausePanel", {ui::scrim(), ui::row({pages(pause), buttons(pause)}).spacing(36)})
                       .bind(pause.pausePanel),
                   confirmation(pause, "Quit", Icon::Exit, &Pause::Yes, &Pause::No).bind(pause.reallyWantToQuitPanel),
                   crossing(pause, "ExploreSafari", "Safari.Confirm.Title", "Safari.Confirm.Text", Icon::Paw,
                            &Pause::ExploreSafariYes, &Pause::ExploreSafariNo)
                       .bind(pause.safariQuestion),
                   crossing(pause, "ExploreCity", "Safari.Pause.City", "Safari.Pause.CityQuestion", Icon::Map,
                            &Pause::ExploreCityYes, &Pause::ExploreCityNo)
                       .bind(pause.cityQuestion),
                   confirmation(pause, "Restart", Icon::Replay, &Pause::RestartYes, &Pause::RestartNo)
                       .bind(pause.reallyWantToRestartPanel),
                   noInternetPopup().bind(pause.noInternetPanel),
               },
               ui::Order::Overlay);
}

} // namespace kb::scenes
