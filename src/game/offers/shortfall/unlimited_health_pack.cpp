/*
 * Sells the unlimited health pack for coins and keeps its buttons in step with the saved purchase
 * flag. A press goes through the connection check to OnPurchase, which leaves payment or the
 * shortfall to spendOrHandOff. The callback passed there marks the pack as owned, resumes a
 * running level and reports the sale.
 */
#include "game/offers/shortfall/unlimited_health_pack.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/hud/pause.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"

namespace kb {

using namespace ZivGameConstants;

void UnlimitedHealthPack::onEnable() {
    showOwned(isUnlimitedHealthPackPurchased);
    if (!isUnlimitedHealthPackPurchased) UpdateTexts();
}

// Shows one of the two buttons and hides the other. It goes by its argument rather than the flag,
// so OnPurchase can call it before setting the flag.
void UnlimitedHealthPack::showOwned(bool owned) {
    setActiveIfAny(buyButton, !owned);
    setActiveIfAny(purchaseButton, owned);
}

void UnlimitedHealthPack::UpdateTexts() { amountText->setText(NumericFormat(unlimitedHealthCost)); }

void UnlimitedHealthPack::PurchasePackButton() {
    if (!isInternetAvailable()) return ShowNoInternetPopup();
    OnPurchase(unlimitedHealthCost);
}

// The price charged is the argument, while the analytics report unlimitedHealthCost, so a caller
// passing another amount would make the two differ.
void UnlimitedHealthPack::OnPurchase(int coinsRequired) {
    const std::string car = CarDynamicData::find(CurrentCar)._CarName;
    const AnalyticsParameters eventData = {{"content_name", toLower(GetCurrentChapterName())},
                                           {"level", std::to_string(currentLevelNo)},
                                           {"source", "revive"},
                                           {"type", "unlimitedHealth"},
                                           {"item_name", car},
                                           {"count_coins_health_pack", std::to_string(unlimitedHealthCost)}};
    // The car name and event data are handed over with the request, so that a shortfall can still
    // be described after this method returns.
    spendOrHandOff({.reason = "NoCoins.InfiniteHealth",
                    .target = ShortfallReason::OfferTarget::UnlimitedHealth,
                    .price = coinsRequired,
                    .eventData = eventData,
                    .carName = car},
                   [this](const std::string& spendType) {
                       showOwned(true);
                       isUnlimitedHealthPackPurchased = true;
                       // The pack can also be bought with no level running, as in the store, and
                       // then there is no play to resume.
                       if (GameManager::gameManager) resumeGameplay();
                       unlock_item_EVENT(spendType);
                   });
}

void UnlimitedHealthPack::resumeGameplay() {
    if (Pause::pause) Pause::pause->Resume();
    if (UIManager::ui) UIManager::ui->restoreDriving(false);
    // Both flags record a way the level ended; they are cleared so that the resumed level is no
    // longer marked as over.
    gameOverByPedestrian = false;
    levelOverByTimeOver = false;
}

void UnlimitedHealthPack::unlock_item_EVENT(const std::string& spendType) {
    AnalyticsEvent("unlock_item")
        .add("content_name", toLower(LastChapterPlayedByUser.get()))
        .levelOrOne()
        .source(isScreenUp(GameScreen::Store) ? "store" : "revive_popup")
        .add("item_category", "health_pack")
        .add("item_name", "infinite_health_pack")
        .add("spend_type", spendType)
        .add("count_coins", unlimitedHealthCost)
        .send();
}

} // namespace kb
