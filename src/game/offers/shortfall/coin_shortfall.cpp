/*
 * Decides whether a price is paid or becomes a popup. A caller describes the item in a Shortfall,
 * and its reason key picks a row of a constant table, which says which balance to compare and
 * which of the popup's openings to call. `spendOrHandOff` compares first and leaves a price that
 * isn't covered to `handOffShortfall`. That one saves the price and the key in shared globals
 * before it opens the popup, whose header is written from them, and reports the display last.
 */
#include "game/offers/shortfall/coin_shortfall.hpp"

#include "engine/core/log.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/offers/offers_state.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Target = ShortfallReason::OfferTarget;
using Variant = ShortfallReason::Variant;
using Placement = ShortfallReason::Placement;

// Order counts where a key has two rows: a lookup with no target, or with one that neither row
// has, gets the upper one, so "Nocoins.Chapter" means the chapter unless `EntryPass` is asked for.
// Keys match exactly, case included.
constexpr ShortfallReason kReasons[] = {
    {"Nocoins.Chapter", Target::Chapter, Variant::Chapter, Placement::ByChapter},
    {"Nocoins.Chapter", Target::EntryPass, Variant::Target, Placement::ByChapter},
    {"NoCoins.vehicle", Target::Car, Variant::Car, Placement::ByCarOrigin},
    {"NoRbps.vehicle", Target::Car, Variant::Blueprints, Placement::Unchanged},
    {"NoCoins.rbps", Target::Car, Variant::Car, Placement::Fixed, "insufficient_currency_store"},
    {"NoCoins.seats", Target::Car, Variant::Car, Placement::Fixed, "buy_more_seats_no_coins"},
    // The school trip's seats paid in blueprints compare the blueprint balance.
    {"NoRbs.seats", Target::Car, Variant::Blueprints, Placement::Unchanged},
    {"NoCoins.Customization", Target::Customisation, Variant::Customisation, Placement::ByCustomisation},
    {"NoCoins.InfiniteHealth", Target::UnlimitedHealth, Variant::Car, Placement::Unchanged},
    {"NoCoins.ScratchCard", Target::ScratchCard, Variant::Target, Placement::Unchanged},
    {"NoCoins.HealthUpgrade", Target::UPGRADE_ITEM, Variant::Target, Placement::Fixed, "insufficnt_currency_health"},
    {"NoCoins.SpeedUpgrade", Target::UPGRADE_ITEM, Variant::Target, Placement::Fixed, "insufficnt_currency_speed"},
};

// The target comes from the row, not from the shortfall. A "NoCoins.ScratchCard" shortfall left at
// the default `Car` still opens as `ScratchCard`, its key's only row.
void open(NotEnoughCoinUIHandlerPopup& popup, const ShortfallReason& reason, const Shortfall& shortfall) {
    switch (reason.variant) {
    case Variant::Chapter: return popup.ShowNotEnoughCoinsPopup(shortfall.chapter, shortfall.eventData);
    case Variant::Target: return popup.ShowNotEnoughCoinsPopup(reason.target, shortfall.eventData);
    case Variant::Car: return popup.ShowNotEnoughCoinsPopup(shortfall.carName, reason.target, shortfall.eventData);
    case Variant::Customisation:
        return popup.ShowNotEnoughCoinsPopup(shortfall.carName, shortfall.option, shortfall.customisationNumber,
                                             shortfall.eventData, StorePreference::COINS, reason.target);
    case Variant::Blueprints:
        return popup.ShowNotEnoughRbpsPopup(shortfall.carName, reason.target, shortfall.eventData);
    }
}

} // namespace

const ShortfallReason* ShortfallReason::find(std::string_view key, std::optional<OfferTarget> target) {
    const ShortfallReason* firstOfKey = nullptr;
    for (const ShortfallReason& reason : kReasons) {
        if (reason.key != key) continue;
        if (!target || reason.target == *target) return &reason;
        if (!firstOfKey) firstOfKey = &reason;
    }
    return firstOfKey;
}

const ShortfallReason* ShortfallReason::current() { return find(unlocktype.get()); }

bool spendOrHandOff(const Shortfall& shortfall, const std::function<void(const std::string& spendType)>& buy) {
    const ShortfallReason* reason = ShortfallReason::find(shortfall.reason, shortfall.target);
    // An unknown key has no row and is compared with the coins.
    const bool inBlueprints = reason && reason->variant == Variant::Blueprints;
    Currency& currency = inBlueprints ? ScoreManager::blueprints : ScoreManager::coins;
    if (!currency.covers(shortfall.price)) {
        handOffShortfall(shortfall);
        return false;
    }
    // Lives until the function returns, so the lowered balance and whatever `buy` saves fall in
    // one group. It has to stand before the first of those writes.
    const store::Together spentWithWhatItBuys;
    // The label is taken before the price leaves the balance.
    const std::string spendType = inBlueprints ? IsRbpBought(shortfall.price) : IsCoinsBought(shortfall.price);
    currency.add(-shortfall.price);
    buy(spendType);
    return true;
}

void handOffShortfall(const Shortfall& shortfall) {
    const ShortfallReason* reason = ShortfallReason::find(shortfall.reason, shortfall.target);
    const Ref<NotEnoughCoinUIHandlerPopup> popup =
        shortfall.popup ? shortfall.popup : NotEnoughCoinUIHandlerPopup::Instance();
    // Returns before any global is written, so an unknown key leaves the last saved reason and
    // price as they were.
    if (!reason) return Log::warn("A shortfall of {} has no reason key {}", shortfall.price, shortfall.reason);
    // What is short is kept even where no popup can show it, as a screen that opens later reads it.
    CoinRequired = shortfall.price;
    unlocktype = std::string(reason->key);
    if (!popup) return Log::warn("A shortfall of {} for {} has no popup to open", shortfall.price, shortfall.reason);
    // Written at each hand-off that reaches a popup, so a garage shortfall clears what a level end
    // set.
    offersState().isLevelEndUpsellNotEnoughCoins = shortfall.fromLevelEnd;
    if (reason->variant == Variant::Customisation) {
        currentCustomisationType = shortfall.customisationType;
        currentCustomisationNumber = shortfall.customisationNumber;
    }
    // The globals above must be set by now: the popup subtracts the balance from `CoinRequired`
    // and takes its header's key from `unlocktype` while it opens.
    open(*popup, *reason, shortfall);
    const bool inBlueprints = reason->variant == Variant::Blueprints;
    AnalyticsEvent report(inBlueprints ? "display_not_enough_rbps" : "display_not_enough_coins");
    report.add(shortfall.eventData);
    if (shortfall.eventBlock) report.eventBlock();
    report.action("shown").send();
}

} // namespace kb
