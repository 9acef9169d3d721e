/*
 * Builds the offers that can fill the right side of a game-over screen and connects them to the
 * components that run them. Each builder takes a component, fills in its settings, binds widgets
 * to its fields and sends taps to its methods, so a component has to exist before its face is
 * built. `addRightPanel` puts everything together: the dress-up offers go into the screen's frame,
 * the store offer and the open world beside it, all of them hidden. The decision, the screen and
 * the upsell switch then hold references to these objects and turn them on and off.
 * `registerRightPanel` defines the pictures that the carousel asks for by name.
 */
#include "scenes/results/right_panel.hpp"

#include "art/vehicles/options.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/iap_packs.hpp"
#include "game/garage/customisation/segmented_control.hpp"
#include "game/offers/special_offers/special_offer_handler.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/results/game_over/game_over_upsell.hpp"
#include "game/results/upsells/customisation_upsell.hpp"
#include "game/results/upsells/looped_option_upsell.hpp"
#include "game/results/upsells/open_world_upsell.hpp"
#include "game/results/upsells/right_panel.hpp"
#include "game/results/upsells/spectrum_upsell.hpp"
#include "game/results/upsells/vehicle_upsell.hpp"
#include "game/shell/widgets/color_picker.hpp"
#include "scenes/garage/customisation_panel.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/shell/toolkit.hpp"

#include <array>

namespace kb::scenes {
namespace {

using ui::Node;
using ui::Anchor::Bottom;
using ui::Anchor::Centre;
using ui::Anchor::Top;
namespace theme = ui::theme;

/// As the screen's frame, so that a face with a frame of its own stands where the frame does.
constexpr float kPanelWidth = 400;
// Shared by the coin, video, drive and cross-promotion buttons, so that one can stand in for
// another without the column changing height.
constexpr float kButtonHeight = 64;
/// Inside the frame's padding.
constexpr float kInner = kPanelWidth - 48;

/// The store packs that the offer orders name, each with a promo popup.
constexpr std::array<std::string_view, 8> kPromoPacks{"budget",  "bargain",   "steal",    "hotDeal",
                                                      "bestBuy", "essential", "mustHave", "allinone"};

/// What the open world shows of itself, each a picture of the real town with its caption.
struct CarouselPicture {
    // Serves as a key on both sides: `registerRightPanel` defines the picture under it and the
    // carousel asks for the picture by it.
    const char* name;
    // A localisation key, not the text itself.
    const char* caption;
    VehicleShot shot;
};
// The order here is the order of the carousel. Pictures, captions and dots are all made by looping
// over this table, so a new entry needs no change elsewhere.
const CarouselPicture kCarousel[] = {
    {"OpenWorldUpsell/Wheel",
     "OpenWorldUpsell.Item1",
     {{640, 360}, MapConfig::City2, LightMode::Day, "big_wheel", "hm_spt_006", {-9, 3, 10}, {0.5f, 1.2f, 0}, 48}},
    {"OpenWorldUpsell/Boutiques",
     "OpenWorldUpsell.Item2",
     {{640, 360}, MapConfig::City2, LightMode::Dusk, "boutiques", "vk_bus_001", {-7, 2.4f, 11}, {0, 1.6f, 2}, 46}},
    {"OpenWorldUpsell/Market",
     "OpenWorldUpsell.Item3",
     {{640, 360}, MapConfig::City1, LightMode::Night, "market", "hm_suv_011", {-7, 2.2f, 8}, {0.4f, 1.1f, 0}, 46}},
    {"OpenWorldUpsell/School",
     "OpenWorldUpsell.Item4",
     {{640, 360}, MapConfig::City1, LightMode::Day, "school_gate", "hm_bus_001", {-8, 3, 9}, {0.8f, 1.6f, 0}, 46}},
};

/// A face of its own, which takes the place of the screen's frame.
Node faceCard(std::string name, const ui::Nodes& children) {
    // The side padding of 24 leaves 400 - 2 * 24 = 352, which is `kInner`, so content made that
    // wide fits a card and the screen's frame alike. Change the padding and `kInner` together.
    return ui::card(children).spacing(14).named(std::move(name)).width(kPanelWidth).padding(24, 22).hidden();
}

/// A face inside the screen's frame.
Node framedFace(std::string name) { return ui::column().spacing(12).named(std::move(name)).width(kInner).hidden(); }

// The caption is left blank because the amount, with its coin, is laid over the centre as a child.
// The component writes the price through `price` and reaches the button itself through `button`.
// The caller adds the tap.
Node coinButton(std::string name, Ref<ui::Button>& button, Ref<ui::Text>& price) {
    return ui::button(std::move(name), ui::plain(""), {}, theme::kYellow)
        .height(kButtonHeight)
        .fillWidth()
        .add({coinAmount().bind(price).at(Centre)})
        .bind(button);
}

// Two binds on one node: the type of the field decides what it receives, first the button and then
// its caption's text. The component can so change the words while the video icon stays.
Node videoButton(std::string name, Ref<ui::Button>& button, Ref<ui::Text>& words) {
    return ui::button(std::move(name), "Video.Text", ui::Icon::Video, theme::kSky)
        .height(kButtonHeight)
        .fillWidth()
        .bind(button)
        .bind(words);
}

// Starts hidden; the component that receives `bound` turns it on once the option is applied.
Node allSet(Ref<Object>& bound, const char* key = "Upsell.AllSet") {
    return ui::row({ui::icon(ui::Icon::Check, 30).color(theme::kGreen), ui::heading(key).textColor(theme::kGreen)})
        .spacing(10)
        .named("AllSet")
        .hidden()
        .bind(bound);
}

/// The decal or neon offer: the option's picture, what it costs, and the applied state.
Node loopedOffer(LoopedOptionUpsell& offer, bool neon) {
    // The same keys serve decals and neons, so the wording behind them has to suit both.
    offer.taglineKeys = {"Upsell.Tagline1", "Upsell.Tagline2"};
    offer.onboardTaglineKeys = {"Upsell.OnboardTagline1"};
    offer.readyKeys = {"Upsell.Ready1", "Upsell.Ready2"};
    offer.onboardReadyKeys = {"Upsell.OnboardReady1"};
    // A neon is a round swatch of plain white and a decal a wider picture, but both are bound to
    // `optionImage`, so the component handles the two alike.
    Node picture =
        neon ? ui::box(kWhite, ui::kRound).size(96).border(4, kWhite).shadow(10) : ui::picture({}, 14).size(150, 96);
    // The bus and car marks share one corner and both start hidden, so at most one of them should
    // be turned on. The whole column is bound to `offerPanel` and holds the applied state too:
    // turning the panel off takes that with it.
    return ui::column({
                          ui::title().bind(offer.taglineText).fontSize(30).balanced(),
                          ui::stack({ui::box(theme::kPanel, 20).size(200, 120).bind(offer.optionBackground),
                                     picture.bind(offer.optionImage),
                                     ui::icon(ui::Icon::Bus, 30)
                                         .color(theme::kYellow)
                                         .at(ui::Anchor::TopLeft, {8, 8})
                                         .hidden()
                                         .bind(offer.busIcon),
                                     ui::icon(ui::Icon::Car, 30)
                                         .color(theme::kYellow)
                                         .at(ui::Anchor::TopLeft, {8, 8})
                                         .hidden()
                                         .bind(offer.carIcon)}),
                          ui::label().bind(offer.readyText).fontSize(22),
                          videoButton(neon ? "NeonVideo" : "DecalVideo", offer.videoButton, offer.videoText)
                              .onTap(offer, &LoopedOptionUpsell::WatchVideoToApply),
                          coinButton(neon ? "NeonCoins" : "DecalCoins", offer.coinButton, offer.coinText)
                              .onTap(offer, &LoopedOptionUpsell::BuyFromCoins),
                          ui::primaryButton("DecalFirstUseCoins", ui::plain("1000"), scenes::coinSprite())
                              .height(kButtonHeight)
                              .fillWidth()
                              .hidden()
                              .onTap(offer, &LoopedOptionUpsell::FirstUseBuyFromCoin)
                              .bind(offer.firstUseCoinButton),
                          allSet(offer.allSetButton),
                      })
        .spacing(14)
        .fillWidth()
        .bind(offer.offerPanel);
}

/// A price struck out.
Node struckPrice(Ref<ui::Text>& price) {
    // The bar comes second in the stack so that it lies over the price, and it fills the width so
    // that it is as long as the amount, whether that has three digits or six.
    return ui::stack({ui::row({ui::label(ui::plain("")).fontSize(24).textColor(theme::kRed).bind(price),
                               ui::icon(scenes::coinSprite(), 24)})
                          .spacing(6),
                      ui::box(theme::kRed).fillWidth().height(3)});
}

/// A spectrum's sale: the full price, or the discounted price beside the full one struck out.
Node spectrumSale(SpectrumUpsell& sale, bool neon) {
    // Chooses which table row the sale reads. Only its address is kept, so the row has to outlive
    // the component.
    sale.row = neon ? &neonSpectrumRow() : &colorSpectrumRow();
    // Both emblems stand in the same place. The car shows at first, and the component swaps in the
    // bus for a bus.
    const Node vehicle = ui::stack({ui::emblem(ui::Icon::Car, theme::kSky, 56).bind(sale.carBackground),
                                    ui::emblem(ui::Icon::Bus, theme::kYellow, 56).hidden().bind(sale.busBackground)});
    // The two panels are alternatives. The normal one starts visible and the discounted one
    // hidden, and each has a button and a tap method of its own, so a tap on one price cannot buy
    // at the other.
    return ui::column(
               {
                   ui::row({vehicle,
                            ui::label(neon ? "SpectrumUpsell.NeonTitle" : "SpectrumUpsell.ColorTitle").fontSize(24)})
                       .spacing(12),
                   ui::column({ui::label("SpectrumUpsell.Normal").fontSize(20),
                               coinButton(neon ? "NeonSpectrumBuy" : "ColorSpectrumBuy", sale.normalBuyButton,
                                          sale.normalPriceText)
                                   .onTap(sale, &SpectrumUpsell::UnlockByCoin)})
                       .spacing(10)
                       .fillWidth()
                       .bind(sale.normalPanel),
                   ui::column({ui::row({ui::badge(ui::plain(""), theme::kRed).bind(sale.offerText),
                                        struckPrice(sale.offerFullPriceText)})
                                   .spacing(14),
                               coinButton(neon ? "NeonSpectrumDiscount" : "ColorSpectrumDiscount", sale.offerBuyButton,
                                          sale.offerPriceText)
                                   .onTap(sale, &SpectrumUpsell::UnlockByCoinOnDiscount)})
                       .spacing(10)
                       .fillWidth()
                       .hidden()
                       .bind(sale.offerPanel),
               })
        .spacing(14)
        .fillWidth();
}

/// A spectrum's strip and handle, which paints the car on the stage or lights its underglow.
Node spectrumSlider(CustomisationUpsell& upsell, Ref<Ziv::UI::ColorPicker>& picker, Ref<Object>& area, bool neon) {
    // The same texture that `spectrumEntry` shows, so the strip that opens looks like the one that
    // was tapped.
    const TexturePtr texture = neon ? art::vehicles::neonSpectrumTexture() : art::vehicles::colourSpectrumTexture();
    // Filled by the `bind` when the handle is added to the bar below, and read after that by the
    // picker. Giving it to the picker any earlier would pass on an empty reference.
    Ref<Object> handle;
    // 352 - 92 leaves a strip 260 wide. The 92 is for the back button and the gap of 16 between
    // them.
    const Node bar = ui::picture(texture, 20)
                         .named(neon ? "NeonSpectrumPicker" : "ColorSpectrumPicker")
                         .size(kInner - 92, 48)
                         .border(3, kWhite)
                         .shadow(6);
    // The handle is see-through inside its border, so the colour under it can be seen, and at 64
    // it is taller than the strip's 48, which keeps it easy to find and grab.
    bar.add({ui::box(kWhite.withAlpha(0), 12).size(24, 64).border(5, kWhite).shadow(6).bind(handle)});
    // The picker sits on the strip's own object, with the handle as its child.
    auto& part = bar.object().add<Ziv::UI::ColorPicker>();
    part.picker = handle;
    // The strip varies along its length alone, so the handle must not leave it upwards or
    // downwards.
    part.disableVerticalMotion = true;
    picker = part;
    // Colour and neon share one way back; the upsell itself knows which slider is open.
    const Node back =
        ui::iconButton(neon ? "NeonSpectrumBack" : "ColorSpectrumBack", ui::Icon::ChevronLeft, theme::kRaised)
            .onTap(upsell, &CustomisationUpsell::CloseSpectrum);
    // Hidden until the upsell opens it through `area`, which covers the back button and the strip
    // together.
    return ui::row({back, bar}).named(neon ? "NeonSlider" : "ColorSlider").spacing(16).hidden().bind(area);
}

/// Under a palette: the way to its spectrum, drawn as the spectrum's strip.
Node spectrumEntry(CustomisationUpsell& upsell, Ref<Object>& bound, bool neon) {
    // At 352 - 24 = 328 it is a little narrower than the palette above it. Both kinds call the
    // same `ShowSpectrum`, so which spectrum opens depends on the kind the upsell is offering at
    // that moment and not on the entry.
    const TexturePtr texture = neon ? art::vehicles::neonSpectrumTexture() : art::vehicles::colourSpectrumTexture();
    return ui::picture(texture, 16)
        .named(neon ? "NeonSpectrumEntry" : "ColorSpectrumEntry")
        .size(kInner - 24, 26)
        .border(3, kWhite.withAlpha(0.8f))
        .shadow(6)
        .onTap(upsell, &CustomisationUpsell::ShowSpectrum)
        .hidden()
        .bind(bound);
}

/// The customisation offer: its titles, the kind's palette, the buy buttons and the spectrum sales.
Node customisationFace(CustomisationUpsell& upsell, Object*& neonSale, Object*& colorSale) {
    // Left empty here: it is the container that the segmented control works on, and the scroll row
    // around it lets the tiles run wider than the panel.
    const Node palette = ui::row().named("Options").spacing(12);
    const Node row =
        ui::scrollRow("CustomisationPalette", {palette}).width(kInner).height(156).with<SegmentedControl>();
    auto& control = row.get<SegmentedControl>();
    // The control sits on the scroll row while the tiles belong in the row inside it, so it has to
    // be told where they go.
    control.container = palette.object();
    upsell.palette = control;
    // The two sale components are made first, on empty stacks, because `spectrumSale` binds its
    // widgets straight into their fields. Their content is added just after.
    const Node neon = ui::stack().fillWidth().with<SpectrumUpsell>();
    const Node color = ui::stack().fillWidth().with<SpectrumUpsell>();
    neon.add({spectrumSale(neon.get<SpectrumUpsell>(), true)});
    color.add({spectrumSale(color.get<SpectrumUpsell>(), false)});
    upsell.neonSpectrumOffer = neon.get<SpectrumUpsell>();
    upsell.colorSpectrumOffer = color.get<SpectrumUpsell>();
    neonSale = &neon.object();
    colorSale = &color.object();
    // Colour and neon each have an entry, a slider and a sale in this one column. These, the buy
    // buttons and the applied row all start hidden, so a fresh face shows its titles and its
    // palette until the upsell opens what the current kind needs.
    return ui::column({
                          ui::title().fontSize(30).balanced().bind(upsell.customisationTitle),
                          ui::row({ui::label().fontSize(22).bind(upsell.applyText),
                                   ui::label().fontSize(22).bind(upsell.onYourText)})
                              .spacing(8),
                          row,
                          spectrumEntry(upsell, upsell.colorSpectrumButton, false),
                          spectrumEntry(upsell, upsell.neonSpectrumButton, true),
                          spectrumSlider(upsell, upsell.paintColorPicker, upsell.colorSlider, false),
                          spectrumSlider(upsell, upsell.neonColorPicker, upsell.neonSlider, true),
                          neon.hidden(),
                          color.hidden(),
                          ui::column({videoButton("CustomisationVideo", upsell.videoButton, upsell.videoText)
                                          .onTap(upsell, &CustomisationUpsell::UnlockByVideo),
                                      coinButton("CustomisationCoins", upsell.coinButton, upsell.coinText)
                                          .onTap(upsell, &CustomisationUpsell::UnlockByCurrency)})
                              .spacing(12)
                              .fillWidth()
                              .hidden()
                              .bind(upsell.buyOptions),
                          ui::row({ui::icon(ui::Icon::Check, 30).color(theme::kGreen),
                                   ui::heading().textColor(theme::kGreen).bind(upsell.appliedText)})
                              .spacing(10)
                              .hidden()
                              .bind(upsell.customisationApplied),
                      })
        .spacing(12)
        .fillWidth();
}

/// A promo of a store pack: its tile, which sells it.
Node storePromo(std::string_view name) {
    // The result is used without a test, so each name in `kPromoPacks` has to be the category of
    // an existing pack.
    const IAPPack* pack = IAPPack::ofCategory(name);
    return faceCard("Promo_" + std::string(name), {ui::heading("StorePromo.Title"), packCard(pack->id, {260, 340})});
}

/// The open world's item: its carousel of pictures and the drive button.
Node openWorldFace(OpenWorldUpsell& item, OpenWorldImageChanges& carousel) {
    // Picture and caption are added in the same step, which keeps them at the same index in their
    // two lists.
    for (const CarouselPicture& picture : kCarousel) {
        carousel.pictures.emplace_back(picture.name);
        carousel.itemNameLocalisation.emplace_back(picture.caption);
    }
    // The dot of the picture on view is yellow, the others a faint white.
    carousel.selectedColor = theme::kYellow;
    carousel.normalColor = kWhite.withAlpha(0.4f);
    Node dots = ui::row().spacing(8);
    // Each pass binds to the same list, so the dots gather in order and the dot at index 2 belongs
    // to the market, the third picture.
    for (std::size_t i = 0; i < std::size(kCarousel); ++i)
        dots.add({ui::box(kWhite, ui::kRound).size(12).bind(carousel.itemBubbles)});
    // Two pictures of one size lie on top of each other, `imageSlot` in front of
    // `imageTransition`, so that one can give way to the other without a gap. Their sizes must
    // stay equal.
    return ui::column({
                          ui::title().fontSize(28).balanced().bind(item.header),
                          ui::stack({ui::picture({}, 16).size(kInner, 198).bind(carousel.imageTransition),
                                     ui::picture({}, 16).size(kInner, 198).bind(carousel.imageSlot)}),
                          ui::label().fontSize(22).bind(carousel.imageType),
                          dots,
                          ui::button("OpenWorldDrive", "OpenWorldUpsell.Drive", ui::Icon::Play, theme::kSky)
                              .height(kButtonHeight)
                              .fillWidth()
                              .onTap(item, &OpenWorldUpsell::Drive),
                      })
        .spacing(12)
        .fillWidth();
}

} // namespace

void registerRightPanel() {
    // Goes through the same table as the carousel, so the names match. It has to run before an
    // open-world face looks for its pictures.
    for (const CarouselPicture& picture : kCarousel) defineVehiclePicture(picture.name, picture.shot);
}

// The callbacks set below capture `screen`, `upsell`, the decision and the customisation offer by
// reference, so all of these must live as long as the callbacks can be called.
RightPanel& addRightPanel(const ui::Node& framed, const ui::Node& items, GameOver& screen, GameOverUpsell& upsell) {
    auto& decision = items.object().add<RightPanel>();
    // Linked both ways: the decision asks the screen for its state, and the screen reaches the
    // decision to start it.
    decision.screen = screen;
    screen.rightPanel = decision;
    // Answers whether a car is on show. False sends the decision on to its next option.
    decision.showCar = [&screen, &upsell] {
        // Has to come before the test: the setup decides what, if anything, is left in
        // `CarToShow`.
        screen.SetupCarPanel();
        if (!GameOver::CarToShow.empty()) return true;
        // The car panel made way for the open world; the decision goes on to its next option first.
        setActiveIfAny(upsell.upsellItems[static_cast<std::size_t>(GameOverItem::OpenWorld)], false);
        // The open world has a frame of its own, so the screen's frame has to come back on for an
        // option that is drawn inside it.
        setActiveIfAny(upsell.frame, true);
        return false;
    };

    // The customisation offer, which the switch opens for the colour, decal and neon turns.
    Object* neonSale = nullptr;
    Object* colorSale = nullptr;
    // The component sits on the frame itself, so `customisation.object()` is the whole face. The
    // hand-back below relies on that.
    const Node customisationFrame = framedFace("CustomisationUpsell").with<CustomisationUpsell>();
    auto& customisation = customisationFrame.get<CustomisationUpsell>();
    customisationFrame.add({customisationFace(customisation, neonSale, colorSale)});
    customisation.stage = screen.stage;
    // Returns the turn to the decision and tells it which face gave up, so the offer needs no
    // knowledge of the decision.
    customisation.handBack = [&decision, &customisation] { decision.SkipFTUEOption(customisation.object()); };
    customisation.nextAsPrimary = [&screen] { screen.SetNextButtonAsPrimary(); };

    // The decal and neon offers, one option at a time.
    const Node decalFrame = framedFace("DecalUpsell").with<LoopedOptionUpsell>([](LoopedOptionUpsell& offer) {
        offer.row = &decalOfferRow();
    });
    decalFrame.add({loopedOffer(decalFrame.get<LoopedOptionUpsell>(), false)});
    const Node neonFrame = framedFace("NeonUpsell").with<LoopedOptionUpsell>([](LoopedOptionUpsell& offer) {
        offer.row = &neonOfferRow();
    });
    neonFrame.add({loopedOffer(neonFrame.get<LoopedOptionUpsell>(), true)});
    decision.decalOffer = decalFrame.get<LoopedOptionUpsell>();
    decision.neonOffer = neonFrame.get<LoopedOptionUpsell>();
    // The stage is set through the decision's references, so these lines have to follow the two
    // that fill them.
    decision.decalOffer->stage = screen.stage;
    decision.neonOffer->stage = screen.stage;
    framed.add({customisationFrame, decalFrame, neonFrame});

    // The store offer: a promo per pack, the special-offer card and the cross-promotion tile.
    const Node storeItem = ui::stack().named("StoreOffer").hidden();
    // The store item and each face inside it are hidden separately. For a promo to be seen, both
    // the item and that promo have to be on.
    for (const std::string_view name : kPromoPacks) {
        const Node promo = storePromo(name);
        storeItem.add({promo});
        // The pack's name is the key by which the decision can find its promo. The hot deal, for
        // example, is stored as "hotDeal" beside the object "Promo_hotDeal".
        decision.comboPromoPopups.push_back({std::string(name), promo.object()});
    }
    // Made without children, because the picture and the button need the component that is only
    // now being added.
    const Node tile = faceCard("CrossPromotion", {}).with<CrossPromotionTile>();
    auto& tileComponent = tile.get<CrossPromotionTile>();
    tile.add({ui::heading("CrossPromotion.Title"),
              ui::picture({}, 16).size(272, 272).color(theme::kPanel).bind(tileComponent.picture),
              // Next stays the screen's one primary button.
              ui::button("CrossPromotionOpen", "CrossPromotion.Open", ui::Icon::Link, theme::kSky)
                  .height(kButtonHeight)
                  .fillWidth()
                  .onTap(tileComponent, &CrossPromotionTile::Quillo)});
    storeItem.add({tile});
    decision.quilloTile = tileComponent;
    // The special offer's card, in a frame of its own, the size of the slots it is made for.
    const Node slot = ui::stack().size(kSlotSize.x, kSlotSize.y);
    const Node specialOffer = faceCard("SpecialOffer", {ui::heading("StorePromo.Title"), slot});
    // Instantiated before the search below, which looks for the handler that the template brings.
    Template::load("UI/NotEnoughCoins/SpecialOffer").instantiate(&slot.object());
    storeItem.add({specialOffer});
    // The card is hidden at this point, so a search that left out inactive objects would not find
    // the handler.
    decision.leftSpecialOfferHandler =
        specialOffer.object().getInChildren<SpecialOfferHandler>(Search::IncludeInactive);

    // The open world, where nothing else can show.
    const Node openWorld = faceCard("OpenWorldUpsell", {}).with<OpenWorldUpsell>().with<OpenWorldImageChanges>();
    // Two components share the object: one has the header and the drive button, the other runs the
    // pictures, caption and dots.
    openWorld.add({openWorldFace(openWorld.get<OpenWorldUpsell>(), openWorld.get<OpenWorldImageChanges>())});
    items.add({storeItem, openWorld});

    // The switch finds its items by the number of their `GameOverItem`. The whole store item
    // stands under `IAP`; which promo, tile or card shows inside it is the decision's business.
    upsell.customisationPanel = customisationFrame.object();
    upsell.customisationUpsellHandler = customisation;
    upsell.upsellItems[static_cast<std::size_t>(GameOverItem::IAP)] = storeItem.object();
    upsell.upsellItems[static_cast<std::size_t>(GameOverItem::OpenWorld)] = openWorld.object();
    return decision;
}

} // namespace kb::scenes
