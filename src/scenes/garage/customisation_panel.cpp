/*
 * Builds the garage's customisation panel as a tree of nodes and wires it to one
 * `CarCustomisationUI`, whose members the builders fill as they go. `registerCustomisationPanel`
 * defines an option template for each kind, and `palette` loads it again under the same name.
 * `addCustomisationPanel` adds the grid of kinds, the sheet of palettes and spectrums, the pricing
 * card, the police label and the two spectrum offers, then lists the garage widgets that give way
 * to a palette. The order of `kLooks` ties chips, palettes and the slots of `panel.kinds`
 * together, so one index means the same kind in all three.
 */
#include "scenes/garage/customisation_panel.hpp"

#include "art/vehicles/options.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui.hpp"
#include "game/garage/customisation/customisation_ui.hpp"
#include "game/garage/customisation/option_button.hpp"
#include "game/garage/customisation/price_options.hpp"
#include "game/garage/customisation/pricing_panel.hpp"
#include "game/garage/customisation/segmented_control.hpp"
#include "game/garage/customisation/spectrum.hpp"
#include "game/garage/popups/garage_popups.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/garage/screen/garage_hud.hpp"
#include "game/shell/theme/themeables.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
namespace vehicles = art::vehicles;
using Kind = CustomiseOptions;
using ui::Node;

// Used where the templates are defined and where they are loaded: folder, name and "Option" make
// "CustomisationUI/RimsOption" on both sides. A change to one side alone leaves `palette` asking
// for a name that was not defined.
constexpr auto kTemplateFolder = "CustomisationUI/";
// The heights depend on each other. The sheet's 186 less its insets of 14 above and below leaves
// 158, and a palette's scroll row needs 150 + 6 = 156. A taller tile therefore needs a taller
// sheet.
constexpr float kTile = 128, kTileHeight = 150, kSheetHeight = 186, kSpectrumWidth = 560;
constexpr float kChipWidth = 88, kChipHeight = 72;

/// What the panel shows of each kind, in the toggles' order.
struct KindLook {
    // Also decides whether a palette gets a spectrum entry: `palette` adds one for COLORS and
    // NEONS.
    Kind kind;
    // A stem for node and template names, not words to show: "Rims" gives "Customise_Rims",
    // "RimsPalette", "RimsScroll" and "CustomisationUI/RimsOption".
    const char* name;
    const char* label;
    // A function rather than a sprite, so the table can be constant and a texture is loaded when
    // `kindGrid` calls it, not while the program's statics are set up.
    ui::Sprite (*picture)();
};

ui::Sprite decalPicture() { return vehicles::decalIcon(1); }
ui::Sprite policePicture() { return vehicles::policeBadge(0); }
ui::Sprite rimPicture() { return Resources::load<Texture>("CustomisationIcon/Rim_1"); }
ui::Sprite spoilerPicture() { return Resources::load<Texture>("CustomisationIcon/Spoiler_1"); }
ui::Sprite neonPicture() { return vehicles::neonIcon(2); }
ui::Sprite paintPicture() { return ui::Icon::Paint; }

// The row number is the index into `panel.kinds`. `spectrumPanel` also counts on paint being row 0
// and neon row 5, so moving either row means changing the indices there.
constexpr KindLook kLooks[] = {
    {Kind::COLORS, "Paint", "Customise.Paint", paintPicture},
    {Kind::DECALS, "Decals", "Customise.Decals", decalPicture},
    {Kind::POLICE_DECAL, "PoliceDecals", "Customise.PoliceDecals", policePicture},
    {Kind::RIMS, "Rims", "Customise.Rims", rimPicture},
    {Kind::SPOILERS, "Spoilers", "Customise.Spoilers", spoilerPicture},
    {Kind::NEONS, "Neon", "Customise.Neon", neonPicture},
};

// Returns the node it was given, so the call can wrap the start of a chain and the chain can go
// on, as in `optionTile`.
Node themed(const Node& surface) { return surface.with<ThemeableImage>(); }
Node themedText(const Node& words) { return words.with<ThemeableText>(); }

/// Coins on one half and the videos still to watch on the other.
Node priceBadge(float fontSize, Ref<PriceBadge>& bound) {
    // The badge's component does not exist until the whole column is built, so its parts are bound
    // to locals first and copied into it afterwards.
    Ref<Object> coinHalf, videoHalf;
    Ref<ui::Text> coins, videos;
    const Node badge =
        ui::column(
            {
                ui::row({ui::icon(coinSprite(), fontSize + 4), themedText(ui::number().fontSize(fontSize)).bind(coins)})
                    .spacing(4)
                    .bind(coinHalf),
                ui::row({ui::icon(ui::Icon::Video, fontSize + 2).color(theme::kYellow),
                         themedText(ui::label(ui::plain("")).fontSize(fontSize).singleLine()).bind(videos)})
                    .spacing(4)
                    .bind(videoHalf),
            })
            .spacing(2)
            .with<PriceBadge>();
    auto& parts = badge.get<PriceBadge>();
    parts.coinHalf = coinHalf;
    parts.videoHalf = videoHalf;
    parts.coinText = coins;
    parts.videoText = videos;
    // Gives the caller the component as well as the node, since the node usually disappears into a
    // longer chain of calls.
    bound = parts;
    return badge;
}

/// One option: its picture, a ring while selected, a lock and its price while locked, a tick once owned.
Node optionTile(Kind kind, bool spectrum, const char* name) {
    Ref<Object> locked, selected, owned;
    Ref<ui::Image> picture;
    Ref<PriceBadge> price;
    // Picks between three faces. A paint option is a round box of 70 with no texture; a spectrum
    // entry is a picture of 108 by 70 with the neon or colour texture; any other option is a
    // picture of 100 by 70 that starts with an empty sprite and is reached later through
    // `button.image`.
    const bool paint = kind == Kind::COLORS && !spectrum;
    ui::Sprite face;
    if (spectrum) face = kind == Kind::NEONS ? vehicles::neonSpectrumTexture() : vehicles::colourSpectrumTexture();
    const Node image = paint ? ui::box(kWhite, ui::kRound).size(70).border(3, theme::kInk.withAlpha(0.18f)).shadow(6)
                             : ui::picture(face, spectrum ? 14.0f : 10.0f).size(spectrum ? 108 : 100, 70);
    // The order of the children is their depth: the ring comes last and has a transparent fill, so
    // it frames the picture without covering it. A fresh tile shows its lock and price, while the
    // tick and the ring start hidden.
    const Node tile = themed(ui::box(kWhite, 20))
                          .named(name)
                          .size(kTile, kTileHeight)
                          .border(2, theme::kSky.withAlpha(0.45f))
                          .shadow(6)
                          .add({
                              image.at(Anchor::Top, {0, 14}).bind(picture),
                              ui::group("Locked", {ui::box(theme::kInk, ui::kRound)
                                                       .size(30)
                                                       .add({ui::icon(ui::Icon::Lock, 18).color(theme::kYellow)})
                                                       .at(Anchor::TopLeft, {6, 6}),
                                                   priceBadge(18, price).at(Anchor::Bottom, {0, 10})})
                                  .fill()
                                  .bind(locked),
                              ui::box(theme::kGreen, ui::kRound)
                                  .size(30)
                                  .add({ui::icon(ui::Icon::Check, 20)})
                                  .at(Anchor::TopRight, {6, 6})
                                  .hidden()
                                  .bind(owned),
                              ui::box(kWhite.withAlpha(0), 20).fill().border(5, theme::kYellow).hidden().bind(selected),
                          })
                          .onTap([] {})
                          .with<CustomOptionButton>();
    // Writes the spectrum's name over its picture, as a child of it. `picture` is bound while the
    // tile above is being built, so this step has to follow it.
    if (spectrum)
        Node(picture->object())
            .add({ui::label("Customise.Spectrum").fontSize(18).singleLine().outlined().at(Anchor::Centre)});
    auto& button = tile.get<CustomOptionButton>();
    button.kind = kind;
    button.isSpectrum = spectrum;
    button.Locked = locked;
    button.Owned = owned;
    button.Selected = selected;
    // Empty for a spectrum entry alone, since `paint` already implies that `spectrum` is false.
    // The button then holds no reference to the picture whose texture was chosen above.
    button.image = paint ? picture : (spectrum ? Ref<ui::Image>() : picture);
    button.price = price;
    return tile;
}

// Defines the ordinary options only; `palette` builds the spectrum entries directly, one for each
// kind that has them. Each builder holds its own copy of the kind, so it does not depend on the
// loop variable when it runs.
void defineTemplates() {
    for (const KindLook& look : kLooks)
        Template::define(std::string(kTemplateFolder) + look.name + "Option",
                         [kind = look.kind](Object& root) { ui::wrap(root, optionTile(kind, false, "Option")); });
}

/// A chip of the grid of kinds: a picture over its name.
Node kindChip(std::string name, const ui::Sprite& picture, const char* label) {
    // An icon is drawn at 32 and tinted yellow, while a texture keeps its own colours in a box of
    // 48 by 32. Paint and Clear all pass icons.
    const bool isIcon = picture.icon != ui::Icon::None;
    return ui::box(theme::kGlass, 18)
        .named(std::move(name))
        .size(kChipWidth, kChipHeight)
        .border(2, kWhite.withAlpha(0.3f))
        .add({ui::column({isIcon ? ui::icon(picture, 32).color(theme::kYellow) : ui::picture(picture).size(48, 32),
                          ui::label(label).fontSize(18).singleLine()})
                  .spacing(2)});
}

/// The kinds that the car offers, two by two beside the car, with Clear all after them.
Node kindGrid(CarCustomisationUI& panel) {
    // Allowing the group to switch off lets every kind be off at once, which is the state with no
    // palette open. Without it the group would hold on to one chosen kind.
    const Node grid = ui::grid({kChipWidth, kChipHeight})
                          .named("CustomiseKinds")
                          .columns(2)
                          .spacing(8)
                          .with<ui::ToggleGroup>([](ui::ToggleGroup& group) { group.allowSwitchOff = true; });
    // The same `i` picks the look and the panel's slot, so `panel.kinds` needs at least as many
    // slots as `kLooks` has rows.
    for (std::size_t i = 0; i < std::size(kLooks); ++i)
        grid.add({kindChip(std::string("Customise_") + kLooks[i].name, kLooks[i].picture(), kLooks[i].label)
                      .with<ui::Toggle>()
                      .bind(panel.kinds[i].toggle)});
    // Added after the six kinds, which fill three rows of two, so with all of them showing it
    // starts a fourth row. It is hidden at first and has a tap handler instead of a toggle, which
    // keeps it out of the choice of kind.
    grid.add({kindChip("ResetAll", ui::Icon::Refresh, "Customise.ResetAll")
                  .onTap(panel, &CarCustomisationUI::ResetAll)
                  .hidden()
                  .bind(panel.ResetAllButton)});
    // The width is two chips, the gap between them and 10 of padding on each side: 2 * 88 + 8 + 20
    // = 204. It has to follow any change to the columns, the spacing or the padding.
    return ui::pill({grid})
        .radius(theme::kCardRadius)
        .width(2 * kChipWidth + 8 + 20)
        .padding(10, 10)
        // Still while the cars are browsed: sent as one picture rather than as its chips' shapes.
        .with<ui::Snapshot>([](ui::Snapshot& still) { still.margin = 28; })
        .bind(panel._CustomiseOptionPanel)
        .bind(panel.customiseOptionCanvasGroup);
}

/// A kind's palette: its options, then the spectrum's entry where it has one.
Node palette(CarCustomisationUI& panel, std::size_t index, Ref<Object>& spectrumButton) {
    const KindLook& look = kLooks[index];
    // The options have a row of their own inside `line`, because that row is the container given
    // to the segmented control. The spectrum's entry sits beside it, so it stays after the options
    // however many are put in the container.
    const Node options = ui::row().named("Options").spacing(14);
    Node line = ui::row({options}).named(std::string(look.name) + "Palette").spacing(14);
    // For the kinds without a spectrum `spectrumButton` is left untouched, which is why `sheet`
    // can pass the same reference for several of them.
    if (look.kind == Kind::COLORS || look.kind == Kind::NEONS)
        line.add({optionTile(look.kind, true, look.kind == Kind::NEONS ? "NeonSpectrum" : "ColorSpectrum")
                      .bind(spectrumButton)});
    // The control and the prices are put on the scroll node itself, so one object carries all the
    // logic of a palette.
    const Node scroll = ui::scrollRow(std::string(look.name) + "Scroll", {line})
                            .height(kTileHeight + 6)
                            .fillWidth()
                            .with<SegmentedControl>()
                            .with<GarageCustPriceOptions>();
    auto& control = scroll.get<SegmentedControl>();
    // Has to spell the name just as `defineTemplates` does, for example
    // "CustomisationUI/NeonOption".
    control.segmentTemplate = Template::load(std::string(kTemplateFolder) + look.name + "Option");
    control.container = options.object();
    auto& prices = scroll.get<GarageCustPriceOptions>();
    prices.kind = look.kind;
    prices.palette = control;
    panel.kinds[index].palette = control;
    // `spectrumPanel` reads this slot later to share its price with the palette, so the paint and
    // neon palettes must be built before the two spectrums.
    panel.kinds[index].prices = prices;
    return scroll;
}

/// A spectrum's bar and handle, its price, and the way back to the palette.
Node spectrumPanel(CarCustomisationUI& panel, bool neon, Ref<ColorPicker>& picker, Ref<Object>& bound) {
    // The same texture as on the palette's spectrum entry and in the offer, so all three show the
    // same colours.
    const TexturePtr texture = neon ? vehicles::neonSpectrumTexture() : vehicles::colourSpectrumTexture();
    Ref<Object> handle;
    const Node bar = ui::picture(texture, 28)
                         .named(neon ? "NeonSpectrumBar" : "ColorSpectrumBar")
                         .size(kSpectrumWidth, 56)
                         .border(3, kWhite)
                         .shadow(8);
    // Hollow, so the colour under the handle can be seen through it. At 76 high against the bar's
    // 56, it is 20 taller than the bar and stands out from it.
    bar.add({ui::box(kWhite.withAlpha(0), 14).size(28, 76).border(5, kWhite).shadow(6).bind(handle)});
    // The picker goes on the bar's own object rather than on the row, so it sits with the picture
    // it belongs to. `picker` is a member of the panel, passed in by `sheet`, and is filled here.
    auto& pickerPart = bar.object().add<ColorPicker>();
    pickerPart.forNeon = neon;
    pickerPart.pickerObj = handle;
    picker = pickerPart;

    Ref<PriceBadge> price;
    Ref<Object> offer;
    // The button has no words of its own: the price badge inside it is the label. `offer` refers
    // to the whole button, so the price and the way to buy can be shown or put away together.
    const Node unlock =
        ui::button(neon ? "UnlockNeonSpectrum" : "UnlockColorSpectrum", ui::plain(""), ui::Icon::Lock, theme::kGreen)
            .add({priceBadge(20, price)})
            .bind(offer);
    // The tap leads to the purchase popup and buys nothing itself; the coin and video purchases
    // are wired in `spectrumOffer`.
    if (neon)
        unlock.onTap(panel, &CarCustomisationUI::ShowNeonSpectrumPurchasePopup);
    else
        unlock.onTap(panel, &CarCustomisationUI::ShowColorSpectrumPurchasePopup);
    const Node back =
        ui::iconButton(neon ? "NeonSpectrumBack" : "ColorSpectrumBack", ui::Icon::ChevronLeft, theme::kRaised);
    if (neon)
        back.onTap(panel, &CarCustomisationUI::CloseNeonSpectrumPanel);
    else
        back.onTap(panel, &CarCustomisationUI::CloseColorSpectrumPanel);
    // Starts hidden, because the row shares one stack with the palettes and would otherwise lie
    // over them.
    const Node row = ui::row({back, bar, unlock})
                         .named(neon ? "NeonSpectrumPanel" : "ColorSpectrumPanel")
                         .spacing(28)
                         .height(kTileHeight)
                         .hidden()
                         .with<SpectrumSlider>()
                         .bind(bound);
    auto& slider = row.get<SpectrumSlider>();
    slider.type = neon ? Kind::NEONS : Kind::COLORS;
    slider.badge = price;
    slider.priceOptionsInfoPanelsSpectrum = offer;
    // Slots 5 and 0 are the neon and paint rows of `kLooks`. The reference is followed at once, so
    // `palette` must already have filled the slot. The palette's prices and the slider then share
    // one badge and one unlock button, and what either writes there shows for both.
    GarageCustPriceOptions& prices = *panel.kinds[neon ? 5 : 0].prices;
    prices.spectrumBadge = price;
    prices.priceOptionsInfoPanelsSpectrum = offer;
    return row;
}

/// The popup over a locked option: buy it with coins or with videos.
Node pricingPanel(CarCustomisationUI& panel) {
    // Each button is bound twice, and the type of the reference decides what it receives: `coins`
    // gets the button's text and `coinButton` the button itself.
    Ref<ui::Text> coins, videos;
    Ref<ui::Button> coinButton, videoButton;
    // The row gets its Image inside the call, so the image is already there when `themed` adds the
    // ThemeableImage.
    const Node card = themed(ui::row({
                                         themedText(ui::label("Customise.Unlock").fontSize(22).singleLine()),
                                         ui::button("BuyOptionWithCoins", ui::plain(""), coinSprite(), theme::kGreen)
                                             .minWidth(180)
                                             .bind(coins)
                                             .bind(coinButton),
                                         ui::button("BuyOptionWithVideos", ui::plain(""), ui::Icon::Video, theme::kSky)
                                             .minWidth(180)
                                             .bind(videos)
                                             .bind(videoButton),
                                     })
                                 .with<ui::Image>())
                          .named("PricingPanel")
                          .radius(theme::kCardRadius)
                          .border(2, theme::kEdge)
                          .shadow(18)
                          .blocking()
                          .spacing(18)
                          .padding(22, 14)
                          .with<PricingPanel>();
    auto& pricing = card.get<PricingPanel>();
    pricing.CoinButton = coinButton;
    pricing.VideoAdsButton = videoButton;
    pricing._coinButtonText = coins;
    pricing._videoAdButtonText = videos;
    // Uses the card's canvas group if the chain above has already given it one, and adds one
    // otherwise, so there are never two from here.
    pricing._displayPanel = card.object().getOrAdd<ui::CanvasGroup>();
    // Comes after all five references are set, so the component is complete when it is first told
    // not to show.
    pricing.IsShowing(false);
    panel.pricingPanel = pricing;
    return card;
}

/// The offer of a spectrum, over a car or a bus: its coin price on one button and its videos on the other.
Node spectrumOffer(CarCustomisationUI& panel, bool neon) {
    Ref<Object> orText, carPicture, busPicture, coinHalf, videoHalf;
    Ref<ui::Text> coins, videos;
    const TexturePtr texture = neon ? vehicles::neonSpectrumTexture() : vehicles::colourSpectrumTexture();
    // The whole button is bound as the price's coin half, and the video button likewise as its
    // video half. Putting a half away therefore removes that way of paying, not just its number.
    const Node coinButton =
        ui::button(neon ? "BuyNeonSpectrum" : "BuyColorSpectrum", ui::plain(""), coinSprite(), theme::kGreen)
            .minWidth(200)
            .bind(coins)
            .bind(coinHalf);
    const Node videoButton =
        ui::primaryButton(neon ? "WatchNeonSpectrum" : "WatchColorSpectrum", ui::plain(""), ui::Icon::Video)
            .minWidth(200)
            .bind(videos)
            .bind(videoHalf);
    const Node closeButton = ui::closeButton(neon ? "CloseNeonSpectrumOffer" : "CloseColorSpectrumOffer");
    // The car and bus emblems lie in the same stack over the strip of colours, each bound to its
    // own reference, so the popup can show the one that suits the vehicle.
    const Node dialog = ui::dialog(
        neon ? "NeonSpectrumOffer" : "ColorSpectrumOffer",
        neon ? "Customise.NeonSpectrum.Title" : "Customise.ColorSpectrum.Title",
        {
            closeButton.at(Anchor::TopRight, {-18, -18}),
            ui::stack({ui::picture(texture, 24).size(420, 48),
                       ui::emblem(ui::Icon::Car, theme::kSky, 84).bind(carPicture),
                       ui::emblem(ui::Icon::Bus, theme::kYellow, 84).bind(busPicture)}),
            ui::paragraph(neon ? "Customise.NeonSpectrum.Text" : "Customise.ColorSpectrum.Text").maxWidth(520),
            ui::row({coinButton, ui::label("Customise.Or").fontSize(22).bind(orText), videoButton}).spacing(18),
        });
    // An empty group that only carries the component. Unlike the badge from `priceBadge`, this one
    // has no children to show its price and drives the dialog's two buttons instead.
    const Node prices = ui::group("Prices").with<PriceBadge>();
    auto& price = prices.get<PriceBadge>();
    price.coinHalf = coinHalf;
    price.videoHalf = videoHalf;
    price.coinText = coins;
    price.videoText = videos;
    // The scrim is the first child, so it lies behind the dialog and over whatever is under the
    // popup.
    const Node popup = ui::group(neon ? "NeonSpectrumPopup" : "ColorSpectrumPopup", {ui::scrim(), dialog, prices})
                           .fill()
                           .hidden()
                           .with<SpectrumPopup>();
    auto& offer = popup.get<SpectrumPopup>();
    offer.forNeon = neon;
    offer.popup = popup.object();
    offer.price = price;
    offer.ORText = orText;
    offer.CarBG = carPicture;
    offer.BusBG = busPicture;
    // A node is a handle to its object, so the buttons can still be given their handlers after
    // they have been placed in the dialog.
    if (neon) {
        coinButton.onTap(panel, &CarCustomisationUI::unlockNeonSpectrumByCoin);
        videoButton.onTap(panel, &CarCustomisationUI::unlockNeonSpectrumByVideo);
        closeButton.onTap(panel, &CarCustomisationUI::CloseNeonSpectrumPopup);
        panel._neonSpectrumPopup = offer;
    } else {
        coinButton.onTap(panel, &CarCustomisationUI::unlockColorSpectrumByCoin);
        videoButton.onTap(panel, &CarCustomisationUI::unlockColorSpectrumByVideo);
        // Closes through the popup itself, whereas the neon offer closes through the panel.
        // Anything added to the panel's neon close does not happen here.
        closeButton.onTap(offer, &SpectrumPopup::Close);
        panel.colorSpectrumPopupRef = offer;
    }
    return popup;
}

/// The foot of the screen while a palette is open: its name, Clear and Done, and the options.
Node sheet(CarCustomisationUI& panel) {
    Ref<Object> colorSpectrumButton, neonSpectrumButton, colorSpectrum, neonSpectrum;
    ui::Nodes rows;
    // Every kind except neon receives `colorSpectrumButton`, but only the paint palette binds it,
    // so it ends up as the paint spectrum's entry.
    for (std::size_t i = 0; i < std::size(kLooks); ++i)
        rows.push_back(palette(panel, i, kLooks[i].kind == Kind::NEONS ? neonSpectrumButton : colorSpectrumButton));
    // These two must follow the loop, since each looks up the prices that its palette stored in
    // `panel.kinds`. With them the stack holds eight rows in one place: six palettes and two
    // spectrums.
    rows.push_back(spectrumPanel(panel, false, panel.ColorColorPicker, colorSpectrum));
    rows.push_back(spectrumPanel(panel, true, panel.neonColorPicker, neonSpectrum));
    // Copied only now because the four locals are filled by the calls above.
    panel._SpectrumIconGOInColorPanel = colorSpectrumButton;
    panel.NeonSpectrumButton = neonSpectrumButton;
    panel._SpectrumPenalGO = colorSpectrum;
    panel.NeonSpectrumPanel = neonSpectrum;

    // A fixed width of 220, so the options beside it keep their place however long the palette's
    // title is.
    const Node side =
        ui::column({
                       themedText(ui::heading(ui::plain("")).fontSize(30).singleLine()).bind(panel.paletteTitle),
                       ui::pill({ui::icon(ui::Icon::Lock, 22).color(theme::kYellow),
                                 ui::label("Customise.UnlockVehicle").fontSize(18)})
                           .maxWidth(210)
                           .hidden()
                           .bind(panel.UnlockVehicleForCustomisation),
                   })
            .spacing(10)
            .align(Anchor::Left)
            .width(220);
    // Clear has a column of its own inside the buttons' column, so it can be put away while Done
    // stays; `ButtonsPanel` covers both.
    const Node buttons =
        ui::column(
            {
                ui::primaryButton("Done", "Customise.Done", ui::Icon::Check).minWidth(180).bind(panel.DoneButton),
                ui::column(
                    {ui::quietButton("Clear", "Customise.Clear", ui::Icon::Undo).minWidth(180).bind(panel.ResetButton)})
                    .bind(panel.ClearButtonPanel),
            })
            .spacing(12)
            .bind(panel.ButtonsPanel);
    // Blocks touches, so a press between the options does not reach what lies behind the sheet.
    // The same node is bound as the buttons' panel and as its canvas group.
    return themed(ui::box(kWhite, theme::kCardRadius))
        .named("CustomisePalette")
        .border(2, theme::kEdge)
        .shadow(18)
        .blocking()
        .add({ui::row({side, ui::stack(rows).fillWidth(), buttons}).spacing(20).fill({24, 14, 24, 14})})
        .height(kSheetHeight)
        .hidden()
        .bind(panel._CustomiseButtonsPanel)
        .bind(panel.customiseButtonsCanvasGroup);
}

/// The police decal's badge and name, above the palette.
Node policeDecalLabel(CarCustomisationUI& panel) {
    // The label starts at zero opacity rather than hidden, so its object stays active and keeps
    // its place while nothing is seen.
    Ref<ui::Image> badge;
    Ref<ui::Text> name;
    const Node label = ui::pill({ui::box(kWhite, ui::kRound).size(46).add({ui::picture().size(38).bind(badge)}),
                                 ui::label(ui::plain("")).fontSize(24).singleLine().bind(name)})
                           .named("PoliceDecalName")
                           .height(60)
                           .opacity(0)
                           .with<PoliceDecalName>();
    auto& decalName = label.get<PoliceDecalName>();
    decalName.policeDecalName = name;
    decalName.policeDecalImage = badge;
    panel.policeDecalName = decalName;
    return label;
}

/// The widget of the screen that holds this object: the card around the car's name, the row around Drive.
Object* holderOf(const Object* part, const Object& screen) {
    // Climbs until the parent is the screen. A direct child of the screen is its own holder; a
    // button two levels down gives the card that contains it. The cast drops the const of `part`,
    // because the caller keeps the holder as something it can change.
    Object* holder = const_cast<Object*>(part);
    while (holder && holder->parent() && holder->parent() != &screen) holder = holder->parent();
    // A null part, the screen itself or a part from another tree ends here as null, since the
    // climb stops without reaching a child of `screen`.
    return holder && holder->parent() == &screen ? holder : nullptr;
}

} // namespace

void registerCustomisationPanel() { defineTemplates(); }

void addCustomisationPanel(Object& screen, BaseGarage& garage, BaseGarageUIManager& hud, ThemeController& look) {
    const Node root = ui::group("CustomisationPanel").fill().with<CarCustomisationUI>();
    // The builders below fill this one component through references, so it has to exist before the
    // first of them runs.
    auto& panel = root.get<CarCustomisationUI>();
    panel.themeController = look;
    panel._CustomisePanel = root.object();
    // The offsets fit together. The police label spans 112 to 172 from the top and the grid starts
    // at 184. The sheet ends 12 + 186 = 198 above the bottom and the pricing card starts at 186 +
    // 24 = 210. Both gaps are 12. The two offers come last, so their scrims cover the rest of the
    // panel.
    root.add({
        kindGrid(panel).at(Anchor::TopRight, {theme::kMargin, 184}),
        sheet(panel).at(Anchor::Bottom, {0, 12}).fillWidth(theme::kMargin),
        pricingPanel(panel).at(Anchor::Bottom, {0, kSheetHeight + 24}),
        policeDecalLabel(panel).at(Anchor::TopRight, {theme::kMargin, 112}),
        ui::pill({ui::icon(ui::Icon::Rotate, 26), ui::label("Customise.DragToTurn").fontSize(20).singleLine()})
            .named("DragToTurn")
            .at(Anchor::Top, {0, 112})
            .hidden()
            .bind(panel.image_360),
        spectrumOffer(panel, false),
        spectrumOffer(panel, true),
    });
    // The garage's own widgets make way for the palette.
    const Object* carName = hud.CarDisplayName ? &hud.CarDisplayName->object() : nullptr;
    // Entries may be null, as when the HUD has no car name or the screen has no such child;
    // `holderOf` turns them into null and the loop passes over them. Two parts in one holder list
    // that holder twice.
    const std::initializer_list<const Object*> parts{hud.CarCategoryScrollPanel.get(),
                                                     hud.SelectCurrentCar.get(),
                                                     garage.NextButton.get(),
                                                     garage.PreviousButton.get(),
                                                     carName,
                                                     screen.findChild("GarageTools"),
                                                     screen.findChild("GarageOfferButtons")};
    for (const Object* part : parts)
        if (Object* widget = holderOf(part, screen)) panel.garageWidgets.emplace_back(*widget);
    // Joins the screen as its last child, after the garage's widgets have been collected. The step
    // below needs the parent set here, as sibling positions compare only under one parent: with
    // the strip at 4 the panel moves to 5, and with the strip elsewhere it stays last.
    root.addTo(screen);
    // In front of the garage's own widgets, behind its popups.
    if (const Object* strip = hud.CarCategoryScrollPanel.get(); strip && strip->parent() == root.object().parent())
        root.object().setSiblingIndex(strip->siblingIndex() + 1);
    hud.customisationHolder = root.object();
}

} // namespace kb::scenes
