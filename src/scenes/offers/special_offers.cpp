/*
 * Builds what sells the special offers: full-screen pages that snap sideways, cards for a list or
 * a slot, and strips and buttons for the home and the garage. registerSpecialOffers defines the
 * pages and cards as templates, which the popups here hold as prefabs under the same paths. A
 * builder puts a game component on its root and binds its widgets into that component's fields, so
 * the component must exist before the widgets do. An offer's words, price and pictures are left
 * blank or as placeholders here, to be filled through those fields.
 */
#include "scenes/offers/special_offers.hpp"

#include "art/offers/offer_art.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/run_state.hpp"
#include "game/data/screens.hpp"
#include "game/offers/offer_links.hpp"
#include "game/offers/special_offers/offer_buttons.hpp"
#include "game/offers/special_offers/paging.hpp"
#include "game/offers/special_offers/special_offer.hpp"
#include "game/offers/special_offers/special_offer_handler.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/offers/store/store_pack_button.hpp"
#include "game/shell/widgets/carousels.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/offers/pack_tiles.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;
using Popup = SpecialOfferUIHandlerPopup;
using ui::Sprite;

// These paths tie the templates defined in registerSpecialOffers to the prefabs that pagesPopup
// and offerList load. Using the constants at both ends keeps the names equal.
constexpr auto kPage = "UI/SpecialOffers/Page";
constexpr auto kCard = "UI/SpecialOffers/Card";
constexpr auto kFeaturedCard = "UI/SpecialOffers/FeaturedCard";
constexpr auto kSlotCard = "UI/NotEnoughCoins/SpecialOffer";
constexpr auto kBusPackPage = "UI/SpecialOffers/BusPackPage";
constexpr auto kMagFivePage = "UI/SpecialOffers/MagnificentFivePage";
constexpr auto kHardcorePage = "UI/SpecialOffers/HardcoreAmericanPage";
constexpr auto kPageMark = "UI/SpecialOffers/PageMark";
// Also the size of the window onto the strip in pagesPopup, so one page fills it exactly. A page
// of another width would leave part of its neighbour in view.
constexpr Vec2 kPageSize{860, 470};

/// How a card is laid out: a page of a popup, a tile of a list, or a slot of the not-enough-coins popup.
enum class Face { Page, Tile, Featured, Slot };

// Adds the image to the list `into`, through which the offer's own picture can be set later; until
// then the fallback shows. Cover fills the frame whatever the picture's proportions, and cuts off
// what is left over.
Node offerPicture(std::vector<Ref<ui::Image>>& into, Vec2 size, float radius, Sprite fallback = {}) {
    const Node image = ui::picture(fallback, radius).size(size.x, size.y).bind(into);
    image.get<ui::Image>().scaling = ui::Image::Scaling::Cover;
    return image;
}

/// A number with a red line through it.
Node struckOut(Ref<ui::Text>& text, float size) {
    // The line fills the width of the stack, so it needs no length of its own when the number is
    // set later.
    return ui::stack({ui::label().fontSize(size).color(theme::kMuted).singleLine().bind(text),
                      ui::box(theme::kRed, 2).height(4).fillWidth().rotated(8)});
}

// The caller chooses which text field gets the countdown: a page passes timerText and a card
// bonusTimer. In both cases timerParentGO holds the whole timer, icon and backing included, so it
// can be shown or hidden as one.
Node timer(SpecialOfferHandler& card, Ref<ui::Text>& text, bool plate) {
    const Node face = ui::row({ui::icon(Icon::Timer, 26).color(theme::kPaper),
                               ui::label(ui::plain("00:00:00")).fontSize(22).singleLine().bind(text)})
                          .spacing(8)
                          .padding({18, 6, 18, 6});
    // Without a plate timeGraphic stays unbound, so code that sets the plate's picture must allow
    // for an empty reference.
    if (!plate) return ui::pill({face}).named("Timer").bind(card.timerParentGO);
    // Has no picture at first. The red box beneath it in the stack gives the countdown a ground to
    // stand on until the offer's plate is set, and Stretch then pulls the plate to the timer's
    // size.
    const Node backing = ui::picture({}, 0).fill().bind(card.timeGraphic);
    backing.get<ui::Image>().scaling = ui::Image::Scaling::Stretch;
    return ui::stack({ui::box(theme::kRed, ui::kRound).fill(), backing, face})
        .named("Timer")
        .height(50)
        .bind(card.timerParentGO);
}

/// The three kinds of offer, of which `init` shows one.
/// The store's cards show pictures of their own, of the offer's kind.
Node storeArt(Face face, const char* kind) {
    // A page and a slot show a picture through mainIAPImage instead. They get a gap of nothing
    // because the column needs a node here on every face.
    if (face != Face::Tile && face != Face::Featured) return ui::gap(0);
    // The kind must be one that registerSpecialOffers defines: "bonus" loads
    // "OfferArt/bonus_banner". The widths are those of the cards less 14 of padding on either
    // side: 560 gives 532 and 300 gives 272.
    const Node picture = ui::picture(Resources::load<Texture>(std::string("OfferArt/") + kind + "_banner"), 16)
                             .size(face == Face::Featured ? 532 : 272, face == Face::Featured ? 170 : 136);
    picture.get<ui::Image>().scaling = ui::Image::Scaling::Cover;
    return picture;
}

// The builder is not told which offer it is for, so it makes the layouts of all three kinds, each
// hidden and bound to a field of its own. They share a stack, so the one shown takes the same
// place whichever it is.
Node layouts(SpecialOfferHandler& card, Face face) {
    const bool big = face == Face::Page;
    const bool slot = face == Face::Slot;
    // Each choice tests for a page first, then for a slot, and leaves the last value to the
    // store's cards. A slot's text width of 190 fits the 192 that its 220 leaves inside the
    // padding.
    const float headline = big ? 54 : slot ? 26 : 34;
    const float body = big ? 24 : slot ? 17 : 19;
    const float width = big ? 360 : face == Face::Featured ? 500 : slot ? 190 : 270;
    // The row with discountBenefitText is hidden but still bound, so whatever writes that text has
    // a label to write to.
    const Node discount =
        ui::column(
            {storeArt(face, "discount"),
             ui::title(ui::plain(""))
                 .fontSize(headline)
                 .color(theme::kYellow)
                 .outlined(3)
                 .maxWidth(width)
                 .bind(card.discountBenefitPercentageText),
             // The tag is in the headline already.
             ui::row({ui::label(ui::plain("")).fontSize(body).singleLine().bind(card.discountBenefitText)}).hidden(),
             ui::paragraph(ui::plain(""))
                 .fontSize(body)
                 .color(theme::kPaper)
                 .maxWidth(width)
                 .bind(card.discountDescriptionText)})
            .named("Discount")
            .spacing(6)
            .hidden()
            .bind(card.discountOfferGO);
    // Shows the old number of coins struck out above the new one. The new number gives up some
    // width to the coin beside it: on a page 360 less 64 leaves 296, which makes room for the
    // icon's 54 and the spacing of 8.
    const Node bonus = ui::column({storeArt(face, "bonus"),
                                   ui::title(ui::plain(""))
                                       .fontSize(headline * 0.8f)
                                       .color(theme::kYellow)
                                       .outlined(3)
                                       .maxWidth(width)
                                       .bind(card.benefitPercentageText),
                                   ui::row({ui::icon(coinSprite(), big ? 34 : 22),
                                            struckOut(card.bonusStrikethroughCoinValueText, big    ? 28
                                                                                            : slot ? 17
                                                                                                   : 20)})
                                       .spacing(6),
                                   ui::row({ui::icon(coinSprite(), big    ? 54
                                                                   : slot ? 26
                                                                          : 34),
                                            ui::title(ui::plain(""))
                                                .fontSize(big    ? 46
                                                          : slot ? 21
                                                                 : 28)
                                                .singleLine()
                                                .maxWidth(width - (big ? 64 : 30))
                                                .bind(card.bonusDescriptionText)})
                                       .spacing(8)})
                           .named("Bonus")
                           .spacing(6)
                           .hidden()
                           .bind(card.bonusOfferGO);
    // The headline is cut to 0.7 of the face's size, 37.8 on a page, as it shares its row with a
    // picture. That picture is empty until exclusiveBenefitImage is set.
    const Node exclusive =
        ui::column({storeArt(face, "exclusive"),
                    ui::row({ui::picture({}, 0).size(big ? 84 : 52).bind(card.exclusiveBenefitImage),
                             ui::title(ui::plain(""))
                                 .fontSize(headline * 0.7f)
                                 .color(theme::kYellow)
                                 .outlined(3)
                                 .maxWidth(width - 60)
                                 .bind(card.exclusiveBenefitText)})
                        .spacing(10),
                    ui::paragraph(ui::plain("")).fontSize(body).maxWidth(width).bind(card.exclusiveDescriptionText)})
            .named("Exclusive")
            .spacing(6)
            .hidden()
            .bind(card.exclusiveOfferGO);
    return ui::stack({discount, bonus, exclusive});
}

// A page has room for both a call to buy and a price, so its button takes goforItText and the
// price stands in a pill above it. On the smaller faces the price is the button's own label.
Node buyButton(SpecialOfferHandler& card, Face face) {
    const Node price =
        ui::label(ui::plain("")).fontSize(face == Face::Page ? 26 : 22).singleLine().bind(card.priceText);
    const Node button =
        face == Face::Page
            ? ui::primaryButton("BuyOffer", ui::plain(""), Icon::Cart).bind(card.goforItText).minWidth(300)
            : ui::button("BuyOffer", ui::plain(""), Icon::Cart, theme::kGreen)
                  .height(face == Face::Slot ? 52 : 60)
                  .width(face == Face::Slot ? 180 : 240)
                  .bind(card.priceText);
    // Only the button joins the items to hide on purchase, so a page's price pill stays when they
    // are hidden. The owned badge is bound separately, by the callers.
    button.onTap(card, &SpecialOfferHandler::Buy).bind(card.itemsToHideOnPurchase);
    if (face != Face::Page) return button;
    return ui::column({ui::pill({price}).padding({20, 4, 20, 4}), button}).spacing(8);
}

/// A page of an offer popup: the offer's own background, picture and plates, and its words beside them.
void buildPage(Object& root) {
    auto& card = root.add<SpecialOfferHandler>();
    // Tells the handler where it stands. buildCard sets isBelongToStoreScreen instead, for the
    // store's cards, and a slot's card sets neither of the two.
    card.isBelongToFullScreenDisplay = true;
    // Empty at first, so the page's gradient shows until the offer brings a background. This and
    // the bottom strip are added before the row so that they lie under its words, and the page is
    // clipped to hold them in.
    const Node background = ui::picture({}, theme::kCardRadius).fill().bind(card.backGround);
    background.get<ui::Image>().scaling = ui::Image::Scaling::Cover;
    const Node bottom = ui::picture({}, 0).height(90).fillWidth().at(Anchor::Bottom).bind(card.bottmGraphic);
    bottom.get<ui::Image>().scaling = ui::Image::Scaling::Stretch;
    // The picture's 420, the spacing of 32 and the words' 360 make 812 of the page's 860. The 360
    // is also the text width that layouts uses for a page, so the two must change together.
    Node(root)
        .with<ui::Image>()
        .gradient(theme::kRaised, theme::kPanel)
        .radius(theme::kCardRadius)
        .size(kPageSize.x, kPageSize.y)
        .clipped()
        .add({
            background,
            bottom,
            ui::row({
                        offerPicture(card.mainIAPImage, {420, 330}, 20, Icon::Gift)
                            .border(4, kWhite.withAlpha(0.8f))
                            .shadow(12),
                        ui::column({layouts(card, Face::Page), timer(card, card.timerText, true),
                                    buyButton(card, Face::Page),
                                    ui::badge("Pack.Owned", theme::kGreen).hidden().bind(card.purchasedbuttonOverlay)})
                            .spacing(14)
                            .width(360),
                    })
                .spacing(32)
                .at(Anchor::Centre, {0, 10}),
        });
}

/// A card of a list, or of the not-enough-coins popup's slot.
void buildCard(Object& root, Face face) {
    auto& card = root.add<SpecialOfferHandler>();
    card.isBelongToStoreScreen = face != Face::Slot;
    // A slot's size repeats kSlotSize, which the other tiles of that popup use, and must follow it
    // if it changes.
    const Vec2 size = face == Face::Featured ? Vec2(560, 400) : face == Face::Slot ? Vec2(220, 300) : Vec2(300, 400);
    // The store's cards carry their pictures in their layouts.
    const Node picturePart =
        face == Face::Slot ? offerPicture(card.mainIAPImage, {192, 76}, 16, Icon::Gift) : ui::gap(0);
    // A slot makes no timer, so bonusTimer and timerParentGO stay unbound there, while the store's
    // cards bind both. The spacer takes up the room between the words and the button.
    const Node words =
        ui::column({layouts(card, face), ui::spacer(),
                    // A slot has no room for the countdown.
                    face == Face::Slot ? ui::gap(0) : timer(card, card.bonusTimer, false), buyButton(card, face),
                    ui::badge("Pack.Owned", theme::kGreen).hidden().bind(card.purchasedbuttonOverlay)})
            .spacing(face == Face::Slot ? 6 : 10);
    const Node body = ui::column({picturePart, words}).spacing(8);
    // A stack, not a column, so that the badge can be held at the corner by its anchor without
    // taking a row from the body.
    root.add<ui::Layout>(ui::Arrangement{.flow = ui::Flow::Stack});
    Node(root)
        .with<ui::Image>()
        .gradient(Color::hex(0x4A67A8), theme::kRaised)
        .radius(theme::kCardRadius)
        .border(3, theme::kYellow.withAlpha(0.8f))
        .shadow(10)
        .size(size.x, size.y)
        .padding({14, 14, 14, 14})
        .add({ui::badge("Offer.Badge", theme::kRed).at(Anchor::TopRight, {-10, -12}), body});
}

void buildSlotCard(Object& root) {
    root.add<ui::Layout>(ui::Arrangement{.flow = ui::Flow::Stack});
    auto& slot = root.add<NotEnoughOfferSlot>();
    // Held as a template: the coin pack's tile is not built here, and the slot can make it when
    // there is no offer to show.
    slot.fallback = Template::load("UI/Store/Pack_COINPACK_5");
    // The card is a child because buildCard puts a Layout of its own on the object it is given,
    // and the root has one already. It also lets the card be switched off while the slot stays
    // active.
    const Node card("OfferCard");
    buildCard(card.object(), Face::Slot);
    slot.card = card.get<SpecialOfferHandler>();
    Node(root).add({card});
}

/// A page that sells a pack of cars, with pictures of the first of them.
void buildCarPackPage(Object& root) {
    // Three templates share this builder, and nothing in it says which pack is sold, so the
    // CarPackPage must learn that once the page has been made.
    auto& page = root.add<CarPackPage>();
    // Each call makes one frame and appends it to carImages. The calls stand in a braced list,
    // which runs left to right, so carImages[0] is the frame on the left. Fit keeps the whole car
    // in view, where Cover would cut it.
    const auto car = [&page] {
        const Node image = ui::picture({}, 16).size(250, 170).bind(page.carImages);
        image.get<ui::Image>().scaling = ui::Image::Scaling::Fit;
        return ui::stack({ui::sunburst(200, kWhite.withAlpha(0.18f)), image});
    };
    Node(root)
        .with<ui::Image>()
        .gradient(Color::hex(0x2C7FD8), theme::kPanel)
        .radius(theme::kCardRadius)
        .size(kPageSize.x, kPageSize.y)
        .add({ui::column(
                  {
                      ui::title(ui::plain("")).fontSize(46).color(theme::kYellow).outlined(3).bind(page.titleText),
                      ui::row({car(), car(), car()}).spacing(8),
                      ui::paragraph(ui::plain("")).maxWidth(700).bind(page.descriptionText),
                      ui::row({ui::pill({ui::label(ui::plain("")).fontSize(26).bind(page.priceText)})
                                   .padding({20, 4, 20, 4}),
                               ui::primaryButton("BuyPack", "Offer.GoForIt.Text", Icon::Cart)
                                   .onTap(page, &CarPackPage::Buy)})
                          .spacing(16),
                  })
                  .spacing(14)
                  .at(Anchor::Centre)});
}

} // namespace

// Sets a card in the middle of a page of the full size, so that a smaller card still takes one
// whole step of the strip. An empty template comes back empty, so the caller can still test for
// it.
Template onOfferPage(Template card) {
    if (!card) return card;
    // Read before the lambda takes the card by move. The wrapper keeps the card's name, so it can
    // be told by the same name as the card.
    std::string name = card.name();
    return Template(std::move(name), [card = std::move(card)](Object& root) {
        Node(root)
            .with<ui::Image>()
            .gradient(Color::hex(0x2C7FD8), theme::kPanel)
            .radius(theme::kCardRadius)
            .size(kPageSize.x, kPageSize.y)
            .add({ui::sunburst(kPageSize.y * 1.2f, kWhite.withAlpha(0.18f)).at(Anchor::Centre)});
        // Added after the sunburst, so that the card lies in front of it. Each page made from the
        // wrapper gets a card of its own.
        Node(card.instantiate(&root)).at(Anchor::Centre);
    });
}

namespace {

/// A dot; its first child marks the current page.
void buildPageMark(Object& root) {
    // The yellow dot is as large as the pale one and covers it when shown. It starts hidden, so a
    // new mark does not count as current.
    Node(root)
        .with<ui::Image>()
        .color(kWhite.withAlpha(0.5f))
        .radius(ui::kRound)
        .size(16)
        .add({ui::box(theme::kYellow, ui::kRound).size(16).hidden()});
}

/// Pages side by side in a strip that snaps, with arrows, marks and a close button, over a dim screen.
Node pagesPopup(std::string name, bool garage) {
    // The popup and its pager sit on the root, while only the panel inside it is hidden. They
    // therefore stay active when the popup is closed and are there to open it.
    const Node root = ui::group(std::move(name)).with<Popup>().with<InfiniteScrollSnapManager>();
    auto& popup = root.get<Popup>();
    auto& pager = root.get<InfiniteScrollSnapManager>();
    popup.isFullScreenSpecialOffer = true;
    popup.isGarageScreen = garage;
    // Ordinary offers use the first prefab, and the three car packs have one each, so the popup
    // can mix both kinds in the same strip.
    popup.offerPrefab = Template::load(kPage);
    popup.MightyBusPackIAPPrefab = Template::load(kBusPackPage);
    popup.MagFivePackIAPPrefab = Template::load(kMagFivePage);
    popup.HardcorePackIAPPrefab = Template::load(kHardcorePage);
    popup._infiniteScrollManager = pager;
    pager.isGarage = garage;
    pager.pageIconPrefab = Template::load(kPageMark);

    // The popup and the pager share this row: one adds the pages, the other moves them. Without
    // spacing each page starts a whole width after the last, at 0, 860, 1720 and so on, which is
    // what one step of the window covers.
    const Node content = ui::row().named("Pages").spacing(0).bind(popup.offerUIContainer).bind(pager.Container);
    const Node view = ui::group("OfferStrip", {content}).size(kPageSize.x, kPageSize.y).clipped();
    // The strip moves sideways only. Inertia is off so that a drag does not coast on against the
    // snapping, which settles the strip on a page.
    view.with<ui::ScrollView>([&](ui::ScrollView& scroll) {
        scroll.content = content.get<ui::Element>();
        scroll.horizontal = true;
        scroll.vertical = scroll.inertia = false;
        scroll.color = kClear;
    });
    view.with<SnapScroll>([](SnapScroll& snap) { snap.Magnify = false; });
    // Bound after the ScrollView and the SnapScroll have been added, since these fields refer to
    // the components on the view.
    view.bind(pager.scrollRect).bind(pager.scrollSnap).bind(popup._scroller);
    // Both arrows call the same method, which tells them apart by the text "prev" or "next". The
    // text is copied into a string for the handler to keep.
    const auto arrow = [&](const char* arrowName, Icon icon, Vec2 edge, const char* action) {
        return ui::iconButton(arrowName, icon, theme::kPaper)
            .radius(ui::kRound)
            .size(64)
            .at(edge, {-20, 0})
            .onTap(popup, &Popup::NextPrevButtonEvent, std::string(action));
    };
    // The scrim comes first so that it lies under the pages. UIPanel is the whole panel, scrim
    // included, so hiding it takes the dimming away as well.
    const Node panel =
        ui::stack(
            {
                ui::scrim(),
                ui::column(
                    {ui::stack({view,
                                arrow("PreviousOffer", Icon::ChevronLeft, Anchor::Left, "prev").bind(pager.prevBtn),
                                arrow("NextOffer", Icon::ChevronRight, Anchor::Right, "next").bind(pager.nextBtn),
                                ui::closeButton().at(Anchor::TopRight, {-18, -18}).onTap(popup, &Popup::Close)}),
                     ui::row().named("PageMarks").spacing(10).bind(pager.pageIconHolder)})
                    .spacing(6)
                    // Raised, so that its marks stand clear above those of the home's pages beneath.
                    .offset(0, 16)
                    .popIn(),
            })
            .named("OfferPages")
            .fill()
            .hidden()
            .bind(popup.UIPanel);
    return root.fill().add({panel});
}

// The width of a strip, of the window it is seen through, and of the step between the two strips
// in homeOfferBanners. They must be equal for one strip to fill the window.
constexpr float kBannerWidth = 320;
constexpr float kBannerHeight = 64;

/// A pack as a strip: its picture, its name and coins, and its price, which buys it.
Node packBanner(IAPPackId id) {
    // The id must be one that IAPPack::find knows, as the result is used directly.
    const IAPPack& pack = *IAPPack::find(id);
    const Node banner = ui::pill({}).named("Banner_" + std::string(pack.enumName)).with<StorePackButton>();
    auto& seller = banner.get<StorePackButton>();
    seller.pack = id;
    // Coins win over cars, as in packPicture. A pack that gives no coins and names no cars gets
    // the block sign, which crossedOut also uses.
    const Sprite art = pack.coins() > 0          ? coinSprite()
                       : pack.gives.cars.empty() ? Sprite(Icon::Block)
                                                 : Sprite(Icon::Bus);
    // The title fills whatever width the picture and the price leave, which keeps the price at the
    // far end of the strip however short the title is.
    return banner.size(kBannerWidth, kBannerHeight)
        .gradient(Color::hex(0xFF8A5B), theme::kRed)
        .border(3, theme::kYellow)
        .padding({10, 0, 8, 0})
        .spacing(10)
        .add({
            ui::stack({ui::sunburst(70, kWhite.withAlpha(0.3f)), ui::icon(art, 40)}).size(50),
            ui::label().fontSize(22).singleLine().fillWidth().bind(seller.titleText),
            ui::button("BuyBanner_" + std::string(pack.enumName), ui::plain(std::string(pack.price)), {}, theme::kGreen)
                .height(50)
                .minWidth(0)
                .fontSize(20)
                .padding({12, 0, 12, 4})
                .bind(seller.priceText)
                .bind(seller.buyButton)
                .onTap(seller, &StorePackButton::Buy),
            ui::badge("Pack.Owned", theme::kGreen).hidden().bind(seller.ownedState),
        });
}

/// A row of dots, one lit.
Node marks(int count, std::vector<Ref<ui::Image>>& lit) {
    const Node row = ui::row().named("Marks").spacing(6);
    // The yellow dots join `lit` in order, so lit[i] belongs to page i. They all start shown over
    // their pale ones, and whoever holds the list must turn off all but the current one.
    for (int i = 0; i < count; ++i)
        row.add({ui::stack({ui::box(kWhite.withAlpha(0.5f), ui::kRound).size(10),
                            ui::box(theme::kYellow, ui::kRound).size(10).bind(lit)})});
    return row;
}

} // namespace

// Must run before the first card or popup is built, since their builders load these textures and
// templates by name.
void registerSpecialOffers() {
    Resources::define<std::string>(SpecialOffer::kShippedDocument, [] {
        return std::make_shared<std::string>(Assets::text("offers/specialOfferData.json"));
    });
    // The lambda keeps the pointer `kind` by value. It points to a string literal, which lasts for
    // the whole run, so it is still good when the texture is made after the loop.
    for (const char* kind : {"discount", "bonus", "exclusive"})
        Resources::define<Texture>(std::string("OfferArt/") + kind + "_banner", [kind] {
            return makeTexture(art::offerPicture(std::string(kind) + "_banner"), {Wrap::Clamp, Filter::Trilinear});
        });
    // Hands over the two functions that prepare the packs' car portraits, so a caller can reach
    // them through links without including the scenes' headers.
    links::packCarsAhead = packCarsAhead;
    links::paintPackCarAhead = paintPackCarAhead;
    Template::define(kPage, buildPage);
    // A template's builder takes only the root, so these lambdas supply the face that buildCard
    // also needs.
    Template::define(kCard, [](Object& root) { buildCard(root, Face::Tile); });
    Template::define(kFeaturedCard, [](Object& root) { buildCard(root, Face::Featured); });
    Template::define(kSlotCard, buildSlotCard);
    for (const char* page : {kBusPackPage, kMagFivePage, kHardcorePage}) Template::define(page, buildCarPackPage);
    Template::define(kPageMark, buildPageMark);
}

void addSpecialOfferServices(Scene& scene) {
    // Both services share one object, so they are added to the scene and leave it together.
    Object& services = scene.add("OfferCatalogue");
    services.add<SpecialOffer>();
    services.add<ZivSpecialOfferManager>();
}

Node homeOfferPages(const Node& offersButton) {
    const Node pages = pagesPopup("HomeOfferPages", false);
    auto& popup = pages.get<Popup>();
    // The button belongs to the screen, not to this popup. Binding it gives the popup a hold on
    // it, which matters for a button like homeOffersButton's that starts hidden and has to be
    // revealed.
    offersButton.bind(popup.offersButton).onTap(popup, &Popup::ShowOfferButtonPressed);
    return pages;
}

Node garageOfferPages() { return pagesPopup("GarageOfferPages", true); }

// Uses the same popup class as the pages, but with no pager and with isFullScreenSpecialOffer left
// as it is. Binding the content puts the cards in the row that scrolls; its height of 420 holds
// cards 400 high.
Node offerList() {
    const Node root = ui::group("OfferList").with<Popup>();
    auto& popup = root.get<Popup>();
    popup.offerPrefab = Template::load(kCard);
    popup.offerPrefab2 = Template::load(kFeaturedCard);
    const Node panel = ui::dialog("SpecialOfferList", "Offer.List.Title",
                                  {
                                      ui::closeButton().onTap(popup, &Popup::Close),
                                      ui::scrollRow("OfferCards").size(1000, 420).bindContent(popup.offerUIContainer),
                                  })
                           .hidden()
                           .bind(popup.UIPanel);
    return root.fill().add({panel});
}

Node homeOffersButton() {
    return dockDoor(ui::button("SpecialOffer", "Offer.Button", Icon::Gift, theme::kRed)).hidden();
}

Node homeOfferBanners() {
    const Node root = ui::stack().named("OfferBanners").with<SpecialOfferBannerTrunOnOffAlternate>();
    auto& banners = root.get<SpecialOfferBannerTrunOnOffAlternate>();

    // The strips are placed by hand, side by side, so the strip has no layout.
    const Node first = packBanner(IAPPackId::NO_ADS).at(Anchor::Left);
    const Node second = packBanner(IAPPackId::MIGHTY_BUSES_NOADS).at(Anchor::Left);
    // One window's width to the right, so the second strip starts just outside the clipped view
    // and slides in as the first leaves.
    second.get<ui::Element>().setAnchoredPosition({kBannerWidth, 0});
    const Node strip = ui::group("PackStrip", {first, second})
                           .size(kBannerWidth, kBannerHeight)
                           .clipped()
                           .with<HorizontalScrollSnapCircular>([&](HorizontalScrollSnapCircular& endless) {
                               endless.content1 = first.get<ui::Element>();
                               endless.content2 = second.get<ui::Element>();
                           });
    auto& endless = strip.get<HorizontalScrollSnapCircular>();
    // Made after the strip, because the dots are bound straight into the labels of the component
    // on it.
    const Node stripMarks = marks(2, endless.labels);

    const Node pages = ui::stack().named("CoinPacks").size(kBannerWidth, kBannerHeight).with<PageCarousel>();
    auto& carousel = pages.get<PageCarousel>();
    std::vector<Ref<Object>> shown;
    // Only the first pack starts visible. The order here is the order of the pages, and it must
    // match the number of marks made below, since GoToScreen uses one index for both lists.
    for (const IAPPackId pack : {IAPPackId::COINPACK_1, IAPPackId::COINPACK_3, IAPPackId::STARTER_PACK})
        pages.add({packBanner(pack).hidden(pack != IAPPackId::COINPACK_1).bind(shown)});
    std::vector<Ref<ui::Image>> carouselMarks;
    const Node pageMarks = marks(3, carouselMarks);
    // The carousel keeps objects where marks gives images, so each dot is turned into the object
    // it sits on.
    for (const Ref<ui::Image>& mark : carouselMarks) carousel.labels.push_back(&mark->object());
    // Copies both lists, since the carousel keeps the function after these locals are gone. Page 1
    // shows COINPACK_3 and lights the second dot; a page outside 0 to 2 would hide all three and
    // light none.
    carousel.GoToScreen = [shown, carouselMarks](int page) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            shown[i]->setActive(static_cast<int>(i) == page);
            carouselMarks[i]->setEnabled(static_cast<int>(i) == page);
        }
    };

    // The two groups share one place in the stack and both start hidden, so nothing is seen until
    // the component on the root turns one on. Each group holds its own marks, which come and go
    // with it.
    root.add({
        ui::column({strip, stripMarks}).spacing(4).hidden().bind(banners.bannerGOList),
        ui::column({pages, pageMarks}).spacing(4).hidden().bind(banners.bannerGOList),
    });
    return root;
}

Node garageOfferButtons() {
    const Node looks = ui::stack();
    const Node button = ui::button("GarageOffers", "Offer.Button", {}, theme::kRed)
                            .height(60)
                            .minWidth(0)
                            .fontSize(21)
                            .padding({14, 0, 16, 6})
                            .with<SpecialOffersGarageButton>()
                            .onTap([] {
                                // Looked up at the tap, so the button can be built before the
                                // popup or on a screen that has none, where a tap does nothing.
                                if (const Ref<Popup> popup = Popup::Instance()) popup->OpenGarageOffers();
                            });
    auto& look = button.get<SpecialOffersGarageButton>();
    for (const Icon icon : {Icon::Gift, Icon::Tag, Icon::Sparkles})
        looks.add({ui::icon(icon, 34).color(theme::kYellow).hidden().bind(look.specialOffersButtonUI)});
    // The button has already filled its content with the label, so the icons are added behind it
    // and then moved to the front to stand before the words.
    Node(button.content()).add({looks});
    looks.object().setAsFirstSibling();
    // Called after the icons are bound, as they all start hidden and the choice needs a filled
    // list.
    look.changeImage();

    const Node rotation = ui::stack().named("GaragePackRotation").with<CycleEnabler>();
    auto& cycle = rotation.get<CycleEnabler>();
    // The four banners share one place and start hidden. They join the list in this order, from
    // which the CycleEnabler can turn them on.
    for (const IAPPackId pack :
         {IAPPackId::NO_ADS, IAPPackId::MIGHTY_BUSES_NOADS, IAPPackId::WILD_SAFARI_PACK, IAPPackId::CAMPUS_BUS_PACK})
        rotation.add({packBanner(pack).hidden().bind(cycle._listOfChildObjects)});
    return ui::column({button, rotation}).named("GarageOfferButtons").spacing(12).align(Anchor::Left);
}

} // namespace kb::scenes
