/*
 * Refunds the player for owned cars that have left the catalogue. As its screen starts, the
 * manager adds up the refund and, if it comes to any coins, waits for other popups to clear before
 * showing RefundPopup. The popup holds the amount until the confirm tap, then adds the coins and
 * sets hasRefunded_v2 in one group of writes. Until that flag is set, a later start works the
 * refund out afresh.
 */
#include "game/garage/refund/removed_cars_refund.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/garage/popups/garage_popups.hpp"
#include "game/rewards/daily/daily_rewards.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/popups/queued_popups.hpp"
#include "game/shell/rewards/item_collector.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

// Called by the default initialiser of removedCarsData, so the list is read while the manager is
// constructed, before onStart needs it.
RemovedCarsData RemovedCarsData::load() {
    RemovedCarsData data;
    for (const Json& car : Assets::json("catalogue/removed_cars.json")["removedCars"].items())
        data.removedCars.push_back({car["carName"].asText(""), car["price"].asInt(0), car["iapId"].asText("")});
    return data;
}

int RemovedCarsRefund::RefundRemovedCars(const RemovedCarsData* data,
                                         const std::function<void(int coins, int count)>& onRefunded) {
    if (!data || data->removedCars.empty()) return 0;
    int refund = 0;
    for (const CarInfo& car : data->removedCars) {
        // An unnamed entry has no ownership key to look up, so it is passed over like a car the
        // player lacks. With owned cars at 300 and 500 and an unowned one at 900, the refund is 2
        // * 300 + 2 * 500 = 1600.
        if (car.carName.empty() || !keys::carOwned(car.carName)) continue;
        ++countOfRefundedCars;
        refund += 2 * car.price;
    }
    // Also called when no listed car is owned, with 0 coins, so the receiver has to test the
    // amount itself.
    if (onRefunded) onRefunded(refund, countOfRefundedCars);
    return refund;
}

std::string RemovedCarsRefund::report(const RemovedCarsData& data) {
    const std::vector<CarInfo>& cars = data.removedCars;
    if (cars.empty()) return "No removed cars to show.";
    std::string report = "<b>=== Removed Cars Debug Info ===</b>\n";
    int owned = 0, ownedCost = 0, totalCost = 0;
    for (const CarInfo& car : cars) {
        const bool has = !car.carName.empty() && keys::carOwned(car.carName);
        report += has ? fmt::format("<color=green>{} (Unlocked)</color>\n", car.carName)
                      : fmt::format("<color=red>{} (Locked)</color>\n", car.carName);
        owned += has;
        // Sums plain prices, not the doubled refund: one owned car at 300 and a locked one at 500
        // give 1/2, 300 and 800, while the refund is 600.
        ownedCost += has ? car.price : 0;
        totalCost += car.price;
    }
    report += "--------------------\n";
    report += fmt::format("Unlocked Cars: {}/{}\n", owned, cars.size());
    report += fmt::format("Unlocked Cars Total Cost: {}\n", ownedCost);
    report += fmt::format("Total Cost: {}\n", totalCost);
    return report + "====================";
}

void RemovedCarsRefundManager::onStart() {
    if (isNewUser && !DailyRewardManager::IsGamePlayed())
        return Log::debug("Game not played yet, skipping removed cars refund.");
    if (hasRefunded_v2) return;
    RemovedCarsRefund::RefundRemovedCars(&removedCarsData, [this](int coins, int count) {
        if (coins < 1) return;
        if (!refundPopup) return Log::warn("A refund of {} coins for removed cars has no popup to pay it", coins);
        run(showWhenClear(coins, count));
    });
}

Routine RemovedCarsRefundManager::showWhenClear(int coins, int count) {
    // The screen's first popups are queued in its first frames; the refund waits for them to be dealt with.
    for (int frame = 0; frame < kFramesForFirstPopups; ++frame) co_await nextFrame();
    co_await until([] {
        return (!Ziv::UI::PopupManager::Instance || !Ziv::UI::PopupManager::Instance->HasActivePopup()) &&
               !garageOfferPagesShowing();
    });
    // Tested again because frames have passed since onStart checked it. The report is built here,
    // so it shows ownership as it is now.
    if (refundPopup) refundPopup->Show(coins, count, GetDebugInfo());
}

void RefundPopup::onAwake() { setActiveIfAny(popupPanel, false); }

void RefundPopup::Show(int refund, int refundedCarsCount, std::string report) {
    coins = refund;
    if (rewardText) rewardText->setText(std::to_string(refund));
    if (debugText) debugText->setText(std::move(report));
    setActiveIfAny(popupPanel, true);
    isProcessing_ = false;
    if (confirmButton) {
        // A showing that was never confirmed still has its subscription; without the clear, one
        // tap would reach Close twice.
        confirmButton->onTap.clear();
        confirmButton->onTap.subscribe(this, [this] { Close(); });
        confirmButton->interactable = true;
    }
    CountOfRefundedCars = refundedCarsCount;
    ZivFirebaseEventsManager::CarsRemovedReward("shown", coins, CountOfRefundedCars);
}

void RefundPopup::Close() {
    // Sets the flag and reads its old value in one step, so a second tap while the coins fly
    // returns here and cannot pay again.
    if (std::exchange(isProcessing_, true)) return;
    if (confirmButton) {
        confirmButton->interactable = false;
        confirmButton->onTap.clear();
    }
    {
        // The refund counts as given only with its coins, so a game ended before this offers it again.
        const store::Together paidWithItsMark;
        CoinsEarned = CoinsEarned.get() + coins;
        ScoreManager::UpdateCoinBalanceWithoutHUDChange(coins);
        RemovedCarsRefundManager::hasRefunded_v2 = true;
    }
    ZivFirebaseEventsManager::CarsRemovedReward("tap", coins, CountOfRefundedCars, "claim");
    // Passed to Collect as its callback, or run at once when the collector or either position is
    // missing, so the panel closes without the animation too.
    const auto done = [this] {
        ScoreManager::coins.changed.raise();
        ScoreManager::blueprints.changed.raise();
        setActiveIfAny(popupPanel, false);
        isProcessing_ = false;
    };
    if (itemCollector && originalRewardCoinsFlyPos && coinhud)
        itemCollector->Collect(*originalRewardCoinsFlyPos, *coinhud, done);
    else
        done();
}

} // namespace kb
