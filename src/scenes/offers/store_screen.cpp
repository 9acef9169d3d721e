/*
 * Builds the store scene: one sideways-scrolling row of tiles, grouped under coin, blueprint and
 * offer tags, with tab buttons above it and popups beside it in the same screen. The Store
 * component is added to the root before anything else, because the builders bind its fields to the
 * nodes they make and route their taps to its methods. Tabs, balance pills and the scroll row
 * don't call one another; they meet in that one Store. Elements are created in the order they are
 * listed, and the offer list relies on the row being there already.
 */
#include "engine/core/scene.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/formatting.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/offers/shortfall/not_enough_coins_popup.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/offers/store/rbp_store_packs.hpp"
#include "game/offers/store/special_access.hpp"
#include "game/offers/store/store.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/rewards/balance_widgets.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/offers/pack_tiles.hpp"
#include "scenes/offers/special_offers.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;

constexpr auto kAnalyticsName = "Store";
// Width and height of an ordinary tile. The tags take only the height, and the all-access pass
// adds 60 to the width, which makes it 310 by 420.
constexpr Vec2 kTileSize{250, 420};

// One entry feeds both the tab button and the tag at the head of the category's tiles, so the two
// share their caption and icon. With "Tag" added the name becomes the tag's node name, as in
// CoinsCategoryTag.
struct CategoryRow {
    StorePreference preference;
    const char* name;
    const char* caption;
    Icon icon;
    Color color;
};

// This order is the order of the tab buttons only; the order along the row is written out in
// tiles(). Each preference that tiles() asks for needs an entry here, since the result of its
// search is dereferenced directly.
constexpr CategoryRow kCategories[] = {
    {StorePreference::COINS, "CoinsCategory", "Store.Coins", Icon::Coin, theme::kYellow},
    {StorePreference::RBPS, "BlueprintsCategory", "Store.Blueprints", Icon::Blueprint, theme::kSky},
    {StorePreference::SPECIAL_ACCESS, "OffersCategory", "Store.Offers", Icon::Sparkles, theme::kRed},
};

// Pairs a tile's node name with the pack it sells. The name says nothing of the pack's number:
// EconomyCoinsPack sells COINPACK_3.
struct CoinTile {
    const char* name;
    IAPPackId pack;
};

/// The row's coin tiles, cheapest first; the store orders them by these names.
constexpr CoinTile kCoinTiles[] = {
    {"BudgetCoinsPack", IAPPackId::COINPACK_1},    {"EconomyCoinsPack", IAPPackId::COINPACK_3},
    {"StarterCoinsPack", IAPPackId::STARTER_PACK}, {"ValueCoinsPack", IAPPackId::COINPACK_5},
    {"ProCoinsPack", IAPPackId::PRO_PACK},
};

/// A category's tag: its icon and name, standing upright at the head of its tiles.
Node tag(const CategoryRow& category) {
    return ui::column({ui::emblem(category.icon, category.color, 76), ui::heading(category.caption).fontSize(26)})
        .named(std::string(category.name) + "Tag")
        .with<ui::Image>()
        .gradient(category.color.withAlpha(0.45f), theme::kPanel.withAlpha(0.2f))
        .radius(theme::kCardRadius)
        .size(150, kTileSize.y)
        .padding(12)
        .spacing(18);
}

// Serves the normal and the discounted pack alike. The badge and the struck-out amount are built
// for both and merely hidden on the normal one, so RBPStorePack has the same fields bound
// whichever pack it holds. Discount, amounts and price are bound to the component instead of being
// written here.
Node blueprintTile(const char* name, RBP_PACK which) {
    const Node tile(name);
    auto& pack = tile.object().add<RBPStorePack>();
    pack.pack = which;
    const bool discounted = which == RBP_PACK::DISCOUNTED;
    Node pile = ui::stack({ui::sunburst(190, Color::hex(0xBFE4FF, 0.35f))});
    for (const Vec2& place : {Vec2(-34, -6), Vec2(34, -6), Vec2(0, 14)})
        pile.add({ui::icon(blueprintSprite(), 92).offset(place.x, place.y)});
    // The strike-through is a separate red bar, 4 high, stacked on the label. It fills the width,
    // so it needs no change when the number grows longer.
    const Node struck = ui::stack({ui::label().fontSize(26).color(theme::kMuted).bind(pack.rbpStrikedOutText),
                                   ui::box(theme::kRed, 2).height(4).fillWidth()})
                            .hidden(!discounted);
    // The buy button takes its name from the tile, as in Buy_RBP_Discounted, and is 250 - 40 = 210
    // wide.
    slotFace(tile.object(), Color::hex(0x5B8FD8), theme::kRaised, kTileSize)
        .add({
            ui::badge(ui::plain(""), theme::kRed).bind(pack.discountText).hidden(!discounted),
            pile.height(120),
            ui::row({struck, ui::title().fontSize(46).color(theme::kSky.shaded(1.3f)).bind(pack.rbpRewardText)})
                .spacing(12),
            ui::label("Store.BlueprintsUnit").fontSize(22),
            ui::spacer(),
            ui::button(std::string("Buy_") + name, ui::plain(""), coinSprite(), theme::kGreen)
                .width(kTileSize.x - 40)
                .bind(pack.coinsRequiredText)
                .onTap(pack, &RBPStorePack::PurcahsePack),
        });
    return tile;
}

/// The all-access pass: what it gives, and its price.
Node passTile() {
    // Wider, for its name on one line and what it gives.
    const Node tile = packCard(IAPPackId::SPECIAL_ACCESS, {kTileSize.x + 60, kTileSize.y}).named("AllAccessPass");
    Object& card = tile.object();
    // What the pass does, between its picture and its button.
    const Node perks = ui::column({ui::note("SpecialAccess.NoAds"), ui::note("SpecialAccess.NoVideos"),
                                   ui::note("SpecialAccess.Offline")})
                           .spacing(2);
    perks.addTo(card);
    // The perks were added as the last child. Index 4, counted from zero, makes them the fifth, so
    // this number depends on how many children packCard puts ahead of the button and has to change
    // along with them.
    perks.object().setSiblingIndex(4);
    // The button is made inside packCard and found here by its name. If no node has that name the
    // pass is still built, but without its SpecialAccessButton.
    if (Object* buy = card.findDescendant("Buy_SPECIAL_ACCESS")) buy->add<SpecialAccessButton>();
    Node(card).gradient(Color::hex(0xF2A93B), Color::hex(0x7A3FA0));
    return tile;
}

// Makes one tab per category, all in one toggle group. Button and store are linked both ways: each
// StoreCategory refers to the store, and the store lists each one with its preference.
Node categoryButtons(Store& store) {
    const Node row = ui::row().named("Categories").spacing(12).with<ui::ToggleGroup>();
    for (const CategoryRow& category : kCategories) {
        const Node button = ui::choice(category.name, category.caption, category.icon).height(60).fontSize(22);
        auto& each = button.object().add<StoreCategory>();
        each.storePreference = category.preference;
        each.storeRef = store;
        each.SelectedTextColor = theme::kInk;
        each.OriginalColor = kWhite;
        button.bind(each._catButton).onTap(each, &StoreCategory::SelectCategory);
        // The choice button creates its own caption, so the Text has to be looked up among its
        // children.
        each._text = button.object().getInChildren<ui::Text>();
        store.storeCategoryTabData.push_back({.storePreference = category.preference, .storeCategory = each});
        row.add({button});
    }
    return row;
}

// Fills the row from left to right, each tag just ahead of its own tiles: five coin packs, two
// blueprint packs, then the pass and the no-ads pack. Along the way it gives the store its tags,
// scroller and container, which have to be set before the offer list is built.
Node tiles(Store& store) {
    const Node row = ui::scrollRow("Scrolleer");
    Node(row.content()).named("Container").spacing(18).padding(24, 12).align(Anchor::Left);
    const auto addTag = [&](StorePreference preference, Ref<Object>& field) {
        const auto category = std::ranges::find(kCategories, preference, &CategoryRow::preference);
        Node(row.content()).add({tag(*category).bind(field)});
    };
    addTag(StorePreference::COINS, store.coinTagGraphics);
    for (const CoinTile& coins : kCoinTiles)
        Node(row.content()).add({packCard(coins.pack, kTileSize).named(coins.name)});
    addTag(StorePreference::RBPS, store.rbpTagGraphics);
    Node(row.content())
        .add({blueprintTile("RBP", RBP_PACK::NORMAL), blueprintTile("RBP_Discounted", RBP_PACK::DISCOUNTED)});
    addTag(StorePreference::SPECIAL_ACCESS, store.offersTagGraphics);
    Node(row.content()).add({passTile(), packCard(IAPPackId::NO_ADS, kTileSize).named("NoAds").bind(store.noAds)});
    // Its cards slide as pictures of themselves, which reach out to their badges and shadows.
    row.get<ui::ScrollView>().itemsAsPictures = 24;
    // Two of the store's fields refer to the same scroll view, and a third to the element that
    // holds the cards. Anyone who replaces the row must set all three.
    store.scrollViewTransformOfIAP = row.get<ui::ScrollView>();
    store.CoinPackScroller = store.scrollViewTransformOfIAP;
    store.scrollViewTransformContainerOfIAP = row.content().get<ui::Element>();
    // The scroll position is dropped here, as CategoryScrollChanged takes no argument; the store
    // can ask the scroller it holds.
    row.get<ui::ScrollView>().onValueChanged.subscribe(&store, [&store](Vec2) { store.CategoryScrollChanged(); });
    return row;
}

// The amount on the button is formatted from RewardVideo_Coins, so a change to that constant shows
// here without touching any text.
Node watchVideo(Store& store) {
    return ui::button("WatchForCoins", "Store.FreeCoins", Icon::Video, theme::kRed)
        .height(64)
        .fontSize(22)
        .onTap(store, &Store::WatchVideoBtn)
        .add({ui::row({ui::icon(coinSprite(), 30),
                       ui::label(ui::plain(ZivGameConstants::NumericFormat(ZivGameConstants::RewardVideo_Coins)))
                           .fontSize(22)})
                  .spacing(4)});
}

/// The store's own balance turns the row to its tab: a store opened over the store would leave the one below with
/// no way back to the screen that opened it.
template <class Widget> Node turnsToTab(Node pill, Store& store, StorePreference tab) {
    Widget& balance = pill.get<Widget>();
    // With this flag off the pill no longer acts as a way into the store, which leaves the tap
    // free for changing tabs.
    balance.isStoreButton = false;
    // The tab is captured by value because the parameter is gone by the time of a tap. The store
    // is captured by reference and so must live as long as the pill.
    Node(balance.object()).onTap([&store, tab] { store.SetTab(tab); });
    return pill;
}

void buildStore(Scene& scene) {
    Object& root = scene.add("Store");
    auto& store = root.add<Store>();
    // The back key acts on the store only while nothing covers it; otherwise one press could close
    // the store from under an open popup. It calls the same BackButton as the arrow in the bar.
    ZivBackButtonHelper::closes(
        BackLayer::Store, store, [&store] { return !store.isCovered(); }, [&store] { store.BackButton(); });
    // Whether the garage and the settings can be loaded is asked once, while the bar is being
    // built, and a button that would lead nowhere is hidden.
    const Node bar =
        ui::topBar("Store.Title", {ui::iconButton("Back", Icon::Back, theme::kRaised).onTap(store, &Store::BackButton)},
                   {turnsToTab<RbpBalance>(blueprintPill(kAnalyticsName), store, StorePreference::RBPS),
                    turnsToTab<CoinBalance>(coinPill(kAnalyticsName), store, StorePreference::COINS),
                    ui::iconButton("Garage", Icon::Garage)
                        .onTap(store, &Store::GarageBtn)
                        .hidden(!SceneManager::canLoad("Garage")),
                    ui::iconButton("Settings", Icon::Settings)
                        .onTap(store, &Store::SettingsBtn)
                        .hidden(!SceneManager::canLoad("Settings"))});
    // The tab row starts 112 from the top and its tallest button is 64 high, so it ends at 176;
    // the panel's inset of 196 leaves 20 between them.
    ui::screen(root,
               {
                   // Kept as a picture, whose pixels are copied where the row's cards glide over it.
                   ui::backdrop().with<ui::Snapshot>([](ui::Snapshot& kept) { kept.largest = 4096; }),
                   bar,
                   ui::row({categoryButtons(store), ui::spacer(), watchVideo(store)})
                       .fillWidth(theme::kMargin)
                       .at(Anchor::Top, {0, 112}),
                   ui::group("CoinsPanel", {tiles(store).fill({0, 196, 0, 40})}).bind(store.CoinsPanel),
                   notEnoughCoinsPopup().edit<NotEnoughCoinUIHandlerPopup>(
                       [&store](NotEnoughCoinUIHandlerPopup& popup) { store.notEnoughCoins = popup; }),
                   // The offers' list puts its cards in the row, after the pass.
                   offerList().edit<SpecialOfferUIHandlerPopup>([&store](SpecialOfferUIHandlerPopup& offers) {
                       // tiles() has set this container by now, because the elements of a braced
                       // list are evaluated in order. Moved ahead of CoinsPanel, this entry could
                       // read the reference before it is set.
                       offers.offerUIContainer = store.scrollViewTransformContainerOfIAP->object();
                   }),
                   noVideoPopup().bind(store.noVideoPopUp),
                   noInternetPopup().bind(store.NoInternetPopUp),
               },
               // Over every screen that opens it: the pause, the garage's popups, the crates and the scratch cards.
               ui::Order::Popup + 2);
}

} // namespace

void defineStore() { SceneManager::define("Store", buildStore); }

} // namespace kb::scenes
