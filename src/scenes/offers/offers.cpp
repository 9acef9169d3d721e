/*
 * Connects the offers with the rest of the game and builds the popup for a shortfall of coins.
 * registerOffers defines the templates by name and fills in hooks through which other code reaches
 * the store, the pack upsell and the popup. It has to run before notEnoughCoinsPopup, which loads
 * those templates by the same names. Most hooks look up their manager when they are called, so
 * they can be set before addOfferServices has put any manager into a scene.
 */
#include "scenes/offers/offers.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/formatting.hpp"
#include "game/data/saved_offers.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/offers/shortfall/not_enough_coins_popup.hpp"
#include "game/offers/shortfall/unlimited_health_pack.hpp"
#include "game/offers/shortfall/video_handler.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/offers/store/iap_upsell.hpp"
#include "game/offers/store/rbp_store_packs.hpp"
#include "game/offers/store/special_access.hpp"
#include "game/offers/store/special_access_ui.hpp"
#include "game/offers/store/store.hpp"
#include "game/offers/store/store_pack_button.hpp"
#include "game/offers/store/ziv_iap_helper.hpp"
#include "game/rewards/scratch/scratch_cards.hpp"
#include "game/shell/toolkit_links.hpp"
#include "scenes/offers/car_upsell_popup.hpp"
#include "scenes/offers/pack_tiles.hpp"
#include "scenes/offers/special_offers.hpp"
#include "scenes/shell/toolkit.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;
using Popup = NotEnoughCoinUIHandlerPopup;

// The two boxes come from one builder and differ in who wires them: the popup wires the first,
// while the fallback wires itself.
constexpr auto kVideoBox = "UI/NotEnoughCoins/VideoBox";
constexpr auto kFallbackVideoBox = "UI/NotEnoughCoins/RvBox";
constexpr auto kVideoItem = "UI/NotEnoughCoins/VideoItem";
constexpr auto kSpecialOfferSlot = "UI/NotEnoughCoins/SpecialOffer";
constexpr float kSlotWidth = kSlotSize.x;
constexpr IAPPackId kBoosterPack = IAPPackId::COINPACK_3;
constexpr IAPPackId kValuePack = IAPPackId::COINPACK_5;

/// The popup's contents, a set at each opening: the video box first, and two packs of coins.
constexpr IAPPackId kContentSets[][2] = {
    {IAPPackId::COINPACK_1, IAPPackId::COINPACK_3},
    {IAPPackId::COINPACK_3, IAPPackId::STARTER_PACK},
    {IAPPackId::COINPACK_5, IAPPackId::PRO_PACK},
};

// The result of find is used without a check, so the pack must be in the catalogue. registerOffers
// defines a template for every pack there under this same name.
std::string packTemplate(IAPPackId pack) { return "UI/Store/Pack_" + std::string(IAPPack::find(pack)->enumName); }

/// Heading, amount and buttons, in that order: the popup finds the amount at its second child's second child, and
/// wires the first button and the pass's button unless the box wires them itself.
void buildVideoBox(Object& root, bool wiresItself) {
    using namespace ZivGameConstants;
    // Both buttons get the same width and padding, so one can take the other's place without the
    // box changing shape.
    const auto fit = [](const Node& button) { return button.width(kSlotWidth - 28).padding({16, 0, 18, 6}); };
    const Node watch = fit(ui::primaryButton("WatchForCoins", "NotEnoughCoins.Watch", Icon::Video));
    const Node claim = fit(ui::button("ClaimCoins", "NotEnoughCoins.Claim", Icon::Premium, theme::kGreen));
    // The popup is looked up at the tap, since a template's builder has no popup at hand. If there
    // is none by then, the tap does nothing.
    if (wiresItself) {
        watch.onTap([] {
            if (const auto popup = Popup::Instance()) popup->WatchRewardVideoFreeCoins();
        });
        // Claiming goes straight to the reward, where the other button goes through
        // WatchRewardVideoFreeCoins.
        claim.onTap([] {
            if (const auto popup = Popup::Instance()) popup->RewardVideoFreeCoins();
        });
    }
    // Both buttons occupy one spot, and the toggle is told which is which: obj1 is the one for
    // watching, obj2 the one for claiming. Swapping them in the stack would also change which
    // button the popup finds first.
    const Node toggle = ui::stack({watch, claim}).with<SpecialAccessUIToggle>();
    auto& byPass = toggle.get<SpecialAccessUIToggle>();
    byPass.obj1 = watch.object();
    byPass.obj2 = claim.object();
    // The order of these children is part of the contract with the popup. Anything put ahead of
    // the column, or ahead of the coins inside it, would shift the place where the amount is
    // looked for.
    slotFace(root, Color::hex(0x6CC4FF), theme::kSky, kSlotSize)
        .add({
            ui::heading("NotEnoughCoins.FreeCoins").fontSize(26).singleLine().outlined(2),
            ui::column({ui::stack({ui::sunburst(140), ui::icon(coinSprite(), 84).bob()}).height(98),
                        // The popup writes the amount into a box that it wires itself.
                        ui::title(ui::plain(wiresItself ? NumericFormat(NotEnoughCoinsRvAmount) : ""))
                            .fontSize(38)
                            .color(theme::kYellow)
                            .outlined(3)})
                .spacing(0),
            ui::spacer(),
            toggle,
        });
}

void buildVideoItem(Object& root) {
    // The handler is added first because the nodes below bind to its fields and the button calls
    // it. Both the description and the button's words start empty and are filled through those
    // fields.
    auto& videos = root.add<VideoHandler>();
    slotFace(root, Color::hex(0x4A67A8), theme::kRaised, kSlotSize)
        .add({
            ui::emblem(Icon::Video, theme::kRed, 88).pulse(0.05f),
            ui::paragraph().fontSize(21).maxWidth(kSlotWidth - 28).bind(videos.descriptionText),
            ui::spacer(),
            ui::button("WatchTowardsUnlock", ui::plain(""))
                .width(kSlotWidth - 28)
                .bind(videos.videoText)
                .onTap(videos, &VideoHandler::WatchVideo),
        });
}

/// As large as what is placed in it.
Node slot(Popup& popup) { return ui::stack().named("Slot").bind(popup.rectTransforms); }

// The popup's other face, for a lack of blueprints instead of coins. It starts hidden, and its two
// ways out share one recipe.
Node blueprintPanel(Popup& popup) {
    // Makes a tap handler from a button's reporting name and a method of the popup. For
    // EarnBlueprints the tap runs getRbp("earn_rare_bps"), then OpenSpecialeventSelectionScreen(),
    // then Close(). The popup is held by reference, which holds good because the buttons are part
    // of its own tree.
    const auto leaveFor = [&popup](const char* button, void (Popup::*go)()) {
        return [&popup, button, go] {
            popup.getRbp(button);
            (popup.*go)();
            // Closing comes last, after the popup has been used to report the tap and to open the
            // next screen.
            popup.Close();
        };
    };
    return ui::column({
                          ui::stack({ui::sunburst(200), ui::icon(blueprintSprite(), 110).bob()}),
                          ui::paragraph("NotEnoughRbps.Info").maxWidth(560),
                          ui::row({
                              ui::primaryButton("GetBlueprints", "NotEnoughRbps.Get", Icon::Store)
                                  .bind(popup.getRbpButton)
                                  .onTap(popup, leaveFor("get_rare_bps", &Popup::OpenStoreForRbp)),
                              ui::button("EarnBlueprints", "NotEnoughRbps.Earn", Icon::Trophy)
                                  .bind(popup.earnRbpButton)
                                  .onTap(popup, leaveFor("earn_rare_bps", &Popup::OpenSpecialeventSelectionScreen)),
                          }),
                      })
        .named("BlueprintPanel")
        .hidden()
        .bind(popup.NotEnoughRbpPanel);
}

/// What the offers' popups ask of the store and the pack upsell.
void lendToSpecialOffers() {
    using Upsell = IAPUpsellManager;
    // `neighbours` is shared by the offers' popups, so setting it once serves them all. The hooks
    // tolerate a store or upsell manager that does not exist yet.
    auto& lent = SpecialOfferUIHandlerPopup::neighbours;
    lent.addToStoreOffers = [](Object& card) {
        if (Store::_store) Store::_store->AddSpecialOfferElemtstoStoreCategory(card);
    };
    lent.setStoreOrder = [](Component&) {
        if (Store::_store) Store::_store->orderAgain();
    };
    // Answers an empty Template both when there is no upsell manager and when it has no card for
    // the product, so callers must test the result before using it.
    lent.upsellCardFor = [](const std::string& productId) {
        const Template* card = Upsell::instance ? Upsell::instance->GetSpecialOfferPrefab(productId) : nullptr;
        return card ? onOfferPage(*card) : Template();
    };
    // Without a manager the answer is false, the same as for an upsell that is not on screen.
    lent.isUpsellShowing = [] { return Upsell::instance && Upsell::instance->isUIActive(); };
    lent.disableUpsell = [](bool fromClose) { Upsell::DisableUpsell(fromClose); };
    lent.setUpsellSource = [](const std::string& source) { Upsell::source = source; };
}

} // namespace

void registerOffers() {
    // Blueprint packs are passed on only to a manager that is present and enabled. Otherwise the
    // text is dropped, not kept for later, so it must be sent again once the manager is there.
    links::applyBlueprintPacks = [](const std::string& json) {
        if (RBPStorePacksManager::instance && RBPStorePacksManager::instance->activeAndEnabled())
            RBPStorePacksManager::instance->SetJson(json);
    };
    // Discounts need the manager to exist but, unlike the blueprint packs, not to be enabled.
    links::applyOfferDiscounts = [](const std::string& json) {
        if (IAPUpsellManager::instance) IAPUpsellManager::instance->specialOfferDiscount.SetJson(json);
    };
    // One builder serves both layouts. `tablet` is captured by value because the builder may run
    // long after the loop's variable has gone.
    for (const bool tablet : {false, true})
        Template::define(std::string(kb::Popup::PrefabPath)
                             .append(tablet ? SpecialAccessIAPPopup::kTablet : SpecialAccessIAPPopup::kPhone),
                         [tablet](Object& root) { buildSpecialAccessPopup(root, tablet); });
    defineStore();
    defineCarUpsellPopup();
    lendToSpecialOffers();
    // True means that a popup was showing and has been told to close; false means that there was
    // nothing to dismiss, so the caller can go on to something else.
    links::dismissNotEnoughPopup = [] {
        const Ref<Popup> popup = Popup::Instance();
        if (!popup || !popup->isUIActive()) return false;
        popup->CallCloseLate();
        return true;
    };
    // The caller may pass no popup, and then the hand-off gets a null one. Otherwise the Popup
    // component is searched for among the object's children, so the object itself can be a
    // wrapper.
    links::scratchCardShortfall = [](int price, const links::Parameters& eventData, Object* popup) {
        handOffShortfall({.reason = "NoCoins.ScratchCard",
                          .target = Popup::OfferTarget::ScratchCard,
                          .price = price,
                          .eventData = eventData,
                          .popup = popup ? popup->getInChildren<Popup>() : nullptr});
    };
    // The flag decides more than the taps: the box that wires itself also writes its own amount,
    // while the other leaves that text for the popup to fill.
    Template::define(kVideoBox, [](Object& root) { buildVideoBox(root, false); });
    Template::define(kFallbackVideoBox, [](Object& root) { buildVideoBox(root, true); });
    Template::define(kVideoItem, buildVideoItem);
    registerSpecialOffers();
    // The id is copied into the builder, so it does not depend on the loop's reference. These
    // templates are made at the slot's size; packCard calls the same builder directly for other
    // sizes.
    for (const IAPPack& pack : IAPPack::all())
        Template::define(packTemplate(pack.id), [id = pack.id](Object& root) { buildPackCard(root, id, kSlotSize); });
}

void addOfferServices(Scene& scene) {
    scene.add("ZivIAPHelper").add<ZivIAPHelper>();
    scene.add("RBPStorePacksManager").add<RBPStorePacksManager>();
    addPackUpsell(scene);
    addSpecialOfferServices(scene);
}

// The components sit on the root and the visible panel is a hidden child, so the popup stays
// active and can be found while nothing shows.
Node notEnoughCoinsPopup() {
    const Node root = ui::group("NotEnoughCoins").with<Popup>().with<NotEnoughPopupContentSetSO>();
    auto& popup = root.get<Popup>();
    auto& contents = root.get<NotEnoughPopupContentSetSO>();
    popup.notenoughSo = contents;
    // Each set holds three templates, one for each of the three slots from left to right. The
    // first is the video box, COINPACK_1 and COINPACK_3. With the one added after the loop there
    // are four sets, and their order is that of the openings.
    for (const auto& packs : kContentSets)
        contents.contentSets.push_back({Template::load(kVideoBox), Template::load(packTemplate(packs[0])),
                                        Template::load(packTemplate(packs[1]))});
    // The special offer that the popup's list names, or a pack in its place.
    contents.contentSets.push_back({Template::load(kVideoBox), Template::load(kSpecialOfferSlot),
                                    Template::load(packTemplate(IAPPackId::STARTER_PACK))});
    // These four stand outside the sets, for the popup to use as substitutes or extras.
    popup.rvBox = Template::load(kFallbackVideoBox);
    popup.videoPrefab = Template::load(kVideoItem);
    popup.iapBoosterpack = Template::load(packTemplate(kBoosterPack));
    popup.iapValuePack = Template::load(packTemplate(kValuePack));

    // The panel serves both shortages: the header and the panel for blueprints start hidden beside
    // those for coins. The three slots are bound to rectTransforms from left to right, matching
    // the order in a content set, while the slot for the video item is a fourth, hidden one with a
    // field of its own.
    const Node panel = ui::dialog("NotEnoughCoinsPopup", ui::plain(""),
                                  {
                                      ui::closeButton().onTap(popup, &Popup::Close),
                                      ui::heading().maxWidth(900).bind(popup.popupHeader),
                                      ui::heading().maxWidth(900).hidden().bind(popup.rbpHeader),
                                      ui::row({slot(popup), slot(popup), slot(popup),
                                               ui::stack().named("VideoSlot").hidden().bind(popup.videoSlot)})
                                          .spacing(18),
                                      blueprintPanel(popup),
                                      ui::note("NotEnoughCoins.Bottom").bind(popup.bottomMeggesgeText),
                                      ui::quietButton("MoreOffers", "NotEnoughCoins.MoreOffers", Icon::Store)
                                          .hidden()
                                          .bind(popup.moreOffersButton)
                                          .onTap(popup, &Popup::OnMoreOffersButtonClicked),
                                  })
                           .hidden()
                           .bind(popup.UIPanel);
    return root.add({panel});
}

Node unlimitedHealthOffer() {
    // The component is attached to the row before its contents are added, so that they can bind to
    // its fields.
    const Node offer = ui::row().named("UnlimitedHealth").with<UnlimitedHealthPack>();
    auto& pack = offer.get<UnlimitedHealthPack>();
    // The buy button is bound twice, for its price text and as the button itself. The field
    // purchaseButton holds the badge for an offer already owned, which has no tap; buyButton is
    // the one that buys.
    return offer.spacing(10).add({
        ui::icon(Icon::Heart, 40).color(theme::kRed),
        ui::column({ui::label("UnlimitedHealth.Title").fontSize(22).singleLine(),
                    ui::note("UnlimitedHealth.Text").fontSize(16)})
            .spacing(0)
            .align(Anchor::Left)
            .fillWidth(),
        ui::button("BuyUnlimitedHealth", ui::plain(""), coinSprite(), theme::kGreen)
            .height(56)
            .minWidth(0)
            .padding({12, 0, 14, 6})
            .fontSize(22)
            .bind(pack.amountText)
            .bind(pack.buyButton)
            .onTap(pack, &UnlimitedHealthPack::PurchasePackButton),
        ui::badge("UnlimitedHealth.Owned", theme::kGreen).hidden().bind(pack.purchaseButton),
    });
}

// Builds the card straight into a new node without a template, so it works for a size that
// registerOffers did not define.
Node packCard(IAPPackId pack, Vec2 size) {
    const Node card("PackCard");
    buildPackCard(card.object(), pack, size);
    return card;
}

} // namespace kb::scenes
