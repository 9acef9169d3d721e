/*
 * Puts the faces of the level end's right panel on screen, while the decision about which one
 * comes from `RightPanelFlow`. `SetupRightPanel` starts that decision once; the flow then calls
 * back into the `show...` methods, whose false answer passes the turn to another option. An offer
 * that later finds it has nothing to sell comes back through `SkipFTUEOption`, which decides again
 * a limited number of times. The cross-promotion tile keeps its own saved place among the
 * creatives stored on the device.
 */
#include "game/results/upsells/right_panel.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/iap_packs.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/screens.hpp"
#include "game/garage/garage_links.hpp"
#include "game/level/game_manager.hpp"
#include "game/offers/special_offers/special_offer_handler.hpp"
#include "game/offers/special_offers/ziv_special_offer_manager.hpp"
#include "game/results/stage/car_stage.hpp"
#include "game/results/upsells/customisation_upsell_kinds.hpp"
#include "game/results/upsells/looped_option_upsell.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ziv_quillo_caching.hpp"
#include "game/services/promotion_pictures.hpp"
#include "platform/device.hpp"

#include <filesystem>

namespace kb {
namespace {

using namespace ZivGameConstants;

/// Faces that hand the panel back more often than this in one screen leave it to the open world.
constexpr int kHandBacks = 3;

// A spectrum shares the panel item of its plain kind; `showCustomisation` tells the two apart by
// passing the row's `spectrum` flag as well.
GameOverItem itemFor(UpsellOption option) {
    switch (option) {
    case UpsellOption::Color:
    case UpsellOption::Color_Spectrum: return GameOverItem::ColorCustomisation;
    case UpsellOption::Decal: return GameOverItem::DecalCustomisation;
    case UpsellOption::Neon:
    case UpsellOption::Neon_Spectrum: return GameOverItem::NeonCustomisation;
    case UpsellOption::Rim: return GameOverItem::RimCustomisation;
    case UpsellOption::Spoiler: return GameOverItem::SpoilerCustomisation;
    }
    return GameOverItem::ColorCustomisation;
}

/// On the web, or a path on the game's own server.
bool isWebAddress(std::string_view link) {
    return link.starts_with("https://") || link.starts_with("http://") || link.starts_with('/');
}

} // namespace

// The cross-promotion tile.

bool CrossPromotionTile::LoadQuillo() {
    if (!ZivQuillocaching::quilloLoaded) {
        // The first lessons keep the screen quiet.
        const bool early = gameMode == GameMode::School && currentLevelNo >= 1 && currentLevelNo <= 3;
        // Until the creatives are ready, a tile that already has a picture may stay visible, yet
        // the answer is still false, so the caller treats the turn as unfilled.
        object().setActive(!early && picture && picture->sprite.texture);
        return false;
    }
    const int count = store::read<int>("quilloCount", 0);
    int next = store::read<int>("currentquillocount", 0);
    // The saved value is one past the slot last tried, so it can equal the count: with three slots
    // a saved 3 starts again at 0. With no slots the loop below does not run and the answer is
    // false.
    if (next < 0 || next > count - 1) next = 0;
    // Each slot is tried once: one that was dropped, or holds only a video, is passed over.
    for (int tried = 0; tried < count; ++tried) {
        // Wraps round the slots: with three of them and a start at 2, the order is 2, 0, 1.
        const int index = (next + tried) % count;
        const CreativeSlot slot{index};
        // Saved before the slot is checked, so a slot without a picture is also left behind and
        // the next call starts after it.
        SavedAt<int>{"currentquillocount", 0} = index + 1;
        if (!std::filesystem::exists(slot.picturePath())) continue;
        campaign = store::read<std::string>(slot.campaignKey(), "");
        clickUrl = store::read<std::string>(slot.clickUrlKey(), "");
        object().setActive(true);
        // Loading goes on after this method has returned. True therefore means that a picture file
        // was found, not that it has been decoded.
        run(showPicture(slot.picturePath()));
        report(false);
        return true;
    }
    return false;
}

// The path is taken by value because the routine outlives the caller's temporary string. If
// loading fails, the picture keeps what it had.
Routine CrossPromotionTile::showPicture(std::string path) {
    std::optional<Image> loaded = co_await loadPromotionPicture(std::move(path));
    if (!loaded || !picture) co_return;
    picture->sprite = makeTexture(std::move(*loaded), {Wrap::Clamp, Filter::Trilinear});
    picture->color = Color{1, 1, 1, 1};
}

// Without internet the tap ends in the popup and is not reported. Otherwise the event goes out
// before the link is examined, so it also counts taps whose link is then refused.
void CrossPromotionTile::Quillo() {
    if (!isInternetAvailable()) return ShowNoInternetPopup();
    AnalyticsEvent("tap_promotions")
        .comboTag()
        .add("campaign", campaign)
        .add("campaign_type", "quillo")
        .chapter()
        .level()
        .add("session", SessionCounter)
        .add("last_unlocked_level", currentLevelNo)
        .action("tap")
        .send();
    // A served link is opened only as a web page.
    if (isWebAddress(clickUrl))
        platform::device().openLink(clickUrl);
    else
        Log::warn("The cross-promotion link {} is not a web address", clickUrl);
}

void CrossPromotionTile::report(bool tapped) const {
    const std::string action = tapped ? "tap" : "shown";
    AnalyticsEvent("display_levelend_rightpanel")
        .comboTag()
        .chapter()
        .level()
        .add("campaign_id", campaign)
        .add("item_type", "quillo")
        .source("levelend")
        .action(action)
        .send();
    AnalyticsEvent(tapped ? "tap_promotions" : "display_promotions")
        .comboTag()
        .add("campaign", campaign)
        .add("campaign_type", "quillo")
        .chapter()
        .level()
        .add("session", SessionCounter)
        .add("last_unlocked_level", currentLevelNo)
        .action(action)
        .send();
}

// The panel.

void RightPanel::onAwake() {
    if (!screen) screen = GameOver::_inst;
    // The first panel to wake takes the place on the screen; one that is already set is not
    // replaced.
    if (screen && !screen->rightPanel) screen->rightPanel = this;
    for (const Ref<LoopedOptionUpsell>& offer : {decalOffer, neonOffer}) {
        if (!offer) continue;
        // Each callback keeps its own copy of the offer reference, but holds this panel as a plain
        // pointer, so it must not be called once the panel is gone.
        offer->handBack = [this, offer] { SkipFTUEOption(offer->object()); };
        offer->nextAsPrimary = [this] {
            if (screen) screen->SetNextButtonAsPrimary();
        };
    }
}

GameOverUpsell* RightPanel::switcher() const { return screen ? screen->upsellHandler.get() : nullptr; }

void RightPanel::standPlayersCar() const {
    const std::string car = CurrentCar;
    // A car that already stands there is left alone, so several faces may call this in one
    // decision without setting it up again.
    if (screen && screen->stage && screen->stage->shownCar() != car) screen->stage->show(car);
}

LevelEnd RightPanel::levelEnd() {
    const GameManager* level = GameManager::gameManager.get();
    return {.won = gameState != GameStates::GAME_LOSE && !cameFromGiveUp,
            .bonusLevel = GameOver::_inst && GameOver::_inst->isBonusLevelPlayed,
            .levelNumber = level ? level->thisLevelNumber : currentLevelNo};
}

void RightPanel::SetupRightPanel() {
    if (decided_) return;
    // Set before deciding, so a repeated call does nothing. Running the decision again goes
    // through `decide` directly, as `SkipFTUEOption` does.
    decided_ = true;
    decide();
}

void RightPanel::decide() { flow.DetectWhatToShowInRightPanel(*this, levelEnd()); }

// The old face is hidden first, since the new decision may turn the same object on again. The
// first three returns decide anew and the fourth goes to the open world, which stops offers with
// nothing to show from passing the panel round endlessly.
void RightPanel::SkipFTUEOption(Object& lastActiveUpsellPanel) {
    lastActiveUpsellPanel.setActive(false);
    if (++handedBack_ > kHandBacks) return showOpenWorld();
    decide();
}

bool RightPanel::showCustomisation(UpsellOption option, bool onboarding) {
    GameOverUpsell* panel = switcher();
    if (!panel) return false;
    const std::string car = CurrentCar;
    standPlayersCar();
    // Outside the first-use form the decal and neon turns offer one option at a time while their loops have steps.
    const Ref<LoopedOptionUpsell>& looped = option == UpsellOption::Decal  ? decalOffer
                                            : option == UpsellOption::Neon ? neonOffer
                                                                           : Ref<LoopedOptionUpsell>{};
    setActiveIfAny(panel->frame, true);
    // This route does not go through `ShowUpsell`, so it switches the surrounding objects itself.
    // When the loop has nothing left, the same turn falls through to the ordinary customisation
    // panel below.
    if (looped && !onboarding && looped->isAvailable()) {
        setActiveIfAny(panel->upsellParent, true);
        setActiveIfAny(panel->splitPanel, false);
        setActiveIfAny(panel->garageSetup, true);
        looped->object().setActive(true);
        return true;
    }
    const CustomisationUpsellKind& row = customisationUpsellKind(option);
    // Nothing left to sell on this car: false lets the flow try its next option, though the frame
    // is already on.
    if (!hasPendingItem(CarDynamicData::find(car), row)) return false;
    panel->ShowUpsell(itemFor(option), onboarding, row.spectrum);
    return true;
}

bool RightPanel::showCarPanel() { return showCar && showCar(); }

bool RightPanel::showStorePromo(const std::string& name, const IAPPack&) {
    const auto promo = std::ranges::find_if(
        comboPromoPopups, [&](const StorePromo& entry) { return toLower(entry.storeComboName) == toLower(name); });
    // Checked before anything is hidden or shown, so a name without a popup leaves the panel as it
    // was.
    if (promo == comboPromoPopups.end() || !promo->popup) return false;
    hideStorePromos();
    standPlayersCar();
    if (GameOverUpsell* panel = switcher()) panel->ShowUpsell(GameOverItem::IAP, false, false);
    promo->popup->setActive(true);
    return true;
}

void RightPanel::hideStorePromos() {
    for (const StorePromo& promo : comboPromoPopups) setActiveIfAny(promo.popup, false);
}

bool RightPanel::showSpecialOffer(const std::string& name) {
    const IAPPack* pack = IAPPack::named(name);
    const ZivSpecialOfferManager* offers = ZivSpecialOfferManager::instance.get();
    if (!leftSpecialOfferHandler || !pack || !offers) return false;
    // Only an offer that the served document holds, and that may still be sold, has a card to show.
    const auto served = offers->GiveMeSpecialOfferData();
    const bool sold = std::ranges::any_of(served, [&](const Offer& offer) {
        return offer.offer_iap_id == pack->productId && ZivSpecialOfferManager::isShowable(offer);
    });
    if (!sold) return false;
    standPlayersCar();
    if (GameOverUpsell* panel = switcher()) panel->ShowUpsell(GameOverItem::IAP, false, false);
    // The card and the frames around it, up to the store offer's item.
    for (Object* holder = &leftSpecialOfferHandler->object(); holder && holder->name() != "StoreOffer";
         holder = holder->parent())
        holder->setActive(true);
    // Comes after the card and its holders are active. The loop above stops below "StoreOffer",
    // which it does not switch on itself.
    leftSpecialOfferHandler->init(1, std::string(pack->productId), SpecialOfferShowPosition::EndScreenPopup, true);
    return true;
}

bool RightPanel::showCrossPromotion() {
    if (!quilloTile) return false;
    // The tile loads its picture once it is on screen.
    GameOverUpsell* panel = switcher();
    if (panel) panel->ShowUpsell(GameOverItem::IAP, false, false);
    if (quilloTile->LoadQuillo()) {
        standPlayersCar();
        return true;
    }
    // Takes back the item that `ShowUpsell` was asked for above, so that an empty tile does not
    // stay up while the flow looks further. The frame stays for whatever comes next.
    if (panel) setActiveIfAny(panel->upsellItems[static_cast<std::size_t>(GameOverItem::IAP)], false);
    if (panel) setActiveIfAny(panel->frame, true);
    return false;
}

void RightPanel::showOpenWorld() {
    standPlayersCar();
    if (GameOverUpsell* panel = switcher()) panel->ShowUpsell(GameOverItem::OpenWorld, false, false);
}

void linkUpsells() {
    // An offer is up while it has an option out, whatever is being taken down around it.
    const auto up = [](const Ref<LoopedOptionUpsell>& offer) { return offer && offer->offered() >= 0; };
    // The instance is looked up at each call, not captured now, so the link follows offers that
    // wake or go away after this assignment.
    links::isDecalUpsellUp = [up] { return up(LoopedOptionUpsell::decalInstance); };
    links::isNeonUpsellUp = [up] { return up(LoopedOptionUpsell::neonInstance); };
}

} // namespace kb
