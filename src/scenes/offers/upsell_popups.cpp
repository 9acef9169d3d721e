/*
 * Builds two purchase popups: a dialog for the all-access pass, laid out for a tablet or a phone,
 * and a full-screen upsell that shows one of several packs. For the upsell, each pack gets a
 * template of its own, which is entered in the manager's configuration together with the pack's
 * id. The buttons call the popup components, which do the rest.
 */
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/iap_packs.hpp"
#include "game/offers/store/iap_upsell.hpp"
#include "game/offers/store/special_access.hpp"
#include "game/shell/back_key.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/offers/pack_tiles.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
using ui::Node;

// The pack's enumName completes the path. The names must differ, since two packs with one name
// would share the template that was defined first.
constexpr auto kUpsellContent = "UI/PackUpsell/";

/// The packs that the pack upsell takes turns with.
constexpr IAPPackId kUpsellPacks[] = {IAPPackId::MIGHTY_BUSES_NOADS, IAPPackId::SPECIAL_ACCESS, IAPPackId::PRO_PACK,
                                      IAPPackId::COMBO};

Node perk(Icon icon, const char* caption) {
    return ui::row({ui::emblem(icon, theme::kGreen, 44), ui::label(caption).fontSize(22).align(ui::Anchor::Left)})
        .spacing(12)
        .align(ui::Anchor::Left);
}

/// One pack, large: its picture, name, discount and price.
void buildUpsellContent(Object& root, IAPPackId id) {
    const Node card = ui::card({}).named("PackUpsellCard").with<UpsellScaler>();
    card.get<UpsellScaler>().parent = card.object();
    ui::build(root, {card.add({packCard(id, {360, 440})})});
}

} // namespace

void buildSpecialAccessPopup(Object& root, bool tablet) {
    auto& popup = root.add<SpecialAccessIAPPopup>();
    // The result is dereferenced at once, so SPECIAL_ACCESS must stay in the pack table.
    const IAPPack& pass = *IAPPack::find(IAPPackId::SPECIAL_ACCESS);
    const Node picture = packPicture(IAPPackId::SPECIAL_ACCESS, tablet ? 150 : 120);
    const Node perks =
        ui::column({perk(Icon::Block, "SpecialAccess.NoAds"), perk(Icon::Video, "SpecialAccess.NoVideos"),
                    perk(Icon::Map, "SpecialAccess.Offline")})
            .spacing(10)
            .align(ui::Anchor::Left);
    // The price is copied into the button's text while the dialog is built; a later change has to
    // go through the button bound to the popup.
    const Node buttons = ui::row({
        ui::quietButton("Later", "Home.Later").onTap(popup, &SpecialAccessIAPPopup::Later),
        ui::primaryButton("BuyPass", ui::plain(std::string(pass.price)), Icon::Premium)
            .onTap(popup, &SpecialAccessIAPPopup::Buy)
            .bind(popup.button),
    });
    // A tablet has the room to stack it all; a phone puts the picture beside what the pass does.
    const Node body =
        tablet ? ui::column({picture, perks}).spacing(18) : ui::row({picture.width(220), perks}).spacing(28);
    ui::dialog(root, "SpecialAccess.Title",
               {
                   ui::closeButton().onTap(popup, &SpecialAccessIAPPopup::Close),
                   ui::paragraph("SpecialAccess.Text").maxWidth(tablet ? 640 : 700),
                   body,
                   buttons,
               });
}

void addPackUpsell(Scene& scene) {
    Object& root = scene.add("IAPUpsellManager");
    // This has to be a named local: it then lasts until the function returns and spans the manager
    // and everything built under it, where a temporary would end on this line.
    const BuildScope asleep;
    auto& upsell = root.add<IAPUpsellManager>();
    // Shared by the close button and the back key, so that both dismiss the upsell in the same
    // way.
    const auto close = [] { IAPUpsellManager::DisableUpsell(true); };
    ui::screen(root,
               {ui::group("PackUpsell",
                          {ui::scrim(), ui::stack().named("Content").bind(upsell.prefabParent),
                           ui::closeButton().at(ui::Anchor::TopRight, {theme::kMargin, theme::kMargin}).onTap(close)})
                    .bind(upsell.canvas)},
               ui::Order::Popup);
    for (const IAPPackId pack : kUpsellPacks) {
        const std::string path = kUpsellContent + std::string(IAPPack::find(pack)->enumName);
        // A template outlasts a single call, so a second call finds it defined and only loads it.
        // The pack is captured by value because the loop variable is gone when the template gets
        // built.
        if (!Template::find(path))
            Template::define(path, [pack](Object& content) { buildUpsellContent(content, pack); });
        upsell.configuration.upsells.push_back(
            {.upsellTypeData = {.upsellType = UpsellType::IAP_StorePacks, .pack = pack},
             .fullScreenUIPrefab = Template::load(path)});
    }
    // The manager stays in the scene while its popup is closed, so it takes the back key only
    // while the popup is showing.
    ZivBackButtonHelper::closes(
        BackLayer::PackUpsell, upsell, [&upsell] { return upsell.isUIActive(); }, close);
}

} // namespace kb::scenes
